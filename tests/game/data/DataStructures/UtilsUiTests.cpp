/*
 * Checks the interface helpers in Utils with real engine objects: containment and overlap of
 * rectangles, conversion of a position into another rectangle's space, and the copy of a render
 * texture. The fixture builds parentless rectangles from plain numbers, so expected answers can be
 * read off the coordinates. The rectangle tests run table rows against several axis values. The
 * texture test changes the static active render target, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataStructures/Utils.h"

using engine::Axis;
using engine::RectTransform;
using engine::Vector2;
using Tumblewick::DataStructures::Utils;

namespace {

struct Box {
    float X, Y, Width, Height;
};

class UtilsUiTest : public ::testing::Test {
protected:
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }

    // A root rectangle whose world corners are (x, y) and (x + width, y + height).
    std::shared_ptr<RectTransform> MakeRect(Box box) {
        auto rect = engine::GameObject::Create("Rect", scene)->AddComponent<RectTransform>();
        // With the pivot in the lower left corner, the anchored position is that corner and the
        // size extends right and up from it. The position test also relies on this, because the
        // pivot is the origin of the rectangle's local space.
        rect->SetPivot({0.f, 0.f});
        rect->SetSizeDelta({box.Width, box.Height});
        rect->SetAnchoredPosition({box.X, box.Y});
        return rect;
    }

    // The active target is static and the texture test leaves it on a local of its own body, so it
    // must not carry over into the next test.
    void TearDown() override { engine::RenderTexture::SetActive(nullptr); }

    engine::Player player{Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Test");
};

constexpr Axis Both = Axis::X | Axis::Y;
// None, Z and the combined value all take the same path as the default and need both axes to pass;
// just X or Y alone narrows the test.
const Axis AllAxes[] = {Axis::None, Axis::X, Axis::Y, Axis::Z, Both};

} // namespace

TEST_F(UtilsUiTest, ContainsUiRectTestsTheChosenAxesWithInclusiveEdges) {
    struct Case {
        const char* Name;
        Box A, B;
        bool X, Y; // the answer for Axis::X and Axis::Y; every other value needs both
    };
    // The first rectangle has to hold the second. In the row "taller than it", 10..60 lies within
    // 0..100 on x, but -5..15 leaves 0..10 on y. The row "itself" passes because equal edges count
    // as inside.
    const Case cases[] = {
        {"itself", {0, 0, 100, 50}, {0, 0, 100, 50}, true, true},
        {"inner", {0, 0, 100, 50}, {10, 10, 20, 20}, true, true},
        {"outer", {10, 10, 20, 20}, {0, 0, 100, 50}, false, false},
        {"taller than it", {0, 0, 100, 10}, {10, -5, 50, 20}, true, false},
        {"wider than it", {0, 0, 10, 100}, {-5, 10, 20, 50}, false, true},
    };
    for (const Case& c : cases) {
        auto a = MakeRect(c.A);
        auto b = MakeRect(c.B);
        for (Axis axis : AllAxes) {
            SCOPED_TRACE(testing::Message() << c.Name << ", axis " << static_cast<int>(axis));
            const bool expected = axis == Axis::X ? c.X : axis == Axis::Y ? c.Y : (c.X && c.Y);
            EXPECT_EQ(Utils::ContainsUiRect(*a, *b, axis), expected);
        }
    }
    EXPECT_EQ(Utils::ContainsUiRect(*MakeRect({0, 0, 10, 10}), *MakeRect({0, 0, 10, 10})), true) << "default: both axes";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto a = MakeRect({0, 0, 100, 100});
    // Only the x position is not a number. Comparisons with it are false, so x fails, and the
    // default fails with it although y fits.
    auto broken = MakeRect({nan, 10, 10, 10});
    EXPECT_FALSE(Utils::ContainsUiRect(*a, *broken, Axis::X));
    EXPECT_FALSE(Utils::ContainsUiRect(*a, *broken));
}

TEST_F(UtilsUiTest, OverlapsUiRectIsStrictAndFalseForEqualLowerEdges) {
    struct Case {
        const char* Name;
        Box A, B;
        bool X, Y;
    };
    // The rows fit one rule per axis: the lower edge of one rectangle must lie strictly between
    // the edges of the other. For 0..10 and 5..15 the 5 does, for 0..10 and 10..20 the 10 does
    // not. With equal lower edges neither lies strictly inside, so even a rectangle and its exact
    // copy do not overlap.
    const Case cases[] = {
        {"itself", {0, 0, 100, 50}, {0, 0, 100, 50}, false, false},
        {"strictly inside", {0, 0, 100, 100}, {10, 10, 20, 20}, true, true},
        {"strictly around", {10, 10, 20, 20}, {0, 0, 100, 100}, true, true},
        {"same left edge", {0, 0, 100, 100}, {0, 10, 20, 20}, false, true},
        {"same lower edge", {0, 0, 100, 100}, {10, 0, 20, 20}, true, false},
        {"touching on the right", {0, 0, 10, 10}, {10, 1, 10, 10}, false, true},
        {"touching on the left", {10, 1, 10, 10}, {0, 0, 10, 10}, false, true},
        {"overlapping from the left", {10, 0, 10, 10}, {5, 5, 10, 10}, true, true},
        {"apart", {0, 0, 10, 10}, {50, 50, 10, 10}, false, false},
    };
    for (const Case& c : cases) {
        auto a = MakeRect(c.A);
        auto b = MakeRect(c.B);
        for (Axis axis : AllAxes) {
            SCOPED_TRACE(testing::Message() << c.Name << ", axis " << static_cast<int>(axis));
            const bool expected = axis == Axis::X ? c.X : axis == Axis::Y ? c.Y : (c.X && c.Y);
            EXPECT_EQ(Utils::OverlapsUiRect(*a, *b, axis), expected);
        }
    }
}

TEST_F(UtilsUiTest, GetRelativeAnchoredPositionPlacesAPivotInAnotherRectangle) {
    // An orthographic camera showing one world unit per pixel, world (0, 0) at the screen's centre.
    auto cameraObject = engine::GameObject::Create("Camera", scene);
    cameraObject->GetTransform()->SetPosition({0.f, 0.f, -10.f});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetPixelSize(800, 600);
    // The orthographic size is half the visible height, so 300 shows 600 units on 600 pixels.
    camera->SetOrthographicSize(300.f);

    auto element = MakeRect({30, 40, 10, 10}); // pivot at (30, 40)
    auto newParent = MakeRect({100, -20, 50, 50});
    // The result is measured from the new parent's pivot: (30, 40) less (100, -20) is (-70, 60).
    // The tolerance allows for float error on the way through the camera.
    EXPECT_TRUE(Vector2::Approximately(Utils::GetRelativeAnchoredPosition(*element, *newParent, *camera), {-70.f, 60.f}, 1e-3f));

    // One local unit now covers two world units, so the same offset is halved to (-35, 30).
    newParent->GetTransform()->SetLocalScale({2.f, 2.f, 1.f});
    EXPECT_TRUE(Vector2::Approximately(Utils::GetRelativeAnchoredPosition(*element, *newParent, *camera), {-35.f, 30.f}, 1e-3f));

    // A plane the camera sees edge-on is never met: the point stays at (0, 0).
    newParent->GetTransform()->SetLocalEulerAngles({90.f, 0.f, 0.f});
    // A caller cannot tell this zero from an element that really sits on the pivot.
    EXPECT_EQ(Utils::GetRelativeAnchoredPosition(*element, *newParent, *camera), Vector2::Zero());
}

TEST_F(UtilsUiTest, ToTexture2DCopiesTheWholeRenderTextureAndLeavesItActive) {
    engine::RenderTexture other(4, 4);
    // A different target is made active first, so the check at the end can tell a target left on
    // the source from one put back.
    engine::RenderTexture::SetActive(&other);
    // A width of 256 takes x / 255 through every byte value, and the differing height would reveal
    // swapped dimensions.
    engine::RenderTexture source(256, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) source.Pixels().SetPixel(x, y, engine::Color(x / 255.f, y / 255.f, 0.5f, 0.25f));

    auto texture = Utils::ToTexture2D(source);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 128);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(texture->MipmapCount(), 1);
    EXPECT_EQ(texture->ApplyCount(), 1);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) {
            // Blue 0.5 is 127.5 of 255 and is stored as 128. RGB24 keeps no alpha, so the source's
            // 0.25 reads back as 1.
            const engine::Color expected(x / 255.f, y / 255.f, 128 / 255.f, 1.f);
            ASSERT_EQ(texture->GetPixel(x, y), expected) << x << ", " << y;
        }
    // The uploaded copy matches the pixels only if they were read before the single apply.
    EXPECT_EQ(texture->UploadedData(), texture->Pixels().Data());
    EXPECT_EQ(engine::RenderTexture::Active(), &source) << "the previous target is not restored";
}
