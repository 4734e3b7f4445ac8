/*
 * Checks a list that picks items by weight, from the choice for a given draw up to its JSON form.
 * The weights are laid end to end from 0, and a draw from 0 to 1 takes the item whose slice it
 * falls in. Most cases call that lookup directly with a fixed draw; the random pick is then
 * compared with the same lookup for a repeated seed. A list without an array is kept apart from an
 * empty one throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "engine/random/Random.h"
#include "game/data/DataStructures/WeightedList.h"

using Tumblewick::DataStructures::WeightedItem;
using Tumblewick::DataStructures::WeightedList;

namespace {

WeightedList<std::string> ListOf(const std::vector<float>& weights) {
    WeightedList<std::string> list;
    // Creates the array even when there are no weights. Without it the list would count as having
    // no array, and a pick would throw instead of giving an empty string.
    list.Items.emplace();
    char name = 'A';
    for (float weight : weights) list.Items->push_back(WeightedItem<std::string>{std::string(1, name++), weight});
    return list;
}

// The smallest float above the value, used to step just over a slice boundary. Draws end at 1, so
// 2 is always upwards.
float Above(float value) { return std::nextafter(value, 2.f); }

} // namespace

TEST(WeightedList, PicksTheSliceHoldingTheDrawWithBoundariesGoingToTheEarlierItem) {
    struct Case {
        const char* Name;
        std::vector<float> Weights;
        float Draw;
        std::string Expected; // "" = no item
    };
    // The first item whose running sum reaches the draw wins, and the weights are not normalised.
    // Two weights of 0.25 leave draws above 0.5 without an item, while two of 0.7 give the second
    // only 0.7 to 1. An item of weight 0 can win only in front, at a draw of exactly 0.
    const Case cases[] = {
        {"first at 0", {0.2f, 0.3f, 0.5f}, 0.f, "A"},
        {"boundary is the earlier item's", {0.2f, 0.3f, 0.5f}, 0.2f, "A"},
        {"just past the boundary", {0.2f, 0.3f, 0.5f}, Above(0.2f), "B"},
        {"second's end", {0.2f, 0.3f, 0.5f}, 0.5f, "B"},
        {"third", {0.2f, 0.3f, 0.5f}, Above(0.5f), "C"},
        {"third at 1", {0.2f, 0.3f, 0.5f}, 1.f, "C"},
        {"sum below 1: at the sum", {0.25f, 0.25f}, 0.5f, "B"},
        {"sum below 1: beyond it", {0.25f, 0.25f}, Above(0.5f), ""},
        {"sum below 1: at 1", {0.25f, 0.25f}, 1.f, ""},
        {"sum above 1: first", {0.7f, 0.7f}, 0.7f, "A"},
        {"sum above 1: second", {0.7f, 0.7f}, Above(0.7f), "B"},
        {"sum above 1: at 1", {0.7f, 0.7f}, 1.f, "B"},
        {"zero weight first, draw 0", {0.f, 1.f}, 0.f, "A"},
        {"zero weight first, draw above 0", {0.f, 1.f}, 0.1f, "B"},
        {"zero weight later is never picked", {0.5f, 0.f, 0.5f}, 0.5f, "A"},
        // 0.35 + 0.45 + 0.2 is 0.99999994 in float: a draw of exactly 1 finds no item.
        {"float sum short of 1", {0.35f, 0.45f, 0.2f}, 1.f, ""},
        {"empty list", {}, 0.f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ListOf(c.Weights).ItemAt(c.Draw), c.Expected);
    }
}

TEST(WeightedList, GetRandomItemMakesOneFloatDrawFromTheGlobalSource) {
    const auto list = ListOf({0.2f, 0.3f, 0.5f});
    std::set<std::string> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        // Repeats by hand the draw the list should make. After the seed is set again, the same
        // item and the same generator state show one draw and no more.
        const float draw = engine::Random::Range(0.f, 1.f);
        const auto afterOneDraw = engine::Random::GetState();

        engine::Random::InitState(seed);
        const std::string picked = list.GetRandomItem();
        EXPECT_EQ(picked, list.ItemAt(draw)) << "seed " << seed;
        EXPECT_EQ(engine::Random::GetState(), afterOneDraw) << "seed " << seed;
        seen.insert(picked);
    }
    // Guards against a pick that ignores the draw: across the 40 seeds each item has to turn up.
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));

    // The draw happens before the list is looked at, also for an empty one.
    engine::Random::InitState(7);
    (void)engine::Random::Range(0.f, 1.f);
    const auto afterOneDraw = engine::Random::GetState();
    engine::Random::InitState(7);
    // An empty list still uses up a draw, unlike Utils::GetRandomElement, so later random results
    // do not depend on whether it had items.
    EXPECT_EQ(ListOf({}).GetRandomItem(), "");
    EXPECT_EQ(engine::Random::GetState(), afterOneDraw);
}

TEST(WeightedList, IndexerGivesItemsAndAListWithoutAnArrayFailsClearly) {
    const auto list = ListOf({0.5f, 0.5f});
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], "B");
    EXPECT_THROW(list[2], engine::ArgumentOutOfRangeException);
    EXPECT_THROW(list[-1], engine::ArgumentOutOfRangeException);

    const WeightedList<std::string> none;
    // Counting treats a missing array as empty, but indexing and picking throw, and with a
    // different exception than a bad index does.
    EXPECT_EQ(none.Count(), 0);
    EXPECT_THROW(none[0], engine::InvalidOperationException);
    EXPECT_THROW(none.GetRandomItem(), engine::InvalidOperationException);

    const WeightedItem<int> item;
    EXPECT_EQ(item.Item, 0);
    EXPECT_EQ(item.Weight, 0.f);
}

TEST(WeightedList, IsAuthoredAsItemsWithWeights) {
    using engine::content::JsonReader;
    auto list = JsonReader::ReadText<WeightedList<std::string>>(
        R"({"Items": [{"Item": "Ferret", "Weight": 0.25}, {"Item": "Crate", "Weight": 0.75}]})");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "Ferret");
    EXPECT_EQ((*list.Items)[1].Weight, 0.75f);
    EXPECT_EQ(engine::content::JsonWriter::Write(list),
              engine::content::Json::parse(R"({"Items": [{"Item": "Ferret", "Weight": 0.25}, {"Item": "Crate", "Weight": 0.75}]})"));

    // An absent key is accepted and leaves the array unset, not empty, so picking from such a list
    // would throw.
    EXPECT_EQ(JsonReader::ReadText<WeightedList<std::string>>("{}").Count(), 0);
    EXPECT_FALSE(JsonReader::ReadText<WeightedList<std::string>>("{}").Items.has_value());
    // An unknown key is an error, so a misspelt weight cannot pass silently as 0.
    EXPECT_THROW(JsonReader::ReadText<WeightedList<std::string>>(R"({"Items": [{"Weigth": 1}]})"),
                 engine::content::ContentError);
}
