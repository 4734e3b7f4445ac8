#include <any>
#include <stdexcept>
#include <gtest/gtest.h>

#include "engine/content/JsonReader.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "game/runner/GameActions/Events/GameActionFinishGameEvent.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/Intro/IntroService.h"
#include "game/runner/Level/Data/GameActionRocket.h"
#include "game/runner/Level/Data/SegmentData.h"
#include "game/runner/Level/Events/SegmentChangedEvent.h"
#include "tests/game/runner/Gameplay/GameplaySupport.h"

using namespace runnertest;
using Tumblewick::Cutscene::CutsceneNames;
using Tumblewick::Gameplay::Intro::IntroService;
using Tumblewick::Level::Data::PathTypes;
namespace IntroEvents = Tumblewick::Gameplay::Intro::Events;

namespace {

// The lookup result is dereferenced unchecked, so pass only values that the enum's description can
// name.
std::string Name(CutsceneNames name) { return *DescribeEnum(name).NameOf(name); }

// Writes each load and play to the journal, with the "skip_intro" flag when one is given; loads and
// plays complete at once unless held, and fail when told to.
class JournalCutsceneService final : public Tumblewick::Cutscene::ICutsceneService {
public:
    explicit JournalCutsceneService(std::shared_ptr<Log> journal) : _journal(std::move(journal)) {}
    // These flags are read at each call, so a change affects later steps only; a step already held
    // stays held until its source is completed.
    bool HoldLoads = false, HoldPlays = false;
    bool FailLoads = false, FailPlays = false;
    // Loads and plays share this list, newest last. Once a held load is released and the play
    // begins, back() means the play, and the load stays in the list as a finished entry.
    std::vector<engine::TaskCompletionSource<>> Held;

    engine::Task<> LoadCutscene(CutsceneNames name) override { return Step("load " + Name(name), HoldLoads, FailLoads); }
    engine::Task<> PlayCutscene(CutsceneNames name, Tumblewick::Cutscene::CutsceneExtraData extraData) override {
        std::string line = "play " + Name(name);
        // Without extra data the line ends after the name, as in "play EndCity", so a journal
        // comparison also proves that no flag was passed.
        if (extraData)
            for (const auto& [key, value] : *extraData) {
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // a wrongly typed value appears in the journal as "not a bool" and fails the
                // comparison there.
                const bool* flag = std::any_cast<bool>(&value);
                line += " " + key + "=" + (flag ? (*flag ? "true" : "false") : "not a bool");
            }
        return Step(line, HoldPlays, FailPlays);
    }
    void RegisterCutsceneController(CutsceneNames, std::shared_ptr<Tumblewick::Cutscene::ICutsceneController>) override {}

private:
    // The line is written before the outcome is decided, so a failed or held step still counts as
    // begun. When both flags are set, failing wins over holding.
    engine::Task<> Step(const std::string& line, bool hold, bool fail) {
        _journal->push_back(line);
        // The failure travels inside the returned task. StepListener below throws from the call
        // itself instead, so between them the tests cover both ways a step can fail.
        if (fail) return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error(line + " failed")));
        if (!hold) return engine::Task<>::Completed();
        Held.emplace_back();
        return Held.back().GetTask();
    }
    std::shared_ptr<Log> _journal;
};

// A user service that writes its level and coin changes to the journal.
class JournalUserService final : public Tumblewick::Player::IUserService {
public:
    explicit JournalUserService(std::shared_ptr<Log> journal) : _journal(std::move(journal)) {}
    // Keeps the real numbers. Tests set its fields directly, which writes nothing to the journal,
    // so preparing a world leaves the log empty.
    FakeUserService Inner;
    int GetAmountSoftCurrency() override { return Inner.Coins; }
    int GetCurrentLevel() override { return Inner.Level; }
    std::shared_ptr<Tumblewick::Title::ValueObjects::PowerupVO> GetPowerupVo(const std::string&) override { return nullptr; }
    bool HasCompletedTutorial(const std::string&) override { return false; }
    bool HasEnoughSoftCurrency(int amount) override { return Inner.Coins >= amount; }
    bool HasFreeReviveAvailable() override { return false; }
    void IncrementCurrentLevel() override {
        // The change comes before the entry, so the journal shows the level reached: from 3 it
        // writes "level 4".
        Inner.IncrementCurrentLevel();
        _journal->push_back("level " + std::to_string(Inner.Level));
    }
    void InitializeUserProperties() override {}
    void SetCompletedTutorial(const std::string&) override {}
    void SetFreeReviveUsed() override {}
    void UpdateAmountSoftCurrency(int delta) override {
        Inner.UpdateAmountSoftCurrency(delta);
        // Records the amount added and not the new balance: 100 coins plus a payout of 12 gives
        // "pay 12", while Inner.Coins becomes 112.
        _journal->push_back("pay " + std::to_string(delta));
    }
    void UpgradePowerup(Tumblewick::Title::Models::PowerupModel&) override {}

private:
    std::shared_ptr<Log> _journal;
};

