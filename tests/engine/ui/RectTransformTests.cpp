/*
 * Checks how anchors, pivot, position and size turn into rectangles, local positions and world
 * corners, and how screen points map back into a rectangle. The fixture makes rectangles at the
 * scene's root or under a parent, and most checks compare the four world corners. No test runs a
 * frame: results are read right after the setters, so a layout that waited for the next frame
 * would fail here.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/content/Json.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using engine::RectTransform;
using engine::RectTransformUtility;
using engine::Vector2;
using engine::Vector3;

namespace {

using Corners = std::array<Vector3, 4>;

class RectTransformTest : public ::testing::Test {
protected:
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }

    // Without a parent the object becomes a root of the scene. Just the size is set; anchors and
    // pivot stay centred unless a test changes them.
    std::shared_ptr<RectTransform> MakeRect(const char* name, Vector2 size,
                                            const std::shared_ptr<RectTransform>& parent = nullptr) {
        auto go = parent ? engine::GameObject::Create(name, parent->GetTransform()) : engine::GameObject::Create(name, scene);
        auto rect = go->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }

    static Corners WorldCorners(const RectTransform& rect) {
        Corners corners;
        rect.GetWorldCorners(corners);
        return corners;
    }

    // Has to precede the scene, as members are initialized in the order of declaration.
    engine::Player player{Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Test");
};

// Compares with a small tolerance, since rotation and scaling leave rounding errors, and names the
// corner that differs.
void ExpectCorners(const Corners& actual, const Corners& expected) {
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Vector3::Approximately(actual[i], expected[i], 1e-4f))
            << "corner " << i << ": " << actual[i].ToString() << " vs " << expected[i].ToString();
}

} // namespace

TEST_F(RectTransformTest, RootRectangleIsItsSizeAroundThePivot) {
    auto root = MakeRect("Canvas", {200.f, 100.f});
    root->SetPivot({0.25f, 0.f});
    root->SetAnchoredPosition({10.f, 20.f});
    // The rectangle is measured from the pivot: a quarter of the width, 50, lies left of it and
    // nothing below it. The world corners add the position, so the left edge is at 10 - 50 = -40.
    EXPECT_EQ(root->GetRect(), engine::Rect(-50.f, 0.f, 200.f, 100.f));
    EXPECT_EQ(root->GetTransform()->LocalPosition(), Vector3(10.f, 20.f, 0.f));
    // Lower-left, upper-left, upper-right, lower-right.
    ExpectCorners(WorldCorners(*root), {Vector3(-40.f, 20.f, 0.f), Vector3(-40.f, 120.f, 0.f), Vector3(160.f, 120.f, 0.f),
                                        Vector3(160.f, 20.f, 0.f)});
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheParentsRectangleAndFollowItsSize) {
    auto parent = MakeRect("Panel", {200.f, 100.f}); // centred pivot: spans -100..100, -50..50
    // With anchors on opposite corners, the size delta is added to the parent's size, so -20 gives
    // 200 - 20 = 180 by 100 - 20 = 80. The pivot is the lower left corner, which lands at (-100,
    // -50) + (10, 10) = (-90, -40).
    auto stretched = MakeRect("Stretched", {-20.f, -20.f}, parent);
    stretched->SetAnchorMin({0.f, 0.f});
    stretched->SetAnchorMax({1.f, 1.f});
    stretched->SetPivot({0.f, 0.f});
    stretched->SetAnchoredPosition({10.f, 10.f});
    EXPECT_EQ(stretched->GetRect().Size(), Vector2(180.f, 80.f));
    ExpectCorners(WorldCorners(*stretched), {Vector3(-90.f, -40.f, 0.f), Vector3(-90.f, 40.f, 0.f), Vector3(90.f, 40.f, 0.f),
                                             Vector3(90.f, -40.f, 0.f)});

    // Anchored to the parent's top-right corner.
    auto badge = MakeRect("Badge", {20.f, 10.f}, parent);
    badge->SetAnchorMin({1.f, 1.f});
    badge->SetAnchorMax({1.f, 1.f});
    badge->SetAnchoredPosition({-10.f, -5.f});
    // The parent's top right corner is (100, 50) from its pivot; the anchored position moves the
    // badge's centre from there to (90, 45).
    EXPECT_EQ(badge->GetTransform()->LocalPosition(), Vector3(90.f, 45.f, 0.f));

    // A parent that grows carries its anchored children along, with the stretched one growing too.
    parent->SetSizeDelta({400.f, 100.f});
    // The anchor has moved out to x = 200, and the badge keeps its distance of 10 from it.
    EXPECT_EQ(badge->GetTransform()->LocalPosition(), Vector3(190.f, 45.f, 0.f));
    // The width is now 400 - 20 = 380, from -190 to 190, with the margin of 10 kept on both sides.
    ExpectCorners(WorldCorners(*stretched), {Vector3(-190.f, -40.f, 0.f), Vector3(-190.f, 40.f, 0.f),
                                             Vector3(190.f, 40.f, 0.f), Vector3(190.f, -40.f, 0.f)});
}

TEST_F(RectTransformTest, WorldCornersCarryTheParentsPlacementRotationAndScale) {
    auto parent = MakeRect("Panel", {200.f, 100.f});
    parent->GetTransform()->SetLocalScale({2.f, 2.f, 1.f});
    // Together with the scale of 2, a point (x, y) of the panel goes to (1000 - 2y, 2x) in the
    // world.
    parent->GetTransform()->SetLocalEulerAngles({0.f, 0.f, 90.f}); // x turns into y
    parent->SetAnchoredPosition({1000.f, 0.f});
    auto child = MakeRect("Child", {10.f, 20.f}, parent);
    child->SetAnchoredPosition({5.f, 0.f});

    // The child's centre is 5 units right of the parent's pivot, that is (1000, 10) in the world; its
    // local lower-left corner (0, -10) from the parent's pivot lands at (1000 + 20, 0).
    const Corners corners = WorldCorners(*child);
    // The corners keep their local order after the turn, so the first is no longer the lower left
    // one as seen in the world. The child's upper right corner (10, 10) goes to (1000 - 20, 20) =
    // (980, 20).
    ExpectCorners(corners, {Vector3(1020.f, 0.f, 0.f), Vector3(980.f, 0.f, 0.f), Vector3(980.f, 20.f, 0.f),
                            Vector3(1020.f, 20.f, 0.f)});
}

TEST_F(RectTransformTest, ScreenPointsConvertIntoRectanglesWithAndWithoutACamera) {
    auto rect = MakeRect("Panel", {200.f, 100.f});
    rect->SetAnchoredPosition({400.f, 300.f});
    // Starts at a value that none of the conversions gives, so that a call that wrote nothing
    // would be noticed.
    Vector2 local{99.f, 99.f};

    // A canvas drawn straight onto the screen: world x and y are pixels.
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(nullptr, {3.f, 4.f, 5.f}), Vector2(3.f, 4.f));
    // The result is measured from the rectangle's pivot: (450, 320) - (400, 300) = (50, 20).
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {450.f, 320.f}, nullptr, local));
    EXPECT_TRUE(Vector2::Approximately(local, {50.f, 20.f}));

    // Through an orthographic camera 10 units in front of the canvas plane, 1 unit per pixel.
    auto cameraObject = engine::GameObject::Create("Camera", scene);
    cameraObject->GetTransform()->SetPosition({400.f, 300.f, -10.f});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetPixelSize(800, 600);
    // The orthographic size is half the visible height: 600 units over 600 pixels. With the camera
    // centred at (400, 300), the view's lower left corner is the world's origin, so screen and
    // world coordinates agree.
    camera->SetOrthographicSize(300.f);
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera.get(), {430.f, 260.f, 0.f});
    EXPECT_TRUE(Vector2::Approximately(screen, {430.f, 260.f}, 1e-3f));
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera.get(), local));
    // The same point taken back through the camera: (430, 260) - (400, 300) = (30, -40).
    EXPECT_TRUE(Vector2::Approximately(local, {30.f, -40.f}, 1e-3f));

    // A plane seen edge-on, or behind the camera, is not met: the point is left at zero.
    rect->GetTransform()->SetLocalEulerAngles({0.f, 90.f, 0.f});
    // Set away from zero, so that the zero expected below must have been written by the failing
    // call.
    local = {1.f, 1.f};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera.get(), local));
    EXPECT_EQ(local, Vector2::Zero());
    // The rotation is undone first, which leaves the depth as the sole reason for the second miss:
    // z = -50 lies behind the camera at z = -10, which looks toward larger z.
    rect->GetTransform()->SetLocalEulerAngles(Vector3::Zero());
    rect->GetTransform()->SetLocalPosition({400.f, 300.f, -50.f});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera.get(), local));
    EXPECT_EQ(local, Vector2::Zero());
}

// The footer stretches along the panel's bottom edge. The panel's centre is at (10, 0), so it
// spans x from -90 to 110 and y from -50 to 50; the footer takes the full width and, with its
// pivot at the bottom, rises 20 from y = -50 to -30.
TEST_F(RectTransformTest, TemplatesAuthorTheLayoutWhichAppliesWhenTheObjectsWake) {
    auto authored = engine::ObjectTemplate::FromJson(engine::content::Json::parse(R"({
        "Name": "Panel",
        "Components": [{"$type": "RectTransform", "SizeDelta": [200, 100], "AnchoredPosition": [10, 0]}],
        "Children": [{
            "Name": "Footer",
            "Components": [{"$type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 0], "Pivot": [0.5, 0],
                            "SizeDelta": [0, 20]}]
        }]})"));
    auto panel = authored->Instantiate(scene);
    auto footer = panel->GetTransform()->Find("Footer")->GetComponent<RectTransform>();
    ASSERT_TRUE(footer);
    ExpectCorners(WorldCorners(*footer), {Vector3(-90.f, -50.f, 0.f), Vector3(-90.f, -30.f, 0.f), Vector3(110.f, -30.f, 0.f),
                                          Vector3(110.f, -50.f, 0.f)});
    // Measured from the panel's centre, so the panel's own offset of 10 does not appear in it.
    EXPECT_EQ(footer->GetTransform()->LocalPosition(), Vector3(0.f, -50.f, 0.f)) << "placed when it woke";
}
