/*
 * Checks how a scene becomes a list of screen triangles: which visuals take part, in what order
 * they are drawn, how faces are clipped and bent, and which camera and bend are picked. The
 * fixture owns a headless player, a scene, one camera with an 800 x 600 view, a drawer and a
 * single list. A test adds visuals, calls Draw and reads the vertices, whose y grows downwards,
 * unlike the y of the camera's screen points.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Visual.h"
#include "engine/render/WorldBend.h"

#include <functional>

using namespace engine;

namespace {

class SceneDrawerTest : public ::testing::Test {
protected:
    static PlayerSettings Headless() {
        PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }

    void SetUp() override {
        auto go = GameObject::Create("Camera", scene);
        camera = go->AddComponent<Camera>();
        camera->SetPixelSize(800, 600);
    }

    std::shared_ptr<Visual> AddVisual(const char* name, Vector3 position, Color color, VisualShape shape = VisualShape::Box) {
        auto go = GameObject::Create(name, scene);
        go->GetTransform()->SetPosition(position);
        auto visual = go->AddComponent<Visual>();
        visual->Shape = shape;
        visual->Color = color;
        return visual;
    }

    // Empties and refills the fixture's one list and returns a reference to it, so vertices taken
    // from an earlier call must not be used after the next one.
    const DrawList& Draw(float bend = 0.f) {
        list.Reset(800, 600);
        drawer.Draw(*camera, bend, list);
        return list;
    }

    // Compares only which channels are above zero: red matches any vertex with some red and no
    // green or blue, however dark, but two colors lighting the same channels cannot be told apart.
    static bool HasColor(const ScreenVertex& v, Color c) {
        // Shading only darkens: compare the hue through the channel that is lit.
        return (c.R > 0.f) == (v.R > 0) && (c.G > 0.f) == (v.G > 0) && (c.B > 0.f) == (v.B > 0);
    }

    Player player{Headless()};
    std::shared_ptr<Scene> scene = player.Scenes().CreateScene("Test");
    std::shared_ptr<Camera> camera;
    SceneDrawer drawer;
    DrawList list;
};

} // namespace

TEST_F(SceneDrawerTest, OnlyShownVisualsAreDrawn) {
    struct Case {
        const char* Name;
        std::function<void(Visual&)> Change;
        bool Drawn;
    };
    const Case cases[] = {
        {"shown", [](Visual&) {}, true},
        {"object inactive", [](Visual& v) { v.GetGameObject()->SetActive(false); }, false},
        {"parent inactive",
         [](Visual& v) {
             // The parent is switched off after the child is attached, so the child's own active
             // flag stays untouched and only the parent can hide it.
             auto parent = GameObject::Create("Parent", v.GetGameObject()->GetScene());
             v.GetTransform()->SetParent(parent->GetTransform());
             parent->SetActive(false);
         },
         false},
        {"visual disabled", [](Visual& v) { v.SetEnabled(false); }, false},
        {"renderer disabled", [](Visual& v) { v.GetGameObject()->AddComponent<Renderer>()->SetEnabled(false); }, false},
        {"renderer enabled", [](Visual& v) { v.GetGameObject()->AddComponent<Renderer>(); }, true},
        {"destroyed", [](Visual& v) { engine::Destroy(v.GetGameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto visual = AddVisual(c.Name, {0.f, 0.f, 10.f}, Color::Red());
        // Taken before the change, so the row can remove its object at the end whatever the change
        // did to it.
        auto object = visual->GetGameObject();
        c.Change(*visual);
        player.RunFrame(); // frees what was destroyed
        // The row's visual is the only one in the scene, so an empty list means that it was left
        // out.
        EXPECT_EQ(!Draw().Vertices().empty(), c.Drawn);
        // The next row counts on an empty scene, and the frame after this call carries out the
        // destruction.
        engine::Destroy(object);
        player.RunFrame();
    }
}

TEST_F(SceneDrawerTest, ABoxAheadShowsOnlyItsNearFaceWhereTheCameraProjectsIt) {
    // Size is the full edge length, so the near face lies at z = 10 - 1 = 9. Seen straight from
    // the front, the sides and the back face away from the camera and add no triangles.
    AddVisual("Box", {0.f, 0.f, 10.f}, Color::Red())->Size = {2.f, 2.f, 2.f};
    const auto& vertices = Draw().Vertices();
    ASSERT_EQ(vertices.size(), 6u); // one face, two triangles
    const Vector3 corner = camera->WorldToScreenPoint({1.f, 1.f, 9.f});
    bool found = false;
    // The camera counts y from the bottom, hence 600 - y.
    for (const auto& v : vertices) found = found || (std::abs(v.X - corner.X) < 0.01f && std::abs(v.Y - (600.f - corner.Y)) < 0.01f);
    EXPECT_TRUE(found) << "the upper right corner of the near face, raster y measured from the top";
}

TEST_F(SceneDrawerTest, FartherVisualsDrawFirstUnlessTheirSortingOrderIsLower) {
    auto near = AddVisual("Near", {0.f, 0.f, 5.f}, Color::Red());
    AddVisual("Far", {0.f, 0.f, 20.f}, Color::Blue(), VisualShape::Sphere);
    // The list is in drawing order and later triangles paint over earlier ones, so the far blue
    // ball must come first and the near red box last.
    EXPECT_TRUE(HasColor(Draw().Vertices().front(), Color::Blue()));
    EXPECT_TRUE(HasColor(Draw().Vertices().back(), Color::Red()));

    // The sorting order is compared before the distance: at -1 the box goes first although it is
    // nearer than the ball.
    near->SortingOrder = -1; // the ground under everything
    EXPECT_TRUE(HasColor(Draw().Vertices().front(), Color::Red()));
}

TEST_F(SceneDrawerTest, TheBendMovesPointsAheadSidewaysByTheSquareOfTheirDistance) {
    const Vector3 cameraAt(0.f, 2.f, -5.f);
    // The point is 5 - (-5) = 10 ahead of the camera, which gives the factor 100. The sign of the
    // bend picks the side.
    EXPECT_FLOAT_EQ(SceneDrawer::Bend({1.f, 0.f, 5.f}, cameraAt, 10.f).X, 1.f + 10.f * SceneDrawer::BendPerUnit * 100.f);
    EXPECT_FLOAT_EQ(SceneDrawer::Bend({1.f, 0.f, 5.f}, cameraAt, -10.f).X, 1.f - 10.f * SceneDrawer::BendPerUnit * 100.f);
    EXPECT_FLOAT_EQ(SceneDrawer::Bend({1.f, 0.f, -6.f}, cameraAt, 10.f).X, 1.f) << "nothing behind the camera bends";

    AddVisual("Ball", {0.f, 0.f, 30.f}, Color::Green(), VisualShape::Sphere);
    const float straight = Draw(0.f).Vertices().front().X;
    const float bentRight = Draw(10.f).Vertices().front().X;
    // The ball is 30 ahead, hence 900. Projecting the shifted centre and taking off 400, the
    // middle column, turns the shift into pixels; one vertex is enough because the whole ball
    // moves as one.
    EXPECT_NEAR(bentRight - straight, camera->WorldToScreenPoint({10.f * SceneDrawer::BendPerUnit * 900.f, 0.f, 30.f}).X - 400.f, 0.01f);
}

TEST_F(SceneDrawerTest, FacesCrossingTheNearPlaneAreClippedToIt) {
    // A long floor under the camera reaching behind it.
    auto floor = AddVisual("Floor", {0.f, -1.f, 0.f}, Color::Gray());
    // 40 long around z = 0, the floor runs from -20 to 20, so half of it lies behind the camera.
    floor->Size = {4.f, 0.2f, 40.f};
    const auto& vertices = Draw().Vertices();
    ASSERT_FALSE(vertices.empty());
    for (const auto& v : vertices) {
        // Without clipping, points at depth zero would be divided by zero, and points behind the
        // camera would be mirrored to above the horizon, the middle row 300.
        EXPECT_TRUE(std::isfinite(v.X) && std::isfinite(v.Y));
        EXPECT_GE(v.Y, 300.f) << "the floor stays below the horizon";
    }
}

TEST_F(SceneDrawerTest, TheShownCameraIsTheDeepestBaseCameraAndTheBendComesFromItsController) {
    auto overlay = GameObject::Create("Overlay", scene)->AddComponent<Camera>();
    overlay->SetRenderType(CameraRenderType::Overlay);
    overlay->SetDepth(9.f);
    auto second = GameObject::Create("Second", scene)->AddComponent<Camera>();
    second->SetDepth(2.f);
    // The overlay has the greatest depth, 9, but is passed over because of its type; of the base
    // cameras the one at 2 wins until its object is switched off.
    EXPECT_EQ(SceneDrawer::ShownCamera(), second);
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(SceneDrawer::ShownCamera(), camera);

    // With no controller in the scene the bend is zero.
    EXPECT_EQ(SceneDrawer::CurrentBend(), 0.f);
    GameObject::Create("Bend", scene)->AddComponent<WorldBendController>()->SetHorizontalBendSize(-8.f);
    EXPECT_EQ(SceneDrawer::CurrentBend(), -8.f);
}
