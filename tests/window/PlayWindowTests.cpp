// The first run in the window: started from the menu by a mouse click on the play button drawn, or
// by the play key, as a player would; once the run goes, the frame drawn shows the HUD's coins.
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "app/WindowBackEnd.h"
#include "app/window/WindowSession.h"
#include "engine/core/Player.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/Screen.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace Tumblewick;

namespace {

// The session, the composed frame and the screenshot share this size, so a position taken from one
// holds in the others.
constexpr int Width = 1280, Height = 720;
constexpr const char* RunCoins = "GameUi/GameplayContainer/GameplayCoinsCounter/Label";

// Counts the two start events, so the test can tell the press that begins the intro from the start
// of the run itself. Each handler hands back a finished task, so the probe adds no wait of its
// own.
class StartProbe : public Hearthkit::EventBus::IEventListener<Gameplay::Intro::Events::StartIntroEvent>,
                   public Hearthkit::EventBus::IEventListener<Gameplay::Events::StartGameEvent> {
public:
    int Intros = 0, Starts = 0;
    engine::Task<> OnEvent(Gameplay::Intro::Events::StartIntroEvent) override {
        ++Intros;
        return engine::Task<>::Completed();
    }
    engine::Task<> OnEvent(Gameplay::Events::StartGameEvent) override {
        ++Starts;
        return engine::Task<>::Completed();
    }
};

// The event is zeroed first, so fields not set here read as 0. The cast to int drops the fraction:
// a centre at 640.5 presses pixel 640.
SDL_Event Mouse(Uint32 type, const engine::Vector2& at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.X);
    event.button.y = static_cast<int>(at.Y);
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

// One game with its session, pointer and probe. Member order matters: `app` comes first because
// the session, `playKey` and `ui` are built from its player, and so it is also destroyed after
// them.
struct GameWindow {
    explicit GameWindow(const tests::TempDir& dir) : app(Options(dir)), session(app.GetPlayer(), Width, Height), playKey(app.GetPlayer()) {
        auto container = engine::di::ProjectContext::Find(app.GetPlayer())->GetContainer();
        auto bus = container->Resolve<Hearthkit::EventBus::IEventBus>();
        bus->AddListener<Gameplay::Intro::Events::StartIntroEvent>(probe);
        bus->AddListener<Gameplay::Events::StartGameEvent>(probe);
        coins = container->Resolve<Gameplay::ICoinCollectedService>();
        // As the window's front end binds the key: a tap on the play button where it is drawn.
        session.PlayKey = [this] { playKey.Tap(playKey.Find(App::PlayButtonObject)); };
    }
    // Static because it runs in the constructor's initialiser list, before any member exists. The
    // consent is answered in the save folder before the application is built on it.
    static App::Options Options(const tests::TempDir& dir) {
        App::Options options;
        options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
        options.SaveDir = (dir.Path / "save").string();
        tests::AnswerConsent(options.SaveDir);
        return options;
    }
    // The screen size is static state, which would otherwise carry over to the next case in this
    // process.
    ~GameWindow() { engine::Screen::Reset(); }

    // Draws the frame the pointer is tested against; the centre of the hit target of the image at
    // `path` in it.
    std::optional<engine::Vector2> Draw(const std::string& path) {
        composer.Compose(app.GetPlayer(), Width, Height, session.LastFrame());
        const auto image = ui.Find<engine::Image>(path);
        // A target's graphic may have expired, and lock() then gives null; testing `image` first
        // keeps an image that was not found from matching such a target.
        for (const auto& target : session.LastFrame().HitTargets())
            if (image && target.Graphic.lock() == image) return target.Area.Center();
        return std::nullopt;
    }
    // The drawn texts that read `text`.
    std::vector<engine::TextDraw> Drawn(const std::string& text) {
        std::vector<engine::TextDraw> found;
        for (const auto& drawn : session.LastFrame().Texts())
            if (drawn.Text == text) found.push_back(drawn);
        return found;
    }
    // The condition is tested before each frame and once more for the result, so one that holds is
    // called twice with no frame between and has to stand that. If it never holds, the default
    // bound runs 2000 frames and tests it 2001 times. A quit request ends the loop early.
    bool RunUntil(const std::function<bool()>& until, int bound = 2000) {
        for (int i = 0; i < bound && !until() && !app.GetPlayer().QuitRequested(); ++i) app.GetPlayer().RunFrame();
        return until();
    }

