#pragma once
// The window back end, when the executable is built with one (app/window, on SDL2): it registers
// itself at start-up, so the headless build and the tests that boot the application link no SDL.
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
// The registered back end, or null in a headless build.
const WindowBackEnd* RegisteredWindowBackEnd();

} // namespace Tumblewick::App
