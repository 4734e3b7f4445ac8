// The consent popups in the window: drawn over the loading boot, and answered by mouse clicks on
// the frame drawn, as a player would.
#include "app/Application.h"
#include "app/WindowBackEnd.h"
#include "app/window/WindowSession.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/FrameComposer.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Screen.h"
#include "tests/app/ConsentContent.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

using engine::prefs::PlayerPrefs;

namespace {

// The session, the composed frame and the screenshot all use this size, so a point found in one is
// the same point in the others.
constexpr int Width = 1280, Height = 720;

// SDL_Event is a union and only its button part is filled, so `type` must be a mouse button event.
// Fractions of the position are cut off.
SDL_Event Mouse(Uint32 type, const engine::Vector2& at) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.X);
    event.button.y = static_cast<int>(at.Y);
    return event;
}

struct RGB {
    int R, G, B;
};

// The pixel of a PNG at raster point `at` (origin top-left).
std::optional<RGB> PixelAt(const std::string& png, const engine::Vector2& at) {
    // The final 1 hands the stream to SDL_image, which closes it even on failure. The stream only
    // points into `png`, which must live until the load is done.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) return std::nullopt;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the reads of p[0]
    // to p[2] rely on.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Rows are `pitch` bytes apart, which may be more than four times the width: point (10, 2) is
    // at 2 * pitch + 40. The point must lie inside the image.
    const auto* p = static_cast<const Uint8*>(image->pixels) + static_cast<int>(at.Y) * image->pitch + static_cast<int>(at.X) * 4;
    const RGB rgb{p[0], p[1], p[2]};
    SDL_FreeSurface(image);
    return rgb;
}

// Three steps of slack per channel, so 0x3F (63) accepts 60 to 66.
bool Near(const RGB& a, const RGB& b) { return std::abs(a.R - b.R) <= 3 && std::abs(a.G - b.G) <= 3 && std::abs(a.B - b.B) <= 3; }

struct ConsentWindow {
    explicit ConsentWindow(const tests::TempDir& dir) : app(Options(dir)), session(app.GetPlayer(), Width, Height) {}
    // Static because it runs in the initializer list, before any member exists.
    static Tumblewick::App::Options Options(const tests::TempDir& dir) {
        Tumblewick::App::Options options;
        options.ContentDir = tests::ConsentContent().string();
        options.SaveDir = (dir.Path / "save").string();
        return options;
    }
    // The screen state is global and would carry over into the next test of the program.
    ~ConsentWindow() { engine::Screen::Reset(); }

    // Draws the frame the pointer is tested against; the centre of the image at `path` in it.
    std::optional<engine::Vector2> Draw(const std::string& path) {
        // Composes into the session's own frame, so call this before Click or Drawn whenever the
        // UI has changed. The result is empty when there is no image at the path or when it is not
        // among the frame's hit targets.
        composer.Compose(app.GetPlayer(), Width, Height, session.LastFrame());
        const auto image = ui.Find<engine::Image>(path);
        for (const auto& target : session.LastFrame().HitTargets())
            if (image && target.Graphic.lock() == image) return target.Area.Center();
        return std::nullopt;
    }
    // Looks for a whole text, not a part of one, in the frame composed last. The cast is there
    // only to reach the session's frame for reading.
    bool Drawn(const std::string& text) const {
        auto texts = const_cast<ConsentWindow*>(this)->session.LastFrame().Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.Text == text; });
    }
    void Click(const engine::Vector2& at) {
        session.Handle(Mouse(SDL_MOUSEBUTTONDOWN, at));
        session.Handle(Mouse(SDL_MOUSEBUTTONUP, at));
    }

    // Must stay the first member: the session and the UI driver are built from its Player, and
    // members are destroyed in reverse order.
    Tumblewick::App::Application app;
    Tumblewick::App::Window::WindowSession session;
    engine::FrameComposer composer;
    engine::testing::UiDriver ui{app.GetPlayer()};
};

} // namespace

TEST(ConsentWindow, ThePopupsAreDrawnAndClicksOnTheirButtonsAnswerThem) {
    std::string why;
    const Tumblewick::App::WindowBackEnd* window = Tumblewick::App::LoadWindowBackEnd(why);
    ASSERT_NE(window, nullptr) << why;
    tests::TempDir dir;
    // Created before the application, so the count at the end covers the whole boot.
    engine::LogCapture quiet;
    ConsentWindow w(dir);
    auto& player = w.app.GetPlayer();
    // The new save folder holds no answers, so the boot stops at the legal terms and the remaining
    // frames change nothing.
    player.RunFrames(300);

    const auto accept = w.Draw("LegalTermsPopup/Buttons/Accept");
    ASSERT_TRUE(accept) << "the accept button is a hit target of the frame";
    EXPECT_TRUE(w.Drawn("Before you play"));
    EXPECT_TRUE(w.Drawn("Accept"));
    const auto shot = window->Screenshot(player, Width, Height);
    ASSERT_FALSE(shot.Png.empty()) << shot.Failure;
    // Reads the screenshot at the centre found by Draw, which ties the clickable area to what is
    // really painted there.
    const auto pixel = PixelAt(shot.Png, *accept);
    ASSERT_TRUE(pixel);
    EXPECT_TRUE(Near(*pixel, {0x3F, 0xA3, 0x4D})) << "the green button is drawn: " << pixel->R << "," << pixel->G << "," << pixel->B;

    // A click beside the button, on the popup's shade, answers nothing and is no touch.
    w.Click({20.f, 20.f});
    player.RunFrames(10);
    EXPECT_FALSE(PlayerPrefs::HasKey("TOS_AND_PP_ACCEPTED"));
    // The game scene must still be absent, which shows that the boot is held by the popup.
    EXPECT_EQ(player.Scenes().GetSceneByName("GameScene"), nullptr);

    w.Click(*accept);
    player.RunFrames(30);
    EXPECT_EQ(PlayerPrefs::GetInt("TOS_AND_PP_ACCEPTED", -1), 1);

    // Needs a new Draw: the frame composed earlier still holds the legal terms and their hit
    // targets.
    const auto deny = w.Draw("PersonalizedAdsPopup/Buttons/Deny");
    ASSERT_TRUE(deny);
    EXPECT_TRUE(w.Drawn("No, thanks"));
    EXPECT_TRUE(w.Drawn("Allow"));
    const auto denyPixel = PixelAt(window->Screenshot(player, Width, Height).Png, *deny);
    ASSERT_TRUE(denyPixel);
    EXPECT_TRUE(Near(*denyPixel, {0x6B, 0x72, 0x80})) << denyPixel->R << "," << denyPixel->G << "," << denyPixel->B;
    w.Click(*deny);
    player.RunFrames(120);
    // The refusal is stored as 0; the default of -1 would mean that the click was not taken as an
    // answer.
    EXPECT_EQ(PlayerPrefs::GetInt("ALLOW_PERSONALIZED_ADS", -1), 0);
    EXPECT_NE(player.Scenes().GetSceneByName("GameScene"), nullptr) << "the boot goes on to the game";
    EXPECT_FALSE(w.Draw("PersonalizedAdsPopup/Buttons/Deny")) << "the popup is no longer drawn";
    EXPECT_EQ(quiet.Count(engine::LogType::Error) + quiet.Count(engine::LogType::Exception), 0u);
}
