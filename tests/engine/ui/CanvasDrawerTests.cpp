/*
 * Builds small canvas hierarchies in a headless scene, draws them into a DrawList and checks the
 * vertices, commands and texts that come out. The fixture's Draw empties the shared list for a
 * 1280 x 720 screen and hands the scene's root objects to the drawer, so a check reads what the
 * latest call produced. The pointer test passes that same list to a PointerRouter, which makes
 * drawing a needed step before a press. The scale factors are tested apart from the fixture,
 * straight on the drawer's static function.
 */
#include "engine/content/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CanvasDrawerTest : public ::testing::Test {
protected:
    // Also used in the initializer of the player member, so it has to be static: no fixture state
    // is needed to call it.
    static PlayerSettings Headless() {
        PlayerSettings s;
        s.Headless = true;
        return s;
    }

    // A 1280 x 720 screen over a canvas of reference 640 x 360: two pixels per canvas unit.
    std::shared_ptr<GameObject> MakeCanvas(const char* name, int sortingOrder) {
        // The canvas is a root object of the scene, which is where Draw starts looking for
        // canvases.
        auto go = GameObject::Create(name, scene);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->SortingOrder = sortingOrder;
        auto scaler = go->AddComponent<CanvasScaler>();
        scaler->UiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = {640.f, 360.f};
        return go;
    }

    // One anchor serves as both anchors and as the pivot, so the position is the offset of the
    // element's own corner or centre from the same point of its parent. With anchor (1, 1) and
    // position (-10, -10) the element's top right corner lies 10 units inside the parent's. Since
    // both anchors coincide, the size delta is the element's full size.
    template <class G>
    std::shared_ptr<G> AddElement(const std::shared_ptr<GameObject>& parent, const char* name, Vector2 anchor, Vector2 position,
                                  Vector2 size) {
        auto go = GameObject::Create(name, parent->GetTransform());
        auto rect = go->AddComponent<RectTransform>();
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetPivot(anchor);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return go->AddComponent<G>();
    }

    // Returns the fixture's own list, not a copy: a reference kept from an earlier call shows the
    // new drawing after the next one.
    const DrawList& Draw() {
        list.Reset(1280, 720);
        drawer.Draw(scene->GetRootGameObjects(), list);
        return list;
    }

    // Declared before the scene, whose initializer already asks this player for its scene manager.
    Player player{Headless()};
    std::shared_ptr<Scene> scene = player.Scenes().CreateScene("Ui");
    CanvasDrawer drawer;
    DrawList list;
};

} // namespace

TEST(CanvasScaleTest, TheScalerModesGiveTheirScaleFactors) {
    Player player;
    player.Scenes().CreateScene("S");
    auto scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    scaler->ReferenceResolution = {800.f, 600.f};
    struct Case {
        ScaleMode Mode;
        ScreenMatchMode Match;
        float MatchWidthOrHeight;
        int Width, Height;
        float Expected;
    };
    // At a reference of 800 x 600, a 1600 x 600 screen has ratios 2 and 1: match 0 takes the
    // width's, match 1 the height's. The 3200 x 150 case has ratios 4 and 0.25 and expects 1,
    // their geometric mean; a plain average would give 2.125. At 1600 x 900 the ratios are 2 and
    // 1.5, of which Expand takes the smaller and Shrink the larger.
    for (const Case& c : {Case{ScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0.f, 1600, 1200, 1.f},
                          Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.f, 1600, 600, 2.f},
                          Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.f, 1600, 600, 1.f},
                          Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 3200, 150, 1.f},
                          Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.f, 1600, 900, 1.5f},
                          Case{ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.f, 1600, 900, 2.f}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.Mode) << "/" << static_cast<int>(c.Match) << " " << c.Width << "x" << c.Height);
        scaler->UiScaleMode = c.Mode;
        scaler->ScreenMatchMode = c.Match;
        scaler->MatchWidthOrHeight = c.MatchWidthOrHeight;
        EXPECT_NEAR(CanvasDrawer::ScaleFactor(scaler.get(), c.Width, c.Height), c.Expected, 1e-5f);
    }
    // A canvas without a scaler is drawn at one pixel per unit.
    EXPECT_EQ(CanvasDrawer::ScaleFactor(nullptr, 1600, 1200), 1.f);
}

