/*
 * Checks that level content read from JSON gives the right answers and that a broken world is
 * refused. The small tests read one object from text through Read and question it directly. The
 * larger ones take the minimal pack, overwrite one or more of its files with Set, open it and load
 * "World", so that a fault deep in the tree has to surface in that one load. Hard faults arrive as
 * a ContentError that carries a file, a JSON path and a problem text. Milder ones are warnings,
 * which a LogCapture collects while LoggerOn keeps the logger supplied with settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/runner/Level/Data/GameActionCoin.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/TriggerData.h"
#include "game/runner/Level/Data/WorldData.h"
#include "tests/game/runner/Level/LevelDataFixture.h"

using namespace Tumblewick::Level::Data;
using engine::content::ContentError;
using runnertest::MinimalWorldPack;

namespace {

// Gives the logger default settings for one scope. They are static state, so without the reset in
// the destructor they would last into whatever test runs next.
struct LoggerOn {
    LoggerOn() { Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), nullptr); }
    ~LoggerOn() { Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr); }
};

// Reads into a pointer to T rather than a T, so that $type in the text can choose the derived
// class: Read<TriggerData> on "TriggerDataLane" returns an object that validates as a lane
// trigger.
template <class T>
std::shared_ptr<T> Read(const std::string& json) {
    return engine::content::JsonReader::ReadText<std::shared_ptr<T>>(json);
}

} // namespace

// Each row fills in the whole hero state, yet its answer must depend on the part its trigger kind
// looks at.
TEST(TriggerData, EachKindTestsItsOwnPartOfTheHeroState) {
    // A state that no event has touched already counts as the middle lane, because a trigger that
    // asks for the centre passes on it.
    TriggerValidationData fresh;
    EXPECT_TRUE(Read<TriggerData>(R"({"$type": "TriggerDataLane", "LaneCenter": true})")->Validate(fresh));

    // The Z kind counts rows from the block's start: with the block at 40, row 45 is 5 rows in and
    // passes, while row 46 is 6 in and does not. Lanes run from 0 to 2, so -1 and 3 fail even with
    // all three lane flags set. A level range includes its ends, so 0 to 0 accepts layer 0 and
    // refuses layer 1. The timer passes from its exact time on: 3 does, 2.99 does not.
    struct Case {
        const char* Json;
        int Row, Lane, Layer, BlockZ;
        float ActiveTime;
        bool Expected;
    } cases[] = {
        {R"({"$type": "TriggerDataZ", "Z": 5})", 45, 1, 0, 40, 0, true},
        {R"({"$type": "TriggerDataZ", "Z": 5})", 46, 1, 0, 40, 0, false},
        {R"({"$type": "TriggerDataLane", "LaneLeft": true})", 0, 1, 0, 0, 0, false},
        {R"({"$type": "TriggerDataLane", "LaneLeft": true})", 0, 0, 0, 0, 0, true},
        {R"({"$type": "TriggerDataLane", "LaneLeft": true, "LaneCenter": true, "LaneRight": true})", 0, -1, 0, 0, 0, false},
        {R"({"$type": "TriggerDataLane", "LaneLeft": true, "LaneCenter": true, "LaneRight": true})", 0, 3, 0, 0, 0, false},
        {R"({"$type": "TriggerDataY", "YLevel": {"Min": 0, "Max": 0}})", 0, 1, 0, 0, 0, true},
        {R"({"$type": "TriggerDataY", "YLevel": {"Min": 0, "Max": 0}})", 0, 1, 1, 0, 0, false},
        {R"({"$type": "TriggerDataActiveTimer", "Time": 3})", 0, 1, 0, 0, 2.99f, false},
        {R"({"$type": "TriggerDataActiveTimer", "Time": 3})", 0, 1, 0, 0, 3.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Json) + " row " + std::to_string(c.Row) + " lane " + std::to_string(c.Lane));
        // Made anew for each row, so that nothing set for one trigger leaks into the next. The
        // lane event is reached through a pointer, which the default constructor must already have
        // filled.
        TriggerValidationData data;
        data.BlockPositionZ = c.BlockZ;
        data.ActiveTime = c.ActiveTime;
        data.CharacterMovedLanes->NewLane = c.Lane;
        data.CharacterReachedNewRow.Z = c.Row;
        data.CharacterMovedYLevel.NewYLevel = c.Layer;
        EXPECT_EQ(Read<TriggerData>(c.Json)->Validate(data), c.Expected);
    }
}

// The path is a chord 3 wide in a circle of radius 3, so the centre stands sqrt(3 * 3 - 1.5 * 1.5)
// = sqrt(6.75), about 2.598, above it. Across the track it is at 1, the middle of lanes 0 to 2.
TEST(HighwayPipeSettings, SpinAxisIsTheCentreAboveThePathChord) {
    HighwayPipeSettings settings;
    settings.CalculateSpinAxisPosition(3.f);
    EXPECT_FLOAT_EQ(settings.SpinAxisPosition().X, 1.f);
    EXPECT_NEAR(settings.SpinAxisPosition().Y, 2.598f, 0.001f);
}

// A cell that holds a group answers with one weighted random member and keeps that answer. Callers
// can therefore ask repeatedly about the same obstacle and agree on it, until ResetObstacleData
// allows a new pick.
TEST(ObstacleDataCell, AGroupIsResolvedOncePerCellUntilReset) {
    auto cell = Read<ObstacleDataCell>(R"({"GridPosition": [0, 0, 0], "ObstacleData": {"$type": "ObstacleDataGroup",
        "ObstacleDataList": {"Items": [
            {"Item": {"$type": "ObstacleData", "Id": "a", "AssetAddress": "x"}, "Weight": 0.5},
            {"Item": {"$type": "ObstacleData", "Id": "b", "AssetAddress": "x"}, "Weight": 0.5}]}}})");
    // A fixed seed makes the picks below the same on every run.
    engine::Random::InitState(7);
    const auto first = cell->ObstacleData();
    ASSERT_TRUE(first);
    // With two members at even weight, 20 uncached picks would all match the first about once in a
    // million runs, so agreement here means the cell kept its pick.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(cell->ObstacleData(), first);

    // A pick after a reset may well be the same member again, so one try proves nothing. Each try
    // has an even chance of differing, and 50 in a row that do not would have a chance of 1 in 2
    // to the 50th. The loop stops at the first difference.
    bool sawOther = false;
    for (int i = 0; i < 50 && !sawOther; ++i) {
        cell->ResetObstacleData();
        sawOther = cell->ObstacleData() != first;
    }
    EXPECT_TRUE(sawOther);
}

// Weights are used as they stand and are not scaled up to 1. With a single item at 0.000001,
// nearly the whole range of the draw belongs to no item, and the result is null, which callers of
// ObstacleData have to expect.
TEST(ObstacleDataCell, AGroupWhoseWeightsFallShortMayResolveToNothingAndKeepsThat) {
    auto cell = Read<ObstacleDataCell>(R"({"GridPosition": [0, 0, 0], "ObstacleData": {"$type": "ObstacleDataGroup",
        "ObstacleDataList": {"Items": [{"Item": {"$type": "ObstacleData", "Id": "a", "AssetAddress": "x"}, "Weight": 0.000001}]}}})");
    EXPECT_EQ(cell->ObstacleData(), nullptr);
    engine::Random::InitState(1);
    EXPECT_EQ(cell->ObstacleData(), nullptr) << "the empty pick is cached too";
}

// Content names other content by file name, and each named file becomes one object however many
// places name it. Sharing is therefore by file, not by equal contents.
TEST(WorldData, LoadsTheTreeAndSharesAnActionNamedFromSeveralPlaces) {
    auto pack = MinimalWorldPack();
    auto db = pack.Open();
    auto world = db->Load<WorldData>("World");
    // Stops the test on a wrong count, since the next line indexes the first level.
    ASSERT_EQ(world->Levels()->Count(), 1);
    const auto& level = (*world->Levels())[0];
    const auto& segment = level->SegmentsEligible().at(0);
    EXPECT_EQ(segment->Name(), "SegA");
    const auto& block = segment->BlocksData().at(0);
    ASSERT_EQ(block->Collectables().size(), 2u);
    const auto& coin = block->Collectables()[0]->CollectableData();
    const auto& bigCoin = block->Collectables()[1]->CollectableData();
    // Coin.json and BigCoin.json are separate files and give separate objects, although both use
    // CoinTemplate. Both name CoinAction, and there the two pointers must be equal.
    EXPECT_NE(coin, bigCoin);
    EXPECT_EQ(coin->GameAction(), bigCoin->GameAction());
    EXPECT_TRUE(std::dynamic_pointer_cast<GameActionCoin>(coin->GameAction()));
}

// Each row replaces one file of the minimal world and says where the load must report the fault. A
// rule about a single value is reported at that value, while a rule that needs several files is
// reported by the level or the world that brings them together.
TEST(WorldData, BadContentFailsToLoadNamingFileAndPath) {
    // The limits the rows pin down: lanes are 0 to 2, so 3 and -1 are refused, and a pipe radius
    // must reach half the path, 1.5, so 1.4 is refused. An obstacle's top layer is its layer plus
    // its height less 1: from layer 0 with height 2 it is layer 1, outside a block of 1 layer.
    // Rows work the same way: 8 rows from row 3 end at row 10, while a block of 10 rows ends at
    // row 9. A group is held to this for each member, not for the one that happens to be picked.
    struct Case {
        const char* Name;
        const char* File;
        const char* Json;
        // Where the check reports, which can differ from the file that was changed: a Height of 2
        // in Barrier.json is a legal value there, and fails in Level1.json once the block's layers
        // are known.
        const char* ErrorFile;
        const char* ErrorPath;
        const char* Message = ""; // in the error, when given
    } cases[] = {
        {"obstacle lane outside the path", "BlockA.json",
         R"({"$type": "BlockData", "Length": 10, "Obstacles": [{"GridPosition": [3, 0, 3], "ObstacleData": "Barrier"}]})",
         "BlockA.json", "$.Obstacles[0].GridPosition"},
        {"obstacle layer below the hole level", "BlockA.json",
         R"({"$type": "BlockData", "Length": 10, "Obstacles": [{"GridPosition": [1, -2, 3], "ObstacleData": "Barrier"}]})",
         "BlockA.json", "$.Obstacles[0].GridPosition"},
        {"checkpoint lane outside the path", "BlockA.json",
         R"({"$type": "BlockData", "Length": 10, "Checkpoints": [{"Position": [-1, 0, 0]}]})", "BlockA.json",
         "$.Checkpoints[0].Position"},
        {"attached collectable outside the block's list", "BlockA.json",
         R"({"$type": "BlockData", "Length": 10, "Obstacles": [{"GridPosition": [1, 0, 3], "ObstacleData": "Barrier", "AttachedCollectables": [0]}]})",
         "BlockA.json", "$.Obstacles[0].AttachedCollectables[0]"},
        {"block length below 1", "BlockA.json", R"({"$type": "BlockData", "Length": 0})", "BlockA.json", "$.Length"},
        {"pipe spin speed not above 0", "BlockA.json",
         R"({"$type": "BlockData", "Length": 10, "IsHighwayPipeBlock": true, "HighwayPipeSettings": {"SpinLength": 4}})",
         "BlockA.json", "$.HighwayPipeSettings.SpinSpeed"},
        {"pipe spin length not above 0", "BlockA.json",
         R"({"$type": "BlockData", "Length": 10, "IsHighwayPipeBlock": true, "HighwayPipeSettings": {"SpinSpeed": 8}})",
         "BlockA.json", "$.HighwayPipeSettings.SpinLength"},
        {"pipe lane width below 1", "BlockA.json",
         R"({"$type": "BlockData", "Length": 10, "IsHighwayPipeBlock": true, "HighwayPipeSettings": {"SpinSpeed": 8, "SpinLength": 4, "SpinLanesWidth": 0}})",
         "BlockA.json", "$.HighwayPipeSettings.SpinLanesWidth"},
        {"second pipe radius below half the path", "BlockA.json",
         R"({"$type": "BlockData", "Length": 10, "IsHighwayPipeBlock": true, "SecondSpinEnabled": true,
             "HighwayPipeSettings": {"SpinSpeed": 8, "SpinLength": 4}, "HighwayPipeSettings2": {"SpinSpeed": 8, "SpinLength": 4, "Radius": 1.4}})",
         "BlockA.json", "$.HighwayPipeSettings2.Radius"},
        {"obstacle size below 1", "Barrier.json", R"({"$type": "ObstacleData", "AssetAddress": "BarrierTemplate", "Size": 0})",
         "Barrier.json", "$.Size"},
        {"obstacle height below 1", "Barrier.json", R"({"$type": "ObstacleData", "AssetAddress": "BarrierTemplate", "Height": 0})",
         "Barrier.json", "$.Height"},
        {"collider size 0", "Barrier.json", R"({"$type": "ObstacleData", "AssetAddress": "BarrierTemplate", "ColliderSize": 0})",
         "Barrier.json", "$.ColliderSize"},
        {"collider size above 1", "Barrier.json",
         R"({"$type": "ObstacleData", "AssetAddress": "BarrierTemplate", "ColliderSize": 1.5})", "Barrier.json", "$.ColliderSize"},
        {"ferret bomb outside the path", "Barrier.json",
         R"({"$type": "FerretObstacleData", "AssetAddress": "BarrierTemplate", "Bomb0Lane": 0, "Bomb1Lane": 3})", "Barrier.json",
         "$.Bomb1Lane"},
        {"ferret without its bomb lanes", "Barrier.json",
         R"({"$type": "FerretObstacleData", "AssetAddress": "BarrierTemplate", "Bomb0Lane": 1})", "Barrier.json", "$.Bomb1Lane"},
        {"ferret template without its hole data", "Templates/BarrierTemplate.json",
         R"({"$type": "ObjectTemplate", "Name": "Barrier", "Components": [{"$type": "ObstacleFerret",
             "ThrowBombTimestamps": [{"Bomb": "B0"}, {"Bomb": "B1"}]}]})",
         "Templates/BarrierTemplate.json", "$.Components[0].HoleObstacleData"},
        {"ferret throw without its bomb", "Templates/BarrierTemplate.json",
         R"({"$type": "ObjectTemplate", "Name": "Barrier", "Components": [{"$type": "ObstacleFerret", "HoleObstacleData": "Barrier",
             "ThrowBombTimestamps": [{"Bomb": "B0"}, {"TimeStamp": 1}]}]})",
         "Templates/BarrierTemplate.json", "$.Components[0].ThrowBombTimestamps[1].Bomb"},
        {"triggerable obstacle without its action", "Barrier.json",
         R"({"$type": "ObstacleTriggerableData", "AssetAddress": "BarrierTemplate"})", "Barrier.json", "$.GameAction"},
        {"obstacle template naming nothing", "Barrier.json", R"({"$type": "ObstacleData", "AssetAddress": "Nothing"})",
         "Barrier.json", "$.AssetAddress"},
        {"unknown type", "Barrier.json", R"({"$type": "ObstacleDatum", "AssetAddress": "BarrierTemplate"})", "Barrier.json",
         "$.$type"},
        {"collectable without its action", "Coin.json", R"({"$type": "CollectableData", "AssetAddress": "CoinTemplate"})",
         "Coin.json", "$.GameAction"},
        {"slow motion multiplier not above 0", "CoinAction.json", R"({"$type": "GameActionSlowMotion", "SpeedMultiplier": 0})",
         "CoinAction.json", "$.SpeedMultiplier"},
        {"rocket without its nested actions", "CoinAction.json", R"({"$type": "GameActionRocket"})", "CoinAction.json",
         "$.Acceleration"},
        {"speed booster without its deceleration", "CoinAction.json",
         R"({"$type": "GameActionSpeedbooster", "Acceleration": {"MaxSpeed": 20}})", "CoinAction.json", "$.Deceleration"},
        {"gloves without their blinking", "CoinAction.json", R"({"$type": "GameActionPunchOMatic", "BlinkBeforeStop": {}})",
         "CoinAction.json", "$.BlinkAfterStop"},
        {"segment without blocks", "SegA.json", R"({"$type": "SegmentData", "BlocksData": [], "MinSpeed": 5, "MaxSpeed": 15})",
         "SegA.json", "$.BlocksData"},
        {"block reference naming nothing", "SegA.json", R"({"$type": "SegmentData", "BlocksData": ["BlockZ"]})", "SegA.json",
         "$.BlocksData[0]"},
        {"slot speed at 0", "Level1.json",
         R"({"$type": "LevelData", "NodesPrerequisites": [{"Difficulty": 0, "Speed": 0}], "SegmentsEligible": ["SegA"]})",
         "Level1.json", "$.NodesPrerequisites[0].Speed"},
        {"level whose slots build no row", "Level1.json",
         R"({"$type": "LevelData", "NodesPrerequisites": [{"Difficulty": 1, "Speed": 10}], "SegmentsEligible": ["SegA"]})",
         "Level1.json", "$.NodesPrerequisites"},
        {"unknown enum member", "Level1.json",
         R"({"$type": "LevelData", "SegmentsSortMode": "Shuffled", "NodesPrerequisites": [{"Speed": 10}], "SegmentsEligible": ["SegA"]})",
         "Level1.json", "$.SegmentsSortMode"},
        {"empty world", "Levels.json", R"({"$type": "LevelCollection", "Collection": []})", "World.json", "$.Levels"},
        {"world without its level end", "World.json", R"({"$type": "WorldData", "LevelEndBonusAssetAddress": "LevelEndBonus", "Levels": "Levels"})",
         "World.json", "$.LevelEndAssetAddress"},
        {"moving obstacle units per second not above 0", "Templates/BarrierTemplate.json",
         R"({"$type": "ObjectTemplate", "Name": "Barrier", "Components": [{"$type": "ObstacleDynamic", "UnitsPerSecond": 0}]})",
         "Templates/BarrierTemplate.json", "$.Components[0].UnitsPerSecond"},
        {"two pooled templates with one object name", "Templates/CoinTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Barrier"})",
         "World.json", "$"},
        // An obstacle reaching above its block's layers (so, at most, above the level's grid) names
        // the level, the block and the obstacle.
        {"obstacle taller than its block's layers", "Barrier.json",
         R"({"$type": "ObstacleData", "Id": "barrier", "AssetAddress": "BarrierTemplate", "Height": 2})", "Level1.json",
         "$.SegmentsEligible[0]",
         "segment 'SegA', block 'A' (BlocksData[0]), obstacle 'barrier' (Obstacles[0]): its 2 layers from layer 0 reach layer 1, "
         "above the block's 1 layers"},
        {"group member taller than its block's layers", "Barrier.json",
         R"({"$type": "ObstacleDataGroup", "Id": "group", "ObstacleDataList": {"Items": [
             {"Item": {"$type": "ObstacleData", "Id": "low", "AssetAddress": "BarrierTemplate"}, "Weight": 0.5},
             {"Item": {"$type": "ObstacleData", "Id": "high", "AssetAddress": "BarrierTemplate", "Height": 3}, "Weight": 0.5}]}})",
         "Level1.json", "$.SegmentsEligible[0]", "obstacle 'high' (Obstacles[0]): its 3 layers"},
        {"obstacle reaching past its block's end", "Barrier.json",
         R"({"$type": "ObstacleData", "Id": "barrier", "AssetAddress": "BarrierTemplate", "Size": 8})", "Level1.json",
         "$.SegmentsEligible[0]", "obstacle 'barrier' (Obstacles[0]): its 8 rows from row 3 reach row 10, past the block's 10 rows"},
        {"obstacle template without an Obstacle component", "Templates/BarrierTemplate.json",
         R"({"$type": "ObjectTemplate", "Name": "Barrier"})", "World.json", "$",
         "template 'BarrierTemplate' of obstacle 'barrier' has no Obstacle component on its root object"},
        {"obstacle template with its Obstacle component below the root", "Templates/BarrierTemplate.json",
         R"({"$type": "ObjectTemplate", "Name": "Barrier", "Children": [{"Name": "Visual", "Components": [{"$type": "ObstacleSlideable"}]}]})",
         "World.json", "$", "has no Obstacle component on its root object"},
        {"collectable template without a Collectable component", "Templates/CoinTemplate.json",
         R"({"$type": "ObjectTemplate", "Name": "Coin", "Components": [{"$type": "Obstacle"}]})", "World.json", "$",
         "template 'CoinTemplate' of collectable 'coin' has no Collectable component on its root object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A pack for each case, so that one broken file does not carry over and the next case
        // again starts from a world with a single fault.
        auto pack = MinimalWorldPack();
        pack.Set(c.File, c.Json);
        auto db = pack.Open();
        // A load that succeeds is recorded as a failure and the loop goes on, so one run lists
        // each row that was wrongly accepted. An exception of another type is not caught here and
        // ends the test.
        try {
            db->Load<WorldData>("World");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.File(), c.ErrorFile) << error.what();
            EXPECT_EQ(error.JsonPath(), c.ErrorPath) << error.what();
            EXPECT_NE(error.Problem().find(c.Message), std::string::npos) << error.what();
        }
    }
}

// No cell places the hole. The way to its template runs from the barrier's template through the
// ferret component's HoleObstacleData to Hole.json, and from there to HoleTemplate, so the world's
// check of pooled templates has to follow that chain.
TEST(WorldData, AFerretsHoleTemplateIsCheckedWithThePooledTemplates) {
    auto pack = MinimalWorldPack();
    pack.Set("Templates/BarrierTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Barrier", "Components": [{"$type": "ObstacleFerret",
        "HoleObstacleData": "Hole", "ThrowBombTimestamps": [{"Bomb": "B0"}, {"Bomb": "B1"}]}], "Children": [{"Name": "B0", "Components": [{"$type": "HandBomb"}]}, {"Name": "B1", "Components": [{"$type": "HandBomb"}]}]})");
    pack.Set("Hole.json", R"({"$type": "ObstacleData", "AssetAddress": "HoleTemplate", "IsHole": true})");
    // This template repeats the object name Barrier and also has no Obstacle component. Each of
    // these is refused elsewhere in the tests, so the error is searched for the template's name
    // rather than for one of the two reasons.
    pack.Set("Templates/HoleTemplate.json", R"({"$type": "ObjectTemplate", "Name": "Barrier"})");
    auto db = pack.Open();
    try {
        db->Load<WorldData>("World");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.File(), "World.json");
        EXPECT_NE(std::string(error.what()).find("'HoleTemplate'"), std::string::npos) << error.what();
    }
}

// The group's weights add up to 0.7, not 1, and the cell sits at row 4 of a block whose rows are 0
// to 3. A cell that starts outside its block is only warned about, unlike an obstacle that starts
// inside and runs past the end, which is an error.
TEST(WorldData, GroupWeightsOffOneAndCellsOutsideTheirRowsOnlyWarn) {
    LoggerOn logger;
    // Must exist before the load, because the warnings are raised while it runs.
    engine::LogCapture capture;
    auto pack = MinimalWorldPack();
    pack.Set("BlockA.json", R"({"$type": "BlockData", "Length": 4, "Obstacles": [{"GridPosition": [1, 0, 4], "ObstacleData": "Group"}]})");
    pack.Set("Group.json", R"({"$type": "ObstacleDataGroup", "ObstacleDataList": {"Items": [{"Item": "Barrier", "Weight": 0.7}]}})");
    auto db = pack.Open();
    EXPECT_NO_THROW(db->Load<WorldData>("World"));
    const auto warnings = capture.Conditions(engine::LogType::Warning);
    // The exact count also shows that the rest of the world loads without a warning. The order
    // below matters too: the group's warning comes before that of the block that uses it.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Group.json: $.ObstacleDataList"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("BlockA.json: $.Obstacles[0].GridPosition"), std::string::npos) << warnings[1];
}

// A hero's box is a lane wide, faces included, and sits on whole levels: a collectable whose radius
// reaches a hero in the next lane is taken from there. Its placement warns, naming the block's file
// and the placement; one at half a level above the floor keeps to its lane up to sqrt(1.25) / 2.
TEST(WorldData, ACollectableWhoseRadiusReachesIntoTheNextLaneWarns) {
    // The point tested lies one radius from the centre, on the line to a hero standing in the next
    // lane, and it must cross that hero's near face half a lane away. From half a level up that
    // line is sqrt(1.25) = 1.118 long for one lane sideways, so radius 0.56 gets 0.56 / 1.118 =
    // 0.501 across and warns, while 0.55 gets 0.492 and does not. On the floor the line is level,
    // so 0.5 touches the face and warns. At x 1.6 the face of lane 1 is just 0.1 away, so 0.45 is
    // enough.
    struct Case {
        float Radius;
        const char* Position;
        bool Warns;
    } cases[] = {
        {0.6f, "[2, 0.5, 2]", true},   {0.56f, "[0, 1.5, 2]", true}, {0.55f, "[1, 0.5, 2]", false},
        {0.5f, "[1, 0.5, 2]", false},  {0.5f, "[1, 0, 2]", true},    {0.45f, "[0, 0, 2]", false},
        {0.45f, "[1.6, 0.5, 2]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Radius) + " at " + c.Position);
        LoggerOn logger;
        engine::LogCapture capture;
        auto pack = MinimalWorldPack();
        pack.Set("BigCoin.json", R"({"$type": "CollectableData", "Id": "bigcoin", "AssetAddress": "CoinTemplate", "GameAction": "CoinAction",
            "ColliderRadius": )" + std::to_string(c.Radius) + "}");
        pack.Set("BlockA.json", std::string(R"({"$type": "BlockData", "Id": "A", "Length": 10,
            "Collectables": [{"CollectableData": "Coin", "LocalPosition": [0, 0.5, 2]}, {"CollectableData": "BigCoin", "LocalPosition": )") +
                                    c.Position + "}]}");
        auto db = pack.Open();
        EXPECT_NO_THROW(db->Load<WorldData>("World"));
        const auto warnings = capture.Conditions(engine::LogType::Warning);
        // The plain coin at index 0 keeps its default radius and must stay silent, so one warning
        // at most can come, and it belongs to index 1.
        ASSERT_EQ(warnings.size(), c.Warns ? 1u : 0u);
        // The silent rows leave the list empty, so there is no first warning to look into.
        if (c.Warns) {
            EXPECT_NE(warnings[0].find("BlockA.json: $.Collectables[1].CollectableData: "), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("'bigcoin'"), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("next lane"), std::string::npos) << warnings[0];
        }
    }
}
