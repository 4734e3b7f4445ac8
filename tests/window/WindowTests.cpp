/*
 * Checks the game's window from inside and outside the process. The session tests feed hand-made
 * SDL events to a WindowSession on a headless player and read the effect from the player, the
 * input system and the screen size. Other tests run the built executable under a virtual display
 * and judge it by its exit status, its log and the PNG it writes; they skip where xvfb-run is not
 * installed. The pipe spin test instead steps the application frame by frame in this process,
 * comparing the hero's projected box with the pixels drawn. Tests that write files start from an
 * emptied folder of their own under the temporary directory.
 */
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "app/WindowBackEnd.h"
#include "app/window/WindowSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Visual.h"
#include "engine/ui/Screen.h"
#include "game/runner/CharacterMovement/CharacterController.h"
#include "game/runner/CharacterMovement/States/PipeSpinningState.h"
#include "game/runner/GameActions/Enum/GameActionTag.h"
#include "game/runner/Gameplay/IGameActionService.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using Tumblewick::App::EncodedFrame;
using Tumblewick::App::WindowBackEnd;
using Tumblewick::App::Window::WindowSession;

namespace {

// Content and input scripts are read from the source tree, whatever folder the tests run in.
const std::string kSource = TW_SOURCE_DIR;

// Runs the executable under a virtual display with `arguments` (and the variables `environment`,
// "NAME=value ..."); its exit status, its output in `log`.
int RunInVirtualDisplay(const std::filesystem::path& dir, const std::string& arguments, std::string& log,
                        const std::string& environment = "") {
    // Leak checks stay with the in-process tests: the X11 libraries SDL opens and closes at run time
    // leave allocations a sanitizer cannot even name.
    const auto logFile = dir / "log.txt";
    // Answered in the same folder that --save-dir names below, before the executable starts.
    tests::AnswerConsent(dir / "save");
    // The -a lets xvfb-run pick a free display number, so runs side by side do not collide.
    // WAYLAND_DISPLAY is removed to keep SDL on the virtual X display. `environment` has to stand
    // before the executable, where env still reads NAME=value pairs. Paths are in single quotes,
    // so spaces in them survive but a single quote would end them early. The redirection replaces
    // the log of an earlier run in the same folder.
    const std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' env -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 " + environment + " '" +
                                std::string(TW_TUMBLEWICK_EXE) + "' --content '" + kSource + "/content' --save-dir '" +
                                (dir / "save").string() + "' " + arguments + " >'" + logFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(logFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    log = text.str();
    // std::system gives a wait status, not the exit code: an exit with 1 arrives as 256 on Linux
    // and is turned back into 1 here. The result is -1 when the shell did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shell's `command -v` exits 0 only when it finds the program, and its output is thrown away.
bool HasVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Deletes what an earlier run left, so an old screenshot or log cannot satisfy a check. Tests that
// may run at the same time therefore need different names.
std::filesystem::path FreshDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The screen rectangle (pixels from the bottom-left) that a box visual covers as the camera sees
// it, bend included, as the scene drawer projects it.
struct ScreenBox {
    float X0, Y0, X1, Y1;
    // The edges count as inside: a box that reaches exactly x = 0 or x = `width` still passes.
    bool Inside(float width, float height) const { return X0 >= 0.f && Y0 >= 0.f && X1 <= width && Y1 <= height; }
};
// Carries the eight corners of the visual's box through scale, rotation, position, bend and
// projection, and keeps the extremes. The result is in the camera's current pixel size, so set
// that first. The bend is the drawer's current one, so the box belongs to the frame just run.
ScreenBox Project(const engine::Camera& camera, const engine::Visual& visual) {
    const auto projection = camera.GetProjection();
    const auto& transform = *visual.GetTransform();
    const engine::Vector3 scale = transform.LossyScale();
    // Starts inside out, so the first corner replaces all four sides.
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks the side on one axis: 5 is binary 101, which gives (0.5,
        // -0.5, 0.5).
        const engine::Vector3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const engine::Vector3 extents = engine::Vector3::Scale(visual.Size, scale);
        // The centre offset and the corner are both scaled before the rotation turns them, and the
        // position is added last.
        engine::Vector3 world = transform.Position() + transform.Rotation() * (engine::Vector3::Scale(visual.Center, scale) +
                                                                              engine::Vector3::Scale(local, extents));
        // The bend works on world positions relative to the camera, so it has to come before the
        // change to view space.
        world = engine::SceneDrawer::Bend(world, projection.Position, engine::SceneDrawer::CurrentBend());
        const engine::Vector3 screen = projection.ViewToScreen(projection.ToView(world));
        box = {std::min(box.X0, screen.X), std::min(box.Y0, screen.Y), std::max(box.X1, screen.X), std::max(box.Y1, screen.Y)};
    }
    return box;
}

std::ostream& operator<<(std::ostream& out, const ScreenBox& box) {
    return out << "x " << box.X0 << ".." << box.X1 << ", y " << box.Y0 << ".." << box.Y1;
}

// The hero's magenta, shaded, told by its hue.
bool HeroColour(int r, int g, int b) { return r > 90 && b > 60 && g < r / 3 && g < b / 3; }

// Keeps every pause call in order, so a test sees repeated notifications as well as the final
// state.
class PauseProbe final : public engine::Component {
public:
    std::vector<bool> Pauses;
    int Updates = 0;

protected:
    void Update() override { ++Updates; }
    void OnApplicationPause(bool paused) override { Pauses.push_back(paused); }
};

// For a size event `data1` and `data2` carry the new width and height; the other events used here
// leave them 0.
SDL_Event WindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// Takes SDL's window coordinates, which count y downwards from the top, unlike the touch position
// the tests compare with.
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

// Focus and minimising are two separate causes, and the app stays paused while either one stands.
// No frame is run, so both the pause and its notification have to come from Handle itself.
TEST(WindowSession, MinimisingOrLosingFocusPausesTheAppUntilBothAreUndone) {
    engine::Player player(Headless());
    player.Scenes().CreateScene("Game");
    auto probe = engine::GameObject::Create("Probe")->AddComponent<PauseProbe>();
    WindowSession session(player, 1280, 720);

    struct Step {
        SDL_WindowEventID Event;
        bool Paused;
    };
    // After the first two events both causes stand, so regaining focus alone still leaves the app
    // paused and only the restore ends it. The last two events show minimising on its own. Six
    // events thus make four changes: true, false, true, false.
    for (const Step& step : {Step{SDL_WINDOWEVENT_FOCUS_LOST, true}, Step{SDL_WINDOWEVENT_MINIMIZED, true},
                             Step{SDL_WINDOWEVENT_FOCUS_GAINED, true}, Step{SDL_WINDOWEVENT_RESTORED, false},
                             Step{SDL_WINDOWEVENT_MINIMIZED, true}, Step{SDL_WINDOWEVENT_RESTORED, false}}) {
        session.Handle(WindowEvent(step.Event));
        EXPECT_EQ(session.Paused(), step.Paused) << "after window event " << static_cast<int>(step.Event);
        EXPECT_EQ(player.IsPaused(), step.Paused);
    }
    // Delivered on changes only.
    EXPECT_EQ(probe->Pauses, (std::vector<bool>{true, false, true, false}));
    // Neither minimising nor losing focus may be taken for closing the window.
    EXPECT_FALSE(player.QuitRequested());
}

TEST(WindowSession, ClosingQuitsResizingSetsTheScreenAndDragsAreTheTouch) {
    engine::Player player(Headless());
    player.Scenes().CreateScene("Game");
    WindowSession session(player, 1280, 720);
    // Building the session already sets the screen, before any event arrives.
    EXPECT_EQ(engine::Screen::Width(), 1280);

    // The touch positions below depend on this new height of 600.
    session.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
    EXPECT_EQ(engine::Screen::Width(), 800);
    EXPECT_EQ(engine::Screen::Height(), 600);

    // Row 599 is the lowest of 600 rows, so turned upside down it becomes 600 - 1 - 599 = 0.
    session.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 599));
    ASSERT_TRUE(engine::InputSystem::IsTouching()) << "no UI under the pointer: the press is the touch";
    EXPECT_EQ(engine::InputSystem::TouchPosition(), engine::Vector2(100.f, 0.f)) << "from the bottom-left, y up";
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 400;
    motion.motion.y = 299;
    // The motion event names no button; it moves the touch because the press before it is still
    // held. Row 299 becomes 600 - 1 - 299 = 300.
    session.Handle(motion);
    EXPECT_EQ(engine::InputSystem::TouchPosition(), engine::Vector2(400.f, 300.f));
    session.Handle(MouseButton(SDL_MOUSEBUTTONUP, 400, 299));
    EXPECT_FALSE(engine::InputSystem::IsTouching());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    session.Handle(quit);
    EXPECT_TRUE(session.CloseRequested());
    EXPECT_TRUE(player.QuitRequested());
    // Input and screen are static state, so both are put back for the tests that follow in this
    // process.
    engine::InputSystem::Reset();
    engine::Screen::Reset();
}

// The game in a virtual display: three seconds of the scripted run through level 1, then the last
// frame drawn.
TEST(WindowScreenshot, ShowsTheHeroOnTheLanesWithAnObstacleAhead) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    const auto dir = FreshDir("tumblewick-window-test");
    const auto shot = dir / "shot.png";
    std::string log;
    // 150 frames for three seconds of play means 20 ms a frame.
    ASSERT_EQ(RunInVirtualDisplay(dir, "--script '" + kSource + "/content/Scripts/Level1ToTheOutro.json' --frames 150 --screenshot '" +
                                           shot.string() + "'",
                                  log),
              0)
        << log;

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded surface's format depends on the PNG, while the pixel reads below need four bytes
    // in the order red, green, blue, alpha.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // These have to hold first, since countIn reads its fixed rectangles without a range check.
    ASSERT_EQ(image->w, 1280);
    ASSERT_EQ(image->h, 720);
    // Counts matching pixels in a rectangle measured from the top left; x1 and y1 are left out, so
    // neighbouring rectangles share no pixel.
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
    auto hero = HeroColour;
    // Bright and nearly neutral: (200, 195, 190) passes with steps of 5, while (200, 185, 185)
    // fails on the step of 15.
    auto laneLine = [](int r, int g, int b) { return r > 150 && std::abs(r - g) < 12 && std::abs(g - b) < 12; };
    // Red has to be more than twice both other channels. (120, 40, 40) passes, but the magenta
    // (120, 30, 100) does not, so the hero is not taken for an obstacle.
    auto obstacle = [](int r, int g, int b) { return r > 80 && g < r / 2 && b < r / 2; };
    // The areas are laid out around the middle column, 640: the hero within 100 pixels of it, the
    // lane lines in mirrored areas on both sides. The minimums are low on purpose, as shading and
    // exact positions may vary: 200 of the 72,000 pixels here.
    EXPECT_GT(countIn(540, 360, 740, 720, hero), 200) << "the hero in the lower middle";
    EXPECT_GT(countIn(300, 400, 620, 720, laneLine), 50) << "a lane line left of the hero";
    EXPECT_GT(countIn(660, 400, 980, 720, laneLine), 50) << "a lane line right of the hero";
    EXPECT_GT(countIn(340, 100, 940, 420, obstacle), 20) << "an obstacle ahead";
    SDL_FreeSurface(image);
}