// Writes "<name>" for each dispatch, holding it while Hold is set, failing it when Fail is set.
template <class E>
class StepListener final : public Hearthkit::EventBus::IEventListener<E> {
public:
    StepListener(std::shared_ptr<Log> journal, std::string name) : _journal(std::move(journal)), _name(std::move(name)) {}
    bool Hold = false, Fail = false;
    std::vector<engine::TaskCompletionSource<>> Held;
    engine::Task<> OnEvent(E) override {
        _journal->push_back(_name);
        // Throws after the entry is written, so a failing listener still leaves its name in the
        // journal.
        if (Fail) throw std::runtime_error(_name + " failed");
        if (!Hold) return engine::Task<>::Completed();
        Held.emplace_back();
        return Held.back().GetTask();
    }

private:
    std::shared_ptr<Log> _journal;
    std::string _name;
};

// The service over recording stand-ins: the run has collected 12 coins, the player holds 100 at level 3.
struct IntroWorld {
    std::shared_ptr<Log> journal = std::make_shared<Log>();
    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<JournalCutsceneService> cutscenes = std::make_shared<JournalCutsceneService>(journal);
    std::shared_ptr<FakeLevelService> level = std::make_shared<FakeLevelService>();
    std::shared_ptr<JournalUserService> user = std::make_shared<JournalUserService>(journal);
    std::shared_ptr<Tumblewick::Gameplay::CoinCollectedService> coins = std::make_shared<Tumblewick::Gameplay::CoinCollectedService>(bus);
    std::shared_ptr<StepListener<Tumblewick::GameActions::GameActionFinishGameEvent>> finishActions =
        std::make_shared<StepListener<Tumblewick::GameActions::GameActionFinishGameEvent>>(journal, "GameActionFinishGameEvent");
    std::shared_ptr<StepListener<Tumblewick::Gameplay::Events::FinishGameEvent>> finishGame =
        std::make_shared<StepListener<Tumblewick::Gameplay::Events::FinishGameEvent>>(journal, "FinishGameEvent");
    std::shared_ptr<IntroService> service = std::make_shared<IntroService>(bus, cutscenes, level, user, coins);

    IntroWorld() {
        user->Inner.Level = 3;
        user->Inner.Coins = 100;
        // These coins belong to the run, not yet to the player, whose balance stays at 100 until
        // the outro pays them in.
        coins->CollectCoins(12);
        bus->AddListener<Tumblewick::GameActions::GameActionFinishGameEvent>(finishActions);
        bus->AddListener<Tumblewick::Gameplay::Events::FinishGameEvent>(finishGame);
        service->Initialize();
    }
    ~IntroWorld() { service->Dispose(); }
    // The outro's task, as the dispatch of StartOutroEvent returned it to nobody.
    engine::Task<> Outro() { return service->OnEvent(IntroEvents::StartOutroEvent{}); }
};

// The full journal of an outro that succeeds in this world: level 3 becomes 4 and the 12 collected
// coins are paid. The tests compare prefixes of these six entries to tell how far an outro got.
Log Outro(const std::string& cutscene) {
    return {"GameActionFinishGameEvent", "level 4", "pay 12", "load " + cutscene, "play " + cutscene, "FinishGameEvent"};
}

} // namespace

