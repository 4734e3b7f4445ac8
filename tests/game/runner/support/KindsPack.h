/*
 * Supplies the JSON of a single level in which each obstacle behaviour appears once at a known
 * place, so a test can walk up to one object without meeting another of its kind. The one slot
 * asks for difficulty 0 at speed 10, and the only segment, with a range of 5 to 15, fills it, so
 * the layout has no choice in it. The template behind an obstacle decides its behaviour through
 * its component type, while the obstacle's own file gives size and action. Tests rely on the rows,
 * so moving an object means changing them as well.
 */
#pragma once
// One level of two blocks holding one object of each kind, for the behaviour tests.
//   KB (rows 0..119, pipe block): barrier lane 0 row 5, slideable lane 1 row 5, ramp lane 1 row 10
//   (size 4), inverted ramp lane 2 row 20, speed pad lane 0 row 30, animated lane 2 row 60 (time to
//   reach 2 s), car lane 1 row 100 (size 2, active within 30 rows, 5 rows/s) carrying coins 0 and 1,
//   a free coin at (1, 0.5, 10.5).
//   KB2 (rows 120..124): nothing but scenery, not a pipe block.
#include "tests/game/runner/support/ContentPack.h"

namespace runnertest {

// AttachedCollectables holds indexes into the block's own Collectables list: 0 and 1 are the coins
// at z 100 and 101, over the two rows of the car. Insert new coins after them, or the car will
// carry the wrong ones. The third coin belongs to no obstacle and lies over the ramp, which fills
// lane 1 from row 10 to 13. With a distance of 30, the car in row 100 wakes from row 70 on. Child
// paths such as Root/Dust and Wall/Burst start below the template's root and must match the Name
// fields of the children.
inline ContentPack KindsPack() {
    return ContentPack({
        {"World.json", R"({"$type": "WorldData", "LevelEndAssetAddress": "LevelEnd", "LevelEndBonusAssetAddress": "LevelEnd", "Levels": "Levels"})"},
        {"Levels.json", R"({"$type": "LevelCollection", "Collection": ["L1"]})"},
        {"L1.json", R"({"$type": "LevelData", "NodesPrerequisites": [{"Difficulty": 0, "Speed": 10}], "SegmentsEligible": ["Seg"]})"},
        {"Seg.json", R"({"$type": "SegmentData", "BlocksData": ["KB", "KB2"], "MinSpeed": 5, "MaxSpeed": 15})"},
        {"KB.json", R"({"$type": "BlockData", "Id": "kb", "Length": 120, "LayersCount": 2, "EnvironmentAssetAddress": "Env",
            "Obstacles": [
                {"GridPosition": [0, 0, 5], "ObstacleData": "Barrier"},
                {"GridPosition": [1, 0, 5], "ObstacleData": "Slide"},
                {"GridPosition": [1, 0, 10], "ObstacleData": "Ramp"},
                {"GridPosition": [2, 0, 20], "ObstacleData": "InvertedRamp"},
                {"GridPosition": [0, 0, 30], "ObstacleData": "Pad"},
                {"GridPosition": [2, 0, 60], "ObstacleData": "Animated"},
                {"GridPosition": [1, 0, 100], "ObstacleData": "Car", "AttachedCollectables": [0, 1]}],
            "Collectables": [{"CollectableData": "Coin", "LocalPosition": [1, 1.5, 100]}, {"CollectableData": "Coin", "LocalPosition": [1, 1.5, 101]},
                             {"CollectableData": "Coin", "LocalPosition": [1, 0.5, 10.5]}],
            "IsHighwayPipeBlock": true,
            "HighwayPipeSettings": {"SpinSpeed": 8, "SpinStartZ": 40, "SpinLength": 12, "SpinLanesWidth": 3, "SpinStartsOnRightSide": true}})"},
        {"KB2.json", R"({"$type": "BlockData", "Id": "kb2", "Length": 5, "EnvironmentAssetAddress": "Env"})"},
        {"Barrier.json", R"({"$type": "ObstacleData", "Id": "barrier", "AssetAddress": "BarrierT"})"},
        {"Slide.json", R"({"$type": "ObstacleData", "Id": "slide", "AssetAddress": "SlideT"})"},
        {"Ramp.json", R"({"$type": "ObstacleData", "Id": "ramp", "AssetAddress": "RampT", "Size": 4, "AllowsSteppingOver": true})"},
        {"InvertedRamp.json", R"({"$type": "ObstacleData", "Id": "iramp", "AssetAddress": "InvertedRampT", "Size": 4})"},
        {"Pad.json", R"({"$type": "ObstacleTriggerableData", "Id": "pad", "AssetAddress": "PadT", "GameAction": "Boost"})"},
        {"Animated.json", R"({"$type": "ObstacleData", "Id": "animated", "AssetAddress": "AnimatedT"})"},
        {"Car.json", R"({"$type": "ObstacleData", "Id": "car", "AssetAddress": "CarT", "Size": 2})"},
        {"Coin.json", R"({"$type": "CollectableData", "Id": "coin", "AssetAddress": "CoinT", "GameAction": "CoinAction"})"},
        {"CoinAction.json", R"({"$type": "GameActionCoin"})"},
        {"Boost.json", R"({"$type": "GameActionSpeedbooster", "Acceleration": {"MaxSpeed": 20}, "Deceleration": {}})"},
        {"T/BarrierT.json", R"({"$type": "ObjectTemplate", "Name": "BarrierT", "Components": [{"$type": "Obstacle", "CollisionSoundKey": "SFX_collision_major"}]})"},
        {"T/SlideT.json", R"({"$type": "ObjectTemplate", "Name": "SlideT", "Components": [{"$type": "ObstacleSlideable"}]})"},
        {"T/RampT.json", R"({"$type": "ObjectTemplate", "Name": "RampT", "Components": [{"$type": "ObstacleClimbable"}]})"},
        {"T/InvertedRampT.json", R"({"$type": "ObjectTemplate", "Name": "InvertedRampT", "Components": [{"$type": "ObstacleClimbable", "InvertDirection": true}]})"},
        {"T/PadT.json", R"({"$type": "ObjectTemplate", "Name": "PadT", "Components": [{"$type": "ObstacleSpeedbooster"}]})"},
        {"T/AnimatedT.json", R"({"$type": "ObjectTemplate", "Name": "AnimatedT",
            "Components": [{"$type": "ObstacleAnimated", "TimeToReach": 2, "AnimationRoot": "Root", "VisualPFX": ["Root/Dust"]}],
            "Children": [{"Name": "Root", "Components": [{"$type": "TweenAnimation", "Id": "Pop", "Duration": 0.5, "PlayOnStart": false}],
                          "Children": [{"Name": "Dust", "Components": [{"$type": "ParticleSystem"}], "Children": [{"Name": "Sparks", "Components": [{"$type": "ParticleSystem"}]}]}]}]})"},
        {"T/CarT.json", R"({"$type": "ObjectTemplate", "Name": "CarT",
            "Components": [{"$type": "ObstacleDynamic", "MovableChild": "Body", "DistanceUntilActive": 30, "UnitsPerSecond": 5, "ArrivedPositionSoundKey": "SFX_car_big"}],
            "Children": [{"Name": "Body"}]})"},
        {"T/CoinT.json", R"({"$type": "ObjectTemplate", "Name": "CoinT", "Components": [{"$type": "CollectableCoin", "Visual": "Visual", "DelayUntilPooled": 0.2}], "Children": [{"Name": "Visual"}]})"},
        {"T/Env.json", R"({"$type": "ObjectTemplate", "Name": "Env",
            "Components": [{"$type": "Environment", "StreetAssetAddress": "Street", "PipeMeshRenderer": "Pipe", "TransitionWall": "Wall", "TransitionParticleSystem": "Wall/Burst"}],
            "Children": [{"Name": "Pipe", "Components": [{"$type": "Renderer"}]}, {"Name": "Wall", "Children": [{"Name": "Burst", "Components": [{"$type": "ParticleSystem"}]}]}]})"},
        {"T/Street.json", R"({"$type": "ObjectTemplate", "Name": "Street", "Components": [{"$type": "Street"}]})"},
        {"T/LevelEnd.json", R"({"$type": "ObjectTemplate", "Name": "LevelEnd"})"},
    });
}

} // namespace runnertest