// The window's closing line counts the frames it drew against the physics steps it ran. How many it
// draws depends on the machine's speed (a sanitizer build under load draws two in three), so the
// nine-tenths target is a timed run, `scripts/window-pacing`; the pacer's rule is pinned by the
// FramePacer tests.
TEST(WindowPacing, ClosingLineCountsTheFramesDrawnAgainstThePhysicsSteps) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    const auto dir = FreshDir("tumblewick-window-pacing-test");
    std::string log;
    ASSERT_EQ(RunInVirtualDisplay(dir, "--script '" + kSource + "/content/Scripts/Level1ToTheOutro.json' --frames 120", log), 0) << log;
    std::smatch line;
    // The pattern repeats the wording of the log line, so the two have to change together. Group 1
    // is the frames drawn and group 2 the physics steps.
    ASSERT_TRUE(std::regex_search(log, line, std::regex(R"(the window drew (\d+) frames for (\d+) physics steps in ([0-9.]+) s \(([0-9.]+) frames a second\))")))
        << log;
    const long drawn = std::stol(line[1]);
    const long steps = std::stol(line[2]);
    // The run has 120 frames; 90 leaves room for some that run no step.
    EXPECT_GT(steps, 90) << "about one physics step a frame";
    EXPECT_GT(drawn, 0) << line[0];
    EXPECT_LE(drawn, steps) << "at most one frame drawn per frame run";
}