TEST(IntroService, OnlyTheFirstIntroOfTheServicesLifeIsNotSkippable) {
    IntroWorld w;
    w.cutscenes->HoldPlays = true; // the intro is not awaited: each dispatch completes at once
    for (int i = 0; i < 3; ++i) {
        auto dispatch = w.bus->Dispatch(IntroEvents::StartIntroEvent{});
        EXPECT_TRUE(dispatch.IsCompletedSuccessfully());
    }
    EXPECT_EQ(*w.journal, (Log{"play Intro skip_intro=false", "play Intro skip_intro=true", "play Intro skip_intro=true"}));
    EXPECT_TRUE(w.service->ShouldSkipIntro);
    // The flag belongs to the instance: a new service offers its first intro in full again.
    IntroWorld fresh;
    engine::Forget(fresh.bus->Dispatch(IntroEvents::StartIntroEvent{}));
    EXPECT_EQ(*fresh.journal, (Log{"play Intro skip_intro=false"}));
    // Disposed, it hears no more intros.
    w.service->Dispose();
    engine::Forget(w.bus->Dispatch(IntroEvents::StartIntroEvent{}));
    // Still the three entries from the loop above, so the dispatch after Dispose added none.
    EXPECT_EQ(w.journal->size(), 3u);
    // Starts the service again so that the Dispose in the world's destructor has a matching
    // Initialize.
    w.service->Initialize();
}

TEST(IntroService, TheOutroAwaitsEachStepInTurnAndPlaysEndHighwayOnlyOnABonusPath) {
    const std::pair<PathTypes, const char*> cases[] = {{PathTypes::Main, "EndCity"}, {PathTypes::Side, "EndCity"}, {PathTypes::Bonus, "EndHighway"}};
    for (const auto& [path, cutscene] : cases) {
        SCOPED_TRACE(cutscene);
        IntroWorld w;
        w.level->PathType = path;
        w.finishActions->Hold = true;
        w.cutscenes->HoldLoads = true;
        w.cutscenes->HoldPlays = true;
        auto outro = w.bus->Dispatch(IntroEvents::StartOutroEvent{});
        const Log all = Outro(cutscene);
        // With the finish actions held, only the first entry may exist: neither the level nor the
        // coins may change before those actions are done.
        EXPECT_EQ(*w.journal, Log(all.begin(), all.begin() + 1));
        // SetResult runs the waiting outro on before it returns, so the next line can compare at
        // once. This release carries it through "level 4", "pay 12" and the load, which makes four
        // entries.
        w.finishActions->Held.back().SetResult();
        EXPECT_EQ(*w.journal, Log(all.begin(), all.begin() + 4));
        // The newest held step is the load here; releasing it starts the play, which adds its own
        // source to the list. The same expression a few lines down therefore releases the play.
        w.cutscenes->Held.back().SetResult();
        EXPECT_EQ(*w.journal, Log(all.begin(), all.begin() + 5));
        EXPECT_FALSE(outro.IsCompleted());
        // FinishGameEvent is not held, so this last release runs the outro to its end.
        w.cutscenes->Held.back().SetResult();
        EXPECT_EQ(*w.journal, all);
        EXPECT_TRUE(outro.IsCompletedSuccessfully());
        EXPECT_EQ(w.user->Inner.Coins, 112);
    }
}

TEST(IntroService, AFailedOutroStepEndsTheOutroThereWithTheEarlierStepsDone) {
    struct Case {
        const char* Name;
        // The failing step is counted too, because it writes its entry before it fails. Loading is
        // the fourth entry, so a failed load gives 4.
        std::size_t Steps; // how many journal entries of the whole outro happen
        // The expected state after the failure. Failing at the first step leaves level 3 and 100
        // coins; from the load onward the level and payout are already done and are not rolled
        // back, giving 4 and 112.
        int Level, Coins;
    } cases[] = {
        {"finishing the actions", 1, 3, 100}, {"loading the cutscene", 4, 4, 112}, {"playing the cutscene", 5, 4, 112}, {"finishing the game", 6, 4, 112}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        IntroWorld w;
        w.finishActions->Fail = c.Steps == 1;
        w.cutscenes->FailLoads = c.Steps == 4;
        w.cutscenes->FailPlays = c.Steps == 5;
        w.finishGame->Fail = c.Steps == 6;
        auto outro = w.Outro();
        EXPECT_TRUE(outro.IsFaulted());
        // The path type is left at the fake level's default, for which the outro is expected to
        // use EndCity.
        const Log all = Outro("EndCity");
        EXPECT_EQ(*w.journal, Log(all.begin(), all.begin() + c.Steps));
        EXPECT_EQ(w.user->Inner.Level, c.Level);
        EXPECT_EQ(w.user->Inner.Coins, c.Coins);
    }
}

