#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "framework/core/EventBus/EventBus.h"
#include "game/runner/Gameplay/Camera/CameraTarget.h"
#include "game/runner/Gameplay/Gameplay/Camera/CameraSettings.h"
#include "tests/game/runner/support/FakeLevelService.h"
#include "tests/game/runner/support/RunnerFakes.h"
#include "tests/game/runner/support/RunnerFixture.h"

using Tumblewick::Gameplay::CameraTarget;
using Hero = CameraTarget::HeroView;

namespace {

constexpr float Step = 0.02f;

struct CameraTargetTest : ::testing::Test {
    engine::Player player{runnertest::RunnerWorld::Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Game");
    std::shared_ptr<CameraTarget> target = [this] {
        // Constructed before it wakes, as the scene context does.
        auto object = engine::GameObject::Create("CameraTarget", scene);
        object->SetActive(false);
        auto component = object->AddComponent<CameraTarget>();
        component->Construct(std::make_shared<Tumblewick::Gameplay::Gameplay::Camera::CameraSettings>(),
                             std::make_shared<runnertest::FakeGameplayService>(), std::make_shared<Hearthkit::EventBus::EventBus>(),
                             std::make_shared<runnertest::FakeLevelService>());
        object->SetActive(true);
        return component;
    }();

    static Hero Running(int level, int lane = 1) {
        Hero hero;
        hero.RunningOrSliding = true;
        hero.YLevel = level;
        hero.Height = static_cast<float>(level);
        hero.Lane = lane;
        return hero;
    }
    // Steps until the height reaches y; the steps taken.
    int StepsTo(const Hero& hero, float y) {
        int steps = 0;
        while (target->CurrentY() != y && steps < 1000) {
            target->Follow(hero, false, Step);
            ++steps;
        }
        return steps;
    }
};

TEST_F(CameraTargetTest, StandsBesideTheHeroByLaneAndInTheMiddleOfAPipe) {
    struct Case {
        int Lane;
        bool Spinning;
        float X;
    } cases[] = {{0, false, 0.2f}, {1, false, 1.f}, {2, false, 1.8f}, {-1, true, 1.5f}, {2, true, 1.5f}};
    for (const auto& c : cases) {
        Hero hero = Running(0, c.Lane);
        hero.PipeSpinning = c.Spinning;
        hero.Z = 42.5f;
        const engine::Vector3 at = target->Follow(hero, false, Step);
        EXPECT_NEAR(at.X, c.X, 1e-6f) << "lane " << c.Lane;
        EXPECT_EQ(at.Z, 42.5f);
    }
}

TEST_F(CameraTargetTest, TheHeightEasesToANewLevelStaysThroughAJumpAndDropsWithAFall) {
    // Up two levels at 3 levels a second: 2/3 s.
    EXPECT_EQ(StepsTo(Running(2), 2.f), 34); // 33.3 steps of 0.02 s

    // A jump from level 2: the height stays at the take-off level while the hero rises.
    Hero jumping;
    jumping.YLevel = 2;
    jumping.Height = 3.4f;
    EXPECT_EQ(target->Follow(jumping, false, Step).Y, 2.f);

    // Falling below the level the height follows at once, never below the ground.
    Hero falling;
    falling.Falling = true;
    for (float height : {1.5f, 0.4f, -0.8f}) {
        falling.Height = height;
        EXPECT_EQ(target->Follow(falling, false, Step).Y, height > 0.f ? height : 0.f) << height;
    }
    // A fall above the level (jump-falling back onto it) eases as usual.
    target->Follow(Running(1), true, Step);
    falling.Height = 1.6f;
    EXPECT_EQ(target->Follow(falling, false, Step).Y, 1.f);

    // A forced update takes the target height at once.
    EXPECT_EQ(target->Follow(Running(3), true, Step).Y, 3.f);
    EXPECT_EQ(target->TargetY(), 3);
}

} // namespace
