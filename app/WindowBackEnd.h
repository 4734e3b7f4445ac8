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

// A frame for --screenshot as PNG bytes, or, when none could be made, why (Png empty). The caller
// writes the file, so that every screenshot goes through one checked writer.
struct EncodedFrame {
    std::string Png;
    std::string Failure;
};

struct WindowBackEnd {
    // Whether a display to open a window on is there; false with `why`.
    std::function<bool(std::string& why)> HasDisplay;
    // Plays the booted application in a window until it quits (or the --frames run ends, or an
    // interrupt); false, with nothing run, when no window can be opened, with `why` saying why.
    // With --screenshot, `lastFrame` receives the last frame drawn.
    std::function<bool(Application& app, const Options& options, const InterruptHandler& interrupt, std::string& why,
                       EncodedFrame& lastFrame)>
        Run;
    // Draws the current frame offscreen at width x height.
    std::function<EncodedFrame(engine::Player& player, int width, int height)> Screenshot;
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