// With SDL's dummy sound driver the window opens the SDL2_mixer back end: the menu track starts,
// the intro changes to the run's track, the run's cues play through it until the window closes,
// and the run still exits 0.
TEST(WindowSound, TheWindowPlaysTheStartTrackAndTheRunsCuesThroughTheMixer) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    const auto dir = FreshDir("tumblewick-window-sound-test");
    std::string log;
    ASSERT_EQ(RunInVirtualDisplay(dir, "--script '" + kSource + "/content/Scripts/Level2ThroughTheTraffic.json' --level 2 --frames 250", log,
                                  "SDL_AUDIODRIVER=dummy"),
              0)
        << log;
    EXPECT_NE(log.find("[Info] tumblewick: sound through SDL2_mixer (dummy driver"), std::string::npos) << log;
    std::smatch line;
    // Besides the two counts, this pins the name of the last track, so a run that stayed on the
    // menu's music fails here.
    ASSERT_TRUE(std::regex_search(log, line, std::regex(R"(the sound played (\d+) tracks \(the last music_gameplay\) and (\d+) cues)"))) << log;
    // At least two tracks: the menu's and the run's.
    EXPECT_GE(std::stol(line[1]), 2) << line[0];
    EXPECT_GT(std::stol(line[2]), 2) << line[0];
    EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;

    // A driver that opens no device: the window keeps the recording back end and says so once.
    ASSERT_EQ(RunInVirtualDisplay(dir, "--script '" + kSource + "/content/Scripts/Level1NoInput.json' --frames 30", log,
                                  "SDL_AUDIODRIVER=no-such-driver"),
              0)
        << log;
    // `log` now holds the second run only, so these checks cannot match lines from the run with
    // the dummy driver.
    EXPECT_NE(log.find("[Info] tumblewick: no sound ("), std::string::npos) << log;
    EXPECT_EQ(log.find("SDL2_mixer"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;
}

// Mid-spin in the pipe run (level 2, the hero upside down at the top of the pipe), the shown
// camera keeps the hero inside the frame: his box as projected, and in the screenshot taken there.
// The same holds for every frame of the run, the spin's and the rocket's included.
TEST(WindowScreenshot, MidSpinInThePipeRunTheHeroIsInsideTheFrame) {
    using namespace Tumblewick;
    const auto dir = FreshDir("tumblewick-window-spin-test");
    std::string why;
    // The back end is loaded into this process and draws without a window, so this test needs no
    // virtual display and has no skip.
    const WindowBackEnd* window = Tumblewick::App::LoadWindowBackEnd(why);
    ASSERT_NE(window, nullptr) << why;
    engine::LogCapture quiet;
    App::Options options;
    options.ContentDir = kSource + "/content";
    options.SaveDir = (dir / "save").string();
    tests::AnswerConsent(options.SaveDir);
    options.Script = kSource + "/content/Scripts/Level2PipeSpin.json";
    options.Level = 2;
    App::Application app(options);
    auto& player = app.GetPlayer();
    auto project = engine::di::ProjectContext::Find(player);
    auto actions = project->GetContainer()->Resolve<Gameplay::IGameActionService>();

    constexpr float Width = 1280.f, Height = 720.f;
    // The counters prove that the run really reached the spin and the rocket. Without them a run
    // in which no hero was ever found would pass with nothing outside the frame.
    int spinFrames = 0, rocketFrames = 0, checkedFrames = 0;
    std::vector<std::string> outside;
    EncodedFrame shot;
    ScreenBox shotBox{};
    // 3000 frames is only an upper bound; a quit request ends the loop sooner.
    for (int frame = 0; frame < 3000 && !player.QuitRequested(); ++frame) {
        player.RunFrame();
        auto scene = project->SceneContexts()->Find("Game");
        auto hero = scene ? scene->GetContainer()->TryResolve<CharacterMovement::CharacterController>() : nullptr;
        auto camera = engine::SceneDrawer::ShownCamera();
        // Frames without a scene, hero or camera have nothing to measure and are left out of
        // `checkedFrames`.
        if (!hero || !camera) continue;
        // Set before projecting, so the box comes out in the pixels of a 1280x720 image and can be
        // compared with Width and Height.
        camera->SetPixelSize(static_cast<int>(Width), static_cast<int>(Height));
        const auto model = hero->GetTransform()->Find("Model");
        ASSERT_TRUE(model);
        const auto visual = model->GetGameObject()->GetComponent<engine::Visual>();
        ASSERT_TRUE(visual);
        const ScreenBox box = Project(*camera, *visual);
        // The cast gives null for any other movement state, so this is true only while the spin
        // state is the current one.
        const bool spinning =
            dynamic_cast<const CharacterMovement::States::PipeSpinningState*>(hero->HorizontalMovementStateMachine().CurrentState()) != nullptr;
        const bool rocket = actions->EvaluateTag(GameActions::Enum::GameActionTag::Rocket);
        spinFrames += spinning ? 1 : 0;
        rocketFrames += rocket ? 1 : 0;
        ++checkedFrames;
        // Collected rather than failed on the spot, so a bad run gives one message with the number
        // of frames and the first of them.
        if (!box.Inside(Width, Height)) {
            std::ostringstream what;
            what << "frame " << frame << (spinning ? " (spin)" : "") << (rocket ? " (rocket)" : "") << ": " << box;
            outside.push_back(what.str());
        }
        // Upside down: past the first half of the way round the pipe.
        const bool upsideDown = (hero->GetTransform()->Rotation() * engine::Vector3::Up()).Y < -0.9f;
        // Takes a single picture, in the first frame that qualifies. A failed attempt leaves its
        // reason in `Failure` and is not repeated, so that reason is the one reported below. The
        // up vector's Y is the cosine of the tilt, so below -0.9 means within about 26 degrees of
        // fully upside down.
        if (spinning && upsideDown && shot.Png.empty() && shot.Failure.empty()) {
            shot = window->Screenshot(player, static_cast<int>(Width), static_cast<int>(Height));
            // The size is set again so the box does not depend on what the screenshot left in the
            // camera. It is measured before the next frame moves the hero and the camera.
            camera->SetPixelSize(static_cast<int>(Width), static_cast<int>(Height));
            shotBox = Project(*camera, *visual);
        }
    }
    EXPECT_GT(spinFrames, 40);
    EXPECT_GT(rocketFrames, 10);
    EXPECT_GT(checkedFrames, 900);
    // The message is built only when the check fails, and then `outside` has an entry for front()
    // to return.
    EXPECT_TRUE(outside.empty()) << outside.size() << " frames show the hero outside the frame, the first " << outside.front();

    ASSERT_FALSE(shot.Png.empty()) << "no screenshot mid-spin: " << shot.Failure;
    // The temporary stream closes at the end of the statement. The picture stays in the folder
    // until the next run empties it.
    std::ofstream(dir / "mid-spin.png", std::ios::binary) << shot.Png; // to look at
    EXPECT_TRUE(shotBox.Inside(Width, Height)) << shotBox;
    // The stream reads the bytes inside `shot` without copying them, and the final 1 has the
    // loader close it.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(shot.Png.data(), static_cast<int>(shot.Png.size())), 1);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(image->w, 1280);
    ASSERT_EQ(image->h, 720);
    // The drawn hero lies in his projected box (rows counted from the top in the image).
    int inBox = 0, elsewhere = 0;
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
            if (!HeroColour(p[0], p[1], p[2])) continue;
            // Turns the row from the top into a height from the bottom, as the box has it: row 100
            // becomes 620.
            const float up = Height - static_cast<float>(y);
            // Two pixels of slack on each side allow for rounding along the box's edges.
            const bool inside = x >= shotBox.X0 - 2 && x <= shotBox.X1 + 2 && up >= shotBox.Y0 - 2 && up <= shotBox.Y1 + 2;
            (inside ? inBox : elsewhere) += 1;
        }
    SDL_FreeSurface(image);
    // The two counts work together: enough magenta inside the box shows that the hero is drawn,
    // and none elsewhere shows that the projection agrees with the drawing. Anything else of that
    // hue in view would fail the second check.
    EXPECT_GT(inBox, 2000) << "the hero is drawn, upside down above the road";
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(quiet.Count(engine::LogType::Error) + quiet.Count(engine::LogType::Exception), 0u);
}

