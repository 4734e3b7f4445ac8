/*
 * Checks the conversions between world points, screen points and rays on numbers that can be
 * worked out by hand. MakeCamera places a camera with an 800 x 400 view, so the aspect is 2, and
 * each test then picks a projection. Screen points have their origin at the bottom left, and their
 * z is the depth along the view direction in world units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

using engine::Camera;
using engine::Vector3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }

    std::shared_ptr<Camera> MakeCamera(Vector3 position, Vector3 euler = Vector3::Zero()) {
        auto go = engine::GameObject::Create("Camera", scene);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        auto camera = go->AddComponent<Camera>();
        camera->SetPixelSize(800, 400);
        return camera;
    }

    // Declared before the scene, whose initializer already uses the player.
    engine::Player player{Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Test");
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance)) << actual.ToString() << " vs " << expected.ToString();
}

} // namespace

TEST_F(CameraTest, OrthographicMapsTheViewOntoThePixels) {
    auto camera = MakeCamera({10.f, 0.f, -10.f});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.f); // 10 units high, 20 wide at aspect 2

    ExpectNear(camera->WorldToScreenPoint({10.f, 0.f, 0.f}), {400.f, 200.f, 10.f});
    // The point is 10 to the right of the camera and 5 above it, the full half width and half
    // height, hence the top right corner; the depth is 5 - (-10) = 15.
    ExpectNear(camera->WorldToScreenPoint({20.f, 5.f, 5.f}), {800.f, 400.f, 15.f});
    ExpectNear(camera->WorldToScreenPoint({0.f, -5.f, -9.f}), {0.f, 0.f, 1.f});
    // One unit covers 40 pixels: 600 is 200 right of the centre, so x = 10 + 5, and 100 is 100
    // below it, so y = -2.5; z = -10 + 3.
    ExpectNear(camera->ScreenToWorldPoint({600.f, 100.f, 3.f}), {15.f, -2.5f, -7.f});

    const engine::Ray ray = camera->ScreenPointToRay({0.f, 400.f, 0.f});
    ExpectNear(ray.Direction, Vector3::Forward());
    ExpectNear(ray.Origin, {0.f, 5.f, -10.f + camera->NearClipPlane()});
}

TEST_F(CameraTest, PerspectiveScalesWithDistanceAndFollowsTheRotation) {
    // Turned to look along +x: its right is -z.
    auto camera = MakeCamera({0.f, 1.f, 0.f}, {0.f, 90.f, 0.f});
    camera->SetFieldOfView(90.f); // half height = distance, half width = 2 x distance

    ExpectNear(camera->WorldToScreenPoint({4.f, 1.f, 0.f}), {400.f, 200.f, 4.f});
    // At depth 4 the view reaches 4 up and 8 to the right: y = 1 + 4 and z = -8 give the top right
    // corner.
    ExpectNear(camera->WorldToScreenPoint({4.f, 5.f, -8.f}), {800.f, 400.f, 4.f});
    ExpectNear(camera->WorldToScreenPoint({2.f, -1.f, 4.f}), {0.f, 0.f, 2.f});

    for (Vector3 screen : {Vector3(123.f, 45.f, 7.f), Vector3(800.f, 0.f, 0.5f)})
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen);

    // A ray from the near plane away from the camera's position, through the screen point.
    const engine::Ray ray = camera->ScreenPointToRay({800.f, 400.f, 0.f});
    ExpectNear(ray.Direction, Vector3(1.f, 1.f, -2.f).Normalized());
    // The camera stands at x = 0 and looks along +x, so the X of a point is its depth.
    ExpectNear(camera->WorldToScreenPoint(ray.GetPoint(50.f)), {800.f, 400.f, ray.GetPoint(50.f).X});
}

TEST_F(CameraTest, PixelSizeMustBePositive) {
    auto camera = MakeCamera(Vector3::Zero());
    EXPECT_THROW(camera->SetPixelSize(0, 10), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(camera->SetPixelSize(10, -1), engine::ArgumentOutOfRangeException);
    // The refused sizes changed nothing: the aspect is still 800 / 400.
    EXPECT_EQ(camera->Aspect(), 2.f);
}
