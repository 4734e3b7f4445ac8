/*
 * Checks a dictionary that is stored as two parallel lists, KeyData and ValueData. Reading fills
 * the lists and then rebuilds the entries from them, pairing by index; writing first rebuilds the
 * lists from the entries. In between, the lists are only a snapshot and do not follow changes to
 * the dictionary. The tests cover lists of unequal length, repeated and null keys, and the order
 * of entries across a round trip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "framework/core/Utils/SerializedDictionary.h"

using Hearthkit::Utils::SerializedDictionary;
using engine::content::Access;
using engine::content::Json;
using engine::content::JsonReader;
using engine::content::JsonWriter;

namespace {

class IntDictionary : public SerializedDictionary<std::string, int> {
public:
    IntDictionary() = default;

private:
    // Describe is private here, so the serializer's Access needs friendship to call it.
    friend struct engine::content::Access;
    // Adds no fields of its own, so the JSON consists of the base's two lists.
    static void Describe(engine::content::Fields<IntDictionary>& f) { f.Base<SerializedDictionary<std::string, int>>(); }
};

// Keys that can be null.
struct KeyObject {
    std::string Name;
    static void Describe(engine::content::Fields<KeyObject>& f) { f.Field("Name", &KeyObject::Name); }
};

// Keys are shared pointers, so a JSON null in KeyData becomes a null key.
class ObjectKeyDictionary : public SerializedDictionary<std::shared_ptr<KeyObject>, int> {
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ObjectKeyDictionary>& f) {
        f.Base<SerializedDictionary<std::shared_ptr<KeyObject>, int>>();
    }
};

// Copies the entries in enumeration order into a vector, so comparing two results checks the order
// as well as the contents.
std::vector<std::pair<std::string, int>> Entries(const IntDictionary& dictionary) {
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [key, value] : dictionary) entries.emplace_back(key, value);
    return entries;
}

IntDictionary ReadDictionary(const char* text) { return JsonReader::ReadText<IntDictionary>(text); }

} // namespace

struct AfterReadCase {
    const char* Name;
    const char* Stored;
    std::vector<std::pair<std::string, int>> Expected;
};

class SerializedDictionaryAfterRead : public ::testing::TestWithParam<AfterReadCase> {};

TEST_P(SerializedDictionaryAfterRead, RebuildsTheDictionaryFromTheStoredLists) {
    const AfterReadCase& c = GetParam();
    IntDictionary dictionary;
    dictionary.Add("stale", 9); // entries from before the read never survive it
    engine::content::ReadContext ctx("dictionary.json");
    // Reads into the existing object, where ReadDictionary would return a new one. Only this way
    // can the stale entry show whether old contents are dropped.
    JsonReader::ReadInto(dictionary, JsonReader::Parse(c.Stored), ctx);
    EXPECT_EQ(Entries(dictionary), c.Expected);
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerializedDictionaryAfterRead,
    ::testing::Values(
        // The pairs both lists have; the longer list's tail is ignored.
        AfterReadCase{"LongerKeys", R"({"KeyData": ["a", "b", "c"], "ValueData": [1, 2]})", {{"a", 1}, {"b", 2}}},
        AfterReadCase{"LongerValues", R"({"KeyData": ["a"], "ValueData": [1, 2, 3]})", {{"a", 1}}},
        // A repeated key is set again: the last occurrence wins, no error.
        AfterReadCase{"RepeatedKey", R"({"KeyData": ["a", "a"], "ValueData": [1, 2]})", {{"a", 2}}},
        AfterReadCase{"Empty", R"({"KeyData": [], "ValueData": []})", {}},
        // Keys are exact and case-sensitive.
        AfterReadCase{"CaseSensitive", R"({"KeyData": ["Key", "key"], "ValueData": [1, 2]})", {{"Key", 1}, {"key", 2}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SerializedDictionary, AfterReadLeavesTheStoredListsAsRead) {
    IntDictionary dictionary = ReadDictionary(R"({"KeyData": ["a", "b", "c"], "ValueData": [1, 2]})");
    // The list still has "c", although it has no value and therefore no entry in the dictionary.
    EXPECT_EQ(dictionary.KeyData(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(dictionary.ValueData(), (std::vector<int>{1, 2}));

    // The next write rebuilds both lists from the dictionary, dropping the unpaired tail.
    EXPECT_EQ(JsonWriter::Write(dictionary), Json::parse(R"({"KeyData": ["a", "b"], "ValueData": [1, 2]})"));
}

TEST(SerializedDictionary, BeforeWriteMakesTheListsExactlyTheEntriesInOrder) {
    IntDictionary dictionary = ReadDictionary(R"({"KeyData": ["old1", "old2", "old3"], "ValueData": [7, 8, 9]})");
    // Clear and Add work on the entries alone; the three old keys stay in KeyData until the lists
    // are rebuilt.
    dictionary.Clear();
    dictionary.Add("x", 1);
    dictionary.Add("y", 2);
    // Run-time changes reach the lists only at the next write.
    EXPECT_EQ(dictionary.KeyData().size(), 3u);

    // Runs the step that comes before a write, without writing, so the lists can be inspected
    // directly.
    Access::BeforeSerialize(dictionary);
    EXPECT_EQ(dictionary.KeyData(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(dictionary.ValueData(), (std::vector<int>{1, 2}));
    // Rebuilding the lists leaves the entries themselves as they were.
    EXPECT_EQ(Entries(dictionary), (std::vector<std::pair<std::string, int>>{{"x", 1}, {"y", 2}}));
}

TEST(SerializedDictionary, WriteThenReadKeepsTheEntriesAndTheirOrder) {
    IntDictionary original;
    original.Add("zeta", 26);
    original.Add("alpha", 1);
    original.Add("mid", 13);
    // zeta, alpha and mid hold the slots 0, 1 and 2. Removing alpha frees slot 1 and beta moves
    // into it, which gives the order zeta, beta, mid.
    original.Remove("alpha");
    original.Add("beta", 2); // takes the freed slot, so it enumerates second

    const Json written = JsonWriter::Write(original);
    EXPECT_EQ(written, Json::parse(R"({"KeyData": ["zeta", "beta", "mid"], "ValueData": [26, 2, 13]})"));

    // The copy is filled from the lists without any removals, so its entries simply follow the
    // stored order.
    IntDictionary copy = JsonReader::Read<IntDictionary>(written);
    EXPECT_EQ(Entries(copy), Entries(original));
}

TEST(SerializedDictionary, NullKeyStopsTheRebuildKeepingTheEntriesBeforeIt) {
    ObjectKeyDictionary dictionary;
    engine::content::ReadContext ctx("dictionary.json");
    const Json stored = Json::parse(R"({"KeyData": [{"Name": "a"}, null, {"Name": "b"}], "ValueData": [10, 20, 30]})");

    // The first pair is added as "a" with 10, the null at index 1 throws, and "b" is never
    // reached. Reading into an existing object leaves the partial result open to inspection after
    // the throw.
    EXPECT_THROW(JsonReader::ReadInto(dictionary, stored, ctx), engine::ArgumentNullException);
    // Has to stop the test on failure, because begin() is dereferenced next and an empty
    // dictionary has no first entry.
    ASSERT_EQ(dictionary.Count(), 1u);
    EXPECT_EQ(dictionary.begin()->first->Name, "a");
    EXPECT_EQ(dictionary.begin()->second, 10);
}
