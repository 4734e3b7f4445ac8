/*
 * Replaces the user, game action, gameplay, audio, cutscene and power-up services with versions
 * held in memory. Input goes in through public fields, and calls worth checking are appended to
 * public lists in the order they arrive. Methods without such a field give a fixed neutral answer
 * or do nothing, so a test that depends on one of them needs a fake of its own. The classes share
 * no state: starting an action on one has no effect on another.
 */
#pragma once
// Recording stand-ins of the services the level objects call.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector3Int.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/services/Audio/IAudioService.h"
#include "game/services/Cutscene/ICutsceneService.h"
#include "game/services/Player/IUserService.h"
#include "game/services/Powerup/IPowerupService.h"

namespace runnertest {

// A player in memory: the level and coins as set, no records, nothing saved.
class FakeUserService final : public Tumblewick::Player::IUserService {
public:
    int Level = 1;
    // Read and changed by the currency methods below, so a test can set a balance first and
    // compare it afterwards.
    int Coins = 0;
    int GetAmountSoftCurrency() override { return Coins; }
    int GetCurrentLevel() override { return Level; }
    // Null for any id: this player owns no power-up record, even if FakePowerupService holds a
    // model with that id.
    std::shared_ptr<Tumblewick::Title::ValueObjects::PowerupVO> GetPowerupVo(const std::string&) override { return nullptr; }
    bool HasCompletedTutorial(const std::string&) override { return false; }
    // An exact match is enough: 50 coins cover a price of 50.
    bool HasEnoughSoftCurrency(int amount) override { return Coins >= amount; }
    bool HasFreeReviveAvailable() override { return false; }
    void IncrementCurrentLevel() override { ++Level; }
    void InitializeUserProperties() override {}
    void SetCompletedTutorial(const std::string&) override {}
    void SetFreeReviveUsed() override {}
    // The delta is signed and there is no lower limit, so 10 coins and a delta of -30 leave -20.
    // Check with HasEnoughSoftCurrency first where that matters.
    void UpdateAmountSoftCurrency(int delta) override { Coins += delta; }
    void UpgradePowerup(Tumblewick::Title::Models::PowerupModel&) override {}
};

// Keeps the actions and collectables it is given but runs none of them, so a test sees the request
// and not its effect.
class RecordingGameActionService final : public Tumblewick::Gameplay::IGameActionService {
public:
    std::vector<std::shared_ptr<Tumblewick::Level::Data::GameAction>> Started;
    // Filled separately from Started: a collected coin appears here, and its own game action is
    // not added to the other list.
    std::vector<std::shared_ptr<Tumblewick::Level::Data::CollectableData>> Collected;
    void StartCollectableActions(const std::shared_ptr<Tumblewick::Level::Data::CollectableData>& data) override { Collected.push_back(data); }
    void StartAction(const std::shared_ptr<Tumblewick::Level::Data::GameAction>& action) override { Started.push_back(action); }
    void CheckTriggerableActions() override {}
    void UpdateActiveActions() override {}
    void CheckCompletedActions() override {}
    // No tag is ever active here, not even one belonging to an action in Started.
    bool EvaluateTag(Tumblewick::GameActions::Enum::GameActionTag) override { return false; }
    void StopAction(const std::shared_ptr<Tumblewick::Level::Data::GameAction>&) override {}
};

// Describes a run without obstacles, coins or an end, in which speed, checkpoint and race state
// are the only things a test can vary.
class FakeGameplayService final : public Tumblewick::Gameplay::IGameplayService {
public:
    float Speed = 10.f;
    // Returned unchanged on each call; it does not move on with the player.
    engine::Vector3Int Checkpoint;
    float GetCurrentSpeed() override { return Speed; }
    engine::Vector3Int GetNextCheckpoint() override { return Checkpoint; }

