#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include <string>
#include <utility>

namespace Tumblewick::Gameplay::Events {

// The hero died. CurrentSpeed in rows per second; ObstacleId names the obstacle data; Row is the obstacle's row inside its block.
struct CharacterDeathEvent : Hearthkit::EventBus::IEvent {
    int CurrentLevelIndex{};
    float CurrentSpeed{};
    std::string BlockId{};
    std::string ObstacleId{};
    int Row{};
    CharacterDeathEvent() = default;
    CharacterDeathEvent(int currentLevelIndex, float currentSpeed, std::string blockId, std::string obstacleId, int row) : CurrentLevelIndex(currentLevelIndex), CurrentSpeed(currentSpeed), BlockId(std::move(blockId)), ObstacleId(std::move(obstacleId)), Row(row) {}
    static void Describe(engine::content::Fields<CharacterDeathEvent>& fields) {
        fields.Field("CurrentLevelIndex", &CharacterDeathEvent::CurrentLevelIndex);
        fields.Field("CurrentSpeed", &CharacterDeathEvent::CurrentSpeed);
        fields.Field("BlockId", &CharacterDeathEvent::BlockId);
        fields.Field("ObstacleId", &CharacterDeathEvent::ObstacleId);
        fields.Field("Row", &CharacterDeathEvent::Row);
    }
};

} // namespace Tumblewick::Gameplay::Events