    App::Application app;
    App::Window::WindowSession session;
    engine::ui::PointerDriver playKey;
    engine::FrameComposer composer;
    engine::testing::UiDriver ui{app.GetPlayer()};
    std::shared_ptr<StartProbe> probe = std::make_shared<StartProbe>();
    std::shared_ptr<Gameplay::ICoinCollectedService> coins;
};

struct RGB {
    int R, G, B;
};

// Decodes a PNG; null when it is not one.
std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Decode(const std::string& png) {
    // The stream reads `png` in place, and the final 1 has the loader close it whether or not it
    // succeeds.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    SDL_Surface* image = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    return {image, SDL_FreeSurface};
}

// Expects the RGBA32 layout made by Decode, 4 bytes a pixel with red first, and a position inside
// the image, as no range is checked. Rows are stepped by `pitch`, which can be larger than 4 times
// the width.
RGB PixelAt(const SDL_Surface& image, int x, int y) {
    const auto* p = static_cast<const Uint8*>(image.pixels) + y * image.pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// Each channel may differ by 3 either way: 0xF2 is 242, so a red from 239 to 245 passes.
bool Near(const RGB& a, const RGB& b) { return std::abs(a.R - b.R) <= 3 && std::abs(a.G - b.G) <= 3 && std::abs(a.B - b.B) <= 3; }

} // namespace

TEST(PlayWindow, TheDrawnPlayButtonOrThePlayKeyStartsTheRunAndItsFrameShowsTheHudsCoins) {
    std::string why;
    const App::WindowBackEnd* window = App::LoadWindowBackEnd(why);
    ASSERT_NE(window, nullptr) << why;
    struct Case {
        const char* Name;
        std::function<void(GameWindow&, const engine::Vector2& button)> Press;
    };
    const Case cases[] = {
        {"a click on the button",
         [](GameWindow& w, const engine::Vector2& button) {
             w.session.Handle(Mouse(SDL_MOUSEBUTTONDOWN, button));
             w.session.Handle(Mouse(SDL_MOUSEBUTTONUP, button));
         }},
        {"Enter",
         [](GameWindow& w, const engine::Vector2&) {
             w.session.Handle(Key(SDL_KEYDOWN, SDLK_RETURN));
             w.session.Handle(Key(SDL_KEYUP, SDLK_RETURN));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        tests::TempDir dir;
        // Set up before the game is built, so errors logged while it starts count too.
        engine::LogCapture quiet;
        GameWindow w(dir);
        std::optional<engine::Vector2> button;
        // The condition also stores the centre, so once it holds `button` is the place in the
        // frame drawn last.
        ASSERT_TRUE(w.RunUntil([&] { return (button = w.Draw(App::PlayButtonObject)).has_value(); }));
        EXPECT_FALSE(w.Drawn("Play").empty());
        // A click away from the button is no press of it.
        w.session.Handle(Mouse(SDL_MOUSEBUTTONDOWN, {button->X, 20.f}));
        w.session.Handle(Mouse(SDL_MOUSEBUTTONUP, {button->X, 20.f}));
        // Ten frames give a click taken for a press time to show up in the count.
        w.app.GetPlayer().RunFrames(10);
        EXPECT_EQ(w.probe->Intros, 0);

        c.Press(w, *button);
        // No frame has run since the press, so the intro event has to come from handling the input
        // itself.
        EXPECT_EQ(w.probe->Intros, 1) << "the press starts the intro";
        ASSERT_TRUE(w.RunUntil([&] { return w.probe->Starts == 1; }));
        ASSERT_TRUE(w.RunUntil([&] { return w.coins->GetCoins() > 0; })) << "the run collects its first coins";
        // Composes the frame anew after the run's frames; the returned centre is not needed.
        w.Draw(App::PlayButtonObject);
        EXPECT_TRUE(w.Drawn("Play").empty()) << "the menu is hidden";
        // No frame runs between the draw above and the screenshot below, so the count, the label
        // and the image show the same moment.
        const std::string shown = std::to_string(w.coins->GetCoins());
        ASSERT_EQ(w.ui.Label(RunCoins), shown);
        const auto label = w.Drawn(shown);
        ASSERT_EQ(label.size(), 1u) << "the HUD's coins label is drawn";
        EXPECT_LT(label[0].Area.Center().X, Width / 2.f) << "in the upper left, where the HUD has it";
        EXPECT_LT(label[0].Area.Center().Y, Height / 2.f);

        const auto shot = window->Screenshot(w.app.GetPlayer(), Width, Height);
        ASSERT_FALSE(shot.Png.empty()) << shot.Failure;
        const auto image = Decode(shot.Png);
        ASSERT_TRUE(image);
        // The size is settled before any pixel is read, because PixelAt relies on it.
        ASSERT_EQ(image->w, Width);
        ASSERT_EQ(image->h, Height);
        // The counter's coin icon, left of its label on the label's line.
        const int row = static_cast<int>(label[0].Area.Center().Y);
        int icon = 0;
        // Scans one row from the left edge up to the label: a label starting at 90.6 has columns 0
        // to 89 read.
        for (int x = 0; x < static_cast<int>(label[0].Area.X); ++x) icon += Near(PixelAt(*image, x, row), {0xF2, 0xC2, 0x30}) ? 1 : 0;
        EXPECT_GT(icon, 10) << "the coin icon is drawn beside the label";
        EXPECT_EQ(quiet.Count(engine::LogType::Error) + quiet.Count(engine::LogType::Exception), 0u);
    }
}
