#pragma once
// The window back end (app/window, on SDL2), when the executable is built with one: a module beside
// the executable, loaded only when a window is to open or a frame is to be drawn, so a headless run,
// --version or a test maps no SDL. The module registers itself when loaded; a program that links the
// back end in (its tests) registers it at start-up.
#include <functional>
#include <string>

namespace engine {
class Player;
}

namespace Tumblewick::App {

class Application;
class InterruptHandler;
struct Options;

struct WindowBackEnd {
    // Whether a display to open a window on is there; false with `why`.
    std::function<bool(std::string& why)> HasDisplay;
    // Plays the booted application in a window until it quits (or the --frames run ends, or an
    // interrupt); false, with nothing run, when no window can be opened, with `why` saying why.
    std::function<bool(Application& app, const Options& options, const InterruptHandler& interrupt, std::string& why)> Run;
    // Draws the current frame offscreen at width x height and writes it as a PNG; false with `why`.
    std::function<bool(engine::Player& player, const std::string& path, int width, int height, std::string& why)> Screenshot;
};

void RegisterWindowBackEnd(WindowBackEnd backEnd);
// Whether this program has a window back end, linked in or as its module; false with `why`.
bool WindowBackEndBuilt(std::string& why);
// The back end, loading its module on the first call; null with `why` when there is none or the
// module cannot be loaded.
const WindowBackEnd* LoadWindowBackEnd(std::string& why);

// The display the environment names: SDL_VIDEODRIVER or WAYLAND_DISPLAY (taken as they are), DISPLAY
// (X11), or none, with `why`.
enum class NamedDisplay { None, AsGiven, X11 };
NamedDisplay DisplayInEnvironment(std::string& why);

} // namespace Tumblewick::App