namespace {

// Builds a rocket whose phases cannot run out during the test: each ends on a timer of 99, while
// the test flies it for at most 7 s. What stops it is therefore the outro.
std::shared_ptr<Tumblewick::Level::Data::GameActionRocket> PausableRocket() {
    // One condition list, spliced into the rocket itself and its six nested phases.
    const std::string timer = R"([{"$type": "TriggerDataActiveTimer", "Time": 99}])";
    return engine::content::JsonReader::ReadText<std::shared_ptr<Tumblewick::Level::Data::GameActionRocket>>(
        R"({"$type": "GameActionRocket", "PowerupConstantType": "rocket", "CoinRewardPerSecond": 1.5, "IsPausableInBonusPath": true,
            "EndConditions": )" + timer + R"(, "Acceleration": {"MaxSpeed": 24, "StartingSpeed": "CurrentSegment", "EndConditions": )" + timer +
        R"(}, "Deceleration": {"StartingSpeed": "CurrentSpeed", "EndConditions": )" + timer +
        R"(}, "HitSpeed": {"StartingSpeed": "CurrentSpeed", "EndConditions": )" + timer +
        R"(}, "BlinkBeforeStop": {"IntervalTime": 0.1, "EndConditions": )" + timer +
        R"(}, "BlinkAfterStop": {"$type": "GameActionInvincibleBlinking", "IntervalTime": 0.1, "EndConditions": )" + timer +
        R"(}, "BlinkOnHit": {"$type": "GameActionInvincibleBlinking", "IntervalTime": 0.1, "EndConditions": )" + timer + "}}");
}

} // namespace

TEST(IntroService, ARocketStillRunningAtTheFinishPaysItsFlightIntoThePayout) {
    // 5 s of flight at 1.5 coins a second: 7 coins; on the bonus path the rocket pauses, and 2 s more
    // of paused flight pay nothing.
    for (const bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "paused on a bonus path" : "flying");
        GameplayWorld w;
        // The name has to match PowerupConstantType in the rocket's JSON.
        w.powerups->Add("rocket", {10});
        auto cutscenes = std::make_shared<JournalCutsceneService>(w.log);
        auto intro = std::make_shared<IntroService>(w.bus, cutscenes, w.level, w.user, w.coins);
        intro->Initialize();
        w.user->Coins = 100;
        w.coins->CollectCoins(3);
        auto rocket = PausableRocket();
        w.service->StartAction(rocket);
        // 250 steps make the 5 s of flight, so one step is 0.02 s. The flight earns 5 × 1.5 = 7.5
        // coins, of which the payout is expected to hold 7, the fraction dropped.
        w.Steps(250);
        if (bonus) {
            auto segment = engine::content::JsonReader::ReadText<std::shared_ptr<Tumblewick::Level::Data::SegmentData>>(
                R"({"$type": "SegmentData", "BlocksData": [{"$type": "BlockData", "Id": "B", "Length": 10}], "PathType": "Bonus"})");
            engine::Forget(w.bus->Dispatch(std::make_shared<Tumblewick::SegmentChangedEvent>(segment, nullptr)));
            // Set by hand beside the event: the outro test above shows that this field alone
            // switches the cutscene to EndHighway.
            w.level->PathType = PathTypes::Bonus;
            // Another 2 s. If the rocket went on earning, 7 s would give 10.5 coins and a balance
            // of 113 instead of the 110 expected below.
            w.Steps(100);
        }
        // Drops what the flight logged, so the comparison below sees the outro alone.
        w.log->clear();
        engine::Forget(w.bus->Dispatch(IntroEvents::StartOutroEvent{}));
        EXPECT_EQ(w.user->Coins, 100 + 3 + 7);
        EXPECT_EQ(w.user->Level, 2);
        // The rocket must be ended before the coins are paid, or its 7 coins would miss the payout
        // checked above.
        EXPECT_TRUE(w.service->ActiveActions().empty());
        EXPECT_EQ(*w.log, (Log{bonus ? "load EndHighway" : "load EndCity", bonus ? "play EndHighway" : "play EndCity"}));
        intro->Dispose();
    }
}
