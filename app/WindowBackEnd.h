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
// The registered back end, or null in a headless build.
const WindowBackEnd* RegisteredWindowBackEnd();

} // namespace Tumblewick::App
