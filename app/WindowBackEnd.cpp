/*
 * Holds the one registered window back end and decides how it is reached: already registered by
 * linked-in code, or by loading a module that registers itself. It also reads from the environment
 * which display is named.
 */
#include "app/WindowBackEnd.h"

#include "app/BackEndModule.h"

#include <cstdlib>
#include <optional>

namespace Tumblewick::App {
namespace {
// A function-local static is built on first use, so a registration made during another file's
// static initialization finds it ready.
std::optional<WindowBackEnd>& Registered() {
    static std::optional<WindowBackEnd> backEnd;
    return backEnd;
}

#ifdef TW_WINDOW_MODULE
const WindowBackEnd* LoadModule(std::string& why) {
    if (!LoadBackEndModule(TW_WINDOW_MODULE, "the window back end", why)) return nullptr;
    if (!Registered()) {
        why = "the window back end " TW_WINDOW_MODULE " registered nothing";
        return nullptr;
    }
    return &*Registered();
}
#endif
} // namespace

void RegisterWindowBackEnd(WindowBackEnd backEnd) { Registered() = std::move(backEnd); }

bool WindowBackEndBuilt([[maybe_unused]] std::string& why) {
#ifdef TW_WINDOW_MODULE
    // Answers without loading the module, so LoadWindowBackEnd can still fail after this returned
    // true.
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
    // A variable that is set but empty counts as unset.
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (set("SDL_VIDEODRIVER") || set("WAYLAND_DISPLAY")) return NamedDisplay::AsGiven;
    if (set("DISPLAY")) return NamedDisplay::X11;
    why = "no display: DISPLAY and WAYLAND_DISPLAY are unset";
    return NamedDisplay::None;
}

} // namespace Tumblewick::App
