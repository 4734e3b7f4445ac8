#include "app/window/WindowSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Screen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using Tumblewick::App::Window::WindowSession;

namespace {

class PauseProbe final : public engine::Component {
public:
    std::vector<bool> Pauses;
    int Updates = 0;

protected:
    void Update() override { ++Updates; }
    void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }
};

SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

engine::PlayerSettings Headless() {
    engine::PlayerSettings settings;
    settings.Headless = true;
    return settings;
}

} // namespace

TEST(WindowSession, MinimisingOrLosingFocusPausesTheAppUntilBothAreUndone) {
    engine::Player player(Headless());
    player.Scenes().CreateScene("Game");
    auto probe = engine::GameObject::Create("Probe")->AddComponent<PauseProbe>();
    WindowSession session(player, 1280, 720);

    struct Step {
        SDL_WindowEventID Event;
        bool Paused;
    };
    for (const Step& step : {Step{SDL_WINDOWEVENT_FOCUS_LOST, true}, Step{SDL_WINDOWEVENT_MINIMIZED, true},
                             Step{SDL_WINDOWEVENT_FOCUS_GAINED, true}, Step{SDL_WINDOWEVENT_RESTORED, false},
                             Step{SDL_WINDOWEVENT_MINIMIZED, true}, Step{SDL_WINDOWEVENT_RESTORED, false}}) {
        session.Handle(WindowEvent(step.Event));
        EXPECT_EQ(session.Paused(), step.Paused) << "after window event " << static_cast<int>(step.Event);
        EXPECT_EQ(player.IsPaused(), step.Paused);
    }
    // Delivered on changes only.
    EXPECT_EQ(probe->Pauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(player.QuitRequested());
}

TEST(WindowSession, ClosingQuitsResizingSetsTheScreenAndDragsAreTheTouch) {
    engine::Player player(Headless());
    player.Scenes().CreateScene("Game");
    WindowSession session(player, 1280, 720);
    EXPECT_EQ(engine::Screen::Width(), 1280);

    session.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
    EXPECT_EQ(engine::Screen::Width(), 800);
    EXPECT_EQ(engine::Screen::Height(), 600);

    session.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 599));
    ASSERT_TRUE(engine::InputSystem::IsTouching()) << "no UI under the pointer: the press is the touch";
    EXPECT_EQ(engine::InputSystem::TouchPosition(), engine::Vector2(100.f, 0.f)) << "from the bottom-left, y up";
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 400;
    motion.motion.y = 299;
    session.Handle(motion);
    EXPECT_EQ(engine::InputSystem::TouchPosition(), engine::Vector2(400.f, 300.f));
    session.Handle(MouseButton(SDL_MOUSEBUTTONUP, 400, 299));
    EXPECT_FALSE(engine::InputSystem::IsTouching());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    session.Handle(quit);
    EXPECT_TRUE(session.CloseRequested());
    EXPECT_TRUE(player.QuitRequested());
    engine::InputSystem::Reset();
    engine::Screen::Reset();
}

// The game in a virtual display: three seconds of the scripted run through level 1, then the last
// frame drawn.
TEST(WindowScreenshot, ShowsTheHeroOnTheLanesWithAnObstacleAhead) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    const auto dir = std::filesystem::temp_directory_path() / "tumblewick-window-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto shot = dir / "shot.png";
    const std::string source = TW_SOURCE_DIR;
    // Leak checks stay with the in-process tests: the X11 libraries SDL opens and closes at run time
    // leave allocations a sanitizer cannot even name.
    const std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' env -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 '" +
                                std::string(TW_TUMBLEWICK_EXE) + "' --content '" + source + "/content' --save-dir '" +
                                (dir / "save").string() + "' --script '" + source +
                                "/content/Scripts/Level1ToTheOutro.json' --frames 150 --screenshot '" + shot.string() + "' >'" +
                                (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log.txt");

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(image->w, 1280);
    ASSERT_EQ(image->h, 720);
    auto countIn = [&](int x0, int y0, int x1, int y1, auto matches) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
                count += matches(p[0], p[1], p[2]) ? 1 : 0;
            }
        return count;
    };
    // The hero's magenta (shaded, so by its hue), the lane lines' light grey and the barrier red.
    auto hero = [](int r, int g, int b) { return r > 90 && b > 60 && g < r / 3 && g < b / 3; };
    auto laneLine = [](int r, int g, int b) { return r > 150 && std::abs(r - g) < 12 && std::abs(g - b) < 12; };
    auto obstacle = [](int r, int g, int b) { return r > 80 && g < r / 2 && b < r / 2; };
    EXPECT_GT(countIn(540, 360, 740, 720, hero), 200) << "the hero in the lower middle";
    EXPECT_GT(countIn(300, 400, 620, 720, laneLine), 50) << "a lane line left of the hero";
    EXPECT_GT(countIn(660, 400, 980, 720, laneLine), 50) << "a lane line right of the hero";
    EXPECT_GT(countIn(340, 100, 940, 420, obstacle), 20) << "an obstacle ahead";
    SDL_FreeSurface(image);
}
