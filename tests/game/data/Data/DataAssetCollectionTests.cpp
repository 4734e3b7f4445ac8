/*
 * Checks a typed collection of data assets, both filled in code and loaded from JSON. The
 * collection can hold no array at all, which behaves differently from an empty array, and Clear
 * moves it from the first state to a sized one. Small asset types and two helpers supply the
 * contents, and labels identify which asset sits in which slot. Random picks are compared with the
 * engine's seeded global generator, and the loading test writes its own temporary content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Registration.h"
#include "engine/random/Random.h"
#include "game/data/Data/DataAssetCollection.h"
#include "game/data/Data/TumblewickDataAsset.h"

using Tumblewick::Data::DataAssetCollection;
using Tumblewick::Data::TumblewickDataAsset;

namespace {

// A minimal asset with one authored field. Describe lists the base type's fields and then Label
// under its JSON name; it is private, so Access must be a friend to call it.
class CollectedAsset : public TumblewickDataAsset {
public:
    std::string Label;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CollectedAsset>& f) {
        f.Base<TumblewickDataAsset>();
        f.Field("Label", &CollectedAsset::Label);
    }
};

// Shares just the base class with CollectedAsset, which lets a test offer an asset of the wrong
// type through a base pointer.
class OtherAsset : public TumblewickDataAsset {};

// Gives the template instance a concrete type that can be registered by name. It adds no fields of
// its own and describes those of its base.
class CollectedAssets : public DataAssetCollection<CollectedAsset> {
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CollectedAssets>& f) { f.Base<DataAssetCollection<CollectedAsset>>(); }
};

std::shared_ptr<CollectedAsset> Asset(std::string label) {
    auto asset = std::make_shared<CollectedAsset>();
    asset->Label = std::move(label);
    return asset;
}

// Clear must come first, because Assign throws while there is no array. Of(3) holds assets
// labelled "0", "1" and "2" at the matching indexes.
CollectedAssets Of(int count) {
    CollectedAssets collection;
    collection.Clear(count);
    for (int i = 0; i < count; ++i) collection.Assign(Asset(std::to_string(i)), i);
    return collection;
}

} // namespace

// The registered names are the ones that "$type" refers to in the JSON written by the loading
// test.
TW_REGISTER_TYPE(CollectedAsset);
TW_REGISTER_TYPE(CollectedAssets);

TEST(DataAssetCollection, WithoutAnArrayOnlyCountCollectionAndClearWork) {
    CollectedAssets collection;
    EXPECT_EQ(collection.Count(), 0);
    EXPECT_EQ(collection.Collection(), nullptr);
    EXPECT_THROW(collection[0], engine::InvalidOperationException);
    EXPECT_THROW(collection.Assign(Asset("a"), 0), engine::InvalidOperationException);
    EXPECT_THROW(collection.GetRandom(), engine::InvalidOperationException);
    EXPECT_THROW(collection.GetRandomIndex(), engine::InvalidOperationException);

    // Clear also works without an array and creates one here, with two slots that start out null.
    collection.Clear(2);
    EXPECT_EQ(collection.Count(), 2);
    EXPECT_EQ(collection[1], nullptr);
}

TEST(DataAssetCollection, AssignAndIndexCheckTheirIndexAndType) {
    CollectedAssets collection = Of(3);
    EXPECT_EQ(collection[2]->Label, "2");
    // The nearest invalid indexes on either side of the valid 0 to 2. The exception type differs
    // from the one thrown when there is no array.
    for (int bad : {-1, 3}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(collection[bad], engine::ArgumentOutOfRangeException);
        EXPECT_THROW(collection.Assign(Asset("x"), bad), engine::ArgumentOutOfRangeException);
    }

    // Through a base type: converted, an empty one stays empty, another type is refused.
    std::shared_ptr<TumblewickDataAsset> asBase = Asset("base");
    collection.Assign(asBase, 0);
    EXPECT_EQ(collection[0]->Label, "base");
    collection.Assign(std::shared_ptr<TumblewickDataAsset>(), 1);
    EXPECT_EQ(collection[1], nullptr);
    // The object's run-time type decides: an OtherAsset behind a base pointer is refused, and slot
    // 2 must keep its old entry.
    EXPECT_THROW(collection.Assign(std::shared_ptr<TumblewickDataAsset>(std::make_shared<OtherAsset>()), 2),
                 engine::ArgumentException);
    EXPECT_EQ(collection[2]->Label, "2") << "nothing stored";

    // A negative length keeps the old array.
    EXPECT_THROW(collection.Clear(-1), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(collection.Count(), 3);
}

TEST(DataAssetCollection, TheArrayIsHandedOutAndTakenInWithoutCopies) {
    CollectedAssets collection = Of(2);
    // The push goes through the returned pointer and changes the collection itself, so Count grows
    // from 2 to 3.
    collection.Collection()->push_back(Asset("pushed"));
    EXPECT_EQ(collection.Count(), 3);
    EXPECT_EQ(collection[2]->Label, "pushed");
    // Passing no value takes the array away, and Count reports 0 as for a new collection.
    collection.SetCollection(std::nullopt);
    EXPECT_EQ(collection.Count(), 0);
}

TEST(DataAssetCollection, RandomPicksMakeOneDrawOverTheEntries) {
    CollectedAssets collection = Of(3);
    std::set<int> seen;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        // The upper bound is exclusive, so the draw yields 0, 1 or 2. Seeding again before each
        // call lets this draw predict the collection's result.
        const int expected = engine::Random::Range(0, 3);
        const auto afterOneDraw = engine::Random::GetState();
        engine::Random::InitState(seed);
        const int index = collection.GetRandomIndex();
        EXPECT_EQ(index, expected);
        // Equal generator states prove that the pick consumed exactly one draw; an extra one would
        // shift later random results.
        EXPECT_EQ(engine::Random::GetState(), afterOneDraw);
        engine::Random::InitState(seed);
        EXPECT_EQ(collection.GetRandom(), collection[expected]);
        seen.insert(index);
    }
    // Across the 30 seeds each index must turn up, so a pick that never reaches the last entry
    // would fail here.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

    CollectedAssets empty = Of(0);
    // An empty array still returns index 0, although no entry exists there. GetRandom looks the
    // entry up and therefore throws.
    EXPECT_EQ(empty.GetRandomIndex(), 0);
    EXPECT_THROW(empty.GetRandom(), engine::ArgumentOutOfRangeException);
}

TEST(DataAssetCollection, IsAuthoredAsAListOfAssetKeys) {
    const auto root = std::filesystem::temp_directory_path() / "tw-data-asset-collection";
    // Clears out what an interrupted earlier run may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // Keys are listed out of alphabetical order to show that the list's order is kept, and null
    // stays as an empty slot. Each temporary stream closes at the end of its statement, so the
    // files are complete before loading.
    std::ofstream(root / "Levels.json") << R"({"$type": "CollectedAssets", "Collection": ["LevelB", "LevelA", null]})";
    std::ofstream(root / "LevelA.json") << R"({"$type": "CollectedAsset", "Label": "A"})";
    std::ofstream(root / "LevelB.json") << R"({"$type": "CollectedAsset", "Label": "B"})";

    engine::content::ContentDatabase database(root);
    auto levels = database.Load<CollectedAssets>("Levels");
    // The test stops here on a wrong count, since the lines below index all three slots.
    ASSERT_EQ(levels->Count(), 3);
    EXPECT_EQ((*levels)[0]->Label, "B");
    // Compares pointers, not labels: loading the same key again must return the very asset that
    // the collection holds.
    EXPECT_EQ((*levels)[1], database.Load<CollectedAsset>("LevelA"));
    EXPECT_EQ((*levels)[2], nullptr);
    std::filesystem::remove_all(root);
}
