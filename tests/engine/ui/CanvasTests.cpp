/*
 * Checks three separate things around the canvas: how long a key press is visible, which addresses
 * count as web addresses, and how the UI driver finds objects and reaches their event triggers.
 * The tests share no fixture; the input state is static, and the key test clears it when done.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/WebLinks.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
PlayerSettings Headless() {
    PlayerSettings s;
    s.Headless = true;
    return s;
}
} // namespace

TEST(InputTest, AKeyPressCountsForExactlyTheNextFrame) {
    Player player(Headless());
    int seen = 0;
    // Adds one for each frame whose Tick sees the key down, so a press lasting two frames would
    // give 2.
    player.AddHook(PlayerPhase::Tick, [&] { seen += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; });
    Input::PressKey(KeyCode::Escape);
    // The press is still waiting here: it becomes visible when a frame starts.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    player.RunFrames(3);
    EXPECT_EQ(seen, 1);
    Input::Reset();
}

TEST(WebLinksTest, OnlyHttpAndHttpsAddressesAreWebAddresses) {
    struct Case {
        const char* Url;
        bool Web;
    };
    // The scheme is matched without regard to case and needs something after it. A trailing line
    // break or text before the scheme makes the address fail.
    for (auto c : {Case{"https://a.org", true}, Case{"Http://a.org/x?y=1", true}, Case{"ftp://a.org", false},
                   Case{"https://", false}, Case{"https://a.org/\n", false}, Case{"-n https://a.org", false},
                   Case{"", false}}) {
        SCOPED_TRACE(c.Url);
        EXPECT_EQ(WebLinks::IsWebAddress(c.Url), c.Web);
    }
}

TEST(UiDriverTest, FindsByPathAndEventTriggersNeedAReachablePointer) {
    Player player(Headless());
    player.Scenes().CreateScene("Test");
    engine::testing::UiDriver driver(player);
    auto canvas = GameObject::Create("Canvas");
    auto group = canvas->AddComponent<CanvasGroup>();
    auto panel = GameObject::Create("Panel", canvas->GetTransform());
    auto knob = GameObject::Create("Knob", panel->GetTransform());
    auto trigger = knob->AddComponent<EventTrigger>();
    int downs = 0, ups = 0;
    trigger->Add(EventTriggerType::PointerDown, [&] { ++downs; });
    trigger->Add(EventTriggerType::PointerUp, [&] { ++ups; });
    EXPECT_EQ(driver.Find("Canvas/Panel/Knob"), knob);
    // A single name is found at any depth, here two levels below the canvas.
    EXPECT_EQ(driver.Find("Knob"), knob);
    EXPECT_EQ(driver.Find("Canvas/Knob"), nullptr); // later parts are direct children
    EXPECT_TRUE(driver.Press("Knob"));
    group->BlocksRaycasts = false;
    // A refused release must not reach the trigger: ups is 1 at the end, from the second release.
    EXPECT_FALSE(driver.Release("Knob"));
    group->BlocksRaycasts = true;
    EXPECT_TRUE(driver.Release("Knob"));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}
