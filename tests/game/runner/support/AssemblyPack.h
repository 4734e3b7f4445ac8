/*
 * Supplies the JSON of a two-level world with which a test can assemble levels and compare the
 * result row by row. The files refer to each other by bare file name without folder or extension:
 * the world names its level list, levels name segments, segments name blocks, and blocks name
 * obstacles, coins and scenery, which lead to the object templates. Renaming a file therefore
 * means changing each place that names it. Nothing reaches the disk until Open is called on the
 * returned pack, so a test can first replace single files with Set.
 */
#pragma once
// A small world for the level-assembly tests.
//   Level 1 (Default order), slots (0,10) (1,12) (1,12) (1,12) (2,10):
//     Start [B0]     rows  0..9   Main   speed 10
//     S1a   [B1]     rows 10..29  Main   speed 12   (B1 mirrored, with a pipe and a lane trigger)
//     S1b   [B2]     rows 30..39  Bonus  speed 12
//     S1b   [B2]     rows 40..49  Bonus  speed 12   (the fallback: no fresh segment fits)
//     (2,10) fits nothing: skipped with an error.
//   Level 2 (Random order, curve Left), one slot (1,12) over S1a and S1b.
#include "tests/game/runner/support/ContentPack.h"

namespace runnertest {

// A slot takes a segment of its difficulty whose speed range holds its speed: (1,12) fits S1a and
// S1b, both difficulty 1 and 10 to 15, while no segment has difficulty 2, so (2,10) stays empty.
// Three (1,12) slots over two segments force the repeat of S1b. The lengths 10 + 20 + 10 + 10 add
// up to the 50 of ReachEndTotalDistance, so keep them in step. Positions in a block count from its
// own start, since B2 is placed at both row 30 and row 40. A new Length shifts all rows after it.
inline ContentPack AssemblyPack() {
    return ContentPack({
        {"World.json", R"({"$type": "WorldData", "LevelEndAssetAddress": "LevelEnd", "LevelEndBonusAssetAddress": "LevelEndBonus", "Levels": "Levels"})"},
        {"Levels.json", R"({"$type": "LevelCollection", "Collection": ["L1", "L2"]})"},
        {"L1.json", R"({"$type": "LevelData", "ReachEndTotalDistance": 50,
            "NodesPrerequisites": [{"Difficulty": 0, "Speed": 10}, {"Difficulty": 1, "Speed": 12}, {"Difficulty": 1, "Speed": 12},
                                   {"Difficulty": 1, "Speed": 12}, {"Difficulty": 2, "Speed": 10}],
            "SegmentsEligible": ["Start", "S1a", "S1b"]})"},
        {"L2.json", R"({"$type": "LevelData", "SegmentsSortMode": "Random", "CurveDirection": "Left",
            "NodesPrerequisites": [{"Difficulty": 1, "Speed": 12}], "SegmentsEligible": ["S1a", "S1b"]})"},
        {"Start.json", R"({"$type": "SegmentData", "BlocksData": ["B0"], "MinSpeed": 5, "MaxSpeed": 15})"},
        {"S1a.json", R"({"$type": "SegmentData", "Difficulty": 1, "BlocksData": ["B1"], "MinSpeed": 10, "MaxSpeed": 15, "CurveType": "Hill"})"},
        {"S1b.json", R"({"$type": "SegmentData", "Difficulty": 1, "BlocksData": ["B2"], "MinSpeed": 10, "MaxSpeed": 15, "PathType": "Bonus"})"},
        {"B0.json", R"({"$type": "BlockData", "Id": "b0", "Length": 10, "LayersCount": 3, "EnvironmentAssetAddress": "Env",
            "Obstacles": [{"GridPosition": [0, 0, 5], "ObstacleData": "Barrier"}, {"GridPosition": [1, 0, 2], "ObstacleData": "Tall"}],
            "Collectables": [{"CollectableData": "Coin", "LocalPosition": [0, 0.5, 3]}],
            "Checkpoints": [{"Position": [1, 0, 0]}]})"},
        {"B1.json", R"({"$type": "BlockData", "Id": "b1", "Length": 20, "LayersCount": 2, "MirrorMode": "Mirrored", "EnvironmentAssetAddress": "Env",
            "Obstacles": [{"GridPosition": [0, 0, 4], "ObstacleData": "Long"}],
            "Collectables": [{"CollectableData": "Coin", "LocalPosition": [0, 0.5, 1]}],
            "Checkpoints": [{"Position": [0, 0, 10]}],
            "TriggerableActions": [{"StartConditions": [{"$type": "TriggerDataLane", "LaneLeft": true}], "GameAction": ["CoinAction"]}],
            "IsHighwayPipeBlock": true,
            "HighwayPipeSettings": {"SpinSpeed": 8, "SpinStartZ": 12, "SpinLength": 4, "SpinLanesWidth": 2}})"},
        {"B2.json", R"({"$type": "BlockData", "Id": "b2", "Length": 10,
            "Obstacles": [{"GridPosition": [2, 0, 1], "ObstacleData": "Barrier"}, {"GridPosition": [0, 0, 6], "ObstacleData": "Wide"}],
            "Checkpoints": [{"Position": [2, 0, 5]}]})"},
        {"Barrier.json", R"({"$type": "ObstacleData", "Id": "barrier", "AssetAddress": "BarrierTemplate", "ColliderSize": 0.8})"},
        {"Tall.json", R"({"$type": "ObstacleData", "Id": "tall", "AssetAddress": "TallTemplate", "Height": 3})"},
        {"Long.json", R"({"$type": "ObstacleData", "Id": "long", "AssetAddress": "LongTemplate", "Size": 3, "ColliderSize": 0.5})"},
        {"Wide.json", R"({"$type": "ObstacleData", "Id": "wide", "AssetAddress": "WideTemplate", "Size": 2})"},
        {"Coin.json", R"({"$type": "CollectableData", "Id": "coin", "AssetAddress": "CoinTemplate", "GameAction": "CoinAction"})"},
        {"CoinAction.json", R"({"$type": "GameActionCoin"})"},
        {"Templates/BarrierTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Barrier", "Components": [{"$type": "Obstacle", "MovableChild": "Visual"}], "Children": [{"Name": "Visual"}]})"},
        {"Templates/TallTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Tall", "Components": [{"$type": "Obstacle"}]})"},
        {"Templates/LongTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Long", "Components": [{"$type": "Obstacle"}]})"},
        {"Templates/WideTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Wide", "Components": [{"$type": "Obstacle"}]})"},
        {"Templates/CoinTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Coin", "Components": [{"$type": "CollectableCoin", "Visual": "Visual", "DelayUntilPooled": 0.2}], "Children": [{"Name": "Visual"}]})"},
        {"Templates/Env.json", R"({"$type": "ObjectTemplate", "Name": "Env",
            "Components": [{"$type": "Environment", "StreetAssetAddress": "Street", "PipeMeshRenderer": "Pipe", "TransitionWall": "Wall"}],
            "Children": [{"Name": "Pipe", "Components": [{"$type": "Renderer"}]}, {"Name": "Wall"}]})"},
        {"Templates/Street.json", R"({"$type": "ObjectTemplate", "Name": "Street", "Components": [{"$type": "Street"}]})"},
        {"Templates/LevelEnd.json", R"({"$type": "ObjectTemplate", "Name": "LevelEnd"})"},
        {"Templates/LevelEndBonus.json", R"({"$type": "ObjectTemplate", "Name": "LevelEndBonus"})"},
    });
}

} // namespace runnertest
