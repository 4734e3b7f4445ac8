/*
 * Tests the cutscene service with a probe controller in place of the game's own, so the subject is
 * the handshake and not any sequence. A play request waits until a controller of its name
 * registers, which happens when that cutscene's scene loads; the service then sends the started
 * event, runs the controller and sends the ended event. Probe, listeners and scene service write
 * to one journal, which shows the order across them. The probe's switches are static because its
 * instances come out of loaded scenes, so CutsceneWorld resets them for each test.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/content/ReadContext.h"
#include "engine/content/EnumNames.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "framework/services/Scene/SceneDefinition.h"
#include "game/screens/Cutscene/CutsceneController.h"
#include "game/screens/Cutscene/CutsceneService.h"
#include "game/services/Cutscene/Events/CutsceneEndedEvent.h"
#include "game/services/Cutscene/Events/CutsceneStartedEvent.h"
#include "tests/game/screens/support/ScreensWorld.h"

using namespace screenstest;
using Tumblewick::Cutscene::CutsceneNames;
using Tumblewick::Cutscene::ICutsceneService;

namespace screenstest {

std::string Text(CutsceneNames name) { return *DescribeEnum(name).NameOf(name); }

// Plays as the game's controllers do around their sequence: writes "play <name> by <object>" with
// the extra data's texts, waits while Hold is set, unloads its own scene and writes "played".
class ProbeCutsceneController final : public Tumblewick::Cutscene::CutsceneController {
public:
    using Inject = engine::di::Deps<ICutsceneService, Hearthkit::Scene::ISceneService>;
    void Construct(std::shared_ptr<ICutsceneService> cutsceneService, std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService) {
        // The base takes the cutscene service, while the scene service is kept here for the
        // probe's own unload.
        CutsceneController::Construct(std::move(cutsceneService));
        _sceneService = std::move(sceneService);
    }
    // Set by CutsceneWorld before a scene is loaded; a play writes through it without a null
    // check.
    static inline Journal Log;
    static inline bool Hold = false;
    // Gains one entry for each play that was held, in the order in which the plays reached that
    // point.
    static inline std::vector<engine::TaskCompletionSource<>> Held;

    engine::Task<> PlayCutscene(std::shared_ptr<const Tumblewick::Cutscene::CutsceneConfiguration> configuration,
                                Tumblewick::Cutscene::CutsceneExtraData extraData) override {
        // Hands the coroutine a shared pointer to this controller, because the play unloads the
        // scene that holds it.
        return Play(SharedAs<ProbeCutsceneController>(), std::move(configuration), std::move(extraData));
    }

private:
    // The parameters are taken by value, so they live in the coroutine's frame and stay valid
    // across its waits even after the caller's own copies are gone.
    static engine::Task<> Play(std::shared_ptr<ProbeCutsceneController> self,
                               std::shared_ptr<const Tumblewick::Cutscene::CutsceneConfiguration> configuration,
                               Tumblewick::Cutscene::CutsceneExtraData extraData) {
        std::string line = "play " + Text(self->_cutsceneName) + " by " + self->GetGameObject()->Name();
        // Null extra data is allowed and adds nothing. Values that are not strings are skipped,
        // since the pointer form of any_cast gives null for them. With skip_intro set to "no", the
        // line becomes "play Intro by IntroController skip_intro=no".
        if (extraData)
            for (const auto& [key, value] : *extraData)
                if (auto text = std::any_cast<std::string>(&value)) line += " " + key + "=" + *text;
        Log->push_back(line);
        if (Hold) {
            Held.emplace_back();
            // The task is taken out before the wait: another held play may grow the vector and
            // move its elements while this one is suspended.
            auto wait = Held.back().GetTask();
            co_await wait;
        }
        auto scene = std::make_shared<Hearthkit::Scene::SceneDefinition>(Text(configuration->Name), configuration->Scene);
        auto unload = self->_sceneService->UnloadSceneAsync(scene);
        // The controller's own scene goes away here. The line after it still reads the
        // controller's name, which works because self keeps the object alive.
        co_await unload;
        Log->push_back("played " + Text(self->_cutsceneName));
    }
    friend struct engine::content::Access;
    // Describes the base's fields and none of its own, so the probe can be filled from content
    // written for a plain controller.
    static void Describe(engine::content::Fields<ProbeCutsceneController>& f) { f.Base<Tumblewick::Cutscene::CutsceneController>(); }
    std::shared_ptr<Hearthkit::Scene::ISceneService> _sceneService;
};

} // namespace screenstest

// The scenes are read from content, so the type has to be registered as a component for them to
// create it, and as injectable for the container to call Construct.
TW_REGISTER_COMPONENT(screenstest::ProbeCutsceneController);
TW_DI_INJECTABLE(screenstest::ProbeCutsceneController);

namespace {

// A listener that holds each dispatch until released.
template <class E>
class HoldingListener final : public Hearthkit::EventBus::IEventListener<E> {
public:
    HoldingListener(Journal journal, std::string name) : _journal(std::move(journal)), _name(std::move(name)) {}
    // One source for each dispatch, in order; a test completes an entry to let that dispatch go
    // on.
    std::vector<engine::TaskCompletionSource<>> Held;
    // Writes its line first and then returns an unfinished task, so the journal shows that the
    // event arrived while the sender is still waiting.
    engine::Task<> OnEvent(E e) override {
        _journal->push_back(_name + " " + Text(e.CutsceneName));
        Held.emplace_back();
        return Held.back().GetTask();
    }

private:
    Journal _journal;
    std::string _name;
};

struct CutsceneWorld : ScreensWorld {
    explicit CutsceneWorld(WorldOptions options = WorldOptions::Cutscenes()) : ScreensWorld(std::move(options)) {
        // The probe's statics survive from one test to the next, so a hold left on by an earlier
        // test would stall this one.
        ProbeCutsceneController::Log = journal;
        ProbeCutsceneController::Hold = false;
        ProbeCutsceneController::Held.clear();
        // Registered before a test can add its own listeners, which is why "started Bike" comes
        // ahead of "holding started Bike" below.
        Listen<Tumblewick::Cutscene::Events::CutsceneStartedEvent>([](const auto& e) { return "started " + Text(e.CutsceneName); });
        Listen<Tumblewick::Cutscene::Events::CutsceneEndedEvent>([](const auto& e) { return "ended " + Text(e.CutsceneName); });
        // TryResolve and not Resolve, because some tests ask for a world without a cutscene
        // installer and build the service or the installer themselves.
        cutscenes = container->TryResolve<ICutsceneService>();
    }
    // Drops unfinished sources while the world still exists; left in the static list, they would
    // outlast it.
    ~CutsceneWorld() { ProbeCutsceneController::Held.clear(); }
    static Tumblewick::Cutscene::CutsceneExtraData Extra(std::string key, std::string value) {
        auto data = std::make_shared<std::map<std::string, std::any>>();
        (*data)[key] = std::move(value);
        return data;
    }
    // Frames until the task is complete (at most a second).
    template <class T>
    void Await(const engine::Task<T>& task) {
        // Returns after 50 frames even if the task is still pending, so a caller has to check the
        // outcome itself.
        for (int i = 0; i < 50 && !task.IsCompleted(); ++i) player.RunFrames(1);
    }
    std::vector<std::string> Errors() const { return log.Conditions(engine::LogType::Error); }
    std::shared_ptr<ICutsceneService> cutscenes;
};

} // namespace

TEST(CutsceneService, APlayBeforeItsSceneHasLoadedWaitsForTheRegistrationAndThenPlays) {
    CutsceneWorld w;
    auto play = w.cutscenes->PlayCutscene(CutsceneNames::Intro, CutsceneWorld::Extra("skip_intro", "no"));
    w.player.RunFrames(3);
    EXPECT_FALSE(play.IsCompleted());
    // The started event belongs to the actual play and is not sent while the request is still
    // waiting for a controller.
    EXPECT_TRUE(w.Entries("started").empty());
    auto load = w.cutscenes->LoadCutscene(CutsceneNames::Intro);
    w.Await(load);
    w.Await(play);
    ASSERT_TRUE(play.IsCompletedSuccessfully());
    // The load comes first although the play was requested first, and the extra data passed with
    // the early request still reaches the controller.
    EXPECT_EQ(*w.journal, (std::vector<std::string>{"load Intro", "started Intro", "play Intro by IntroController skip_intro=no",
                                                    "unload Intro", "played Intro", "ended Intro"}));
    EXPECT_TRUE(w.Errors().empty());
}

TEST(CutsceneService, StartedAndEndedListenersAreAwaitedAroundTheControllersPlay) {
    CutsceneWorld w;
    auto holdStarted = std::make_shared<HoldingListener<Tumblewick::Cutscene::Events::CutsceneStartedEvent>>(w.journal, "holding started");
    auto holdEnded = std::make_shared<HoldingListener<Tumblewick::Cutscene::Events::CutsceneEndedEvent>>(w.journal, "holding ended");
    // Added after the world's own listener for the same event, and so told after it.
    w.bus->AddListener<Tumblewick::Cutscene::Events::CutsceneStartedEvent>(holdStarted);
    w.bus->AddListener<Tumblewick::Cutscene::Events::CutsceneEndedEvent>(holdEnded);
    auto load = w.cutscenes->LoadCutscene(CutsceneNames::Bike);
    w.Await(load);
    // Removes the load line, so the journal below holds the play alone.
    w.journal->clear();
    auto play = w.cutscenes->PlayCutscene(CutsceneNames::Bike, nullptr);
    w.player.RunFrames(5);
    EXPECT_EQ(*w.journal, (std::vector<std::string>{"started Bike", "holding started Bike"})); // the sequence has not started
    ASSERT_EQ(holdStarted->Held.size(), 1u);
    holdStarted->Held[0].SetResult();
    w.player.RunFrames(5);
    EXPECT_EQ(w.journal->back(), "holding ended Bike");
    // The controller has finished, yet the play stays open until the listeners of the ended event
    // are done.
    EXPECT_FALSE(play.IsCompleted());
    holdEnded->Held[0].SetResult();
    // No frame runs between the release and this check: completing the last listener finishes the
    // play at once.
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(*w.journal, (std::vector<std::string>{"started Bike", "holding started Bike", "play Bike by BikeController", "unload Bike",
                                                    "played Bike", "ended Bike", "holding ended Bike"}));
}

TEST(CutsceneService, ReviveLoadsAndPlaysAgainAfterASecondDeath) {
    CutsceneWorld w;
    for (const char* source : {"free", "ad"}) {
        SCOPED_TRACE(source);
        // Clears the previous round, so each one is compared from its own load onwards.
        w.journal->clear();
        auto load = w.cutscenes->LoadCutscene(CutsceneNames::Revive);
        w.Await(load);
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        auto play = w.cutscenes->PlayCutscene(CutsceneNames::Revive, CutsceneWorld::Extra("revive_source", source));
        w.Await(play);
        ASSERT_TRUE(play.IsCompletedSuccessfully());
        // The second round is identical apart from the source, so the first controller, gone with
        // its scene, does not stand in the way of a new one.
        EXPECT_EQ(*w.journal, (std::vector<std::string>{"load Revive", "started Revive",
                                                        std::string("play Revive by ReviveController revive_source=") + source,
                                                        "unload Revive", "played Revive", "ended Revive"}));
    }
    EXPECT_TRUE(w.Errors().empty());
}

TEST(CutsceneService, TwoCutscenesLoadedBeforeAPlayEachPlayTheirOwn) {
    CutsceneWorld w;
    // Both plays wait; each registration wakes only its own name's play.
    auto playRevive = w.cutscenes->PlayCutscene(CutsceneNames::Revive, nullptr);
    auto playIntro = w.cutscenes->PlayCutscene(CutsceneNames::Intro, nullptr);
    // Set before either scene is loaded, so both plays stop inside their controller and can be
    // looked at while running.
    ProbeCutsceneController::Hold = true;
    auto loadIntro = w.cutscenes->LoadCutscene(CutsceneNames::Intro);
    // Intro is loaded first although Revive was requested first; a service that woke the oldest
    // waiting play would be caught here.
    w.Await(loadIntro);
    w.player.RunFrames(2);
    // The space in the prefix keeps out the "played" lines.
    EXPECT_EQ(w.Entries("play "), (std::vector<std::string>{"play Intro by IntroController"}));
    auto loadRevive = w.cutscenes->LoadCutscene(CutsceneNames::Revive);
    w.Await(loadRevive);
    w.player.RunFrames(2);
    EXPECT_EQ(w.Entries("play "), (std::vector<std::string>{"play Intro by IntroController", "play Revive by ReviveController"}));
    // Both plays must be held before the loop below releases them.
    ASSERT_EQ(ProbeCutsceneController::Held.size(), 2u);
    // Both plays are already past the point that adds an entry, so releasing them does not grow
    // the list during the loop.
    for (auto& held : ProbeCutsceneController::Held) held.SetResult();
    w.Await(playRevive);
    w.Await(playIntro);
    EXPECT_TRUE(playRevive.IsCompletedSuccessfully());
    EXPECT_TRUE(playIntro.IsCompletedSuccessfully());
    // Loaded first, played after: Ferret and Bike both registered before either plays.
    ProbeCutsceneController::Hold = false;
    auto loadFerret = w.cutscenes->LoadCutscene(CutsceneNames::Ferret);
    auto loadBike = w.cutscenes->LoadCutscene(CutsceneNames::Bike);
    w.Await(loadFerret);
    w.Await(loadBike);
    // Played in the opposite order to the loading, so taking the controller registered first would
    // play Ferret here.
    auto playBike = w.cutscenes->PlayCutscene(CutsceneNames::Bike, nullptr);
    auto playFerret = w.cutscenes->PlayCutscene(CutsceneNames::Ferret, nullptr);
    w.Await(playBike);
    w.Await(playFerret);
    EXPECT_TRUE(playBike.IsCompletedSuccessfully());
    EXPECT_TRUE(playFerret.IsCompletedSuccessfully());
    // The order follows the play requests and not the loads, in both halves of the test.
    EXPECT_EQ(w.Entries("ended"), (std::vector<std::string>{"ended Intro", "ended Revive", "ended Bike", "ended Ferret"}));
    EXPECT_TRUE(w.Errors().empty());
}

TEST(CutsceneService, ARegistrationReplacesAGoneControllerQuietlyAndRefusesASecondLiveOne) {
    CutsceneWorld w;
    auto intro = std::make_shared<Hearthkit::Scene::SceneDefinition>("Intro", Hearthkit::AssetCatalog::AssetAddress("TestIntroCutscene"));
    // Loaded, then gone unplayed (the game scene's reload, a restart).
    auto load = w.cutscenes->LoadCutscene(CutsceneNames::Intro);
    w.Await(load);
    // Goes to the scene service directly, so the cutscene service gets no play that would explain
    // why its controller is gone.
    auto unload = w.scenes->UnloadSceneAsync(intro);
    w.Await(unload);
    w.player.RunFrames(2);
    auto again = w.cutscenes->LoadCutscene(CutsceneNames::Intro);
    w.Await(again);
    // The registration of the controller that is gone must not count as a live one when the scene
    // is loaded again.
    EXPECT_TRUE(w.Errors().empty());
    // A second live controller of the same name is refused; the first one plays.
    auto other = w.scenes->LoadSceneAsync(
        std::make_shared<Hearthkit::Scene::SceneDefinition>("OtherIntro", Hearthkit::AssetCatalog::AssetAddress("TestOtherIntroCutscene")),
        engine::LoadSceneMode::Additive);
    w.Await(other);
    // The refusal is logged as an error and does not throw: loading the second scene goes through.
    EXPECT_EQ(w.Errors(), (std::vector<std::string>{"A cutscene controller for Intro is already registered; the second one is refused."}));
    auto play = w.cutscenes->PlayCutscene(CutsceneNames::Intro, nullptr);
    w.Await(play);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    // One line from IntroController shows that the refused controller neither replaced the first
    // nor played beside it.
    EXPECT_EQ(w.Entries("play "), (std::vector<std::string>{"play Intro by IntroController"}));
    // Gone while a play waits: the play waits on for the next registration.
    auto waiting = w.cutscenes->PlayCutscene(CutsceneNames::Intro, nullptr);
    // The play above unloaded IntroController's scene, while the refused controller's scene is
    // still loaded. If the refusal had merely put that controller in a queue, this play would find
    // it.
    w.player.RunFrames(3);
    EXPECT_FALSE(waiting.IsCompleted()); // the refused controller never registered
}

TEST(CutsceneService, ANameWithoutConfigurationWarnsAndFailsItsLoad) {
    // The empty installer name gives a world without a cutscene service; the test builds one over
    // its own list of configurations.
    CutsceneWorld w(WorldOptions::Cutscenes(""));
    auto configurations = std::make_shared<Tumblewick::Cutscene::CutsceneConfigurations>();
    configurations->Items.push_back(std::make_shared<Tumblewick::Cutscene::CutsceneConfiguration>(
        CutsceneNames::Intro, Hearthkit::AssetCatalog::AssetAddress("TestIntroCutscene")));
    auto service = std::make_shared<Tumblewick::Cutscene::CutsceneService>(configurations, w.scenes, w.bus);
    auto load = service->LoadCutscene(CutsceneNames::EndHighway);
    // The load fails within the call, without a frame being run.
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_EQ(w.log.Conditions(engine::LogType::Warning), (std::vector<std::string>{"No cutscene configuration with name EndHighway exists."}));
    // The lookup fails before the scene service is asked for anything.
    EXPECT_TRUE(w.Entries("load").empty());
    // Adds the same entry again, so Intro is listed twice; the constructor must refuse the list
    // instead of picking one of the two.
    configurations->Items.push_back(configurations->Items.front());
    EXPECT_THROW(Tumblewick::Cutscene::CutsceneService(configurations, w.scenes, w.bus), engine::ArgumentException);
}

TEST(CutsceneService, AControllerWithoutItsOwnPlayWarnsAndTheCutsceneEndsAtOnce) {
    // This content gives Ferret a controller that keeps the base's PlayCutscene.
    CutsceneWorld w(WorldOptions::Cutscenes("TestPlainCutsceneInstaller"));
    auto load = w.cutscenes->LoadCutscene(CutsceneNames::Ferret);
    w.Await(load);
    auto play = w.cutscenes->PlayCutscene(CutsceneNames::Ferret, nullptr);
    // No frame follows the request, so a play that does nothing must complete immediately and not
    // hang.
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(w.log.Conditions(engine::LogType::Warning),
              (std::vector<std::string>{"Cutscene Ferret does not override PlayCutscene, so it will do nothing!"}));
    EXPECT_EQ(w.Entries("started"), (std::vector<std::string>{"started Ferret"}));
    // The ended event still goes out, so code that waits for it is not left waiting.
    EXPECT_EQ(w.Entries("ended"), (std::vector<std::string>{"ended Ferret"}));
}

TEST(CutsceneInstaller, EveryNameHasOneConfigurationWhoseSceneHoldsOneControllerOfThatName) {
    CutsceneWorld w(WorldOptions::Cutscenes(""));
    // Five of the six names, without EndHighway. The cases append text to it, so each list differs
    // from a complete one in a single respect.
    const std::string all = R"({"Name": "Intro", "Scene": "TestIntroCutscene"}, {"Name": "Revive", "Scene": "TestReviveCutscene"},
                               {"Name": "Ferret", "Scene": "TestFerretCutscene"}, {"Name": "Bike", "Scene": "TestBikeCutscene"},
                               {"Name": "EndCity", "Scene": "TestEndCityCutscene"})";
    struct Case {
        std::string Configurations;
        const char* Problem; // empty: loads
    };
    // The complete list loads. The others leave EndHighway out, list Bike twice, or give
    // EndHighway a scene with no controller, with two, with one of another name, or an address
    // that does not exist.
    const Case cases[] = {
        {all + R"(, {"Name": "EndHighway", "Scene": "TestEndHighwayCutscene"})", ""},
        {all, "the cutscene EndHighway needs exactly one configuration (it has 0)"},
        {all + R"(, {"Name": "EndHighway", "Scene": "TestEndHighwayCutscene"}, {"Name": "Bike", "Scene": "TestBikeCutscene"})",
         "the cutscene Bike needs exactly one configuration (it has 2)"},
        {all + R"(, {"Name": "EndHighway", "Scene": "TestNoController"})", "must hold exactly one cutscene controller (it holds 0)"},
        {all + R"(, {"Name": "EndHighway", "Scene": "TestTwoControllers"})", "must hold exactly one cutscene controller (it holds 2)"},
        {all + R"(, {"Name": "EndHighway", "Scene": "TestEndCityCutscene"})", "registers as EndCity, not as EndHighway"},
        {all + R"(, {"Name": "EndHighway", "Scene": "NoSuchScene"})", "NoSuchScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Problem);
        auto json = engine::content::JsonReader::Parse(R"({"$type": "CutsceneInstaller", "Configurations": [)" + c.Configurations + "]}");
        // The context carries the world's content, which the reader needs to look into the scenes
        // that the configurations name.
        engine::content::ReadContext ctx("CutsceneInstaller.json", &w.content);
        // Tests the first character, so it is true for the empty text that marks the valid list.
        if (*c.Problem == 0) {
            EXPECT_NO_THROW(engine::content::JsonReader::Read<Tumblewick::Cutscene::CutsceneInstaller>(json, ctx));
            continue;
        }
        try {
            engine::content::JsonReader::Read<Tumblewick::Cutscene::CutsceneInstaller>(json, ctx);
            // Marks the test as failed without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::content::ContentError& error) {
            // Looks for a part of the message, since the full text may also say where in the
            // content the problem lies.
            EXPECT_NE(std::string(error.what()).find(c.Problem), std::string::npos) << error.what();
        }
    }
}

TEST(CutsceneService, APlayStillWaitingWhenTheContainerIsTornDownLetsTheServiceGo) {
    // Declared outside the block so that it can be asked after the world is gone; being weak, it
    // does not keep the service alive itself.
    std::weak_ptr<ICutsceneService> service;
    {
        CutsceneWorld w;
        // EndCity is not loaded in this test, so the play stays suspended right through the
        // teardown.
        auto waiting = w.cutscenes->PlayCutscene(CutsceneNames::EndCity, nullptr);
        w.player.RunFrames(2);
        ASSERT_FALSE(waiting.IsCompleted());
        service = w.cutscenes;
        // Gives up the world's own reference, leaving the container and the suspended play as
        // possible owners.
        w.cutscenes.reset();
    }
    // A waiting play that held the service while the service held the play would form a cycle, and
    // the service would still be alive here.
    EXPECT_TRUE(service.expired());
}
