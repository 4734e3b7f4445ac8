#pragma once
// Recording stand-ins of the services the level objects call.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3Int.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/screens/Audio/IAudioService.h"
#include "game/screens/Cutscene/ICutsceneService.h"
#include "game/screens/Player/IUserService.h"

namespace runnertest {

class FakeUserService final : public Tumblewick::Player::IUserService {
public:
    int Level = 1;
    int GetCurrentLevel() override { return Level; }
};

class RecordingGameActionService final : public Tumblewick::Gameplay::IGameActionService {
public:
    std::vector<std::shared_ptr<Tumblewick::Level::Data::GameAction>> Started;
    std::vector<std::shared_ptr<Tumblewick::Level::Data::CollectableData>> Collected;
    void StartCollectableActions(const std::shared_ptr<Tumblewick::Level::Data::CollectableData>& data) override { Collected.push_back(data); }
    void StartAction(const std::shared_ptr<Tumblewick::Level::Data::GameAction>& action) override { Started.push_back(action); }
    void CheckTriggerableActions() override {}
    void UpdateActiveActions() override {}
    void CheckCompletedActions() override {}
    bool EvaluateTag(Tumblewick::GameActions::Enum::GameActionTag) override { return false; }
    void StopAction(const std::shared_ptr<Tumblewick::Level::Data::GameAction>&) override {}
};

class FakeGameplayService final : public Tumblewick::Gameplay::IGameplayService {
public:
    float Speed = 10.f;
    engine::Vector3Int Checkpoint;
    float GetCurrentSpeed() override { return Speed; }
    engine::Vector3Int GetNextCheckpoint() override { return Checkpoint; }
};

class RecordingAudioService final : public Tumblewick::Audio::IAudioService {
public:
    std::vector<std::string> Played;
    void PlaySfx(const std::string& name) override { Played.push_back(name); }
};

class RecordingCutsceneService final : public Tumblewick::Cutscene::ICutsceneService {
public:
    std::vector<Tumblewick::Cutscene::CutsceneNames> Loaded;
    engine::Task<> LoadCutscene(Tumblewick::Cutscene::CutsceneNames name) override {
        Loaded.push_back(name);
        return engine::Task<>::Completed();
    }
};

} // namespace runnertest
