/*
 * Checks when the boot scene controller finishes the bootstrap: after the run has ended and the
 * logo has had its time. The fixture builds the controller by hand around a fake bootstrap that
 * notes its calls, and the tests move time on by running player frames of 20 ms. The run stays
 * open until a test completes its gate, so run and logo can end in either order.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tween/TweenAnimation.h"
#include "framework/services/Bootstrap/BootSceneController.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Hearthkit::Bootstrap;

namespace {

class FakeBootstrap final : public IBootstrapService {
public:
    engine::Task<> Run() override {
        Trace.push_back("run");
        // The run is noted first, so a failed boot still leaves "run" in the trace.
        if (FailRun) return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("boot failed")));
        return RunGate.GetTask();
    }
    engine::Task<> Finish() override {
        Trace.push_back("finish");
        return engine::Task<>::Completed();
    }
    std::vector<std::string> Trace;
    bool FailRun = false;
    engine::TaskCompletionSource<> RunGate;
};

struct BootScene : ::testing::Test {
    BootScene() {
        engine::PlayerSettings settings;
        settings.Headless = true; // 20 ms a frame
        Player = std::make_unique<engine::Player>(settings);
        Player->Scenes().CreateScene("Boot");
    }
    // A controller with a logo of the given duration and delay (none when duration < 0).
    std::shared_ptr<BootSceneController> Make(float duration, float delay = 0.f) {
        auto go = engine::GameObject::Create("BootSceneController");
        if (duration >= 0.f) {
            auto logoObject = engine::GameObject::Create("Logo", go->GetTransform());
            Logo = logoObject->AddComponent<engine::TweenAnimation>();
            // The animation must not start by itself; otherwise IsPlaying would not prove that the
            // controller started it.
            Logo->PlayOnStart = false;
            Logo->Duration = duration;
            Logo->Delay = delay;
        }
        auto controller = go->AddComponent<BootSceneController>();
        // No container is involved, so the dependency is handed over here, before the first frame
        // calls Start.
        controller->Construct(Bootstrap);
        if (Logo) controller->CompanyLogoAnimation.Set(Logo);
        return controller;
    }

    // Declared before the player and therefore destroyed after it, so messages from the player's
    // shutdown are still captured.
    engine::LogCapture Log;
    std::unique_ptr<engine::Player> Player;
    std::shared_ptr<FakeBootstrap> Bootstrap = std::make_shared<FakeBootstrap>();
    std::shared_ptr<engine::TweenAnimation> Logo;
};

} // namespace

TEST(BootSceneControllerWait, IsDurationPlusDelayInWholeMilliseconds) {
    // The two times are added in seconds and turned into milliseconds: 2.5 + 0.5 gives 3000. A
    // wait of 0.4 ms comes out as 0.
    EXPECT_EQ(BootSceneController::LogoWaitMilliseconds(2.5f, 0.5f), 3000);
    EXPECT_EQ(BootSceneController::LogoWaitMilliseconds(0.3f, 0.f), 300);
    EXPECT_EQ(BootSceneController::LogoWaitMilliseconds(0.0004f, 0.f), 0);
}

TEST_F(BootScene, WithoutALogoFinishFollowsTheRun) {
    Make(-1.f);
    Player->RunFrame(); // Start
    EXPECT_EQ(Bootstrap->Trace, (std::vector<std::string>{"run"}));
    // Completing the gate continues the controller right away, so finish is expected without
    // another frame.
    Bootstrap->RunGate.SetResult();
    EXPECT_EQ(Bootstrap->Trace, (std::vector<std::string>{"run", "finish"}));
}

TEST_F(BootScene, ALongerLogoHoldsFinishUntilItsTimeHasPassed) {
    Make(0.1f, 0.04f); // 140 ms
    Player->RunFrame();
    EXPECT_TRUE(Logo->IsPlaying()); // restarted before the bootstrap ran
    Bootstrap->RunGate.SetResult();
    Player->RunFrames(5); // 100 ms of the 140
    EXPECT_EQ(Bootstrap->Trace, (std::vector<std::string>{"run"}));
    // Eight frames after the start make 160 ms, which is past the 140 ms of the logo.
    Player->RunFrames(3);
    EXPECT_EQ(Bootstrap->Trace, (std::vector<std::string>{"run", "finish"}));
}

TEST_F(BootScene, AFailedRunWaitsForTheLogoThenEndsInTheLogWithoutFinish) {
    Bootstrap->FailRun = true;
    Make(0.06f);
    // Two frames are at most 40 ms, less than the 60 ms logo, so the error must not be out yet.
    // After five frames it must be.
    Player->RunFrames(2);
    EXPECT_EQ(Log.Count(engine::LogType::Exception), 0u); // still waiting for the logo
    Player->RunFrames(3);
    EXPECT_EQ(Bootstrap->Trace, (std::vector<std::string>{"run"}));
    EXPECT_TRUE(Log.Contains(engine::LogType::Exception, "boot failed"));
}
