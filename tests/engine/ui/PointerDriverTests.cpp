// A tap through the canvas reaches a widget only as a finger would: on what it draws, with nothing
// drawn over it; every other case is refused with its reason and presses nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using engine::ui::PointerDriver;
using engine::ui::TapRefusal;

namespace {

// Gives each test a headless player, an empty scene and a screen of fixed size. The canvases have
// no scaler, so one canvas unit is one pixel and the middle of a canvas is pixel (640, 360).
class PointerDriverTest : public ::testing::Test {
protected:
    // The screen size is static state, set before each test and put back afterwards so that it
    // does not carry over into others.
    void SetUp() override { Screen::SetSize(1280, 720); }
    void TearDown() override { Screen::Reset(); }

    static PlayerSettings Headless() {
        PlayerSettings s;
        s.Headless = true;
        return s;
    }

    std::shared_ptr<GameObject> MakeCanvas(const char* name, int sortingOrder) {
        auto go = GameObject::Create(name, scene);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->SortingOrder = sortingOrder;
        return go;
    }

    // Anchors and pivot keep their centred defaults, so the position is the distance from the
    // parent's centre to the element's.
    static std::shared_ptr<GameObject> AddElement(const std::shared_ptr<GameObject>& parent, const char* name, Vector2 position,
                                                  Vector2 size) {
        auto go = GameObject::Create(name, parent->GetTransform());
        auto rect = go->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return go;
    }

    // Must stay above the scene, which is created through it during construction.
    Player player{Headless()};
    std::shared_ptr<Scene> scene = player.Scenes().CreateScene("Ui");
};

TEST_F(PointerDriverTest, ATapReachesOnlyWhatAFingerCouldAndSaysWhyNot) {
    auto menu = MakeCanvas("Menu", 0);
    // Covers 100 units to each side of the centre and 40 up and down; the label lies wholly
    // inside, so a tap in the middle meets the label first.
    auto play = AddElement(menu, "Play", {0.f, 0.f}, {200.f, 80.f});
    play->AddComponent<Image>();
    auto playButton = play->AddComponent<Button>();
    int clicks = 0;
    playButton->OnClick.AddListener([&] { ++clicks; });
    // A label over the middle of the button: a hit on it still presses the button.
    AddElement(play, "Label", {0.f, 0.f}, {100.f, 40.f})->AddComponent<Text>();
    AddElement(menu, "Help", {0.f, -200.f}, {100.f, 50.f})->AddComponent<Image>();
    // The counterpart of Help: this one has a button but no graphic, so there is nothing drawn for
    // a pointer to hit.
    AddElement(menu, "Hidden", {0.f, 200.f}, {100.f, 50.f})->AddComponent<Button>();
    // At 270 to 330 units right of the centre, the knob stays clear of the cover added later,
    // which ends at 200.
    auto knob = AddElement(menu, "Knob", {300.f, 0.f}, {60.f, 60.f});
    knob->AddComponent<Image>();
    int downs = 0, ups = 0;
    auto trigger = knob->AddComponent<EventTrigger>();
    trigger->Add(EventTriggerType::PointerDown, [&] { ++downs; });
    trigger->Add(EventTriggerType::PointerUp, [&] { ++ups; });
    auto popup = MakeCanvas("Popup", 10);
    // Empty until the popup case fills it; the case that turns off its raycasts relies on that
    // having run.
    std::shared_ptr<Image> cover;
    player.RunFrame();

    PointerDriver driver(player);
    // Find takes a path that begins with the root's name, FindBelow one that begins under the
    // object it is given.
    ASSERT_EQ(PointerDriver::FindBelow(menu, "Play/Label"), driver.Find("Menu/Play/Label"));
    EXPECT_EQ(PointerDriver::FindBelow(menu, "Label"), nullptr) << "each part is a direct child";

    // Change and Widget are functions so that they run when the case's turn comes: the widget is
    // looked up after the change and a frame, in the state the case is about.
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::function<std::shared_ptr<GameObject>()> Widget;
        TapRefusal Refusal;
        int Clicks;
        const char* Reason;
    };
    auto playWidget = [&] { return play; };
    // The order matters, since changes stay in force until a later case undoes them. The button
    // disabled in one case is enabled again by the next, which makes it not interactable, and so
    // on, leaving one reason for refusal at a time. The last case moves the button to x = 2640,
    // beyond the 1280 pixels of the screen.
    const Case cases[] = {
        {"the button, through its label", [] {}, playWidget, TapRefusal::None, 1, ""},
        {"no such widget", [] {}, [&] { return PointerDriver::FindBelow(menu, "Nope"); }, TapRefusal::Missing, 0,
         "there is no such widget"},
        {"an image without a button", [] {}, [&] { return driver.Find("Help"); }, TapRefusal::NotPressable, 0,
         "it has no button or event trigger"},
        {"a button that draws nothing", [] {}, [&] { return driver.Find("Hidden"); }, TapRefusal::NotDrawn, 0,
         "it is not drawn where a pointer can hit it"},
        {"inactive", [&] { play->SetActive(false); }, playWidget, TapRefusal::Inactive, 0, "it is inactive"},
        {"button disabled", [&] { play->SetActive(true), playButton->SetEnabled(false); }, playWidget, TapRefusal::Disabled, 0,
         "its button or event trigger is disabled"},
        {"button not interactable", [&] { playButton->SetEnabled(true), playButton->Interactable = false; }, playWidget,
         TapRefusal::NotInteractable, 0, "it is not interactable"},
        {"group not interactable",
         [&] { playButton->Interactable = true, menu->AddComponent<CanvasGroup>()->Interactable = false; }, playWidget,
         TapRefusal::NotInteractable, 0, "it is not interactable"},
        {"covered by a popup's image",
         [&] {
             // The group has to go, or the button would still be refused as not interactable
             // instead of as covered. The cover wins because its canvas sorts at 10, above the
             // menu's 0.
             engine::Destroy(menu->GetComponent<CanvasGroup>());
             cover = AddElement(popup, "Cover", {0.f, 0.f}, {400.f, 400.f})->AddComponent<Image>();
         },
         playWidget, TapRefusal::Covered, 0, "it is covered by Popup/Cover"},
        {"beside the cover", [] {}, [&] { return knob; }, TapRefusal::None, 0, ""},
        {"the cover takes no raycasts", [&] { cover->RaycastTarget = false; }, playWidget, TapRefusal::None, 1, ""},
        {"off the screen", [&] { play->GetComponent<RectTransform>()->SetAnchoredPosition({2000.f, 0.f}); }, playWidget,
         TapRefusal::NotDrawn, 0, "it is not drawn where a pointer can hit it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        player.RunFrame();
        clicks = 0;
        const auto widget = c.Widget();
        // CanTap gives the same verdict as Tap without pressing: the click count below is taken
        // after both calls and is still 1 for a tap that lands.
        EXPECT_EQ(driver.CanTap(widget).Refusal, c.Refusal);
        const auto result = driver.Tap(widget);
        EXPECT_EQ(result.Refusal, c.Refusal);
        EXPECT_EQ(result.Reason(), c.Reason);
        EXPECT_EQ(clicks, c.Clicks);
    }
    // These counters are not reset between cases, and a single case taps the knob, so one press
    // and one release are the total.
    EXPECT_EQ(downs, 1) << "the event trigger's tap sends its press";
    EXPECT_EQ(ups, 1);
}

} // namespace
