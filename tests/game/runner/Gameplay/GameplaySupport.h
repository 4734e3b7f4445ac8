/*
 * Builds a test world around the gameplay rules and supplies the recorders that show what they
 * did. Creating the world wires level, action service, bus, user, coins and camera into the rules,
 * binds them in the container and builds a level. Tests then fill the grid with Place, give tags
 * through Hold and register listeners with Listen. Recorders and held actions share the world's
 * one log, so the order of entries across them can be compared.
 */
#pragma once
// The gameplay rules on the real bus and action service, over a hand-filled grid of obstacles.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/JsonReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "game/runner/CharacterMovement/ILaneChangeCharacter.h"
#include "game/runner/Gameplay/Camera/ICameraService.h"
#include "game/runner/Gameplay/CoinCollectedService.h"
#include "game/runner/Gameplay/GameplayService.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/ObstacleDataCell.h"
#include "game/runner/Level/Runtime/ObstacleKinds.h"
#include "tests/game/runner/GameActions/GameActionSupport.h"
#include "tests/game/runner/support/RunnerFakes.h"
#include "tests/game/runner/support/RunnerFixture.h"

namespace runnertest {

class RecordingCameraService final : public Tumblewick::Gameplay::Camera::ICameraService {
public:
    std::vector<std::string> Calls;
    void Register(const std::vector<Tumblewick::Gameplay::Camera::VirtualCameraData>&) override { Calls.push_back("register"); }
    // The enum value is logged as a number, so expected strings such as "add 4" change if the enum
    // is renumbered.
    void AddCameraEffect(Tumblewick::Gameplay::Camera::VirtualCameraType t) override { Calls.push_back("add " + std::to_string(static_cast<int>(t))); }
    void RemoveCameraEffect(Tumblewick::Gameplay::Camera::VirtualCameraType t) override { Calls.push_back("remove " + std::to_string(static_cast<int>(t))); }
    void RemoveAllCameraEffect() override { Calls.push_back("remove all"); }
};

// An obstacle kind that records its breaks instead of returning to a pool.
template <class Base>
class Breakable : public Base {
public:
    int Breaks = 0;
    void SetDestroyable(bool value) { this->_isDestroyable = value; }
    void BreakObstacle() override { ++Breaks; }
};

struct Hero final : Tumblewick::CharacterMovement::ILaneChangeCharacter {
    Tumblewick::DataStructures::OffsettedGridPosition Position{1, 0, 5.f, 0.5f};
    float Height = 0.f;
    float FallSpeed = 0.f;
    Tumblewick::DataStructures::OffsettedGridPosition GetOffsettedGridPosition() const override { return Position; }
    float GetHeight() const override { return Height; }
    float GetFallSpeed() const override { return FallSpeed; }
    float ChangeYLayerDistanceThreshold() const override { return 0.1f; }
};

// Records each event of type T it hears into a shared log.
template <class T>
struct Recorder : Hearthkit::EventBus::IEventListener<T> {
    Recorder(std::shared_ptr<Log> log, std::string name) : Calls(std::move(log)), Name(std::move(name)) {}
    std::shared_ptr<Log> Calls;
    std::string Name;
    std::vector<T> Seen;
    engine::Task<> OnEvent(Hearthkit::EventBus::EventArgument<T> e) override {
        Calls->push_back(Name);
        // The bus may hand over T in another form; such events are logged by name but leave Seen
        // empty, so a test must not count Seen for them.
        if constexpr (std::is_same_v<Hearthkit::EventBus::EventArgument<T>, T>) Seen.push_back(e);
        return engine::Task<>::Completed();
    }
};
template <class T, class World>
std::shared_ptr<Recorder<T>> Listen(World& w, const std::string& name) {
    auto r = std::make_shared<Recorder<T>>(w.log, name);
    w.bus->template AddListener<T>(r);
    return r;
}

struct GameplayWorld : ActionServiceWorld {
    engine::Player player{RunnerWorld::Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Game");
    std::shared_ptr<FakeUserService> user = std::make_shared<FakeUserService>();
    std::shared_ptr<Tumblewick::Gameplay::CoinCollectedService> coins = std::make_shared<Tumblewick::Gameplay::CoinCollectedService>(bus);
    std::shared_ptr<RecordingCameraService> camera = std::make_shared<RecordingCameraService>();
    // Declared after user, coins and camera because its initializer reads them; level, service and
    // bus come from the base, which is complete by then.
    std::shared_ptr<Tumblewick::Gameplay::GameplayService> rules =
        std::make_shared<Tumblewick::Gameplay::GameplayService>(level, service, bus, user, coins, camera);

    GameplayWorld() {
        time.Scale(1.f); // the player reset the engine's time
        container->Bind<Tumblewick::Gameplay::IGameplayService>().FromInstance(rules);
        container->Bind<Tumblewick::Gameplay::Camera::ICameraService>().FromInstance(camera);
        container->Bind<Tumblewick::Gameplay::ICoinCollectedService>().FromInstance(coins);
        // Comes before BuildLevel, since the rules react to a new level by checking the segment at
        // row 0.
        rules->Initialize();
        BuildLevel();
    }
    // Runs before the members and the base are destroyed, so the rules are disposed while the bus
    // and the service still exist.
    ~GameplayWorld() { rules->Dispose(); }

    template <class Kind = Tumblewick::Level::Runtime::Obstacle>
    std::shared_ptr<Breakable<Kind>> Place(int lane, int layer, int row, const std::string& dataFields = "", bool destroyable = true) {
        auto data = engine::content::JsonReader::ReadText<std::shared_ptr<Tumblewick::Level::Data::ObstacleData>>(
            R"({"$type": "ObstacleData", "Id": "obstacle", "AssetAddress": "T")" + (dataFields.empty() ? "" : ", " + dataFields) + "}");
        auto object = scene->CreateGameObject("Obstacle");
        auto obstacle = object->AddComponent<Breakable<Kind>>();
        obstacle->SetDestroyable(destroyable);
        // Blocks are ten rows long here, so row 15 of the level is row 5 of its block.
        auto cell = std::make_shared<Tumblewick::Level::Data::ObstacleDataCell>(engine::Vector3Int(lane, layer, row % 10), data, 0.f);
        obstacle->Initialize(cell, lane, layer, row, "B", {});
        // Fills a cell for each row and layer taken: size 4 and height 1 at row 4, layer 0 gives
        // rows 4 to 7 at index 1. Set also gets cells beyond the grid when a test asks for a
        // larger obstacle.
        for (int r = row; r < row + data->Size(); ++r)
            for (int k = 0; k < data->Height(); ++k) level->Grid.Set(lane, layer + 1 + k, r, obstacle);
        return obstacle;
    }
    // A running action holding the tags.
    std::shared_ptr<MultiProbe> Hold(std::initializer_list<Tumblewick::GameActions::Enum::GameActionTag> tags) {
        auto action = std::make_shared<MultiProbe>("tags", log);
        action->EndAfter(100.f);
        service->StartAction(action);
        // Starts the queued action, so that the tags added next belong to a running one and count
        // in tag queries.
        service->CheckCompletedActions();
        for (auto tag : tags) action->AddTag(tag);
        return action;
    }
};

} // namespace runnertest