// A screenshot that cannot be written fails the run, drawn offscreen or in the window alike.
TEST(WindowScreenshot, AScreenshotThatCannotBeWrittenIsAnErrorAndExits1) {
    const std::string script = kSource + "/content/Scripts/Level1NoInput.json";
    {
        SCOPED_TRACE("headless");
        // This half calls Run in the test's own process, so the log is captured directly. The
        // block ends the capture before the second half starts.
        engine::LogCapture log;
        const auto dir = FreshDir("tumblewick-window-lost-shot");
        tests::AnswerConsent(dir / "save");
        // On Linux /dev/full can be opened, but writing to it fails with "No space left on
        // device". The run therefore has to notice an error in the writing, not just in the
        // opening.
        EXPECT_EQ(Tumblewick::App::Run({"--content", kSource + "/content", "--save-dir", (dir / "save").string(), "--headless", "--script",
                                        script, "--frames", "20", "--screenshot", "/dev/full"}),
                  Tumblewick::App::ExitStartFailed);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot write the screenshot file '/dev/full': No space left on device"));
        EXPECT_FALSE(log.Contains("screenshot written"));
    }
    // The skip comes only after the headless half, so that half is checked on machines without
    // Xvfb too.
    if (!HasVirtualDisplay()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
    {
        SCOPED_TRACE("in the window");
        const auto dir = FreshDir("tumblewick-window-lost-shot-window");
        std::string log;
        EXPECT_EQ(RunInVirtualDisplay(dir, "--script '" + script + "' --frames 20 --screenshot /dev/full", log), 1) << log;
        // Shows that the run really had a window; a fall back to headless could give the same exit
        // status and error.
        EXPECT_NE(log.find("playing in a 1280x720 window"), std::string::npos) << log;
        EXPECT_NE(log.find("cannot write the screenshot file '/dev/full': No space left on device"), std::string::npos) << log;
        EXPECT_EQ(log.find("screenshot written"), std::string::npos) << log;
    }
}
