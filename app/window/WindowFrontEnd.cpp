// The SDL2 window front end: registers itself as the executable's window back end when its module
// is loaded.
//
// The window runs the same frames as a headless run in real time: one physics step of simulated
// time per frame, paced by the wall clock, so a run plays the same whether or not it is watched.
// Frames are drawn at most 60 times a second (with the authored 0.02 s step every frame is drawn,
// 50 a second; FramePacer.h), in software into a frame surface that is copied to the window. When
// the window closes, one Info line gives the frames drawn, the physics steps and the seconds. The
// sound plays through the sound back end while the window is open (AudioBackEnd.h).
#include "app/Application.h"
#include "app/AudioBackEnd.h"
#include "app/InterruptHandler.h"
#include "app/WindowBackEnd.h"
#include "app/window/FramePacer.h"
#include "app/window/SdlFrame.h"
#include "app/window/WindowSession.h"

#include <fmt/format.h>
#include "engine/core/Player.h"
#include "engine/log/Log.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/PointerDriver.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <memory>

namespace Tumblewick::App::Window {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 720;
constexpr auto MinimumDrawInterval = std::chrono::microseconds(16'500); // just under 1/60 s
constexpr auto MaximumLag = std::chrono::milliseconds(250);

void Present(SDL_Window* window, const SdlFrame& frame) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    SDL_BlitSurface(frame.Surface(), nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window);
}

// Picks a desktop video driver, or none: SDL would otherwise fall back to its offscreen driver and
// "open" a window nobody sees. An explicit SDL_VIDEODRIVER is taken as it is.
bool ChooseVideoDriver(std::string& why) {
    switch (DisplayInEnvironment(why)) {
    case NamedDisplay::AsGiven: return true;
    case NamedDisplay::X11: SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11"); return true;
    case NamedDisplay::None: break;
    }
    return false;
}

struct VideoSubsystem {
    explicit VideoSubsystem(std::string& why) {
        if (!ChooseVideoDriver(why)) return;
        // Ctrl-C stays with the application's interrupt handler.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        Started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!Started) why = SDL_GetError();
    }
    ~VideoSubsystem() {
        if (Started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Started = false;
};

EncodedFrame Encode(const SdlFrame& frame) {
    EncodedFrame encoded;
    if (!frame.EncodePng(encoded.Png, encoded.Failure)) encoded.Png.clear();
    return encoded;
}

bool RunWindow(Application& app, const Options& options, const InterruptHandler& interrupt, std::string& why, EncodedFrame& lastFrame) {
    VideoSubsystem video(why);
    if (!video.Started) return false;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("Tumblewick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DefaultWidth, DefaultHeight, SDL_WINDOW_RESIZABLE),
        SDL_DestroyWindow);
    if (!window) {
        why = SDL_GetError();
        return false;
    }
    int width = DefaultWidth, height = DefaultHeight;
    SDL_GetWindowSize(window.get(), &width, &height);
    engine::Log::Info(fmt::format("tumblewick: playing in a {}x{} window", width, height));

    engine::Player& player = app.GetPlayer();
    const WindowSound sound;  // through the sound back end while the window is open
    WindowSession session(player, width, height);
    // The key taps the menu's play button where it is drawn, as a click on it would.
    engine::ui::PointerDriver playKey(player);
    session.PlayKey = [&playKey] {
        const auto result = playKey.Tap(playKey.Find(std::string(PlayButtonObject)));
        if (!result.Reached()) engine::Log::Verbose("tumblewick: the play key did nothing: " + result.Reason());
    };
    SdlFrame frame(width, height);
    engine::FrameComposer composer;
    bool drawDue = true;
    bool drawn = false;
    // Drawn after LateUpdate and before what this frame destroyed is freed.
    const auto hook = player.AddHook(engine::PlayerPhase::Render, [&] {
        if (!drawDue) return;
        composer.Compose(player, frame.Width(), frame.Height(), session.LastFrame());
        frame.Draw(session.LastFrame());
        drawn = true;
    });

    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(player.Settings().FixedDeltaTime));
    const auto began = Clock::now();
    const std::int64_t stepsBefore = app.PhysicsSteps();
    auto next = began;
    FramePacer pacer(MinimumDrawInterval);
    std::int64_t frames = 0;
    while (!player.QuitRequested() && !interrupt.Interrupted()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) session.Handle(event);
        if (player.QuitRequested()) break;
        if (session.Paused()) {
            SDL_WaitEventTimeout(nullptr, 100);
            next = Clock::now();
            continue;
        }
        frame.Resize(session.Width(), session.Height());
        const auto frameStart = Clock::now();
        drawDue = pacer.DrawDue(frameStart);
        drawn = false;
        player.RunFrame();
        if (drawn) {
            Present(window.get(), frame);
            pacer.Drawn(frameStart);
        }
        if (options.Frames && ++frames >= *options.Frames) break;
        next += step;
        if (next < Clock::now() - MaximumLag) next = Clock::now(); // after a stall, do not race to catch up
        if (interrupt.WaitUntil(next)) break;
    }
    player.RemoveHook(hook);
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    engine::Log::Info(fmt::format("tumblewick: the window drew {} frames for {} physics steps in {:.2f} s ({:.1f} frames a second)",
                                  pacer.FramesDrawn(), app.PhysicsSteps() - stepsBefore, seconds,
                                  seconds > 0 ? static_cast<double>(pacer.FramesDrawn()) / seconds : 0.0));
    if (!options.Screenshot.empty()) lastFrame = Encode(frame);
    return true;
}

EncodedFrame Screenshot(engine::Player& player, int width, int height) {
    SdlFrame frame(width, height);
    engine::FrameComposer composer;
    engine::DrawList list;
    composer.Compose(player, width, height, list);
    frame.Draw(list);
    return Encode(frame);
}

[[maybe_unused]] const bool Registered = [] {
    RegisterWindowBackEnd({ChooseVideoDriver, RunWindow, Screenshot});
    return true;
}();

} // namespace
} // namespace Tumblewick::App::Window
