#pragma once
// A minimal valid world for the level-data tests: one level of one segment of one block, with an
// obstacle, two collectable kinds sharing one coin action, and object templates with only the
// component the level service takes from them.
#include <map>
#include <string>

#include "tests/game/runner/support/ContentPack.h"

namespace runnertest {

inline ContentPack MinimalWorldPack() {
    return ContentPack({
        {"World.json", R"({"$type": "WorldData", "LevelEndAssetAddress": "LevelEnd", "LevelEndBonusAssetAddress": "LevelEndBonus", "Levels": "Levels"})"},
        {"Levels.json", R"({"$type": "LevelCollection", "Collection": ["Level1"]})"},
        {"Level1.json", R"({"$type": "LevelData", "NodesPrerequisites": [{"Difficulty": 0, "Speed": 10}], "SegmentsEligible": ["SegA"]})"},
        {"SegA.json", R"({"$type": "SegmentData", "BlocksData": ["BlockA"], "MinSpeed": 5, "MaxSpeed": 15})"},
        {"BlockA.json", R"({"$type": "BlockData", "Id": "A", "Length": 10,
            "Obstacles": [{"GridPosition": [1, 0, 3], "ObstacleData": "Barrier", "AttachedCollectables": [0]}],
            "Collectables": [{"CollectableData": "Coin", "LocalPosition": [0, 0.5, 2]}, {"CollectableData": "BigCoin", "LocalPosition": [2, 0.5, 2]}],
            "Checkpoints": [{"Position": [1, 0, 0]}]})"},
        {"Barrier.json", R"({"$type": "ObstacleData", "Id": "barrier", "AssetAddress": "BarrierTemplate"})"},
        {"Coin.json", R"({"$type": "CollectableData", "Id": "coin", "AssetAddress": "CoinTemplate", "GameAction": "CoinAction"})"},
        {"BigCoin.json", R"({"$type": "CollectableData", "Id": "bigcoin", "AssetAddress": "CoinTemplate", "GameAction": "CoinAction"})"},
        {"CoinAction.json", R"({"$type": "GameActionCoin"})"},
        {"Templates/BarrierTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Barrier", "Components": [{"$type": "Obstacle"}]})"},
        {"Templates/CoinTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Coin", "Components": [{"$type": "Collectable"}]})"},
        {"Templates/LevelEnd.json", R"({"$type": "ObjectTemplate", "Name": "LevelEnd"})"},
        {"Templates/LevelEndBonus.json", R"({"$type": "ObjectTemplate", "Name": "LevelEndBonus"})"},
    });
}

} // namespace runnertest
