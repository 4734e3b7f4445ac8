/*
 * Boots the application on the built-in content and checks the event bus while the game scene
 * comes up. One test counts physics steps through a player hook and has a bus listener read that
 * count at the moment the level reports itself initialized, which fixes the order of the two. The
 * other plays a script with a trace and samples the bus's listener counts as the run goes on.
 * Hooks and probes are attached after the application is constructed but before its first frame,
 * so nothing dispatched during those frames is missed.
 */
#include "tests/support/ConsentAnswers.h"
#include "app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/di/ProjectContext.h"
#include "engine/log/Log.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/runner/Level/ILevelService.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Tumblewick::App;

namespace {

// Records, at the dispatch, how many physics steps the game scene has seen.
class InitializedProbe : public Hearthkit::EventBus::IEventListener<Tumblewick::Level::Events::LevelServiceInitializedEvent> {
public:
    int Dispatches = 0;
    // Stays -1 if the event does not arrive, so a 0 proves that it arrived and that no step had
    // been counted by then.
    int StepsBefore = -1;
    // Borrowed from the test's local counter. It must be set before the event can arrive, because
    // the handler reads through it.
    const int* GameSceneSteps = nullptr;
    engine::Task<> OnEvent(Tumblewick::Level::Events::LevelServiceInitializedEvent) override {
        ++Dispatches;
        // Copies the count during the dispatch. Reading it after the run would give the total over
        // all frames and say nothing about order.
        StepsBefore = *GameSceneSteps;
        return engine::Task<>::Completed();
    }
};

} // namespace

TEST(AppLevel, TheGameSceneBuildsThePlayersLevelBeforeItsFirstPhysicsStep) {
    engine::LogCapture log;
    Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-level-boot-test").string();
    tests::AnswerConsent(options.SaveDir);
    Application app(options);
    auto& player = app.GetPlayer();
    auto container = engine::di::ProjectContext::Find(player)->GetContainer();

    int gameSceneSteps = 0;
    // The hook runs on fixed ticks from the first frame, but counts those where the game scene is
    // already open. Ticks spent in earlier scenes would otherwise make StepsBefore greater than 0
    // even when the order is right.
    player.AddHook(engine::PlayerPhase::FixedTick, [&] {
        if (player.Scenes().GetSceneByName("GameScene")) ++gameSceneSteps;
    });
    auto probe = std::make_shared<InitializedProbe>();
    probe->GameSceneSteps = &gameSceneSteps;
    container->Resolve<Hearthkit::EventBus::IEventBus>()->AddListener<Tumblewick::Level::Events::LevelServiceInitializedEvent>(probe);

    player.RunFrames(60);
    ASSERT_NE(player.Scenes().GetSceneByName("GameScene"), nullptr);
    EXPECT_EQ(probe->Dispatches, 1);
    EXPECT_EQ(probe->StepsBefore, 0);
    auto levels = container->Resolve<Tumblewick::Level::ILevelService>();
    EXPECT_TRUE(levels->IsInitialized());
    EXPECT_EQ(levels->GetLevelLength(), 190) << "level 1 of the built-in world";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
}

// Every listener of a traced, scripted run (components, services, the trace, the script) is made
// by engine::MakeShared, so no delivery of the run takes a weak lock per call.
TEST(AppLevel, EveryListenerOfAScriptedRunIsCalledWithoutAWeakLock) {
    engine::LogCapture log;
    Options options;
    options.ContentDir = std::string(TW_SOURCE_DIR) + "/content";
    options.SaveDir = (std::filesystem::temp_directory_path() / "tumblewick-level-listeners-test").string();
    options.Script = options.ContentDir + "/Scripts/Level2ThroughTheTraffic.json";
    options.Level = 2;
    options.Trace = (std::filesystem::temp_directory_path() / "tumblewick-level-listeners-test.jsonl").string();
    tests::AnswerConsent(options.SaveDir);
    Application app(options);
    auto& player = app.GetPlayer();
    auto container = engine::di::ProjectContext::Find(player)->GetContainer();
    // The listener counts are read through the concrete bus, so this cast relies on the container
    // binding the interface to EventBus.
    auto& bus = static_cast<Hearthkit::EventBus::EventBus&>(*container->Resolve<Hearthkit::EventBus::IEventBus>());

    // Samples the bus after 150, 300 and so on up to 1200 frames, so listeners that join later in
    // the run are checked too.
    for (int round = 0; round < 8; ++round) {
        player.RunFrames(150);
        const Hearthkit::EventBus::ListenerCounts counts = bus.CountListeners();
        // Guards the next check: with hardly any listeners on the bus, a Pinned count of 0 would
        // prove nothing.
        EXPECT_GT(counts.Live, 20u) << "after " << (round + 1) * 150 << " frames";
        EXPECT_EQ(counts.Pinned, 0u) << "after " << (round + 1) * 150 << " frames";
    }
    EXPECT_NE(app.ScriptOutcome(), "");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}