TEST_F(CanvasDrawerTest, AnchoredImagesAreScaledFilledAndFadedByTheirGroups) {
    auto canvas = MakeCanvas("Hud", 0);
    auto bar = AddElement<Image>(canvas, "Bar", {1.f, 1.f}, {-10.f, -10.f}, {100.f, 50.f});
    bar->Color = {1.f, 0.f, 0.f, 0.8f};
    bar->SetFillAmount(0.5f);
    // The group sits on the canvas, not on the bar, so its alpha has to reach the bar through the
    // hierarchy: 0.8 x 0.5 = 0.4.
    canvas->AddComponent<CanvasGroup>()->Alpha = 0.5f;

    const auto& vertices = Draw().Vertices();
    // One quad as two triangles: the half fill shortens the quad and adds no second one.
    ASSERT_EQ(vertices.size(), 6u);
    // The bounds start far outside the screen, so the first vertex replaces them; the test then
    // needs no particular vertex order.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.X), maxX = std::max(maxX, v.X);
        minY = std::min(minY, v.Y), maxY = std::max(maxY, v.Y);
        EXPECT_EQ(v.A, PixelBuffer::ToByte(0.4f));
    }
    // 200 x 100 pixels, 20 from the top right corner, half of it filled from the left.
    EXPECT_FLOAT_EQ(minX, 1280.f - 20.f - 200.f);
    EXPECT_FLOAT_EQ(maxX, 1280.f - 20.f - 100.f);
    // Vertex y runs downward from the top of the screen, while canvas positions run upward: 10
    // units below the top edge become y = 20, and the 50 units of height end at 120.
    EXPECT_FLOAT_EQ(minY, 20.f);
    EXPECT_FLOAT_EQ(maxY, 120.f);
}

TEST_F(CanvasDrawerTest, CanvasesDrawBySortingOrderAndLabelsShowPlainText) {
    // The popup is made first and must still come out last, which shows that the sorting order
    // decides and not the order of creation.
    auto top = MakeCanvas("Popup", 10);
    AddElement<Text>(top, "Title", {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 40.f})->SetText("<b>Level</b> <color=#fff>1</color>");
    auto bottom = MakeCanvas("Hud", 1);
    AddElement<Image>(bottom, "Back", {0.f, 0.f}, {0.f, 0.f}, {640.f, 360.f});
    bottom->GetComponent<Canvas>()->SetEnabled(true);

    const auto& commands = Draw().Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Type, DrawList::Kind::Triangles);
    EXPECT_EQ(commands[1].Type, DrawList::Kind::Text);
    // For a text command, First is an index into the list's texts.
    const TextDraw& title = list.Texts()[commands[1].First];
    EXPECT_EQ(title.Text, "Level 1");
    // 200 units at two pixels each; the centre anchor puts the label at half the screen's height,
    // 360.
    EXPECT_FLOAT_EQ(title.Area.Width, 400.f);
    EXPECT_FLOAT_EQ(title.Area.Center().Y, 360.f);

    // Disabling the canvas component is enough to drop the popup's label, although its object
    // stays active; the Hud's image is what remains.
    top->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Draw().Commands().size(), 1u);
}

