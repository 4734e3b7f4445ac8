#pragma once
#include "engine/content/Fields.h"
#include "framework/core/EventBus/IEvent.h"
#include <string>
#include <utility>

namespace Tumblewick::Gameplay::Events {

// The hero entered a booster pipe; Row is the pipe's start row inside its block.
struct BoosterPipeEnteredEvent : Hearthkit::EventBus::IEvent {
    int LevelIndex{};
    std::string BlockId{};
    int Row{};
    BoosterPipeEnteredEvent() = default;
    BoosterPipeEnteredEvent(int levelIndex, std::string blockId, int row) : LevelIndex(levelIndex), BlockId(std::move(blockId)), Row(row) {}
    static void Describe(engine::content::Fields<BoosterPipeEnteredEvent>& fields) {
        fields.Field("LevelIndex", &BoosterPipeEnteredEvent::LevelIndex);
        fields.Field("BlockId", &BoosterPipeEnteredEvent::BlockId);
        fields.Field("Row", &BoosterPipeEnteredEvent::Row);
    }
};

} // namespace Tumblewick::Gameplay::Events
