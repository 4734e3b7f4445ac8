#include "app/WindowBackEnd.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace Tumblewick::App {
namespace {
std::optional<WindowBackEnd>& Registered() {
    static std::optional<WindowBackEnd> backEnd;
    return backEnd;
}

#ifdef TW_WINDOW_MODULE
// The module is looked up beside the running executable only: never on a search path, never from
// the working directory.
const WindowBackEnd* LoadModule(std::string& why) {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        why = "cannot find the executable for the window back end: " + error.message();
        return nullptr;
    }
    const auto path = executable.parent_path() / TW_WINDOW_MODULE;
    if (!std::filesystem::exists(path, error)) {
        why = "the window back end " + path.string() + " is missing";
        return nullptr;
    }
    // Kept loaded to the end: SDL's threads and handlers outlive any one window.
    if (!dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        const char* failure = dlerror();
        why = "cannot load the window back end: " + std::string(failure ? failure : path.string());
        return nullptr;
    }
    if (!Registered()) {
        why = "the window back end " + path.string() + " registered nothing";
        return nullptr;
    }
    return &*Registered();
}
#endif
} // namespace

void RegisterWindowBackEnd(WindowBackEnd backEnd) { Registered() = std::move(backEnd); }

bool WindowBackEndBuilt([[maybe_unused]] std::string& why) {
#ifdef TW_WINDOW_MODULE
    return true;
#else
    if (Registered()) return true;
    why = "built without the SDL2 window back end";
    return false;
#endif
}

const WindowBackEnd* LoadWindowBackEnd(std::string& why) {
    if (Registered()) return &*Registered();
#ifdef TW_WINDOW_MODULE
    return LoadModule(why);
#else
    why = "built without the SDL2 window back end";
    return nullptr;
#endif
}

NamedDisplay DisplayInEnvironment(std::string& why) {
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (set("SDL_VIDEODRIVER") || set("WAYLAND_DISPLAY")) return NamedDisplay::AsGiven;
    if (set("DISPLAY")) return NamedDisplay::X11;
    why = "no display: DISPLAY and WAYLAND_DISPLAY are unset";
    return NamedDisplay::None;
}

} // namespace Tumblewick::App
