/*
 * Pins down the map that enumerates in insertion order: where new entries land, how freed slots
 * are reused, what bad keys do, and what copying, moving and growing preserve. Most tests change a
 * small map and compare its keys in sequence through KeysOf. Lookups of a missing key differ by
 * method: At throws, TryGetValue returns false and Find returns null.
 */
#include <gtest/gtest.h>

#include "engine/base/OrderedMap.h"

using Map = engine::OrderedMap<std::string, int>;

namespace {
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}
} // namespace

// Set on an existing key changes only the value, so "alpha" stays second; operator[] with a new
// key appends.
TEST(OrderedMap, EnumeratesInInsertionOrderAndSetKeepsThePlace) {
    Map map;
    for (const char* key : {"zeta", "alpha", "mid", "Alpha"}) map.Add(key, 1);
    map.Set("alpha", 5);
    map["new"] = 7;
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"zeta", "alpha", "mid", "Alpha", "new"}));
    EXPECT_EQ(map.At("alpha"), 5);
    EXPECT_EQ(map.At("Alpha"), 1); // case-sensitive keys
    EXPECT_EQ(map.Count(), 5u);
}

// A removed entry's slot is reused by the next insertion, most recently freed first.
TEST(OrderedMap, InsertionsAfterRemovalsFillTheFreedSlots) {
    // Freed slots are reused like a stack. Removing b frees slot 1 and d slot 3, so x lands in 3,
    // y in 1 and z in the new slot 4. The repeated Remove frees nothing.
    Map map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_TRUE(map.Remove("d"));
    EXPECT_FALSE(map.Remove("d"));
    map.Add("x", 10); // takes d's slot
    map.Add("y", 11); // takes b's slot
    map.Add("z", 12); // appended
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "y", "c", "x", "z"}));
    map.Clear();
    map.Add("q", 1);
    map.Add("p", 2);
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"q", "p"}));
}

TEST(OrderedMap, ErrorsForDuplicateAndMissingKeys) {
    Map map{{"a", 1}};
    EXPECT_THROW(map.Add("a", 2), engine::ArgumentException);
    EXPECT_FALSE(map.TryAdd("a", 2));
    EXPECT_EQ(map.At("a"), 1);
    try {
        (void)map.At("missing");
        FAIL();
    } catch (const engine::KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "The given key 'missing' was not present in the dictionary.");
    }
    int value = 0;
    EXPECT_FALSE(map.TryGetValue("missing", value));
    EXPECT_EQ(map.Find("missing"), nullptr);
    // The refused additions and failed lookups have left no entry behind.
    EXPECT_EQ(map, (Map{{"a", 1}}));
}

TEST(OrderedMap, CopiesAndMovesKeepEntriesAndOrder) {
    Map source{{"b", 2}, {"a", 1}};
    source.Remove("b");
    source.Add("c", 3); // fills b's slot
    Map copy;
    copy = source;
    copy.Set("a", 10);
    EXPECT_EQ(KeysOf(copy), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(source.At("a"), 1);
    Map moved;
    moved = std::move(copy);
    EXPECT_EQ(KeysOf(moved), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(moved.At("a"), 10);
}

TEST(OrderedMap, GrowingMovesTheValuesWithTheirRoom) {
    engine::OrderedMap<std::string, std::vector<int>> map;
    auto& first = map["first"];
    first.reserve(100);
    first.push_back(7);
    // The buffer's address identifies it: a copied vector would have another one.
    const int* data = first.data();
    for (int i = 0; i < 50; ++i) map["key " + std::to_string(i)].push_back(i);
    // Growth may move the entries, so the reference taken above is not used again and the entry is
    // looked up afresh.
    const auto* grown = map.Find("first");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->data(), data); // moved, not copied
    EXPECT_GE(grown->capacity(), 100u);
    EXPECT_EQ(map.Find("key 49")->front(), 49);
    std::vector<std::string> order;
    for (const auto& [key, value] : map) order.push_back(key);
    EXPECT_EQ(order.front(), "first");
    EXPECT_EQ(order.back(), "key 49");
}
