/*
 * Checks how the brain picks one virtual camera and moves the real camera's object to it. Virtual
 * cameras only carry a priority, a position and perhaps a target to follow; the brain compares
 * them while a frame runs, so a change shows after the next RunFrame. The first choice is a cut,
 * and later changes blend over the blend time.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"

using engine::CameraBrain;
using engine::Vector3;
using engine::VirtualCamera;

namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }

    std::shared_ptr<VirtualCamera> Make(const char* name, int priority, Vector3 position) {
        auto go = engine::GameObject::Create(name, scene);
        go->GetTransform()->SetPosition(position);
        auto camera = go->AddComponent<VirtualCamera>();
        camera->SetPriority(priority);
        return camera;
    }

    engine::Player player{Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Test");
    // Runs as a member initializer and uses the scene, so it must stay below it. The brain is
    // added to the same object as the camera, whose transform it then moves.
    std::shared_ptr<CameraBrain> brain = [this] {
        auto go = engine::GameObject::Create("Main", scene);
        go->AddComponent<engine::Camera>();
        return go->AddComponent<CameraBrain>();
    }();
    Vector3 Shown() const { return brain->GetTransform()->Position(); }
};

TEST_F(VirtualCameraTest, TheHighestLivePriorityIsShownTheLatestOnATie) {
    auto low = Make("Low", 5, {1, 0, 0});
    auto high = Make("High", 10, {2, 0, 0});
    player.RunFrame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_FALSE(brain->IsBlending()); // the first camera is cut to
    EXPECT_EQ(Shown(), Vector3(2, 0, 0));

    // The rows build on each other, each starting from the state the last one left. After the
    // first, low has 20 and high 10; raising high to 20 makes a tie, which high wins because it
    // went live after low, not because its priority changed last.
    struct Step {
        const char* Change;
        std::function<void()> Apply;
        std::shared_ptr<VirtualCamera> Shown;
    } steps[] = {
        {"raised above", [&] { low->SetPriority(20); }, low},
        {"a tie goes to the one that went live last", [&] { high->SetPriority(20); }, high},
        {"disabled", [&] { high->SetEnabled(false); }, low},
        {"live again, still tied: now the latest", [&] { high->SetEnabled(true); }, high},
        {"object inactive", [&] { high->GetGameObject()->SetActive(false); }, low},
        {"destroyed", [&] { engine::Destroy(low->GetGameObject()); }, nullptr},
    };
    for (auto& step : steps) {
        SCOPED_TRACE(step.Change);
        step.Apply();
        player.RunFrame();
        EXPECT_EQ(brain->ActiveVirtualCamera(), step.Shown);
    }
}

TEST_F(VirtualCameraTest, AChangeBlendsFromWhereTheCameraStoodAndFollowsItsTarget) {
    brain->SetBlendTime(0.1f);
    auto target = engine::GameObject::Create("Target", scene);
    target->GetTransform()->SetPosition({1, 0, 10});
    auto run = Make("Run", 10, {});
    run->SetFollow(target->GetTransform());
    // The shown position is target plus offset: (1, 0, 10) + (0, 2, -5) = (1, 2, 5). It follows
    // without delay, so moving the target by 2 moves the view by 2 in the same frame.
    run->SetFollowOffset({0, 2, -5});
    auto effect = Make("Effect", 0, {5, 5, 5});
    player.RunFrame();
    EXPECT_EQ(Shown(), Vector3(1, 2, 5));
    target->GetTransform()->SetPosition({1, 0, 12});
    player.RunFrame();
    EXPECT_EQ(Shown(), Vector3(1, 2, 7));

    effect->SetPriority(20);
    player.RunFrame();
    EXPECT_TRUE(brain->IsBlending());
    // The frame that notices the change only starts the blend, so the view still stands where it
    // was.
    EXPECT_EQ(brain->BlendProgress(), 0.f);
    EXPECT_EQ(Shown(), Vector3(1, 2, 7));
    const float step = engine::Time::DeltaTime();
    // With a step of zero the blend would not advance and the checks below would mean nothing.
    ASSERT_GT(step, 0.f);
    int frames = 0;
    float lastX = 1.f;
    // The limit turns a blend that does not end into a failure instead of a hang.
    while (brain->IsBlending() && frames < 100) {
        player.RunFrame();
        ++frames;
        EXPECT_GE(Shown().X, lastX); // eases towards the effect camera without overshoot
        lastX = Shown().X;
    }
    // The blend ends on a whole frame, so its length may miss 0.1 by one step; the extra hundredth
    // absorbs float rounding.
    EXPECT_NEAR(static_cast<float>(frames) * step, 0.1f, step * 1.01f);
    EXPECT_EQ(Shown(), Vector3(5, 5, 5));
    EXPECT_EQ(brain->BlendProgress(), 1.f);
}

} // namespace
