/*
 * Exercises buttons, toggles, link buttons, safe-area anchors and scroll helpers on a small object
 * tree, mostly through simulated clicks, presses and releases addressed by path. The fixture
 * creates one canvas holding the button "Play" with its image, label and wrapper, and tests hang
 * further components on these objects. Results are read back from the engine components, so a
 * wrapper is judged by what it changes on them. Screen size and the link opener are process-wide
 * settings, which the fixture resets when a test ends.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WebLinks.h"
#include "framework/ui/Components/ButtonComponent.h"
#include "framework/ui/Components/ButtonToggleComponent.h"
#include "framework/ui/Game/ScrollUtils.h"
#include "framework/ui/Utils/SafeAreaComponent.h"

using namespace uitest;
using namespace Hearthkit::Ui::Components;

namespace {
// Members are initialised in the order they are declared, and later ones use earlier ones: the
// button needs the canvas, and the wrapper needs button, image and label. Reordering them would
// use pointers that are not yet set.
struct WidgetFixture : UiFixture {
    // A canvas with a button object "Play": Button, Image, label child, wrapper.
    std::shared_ptr<engine::GameObject> Canvas = MakeCanvas();
    std::shared_ptr<engine::GameObject> ButtonObject = engine::GameObject::Create("Play", Canvas->GetTransform());
    std::shared_ptr<engine::Button> Button = ButtonObject->AddComponent<engine::Button>();
    std::shared_ptr<engine::Image> Image = ButtonObject->AddComponent<engine::Image>();
    std::shared_ptr<engine::GameObject> LabelObject = engine::GameObject::Create("Label", ButtonObject->GetTransform());
    std::shared_ptr<engine::Text> Label = LabelObject->AddComponent<engine::Text>();
    std::shared_ptr<ButtonComponent> Wrapper = MakeWrapper();

    // Static, because it runs while the first member is being initialised and must not touch the
    // others. The canvas group is there for the tests that block clicks from a parent.
    static std::shared_ptr<engine::GameObject> MakeCanvas() {
        auto go = engine::GameObject::Create("Canvas");
        go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasGroup>();
        return go;
    }
    std::shared_ptr<ButtonComponent> MakeWrapper() {
        auto wrapper = ButtonObject->AddComponent<ButtonComponent>();
        wrapper->SetParts(Button, Image, Label);
        return wrapper;
    }
    // The opener set by a test may capture that test's local variables by reference, so it must
    // not outlive the test. Resetting the screen keeps one test's size and safe area out of the
    // next.
    ~WidgetFixture() override {
        engine::WebLinks::Reset();
        engine::Screen::Reset();
    }
};

// Wraps the key in angle brackets, so a translated label can be told apart from the bare key shown
// when there is no service.
struct Translations final : Hearthkit::Localization::ILocalizationService {
    std::vector<std::string> GetAllLanguages() override { return {"English"}; }
    std::string GetCurrentLanguage() override { return "English"; }
    std::string GetTranslation(const std::string& key) override { return "<" + key + ">"; }
    void SetLanguage(const std::string&) override {}
};
} // namespace

// Setting an action replaces the previous run-time one but leaves persistent listeners alone. One
// click therefore yields "authored" and "second", in that order, and "first" is gone.
TEST_F(WidgetFixture, SetActionKeepsOnlyTheLatestRunTimeActionAndAuthoredListeners) {
    std::vector<std::string> clicks;
    Button->OnClick.AddPersistentListener([&] { clicks.push_back("authored"); });
    Wrapper->SetAction([&] { clicks.push_back("first"); });
    Wrapper->SetAction([&] { clicks.push_back("second"); });
    EXPECT_TRUE(Driver.Click("Canvas/Play"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"authored", "second"}));
}

TEST_F(WidgetFixture, ClicksReachOnlyWhatAPointerCouldReach) {
    int clicks = 0;
    Wrapper->SetAction([&] { ++clicks; });
    // Block applies one obstacle and Unblock takes it away again, so the obstacles are tested one
    // at a time.
    struct Case {
        const char* Why;
        std::function<void()> Block, Unblock;
    };
    std::vector<Case> cases = {
        {"button not interactable", [&] { Button->Interactable = false; }, [&] { Button->Interactable = true; }},
        {"object inactive", [&] { ButtonObject->SetActive(false); }, [&] { ButtonObject->SetActive(true); }},
        {"component disabled", [&] { Button->SetEnabled(false); }, [&] { Button->SetEnabled(true); }},
        {"enclosing group", [&] { Canvas->GetComponent<engine::CanvasGroup>()->Interactable = false; },
         [&] { Canvas->GetComponent<engine::CanvasGroup>()->Interactable = true; }},
        {"canvas disabled", [&] { Canvas->GetComponent<engine::Canvas>()->SetEnabled(false); },
         [&] { Canvas->GetComponent<engine::Canvas>()->SetEnabled(true); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Why);
        c.Block();
        EXPECT_FALSE(Driver.Click("Canvas/Play"));
        c.Unblock();
        // The second click proves that the obstacle alone caused the refusal. It also ensures that
        // the next case starts from a clickable button.
        EXPECT_TRUE(Driver.Click("Canvas/Play"));
    }
    // Five cases contribute one successful click each; a blocked click must not run the action.
    EXPECT_EQ(clicks, 5);
    // A group that ignores its parents shields the button from them.
    auto own = ButtonObject->AddComponent<engine::CanvasGroup>();
    // The parent group is switched off next, which blocked the click in the loop above. With this
    // flag on the button's own group, the same click now succeeds.
    own->IgnoreParentGroups = true;
    Canvas->GetComponent<engine::CanvasGroup>()->Interactable = false;
    EXPECT_TRUE(Driver.Click("Canvas/Play"));
}

TEST_F(WidgetFixture, LabelsAndInteractionEvents) {
    Wrapper->SetLabel("Play");
    EXPECT_EQ(Driver.Label("Canvas/Play"), "Play");
    Wrapper->SetLabelLocalized("PLAY_KEY"); // no localization service: the key
    EXPECT_EQ(Driver.Label("Canvas/Play"), "PLAY_KEY");
    // Construct hands over the localization service after the wrapper already exists, and the same
    // key then comes back translated. The label is not expected to change until SetLabelLocalized
    // is called again.
    Wrapper->Construct(std::make_shared<Translations>());
    Wrapper->SetLabelLocalized("PLAY_KEY");
    EXPECT_EQ(Label->GetText(), "<PLAY_KEY>");

    std::vector<bool> changes;
    Wrapper->OnInteractableStateChanged.Add([&](bool b) { changes.push_back(b); });
    Wrapper->SetButtonInteractionState(false);
    // The toggle flips the state just set to false, so subscribers receive false and then true,
    // and the button ends up interactable.
    Wrapper->ToggleButtonInteractionState();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Button->Interactable);
}

TEST_F(WidgetFixture, InactiveLookSwapsMaterialsSpriteAndOptionallyColour) {
    auto defaultMaterial = std::make_shared<engine::Material>("Default");
    auto defaultFont = std::make_shared<engine::Material>("Font");
    Image->SetMaterial(defaultMaterial);
    Label->SetFontSharedMaterial(defaultFont);
    // Red at 1 differs from the inactive colour's 0.5, so a single channel shows whether the
    // colour was swapped.
    Image->Color = engine::Color(1.f, 0.f, 0.f, 1.f);
    // The first pass keeps the image's colour and the second replaces it. Materials and the sprite
    // are swapped in both.
    for (bool changeColour : {false, true}) {
        SCOPED_TRACE(changeColour);
        auto look = ButtonObject->AddComponent<ButtonInactiveComponent>();
        look->InactiveButtonMaterial = std::make_shared<engine::Material>("Grey");
        look->InactiveLabelMaterial = std::make_shared<engine::Material>("GreyFont");
        look->InactiveButtonSprite = std::make_shared<engine::Sprite>("grey", engine::Vector2(1.f, 1.f));
        look->InactiveButtonSpriteColor = engine::Color(0.5f, 0.5f, 0.5f, 1.f);
        look->ChangeButtonSpriteColor = changeColour;
        // The look is never called directly: changing the interaction state through the wrapper is
        // enough to apply it, and setting it back restores the originals.
        Wrapper->SetButtonInteractionState(false);
        EXPECT_EQ(Image->Material(), look->InactiveButtonMaterial);
        EXPECT_EQ(Label->FontSharedMaterial(), look->InactiveLabelMaterial);
        EXPECT_EQ(Image->OverrideSprite(), look->InactiveButtonSprite);
        EXPECT_EQ(Image->Color.R, changeColour ? 0.5f : 1.f);
        Wrapper->SetButtonInteractionState(true);
        EXPECT_EQ(Image->Material(), defaultMaterial);
        EXPECT_EQ(Label->FontSharedMaterial(), defaultFont);
        EXPECT_FALSE(Image->OverrideSprite());
        EXPECT_EQ(Image->Color.R, 1.f);
        // The next pass adds a fresh look to the same object, so the current one is removed first.
        engine::Destroy(look);
    }
}

TEST_F(WidgetFixture, PressedLookStaysWhenTheButtonTurnsNonInteractableWhileHeld) {
    ButtonObject->AddComponent<engine::EventTrigger>();
    auto content = engine::GameObject::Create("Content", ButtonObject->GetTransform());
    // A starting height of 5 makes the shift visible: pressed content sits at -5 and returns to 5
    // on release.
    content->GetTransform()->SetLocalPosition(engine::Vector3(0.f, 5.f, 0.f));
    auto icon = engine::GameObject::Create("Icon", ButtonObject->GetTransform());
    auto pressed = ButtonObject->AddComponent<ButtonPressedComponent>();
    pressed->ButtonPressedSprite = std::make_shared<engine::Sprite>("down", engine::Vector2(1.f, 1.f));
    pressed->ContentTransform.Set(content->GetTransform());
    engine::content::Ref<engine::GameObject> iconRef;
    iconRef.Set(icon);
    // The icon is listed as an object to hide while pressed, so its active flag follows the
    // pressed state.
    pressed->ObjectsToDisableWhilePressed.push_back(iconRef);
    Driver.Frames(1); // Start wires the trigger

    Button->Interactable = false;
    Driver.Press("Canvas/Play");
    EXPECT_FALSE(pressed->IsClicked()); // a press on a non-interactable button changes nothing
    Button->Interactable = true;
    Driver.Press("Canvas/Play");
    Driver.Press("Canvas/Play"); // a second pointer-down while pressed changes nothing
    EXPECT_EQ(Image->OverrideSprite(), pressed->ButtonPressedSprite);
    EXPECT_FALSE(icon->ActiveSelf());
    // Had the second pointer-down moved the content again, Y would no longer be -5.
    EXPECT_FLOAT_EQ(content->GetTransform()->LocalPosition().Y, -5.f);
    Button->Interactable = false;
    // A release is ignored while the button is not interactable, just like a press. The pressed
    // flag and the shifted content both stay.
    Driver.Release("Canvas/Play");
    EXPECT_TRUE(pressed->IsClicked());
    EXPECT_FLOAT_EQ(content->GetTransform()->LocalPosition().Y, -5.f);
    Button->Interactable = true;
    // Once the button is interactable again, a release undoes the whole look: sprite, icon and
    // position.
    Driver.Release("Canvas/Play");
    EXPECT_FALSE(Image->OverrideSprite());
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_FLOAT_EQ(content->GetTransform()->LocalPosition().Y, 5.f);
}

TEST_F(WidgetFixture, ToggleReportsTheOldStateAndShowsTheOther) {
    auto on = engine::GameObject::Create("On", Canvas->GetTransform())->AddComponent<engine::Button>();
    auto off = engine::GameObject::Create("Off", Canvas->GetTransform())->AddComponent<engine::Button>();
    auto toggle = Canvas->AddComponent<Tumblewick::Ui::ButtonToggleComponent>();
    // The component is disabled while its buttons are assigned, so that enabling it again happens
    // with both references in place.
    toggle->SetEnabled(false);
    toggle->OnButton.Set(on);
    toggle->OffButton.Set(off);
    toggle->SetEnabled(true);
    std::vector<std::string> calls;
    toggle->Initialize([&] { calls.push_back("on"); }, [&] { calls.push_back("off"); });
    // State true shows the On button and hides the Off button, which is why the click on Off fails
    // next.
    toggle->SetState(true);
    EXPECT_FALSE(Driver.Click("Canvas/Off")); // hidden
    // Clicking On runs the "on" action, the state being left, and then swaps the visible button.
    // The following click on Off does the reverse.
    EXPECT_TRUE(Driver.Click("Canvas/On"));
    EXPECT_EQ(calls, (std::vector<std::string>{"on"}));
    EXPECT_FALSE(on->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Driver.Click("Canvas/Off"));
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "off"}));
    EXPECT_TRUE(on->GetGameObject()->ActiveSelf());
}

TEST_F(WidgetFixture, LinkButtonOpensOnlyWebAddresses) {
    auto link = ButtonObject->AddComponent<Tumblewick::Ui::OpenLinkButton>();
    // As with the toggle, the reference is set while the component is disabled, so enabling it
    // finds the button.
    link->SetEnabled(false);
    link->Button.Set(Button);
    link->SetEnabled(true);
    std::vector<std::string> opened;
    // The recording opener stands in for a browser, so no page is opened and accepted addresses
    // can be compared in order.
    engine::WebLinks::SetOpener([&](const std::string& url) { opened.push_back(url); });
    // Upper-case "HTTP" is accepted, as are a semicolon and an escaped space in the path. Other
    // schemes, a raw space and an address without a host are dropped, leaving three of the seven.
    for (const char* url : {"https://example.org/terms", "HTTP://example.org", "file:///etc/passwd", "javascript:alert(1)",
                            "https://example.org/a b", "https://x.org/;rm%20-rf", "http://"}) {
        // The address is changed between clicks without enabling the component again, so it must
        // be read at the moment of the click.
        link->Url = url;
        Driver.Click("Canvas/Play");
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms", "HTTP://example.org", "https://x.org/;rm%20-rf"}));
    link->SetEnabled(false);
    link->Url = "https://example.org/again";
    Driver.Click("Canvas/Play");
    // After disabling, a click no longer opens even a valid address, so the count stays at 3.
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(WidgetFixture, SafeAreaSetsTheAnchors) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea(engine::Rect(0.f, 80.f, 1080.f, 1840.f));
    auto area = engine::GameObject::Create("Area", Canvas->GetTransform());
    auto rect = area->AddComponent<engine::RectTransform>();
    // Adding the component already applies the safe area: the anchors are checked without a call
    // to ApplySafeArea.
    auto safe = area->AddComponent<Hearthkit::Ui::Utils::SafeAreaComponent>();
    EXPECT_EQ(rect->AnchorMin(), engine::Vector2(0.f, 80.f / 1920.f));
    // The upper anchor is the far edge divided by the screen size: (0 + 1080) / 1080 = 1 and (80 +
    // 1840) / 1920 = 1.
    EXPECT_EQ(rect->AnchorMax(), engine::Vector2(1.f, 1.f));
    safe->IgnoreSafeAreaHeight = true;
    safe->ApplySafeArea();
    // Ignoring the height stretches the area over the full vertical extent, so the lower anchor
    // falls from 80/1920 to 0.
    EXPECT_EQ(rect->AnchorMin(), engine::Vector2(0.f, 0.f));
    engine::Screen::SetSafeArea(engine::Rect(-10.f, 0.f, 1080.f, 1920.f)); // negative: left alone
    safe->ApplySafeArea();
    // An x of -10 would give a negative anchor, so the previous anchors are kept.
    EXPECT_EQ(rect->AnchorMin(), engine::Vector2(0.f, 0.f));
    engine::Screen::SetSafeArea(engine::Rect(40.f, 0.f, 1000.f, 1920.f));
    Driver.Frames(1); // noticed on the next frame
    EXPECT_EQ(rect->AnchorMin(), engine::Vector2(40.f / 1080.f, 0.f));
}

TEST_F(WidgetFixture, ScrollToCenterAndNormalisedDistances) {
    auto scroll = engine::GameObject::Create("Scroll", Canvas->GetTransform());
    auto viewRect = scroll->AddComponent<engine::RectTransform>();
    viewRect->SetSizeDelta(engine::Vector2(100.f, 200.f));
    auto scrollRect = scroll->AddComponent<engine::ScrollRect>();
    auto contentObject = engine::GameObject::Create("Content", scroll->GetTransform());
    auto content = contentObject->AddComponent<engine::RectTransform>();
    content->SetSizeDelta(engine::Vector2(100.f, 1000.f));
    scrollRect->Content.Set(content);
    // The distance is divided by the hidden part of the content: 1000 - 200 = 800, so 400 / 800 =
    // 0.5. Axis 1 is vertical and axis 0 horizontal.
    EXPECT_FLOAT_EQ(ScrollUtils::NormalizeScrollDistance(*scrollRect, 1, 400.f), 0.5f);
    EXPECT_FLOAT_EQ(ScrollUtils::NormalizeScrollDistance(*scrollRect, 0, 10.f), 0.f); // no wider than the view
    // A vector component 2 is accepted and yields 0, while 3 is beyond the vector and throws.
    EXPECT_FLOAT_EQ(ScrollUtils::NormalizeScrollDistance(*scrollRect, 2, 10.f), 0.f);
    EXPECT_THROW(ScrollUtils::NormalizeScrollDistance(*scrollRect, 3, 1.f), std::out_of_range);

    auto item = engine::GameObject::Create("Item", contentObject->GetTransform())->AddComponent<engine::RectTransform>();
    item->SetSizeDelta(engine::Vector2(100.f, 50.f));
    scrollRect->VerticalNormalizedPosition = 0.3f;
    ScrollUtils::ScrollToCenter(*scrollRect, *item); // already at the centre of the view
    EXPECT_FLOAT_EQ(scrollRect->VerticalNormalizedPosition, 0.3f);
    // The item is 400 below the centre, half of the scrollable 800. From 0.3 the target would be
    // 0.3 - 0.5 = -0.2, below the valid range.
    item->SetAnchoredPosition(engine::Vector2(0.f, -400.f));
    ScrollUtils::ScrollToCenter(*scrollRect, *item);
    EXPECT_FLOAT_EQ(scrollRect->VerticalNormalizedPosition, 0.f); // clamped
    // Starting from the clamped 0, an item 80 above the centre moves the position by 80 / 800 =
    // 0.1.
    item->SetAnchoredPosition(engine::Vector2(0.f, 80.f));
    ScrollUtils::ScrollToCenter(*scrollRect, *item);
    EXPECT_FLOAT_EQ(scrollRect->VerticalNormalizedPosition, 0.1f);
}
