/*
 * Checks when routines take their steps within a player frame and what ends them. StartRoutine
 * takes the first step itself, and later steps come from the player's frames, between Update and
 * LateUpdate. The counting routine and the host component write into one journal owned by the
 * fixture, so the order of its entries shows how steps and hooks interleave. Tests that look at
 * frames alone clear the journal after starting, because the first step is already in it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routines.h"
#include "engine/log/Log.h"

namespace {

using Journal = std::vector<std::string>;

// Steps until it has taken `steps` steps, writing each to the journal.
class CountingRoutine final : public engine::IRoutine {
public:
    CountingRoutine(Journal& journal, int steps, std::string label = "Step")
        : _journal(journal), _steps(steps), _label(std::move(label)) {}

    // Called with the number of the step, counted from 1, after that step has been counted and
    // written down. A step that throws from here therefore still shows in Taken.
    std::function<void(int)> OnStep;
    int Taken = 0;

    // Returns whether more steps are to come: with three steps the calls give true, true, false.
    // Even a routine of one step runs its body once before it reports the end.
    bool MoveNext() override {
        ++Taken;
        _journal.push_back(_label + std::to_string(Taken));
        if (OnStep) OnStep(Taken);
        return Taken < _steps;
    }

private:
    Journal& _journal;
    int _steps;
    std::string _label;
};

// Marks Update and LateUpdate in the journal, so that a routine's step can be placed between them.
class Host : public engine::Component {
public:
    explicit Host(Journal& journal) : _journal(journal) {}
    std::function<void()> OnUpdate;

protected:
    void Update() override {
        // Written before the callback, so a routine started from OnUpdate shows its first step
        // after "Update".
        _journal.push_back("Update");
        if (OnUpdate) OnUpdate();
    }
    void LateUpdate() override { _journal.push_back("LateUpdate"); }

private:
    Journal& _journal;
};

class RoutinesTest : public ::testing::Test {
protected:
    // Static, so the initializer of player can call it while the fixture is still being built.
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }

    std::shared_ptr<Host> MakeHost(const char* name = "Host") {
        return engine::GameObject::Create(name, scene)->AddComponent<Host>(journal);
    }
    std::shared_ptr<CountingRoutine> Routine(int steps, std::string label = "Step") {
        return std::make_shared<CountingRoutine>(journal, steps, std::move(label));
    }

    // Members are built in this order and destroyed in reverse. The journal must come before
    // player, whose components hold a reference to it, and scene must come after player, which
    // creates it.
    Journal journal;
    engine::LogCapture log;
    engine::Player player{Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Test");
};

} // namespace

TEST_F(RoutinesTest, FirstStepAtOnceThenOnePerFrameBetweenUpdateAndLateUpdate) {
    auto host = MakeHost();
    auto handle = engine::StartRoutine(*host, Routine(3));
    // No frame has run yet: the step was taken inside StartRoutine.
    EXPECT_EQ(journal, Journal({"Step1"}));
    EXPECT_TRUE(handle->IsRunning());
    EXPECT_EQ(handle->Owner().Lock(), host);

    journal.clear();
    player.RunFrames(3);
    // Step 3 is the last, so the third frame holds only the host's own hooks.
    EXPECT_EQ(journal, Journal({"Update", "Step2", "LateUpdate", "Update", "Step3", "LateUpdate", "Update", "LateUpdate"}));
    EXPECT_FALSE(handle->IsRunning());
    // The runner must let go of a finished routine, not just stop stepping it.
    EXPECT_EQ(engine::RoutineRunner::Count(), 0u);
}

TEST_F(RoutinesTest, ARoutineStartedDuringAFrameTakesItsSecondStepInTheNextFrame) {
    auto host = MakeHost();
    player.RunFrame();
    host->OnUpdate = [&] {
        host->OnUpdate = nullptr;
        engine::StartRoutine(*host, Routine(2));
    };
    journal.clear();
    player.RunFrames(2);
    // Routines step after Update in each frame, yet the one just started is passed over until the
    // next, so a frame never holds two of its steps.
    EXPECT_EQ(journal, Journal({"Update", "Step1", "LateUpdate", "Update", "Step2", "LateUpdate"}));
}

TEST_F(RoutinesTest, StoppedRoutinesNeverStepAgain) {
    auto host = MakeHost();
    auto other = MakeHost("Other");
    // 100 steps are far more than the frames run here, so these routines can only end by being
    // stopped.
    auto stopped = engine::StartRoutine(*host, Routine(100, "Stopped"));
    auto destroyed = engine::StartRoutine(*other, Routine(100, "Destroyed"));
    auto disabledHost = MakeHost("Disabled");
    auto disabled = engine::StartRoutine(*disabledHost, Routine(3, "Disabled"));
    auto deactivatedHost = MakeHost("Deactivated");
    auto deactivated = engine::StartRoutine(*deactivatedHost, Routine(100, "Deactivated"));

    engine::StopRoutine(stopped);
    engine::StopRoutine(stopped); // again: ignored
    engine::StopRoutine(nullptr);
    engine::Destroy(other);
    disabledHost->SetEnabled(false); // a disabled component keeps its routines
    deactivatedHost->GetGameObject()->SetActive(false);
    // Drops the first steps, which were written when the routines started.
    journal.clear();
    player.RunFrame();
    deactivatedHost->GetGameObject()->SetActive(true); // reactivating does not bring them back
    player.RunFrames(3);

    Journal steps;
    for (const auto& entry : journal)
        if (entry != "Update" && entry != "LateUpdate") steps.push_back(entry);
    // The disabled host's routine took step 1 at the start and goes on to its end in the first two
    // frames; the other three add nothing.
    EXPECT_EQ(steps, Journal({"Disabled2", "Disabled3"}));
    // The disabled host's routine is over because it finished, the others because they were
    // stopped.
    for (const auto& handle : {stopped, destroyed, disabled, deactivated}) EXPECT_FALSE(handle->IsRunning());
}

TEST_F(RoutinesTest, AStepThatThrowsIsLoggedAndEndsOnlyItsRoutine) {
    auto host = MakeHost();
    auto failing = Routine(100, "Failing");
    failing->OnStep = [](int step) {
        if (step == 2) throw std::runtime_error("step failed");
    };
    auto failingHandle = engine::StartRoutine(*host, failing);
    auto healthy = engine::StartRoutine(*host, Routine(3, "Healthy"));
    player.RunFrames(3);

    // Step 1 ran at the start and step 2 threw in the first frame; two more frames did not call it
    // again.
    EXPECT_EQ(failing->Taken, 2);
    EXPECT_FALSE(failingHandle->IsRunning());
    EXPECT_FALSE(healthy->IsRunning());
    // ASSERT, because the next line reads the first entry.
    ASSERT_EQ(log.Count(engine::LogType::Exception), 1u);
    EXPECT_NE(log.Conditions(engine::LogType::Exception)[0].find("step failed"), std::string::npos);
}

TEST_F(RoutinesTest, AFirstStepThatFinishesOrStopsLeavesNothingRunning) {
    auto host = MakeHost();
    // The only step is taken inside StartRoutine, which still returns a handle, one that is no
    // longer running.
    EXPECT_FALSE(engine::StartRoutine(*host, Routine(1))->IsRunning());

    // A first step that deactivates its own object.
    auto routine = Routine(5);
    // This runs inside StartRoutine, before the caller has a handle. The deactivation must still
    // end the routine, although four steps are left.
    routine->OnStep = [&](int) { host->GetGameObject()->SetActive(false); };
    EXPECT_FALSE(engine::StartRoutine(*host, routine)->IsRunning());
    EXPECT_EQ(engine::RoutineRunner::Count(), 0u);
}

TEST_F(RoutinesTest, InactiveOrDestroyedOwnersAndNullRoutinesAreRefused) {
    auto host = MakeHost();
    EXPECT_THROW(engine::StartRoutine(*host, nullptr), engine::ArgumentNullException);
    host->GetGameObject()->SetActive(false);
    EXPECT_THROW(engine::StartRoutine(*host, Routine(2)), engine::InvalidOperationException);
    host->GetGameObject()->SetActive(true);
    // The shared pointer keeps the destroyed component's memory, so passing *host below is still
    // valid and the refusal comes from StartRoutine.
    engine::Destroy(host);
    EXPECT_THROW(engine::StartRoutine(*host, Routine(2)), engine::InvalidOperationException);
    // Each refusal comes before the first step, so no routine has written anything.
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutinesTest, RoutinesCannotBeReset) {
    // CountingRoutine does not override Reset, so this is what IRoutine does by default.
    EXPECT_THROW(Routine(1)->Reset(), engine::NotSupportedException);
}