    bool CanMoveToLane(const Tumblewick::CharacterMovement::ILaneChangeCharacter&, int, float, float) override { return true; }
    // Returns false and leaves the output list as it was, as the collision and overlap checks
    // below do with their obstacle pointer. Callers must go by the result.
    bool CheckForCollectable(Position, std::vector<std::shared_ptr<Tumblewick::Level::Data::CollectableData>>&) override { return false; }
    bool CheckForCollision(Position, engine::Vector3, bool, std::shared_ptr<Obstacle>&) override { return false; }
    bool CheckGoal() override { return false; }
    bool CheckSegmentChange() override { return false; }
    void CheckGameActions() override {}
    Tumblewick::Gameplay::FloorInfo GetFloorInfo(Position) override { return {}; }
    Tumblewick::Level::Data::LevelGoalType GetGoalType() override { return Tumblewick::Level::Data::LevelGoalType::ReachEnd; }
    int GetLevelLength() override { return 0; }
    float GetOverlappingDeltaWithObstacle(Position, const Obstacle&) override { return 0.f; }
    // The path runs straight along +z from the origin, so a distance travelled equals the z
    // coordinate.
    engine::Vector3 GetSegmentDirection() override { return {0.f, 0.f, 1.f}; }
    engine::Vector3 GetSegmentOrigin() override { return {}; }
    bool InFinishedState() override { return false; }
    // Starts as true, so objects that act only during a race do so unless a test turns it off.
    bool Racing = true; // what InRaceState answers
    bool InRaceState() override { return Racing; }
    bool IsFallingEnabled() override { return true; }
    bool IsOverlappingObstacle(Position, std::shared_ptr<Obstacle>&, float) override { return false; }
    void SetFallingEnabled(bool) override {}
    // The settings are dropped, and the getter below still returns null after a call.
    void SetHighwayPipeSettings(std::shared_ptr<const Tumblewick::Level::Data::HighwayPipeSettings>) override {}
    std::shared_ptr<const Tumblewick::Level::Data::HighwayPipeSettings> GetHighwayPipeSettings() override { return nullptr; }
};

// Notes names only. Music and effects go into separate lists, so the order between a track and an
// effect cannot be checked, only the order within each list.
class RecordingAudioService final : public Tumblewick::Audio::IAudioService {
public:
    std::vector<std::string> Music;
    void PlayMusic(const std::string& name) override { Music.push_back(name); }
    std::vector<std::string> Played;
    void PlaySfx(const std::string& name) override { Played.push_back(name); }
};

// Completes each request at once, with no waiting between load and play, and keeps the names of
// both in separate lists.
class RecordingCutsceneService final : public Tumblewick::Cutscene::ICutsceneService {
public:
    std::vector<Tumblewick::Cutscene::CutsceneNames> Loaded;
    // Loads fail with this.
    std::exception_ptr LoadFailure;
    engine::Task<> LoadCutscene(Tumblewick::Cutscene::CutsceneNames name) override {
        // Noted before the outcome is decided, so a load that fails is listed too.
        Loaded.push_back(name);
        // A failure travels inside the returned task and is not thrown by the call, so it shows
        // when the task is awaited. It is not used up: loads keep failing until LoadFailure is
        // cleared.
        return LoadFailure ? engine::Task<>::FromException(LoadFailure) : engine::Task<>::Completed();
    }
    std::vector<Tumblewick::Cutscene::CutsceneNames> Played;
    engine::Task<> PlayCutscene(Tumblewick::Cutscene::CutsceneNames name, Tumblewick::Cutscene::CutsceneExtraData) override {
        // Accepted without a check that the cutscene was loaded first, and the extra data is not
        // kept.
        Played.push_back(name);
        return engine::Task<>::Completed();
    }
    void RegisterCutsceneController(Tumblewick::Cutscene::CutsceneNames,
                                    std::shared_ptr<Tumblewick::Cutscene::ICutsceneController>) override {}
};

// Power-ups by id, each at the level given.
class FakePowerupService final : public Tumblewick::Powerup::IPowerupService {
public:
    std::vector<std::shared_ptr<Tumblewick::Title::Models::PowerupModel>> Models;
    // Appends without looking for the id. If one is added twice, GetPowerup finds the first, while
    // GetPowerups lists both.
    void Add(const std::string& id, std::vector<int> durations, int level = 1) {
        auto model = std::make_shared<Tumblewick::Title::Models::PowerupModel>();
        model->Id = id;
        model->Durations = std::move(durations);
        model->PowerupVo = std::make_shared<Tumblewick::Title::ValueObjects::PowerupVO>(level);
        // The move comes last because it empties model, which the lines above still need.
        Models.push_back(std::move(model));
    }
    // When set, every lookup fails with it (title data the service cannot read).
    std::string FailWith;
    // Two kinds of failure stay apart: FailWith throws from the call itself, before the search,
    // while an unknown id gives null.
    std::shared_ptr<Tumblewick::Title::Models::PowerupModel> GetPowerup(const std::string& id) override {
        if (!FailWith.empty()) throw std::runtime_error(FailWith);
        for (const auto& model : Models)
            if (model->Id == id) return model;
        return nullptr;
    }
    // The rest of the rules are not the run's: every model at level 1 of 5, never upgraded.
    bool CanUpgradePowerup(const Tumblewick::Title::Models::PowerupModel&) override { return false; }
    // A fixed limit that Add does not enforce, so a model can be given a level above 5.
    int GetPowerupMaxLevel() override { return 5; }
    // Returns the live list, so models added later show up in it. FailWith has no effect here,
    // only on the lookup by id.
    const std::vector<std::shared_ptr<Tumblewick::Title::Models::PowerupModel>>& GetPowerups() override { return Models; }
    bool HasAnyPowerupUnlocked() override { return !Models.empty(); }
    bool HasPowerupsToUpgrade() override { return false; }
    bool IsPowerupAtMaxLevel(const Tumblewick::Title::Models::PowerupModel&) override { return false; }
    // True for any model, even one that was never added, whereas HasAnyPowerupUnlocked depends on
    // the list having entries.
    bool IsPowerupUnlocked(const Tumblewick::Title::Models::PowerupModel&) override { return true; }
    // Reports failure and leaves the model's level as it is.
    bool UpgradePowerup(Tumblewick::Title::Models::PowerupModel&) override { return false; }
};

} // namespace runnertest