TEST_F(CanvasDrawerTest, APointerClicksTheTopmostReachableButtonAsTheDriverDoes) {
    auto canvas = MakeCanvas("Menu", 0);
    // On screen the button covers x 540 to 740 and y 310 to 410, so 640 hits it while 100 and 900
    // miss.
    auto play = AddElement<Image>(canvas, "Play", {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 50.f});
    int clicks = 0, downs = 0;
    play->GetGameObject()->AddComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    play->GetGameObject()->AddComponent<EventTrigger>()->Add(EventTriggerType::PointerDown, [&] { ++downs; });
    PointerRouter pointer;
    struct Case {
        const char* Name;
        float PressX, ReleaseX;
        std::function<void()> Change;
        int Clicks;
    };
    // Lives outside the cases because one case creates the cover and the next one changes it.
    std::shared_ptr<Image> cover;
    // The cases build on each other and must keep this order: the group added in the fourth is
    // destroyed in the fifth, and the cover made there is still present in the sixth.
    const Case cases[] = {
        {"click in the middle", 640.f, 640.f, [] {}, 1},
        {"released outside", 640.f, 900.f, [] {}, 0},
        {"pressed outside", 100.f, 640.f, [] {}, 0},
        {"group not interactable", 640.f, 640.f, [&] { canvas->AddComponent<CanvasGroup>()->Interactable = false; }, 0},
        {"covered by an image on top",
         640.f,
         640.f,
         [&] {
             engine::Destroy(canvas->GetComponent<CanvasGroup>());
             cover = AddElement<Image>(canvas, "Cover", {0.5f, 0.5f}, {0.f, 0.f}, {300.f, 300.f});
         },
         0},
        {"cover takes no raycasts", 640.f, 640.f, [&] { cover->RaycastTarget = false; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        player.RunFrame();
        // Clicks are counted afresh for each case, while downs add up over all of them and are
        // checked once at the end.
        clicks = 0;
        Draw();
        // The router looks for its target in the list just drawn, so a change made by the case
        // counts only once Draw has run again.
        pointer.Press(list, c.PressX, 360.f);
        pointer.Release(list, c.ReleaseX, 360.f);
        EXPECT_EQ(clicks, c.Clicks);
    }
    EXPECT_GT(downs, 0);
}

// Sprites have no pixels: an image shows its sprite as the sprite's colour over its own, with the
// sprite's glyph centred on it; a plain white sprite without a glyph draws as no sprite does.
TEST_F(CanvasDrawerTest, AnImagesSpriteTintsItAndWritesItsGlyph) {
    auto canvas = MakeCanvas("Panel", 0);
    auto card = AddElement<Image>(canvas, "Card", {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f});
    // White with half alpha: the colour channels of the result then come from the sprite alone,
    // and the alpha from the image.
    card->Color = {1.f, 1.f, 1.f, 0.5f};
    auto sprite = std::make_shared<Sprite>(
        content::JsonReader::ReadText<Sprite>(R"({"Name": "gloves_big", "Size": [8, 8], "Color": [1, 0.5, 0, 1], "Glyph": "G"})"));
    card->SetSprite(sprite);
    const auto& drawn = Draw();
    ASSERT_EQ(drawn.Commands().size(), 2u);
    EXPECT_EQ(drawn.Vertices()[0].R, PixelBuffer::ToByte(1.f));
    EXPECT_EQ(drawn.Vertices()[0].G, PixelBuffer::ToByte(0.5f));
    EXPECT_EQ(drawn.Vertices()[0].B, PixelBuffer::ToByte(0.f));
    EXPECT_EQ(drawn.Vertices()[0].A, PixelBuffer::ToByte(0.5f));
    ASSERT_EQ(drawn.Commands()[1].Type, DrawList::Kind::Text);
    // The glyph's area is the whole card, 100 units or 200 pixels wide, and its tint fades with
    // the image's alpha.
    const TextDraw& glyph = list.Texts()[drawn.Commands()[1].First];
    EXPECT_EQ(glyph.Text, "G");
    EXPECT_FLOAT_EQ(glyph.Area.Width, 200.f);
    EXPECT_FLOAT_EQ(glyph.Tint.A, 0.5f);

    // Green returns to full with the plain sprite, so the earlier tint was worked out while
    // drawing and did not stay in the image's colour.
    card->SetSprite(std::make_shared<Sprite>("plain", Vector2{8.f, 8.f}));
    ASSERT_EQ(Draw().Commands().size(), 1u);
    EXPECT_EQ(list.Vertices()[0].G, PixelBuffer::ToByte(1.f));
}
