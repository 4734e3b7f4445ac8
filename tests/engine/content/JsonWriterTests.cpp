/*
 * Writes fixture objects to JSON, compares the exact text, and reads the result back to show that
 * both directions agree. Expected texts also fix the order of the fields. The later tests cover
 * what the writer refuses, the hooks that run around a write and a read, and fields that are
 * computed for output only.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "tests/engine/content/ContentFixtures.h"

using namespace engine::content;
using namespace ContentFixtures;

TEST(JsonWriter, RoundTripKeepsEveryValueAndWritesFieldsInDeclaredOrder) {
    const char* text = R"({ "Level": "Error", "Name": "log", "Scale": 0.1, "Points": [{"X": 1, "Y": 2}],
        "Limit": null, "Weights": {"z": 1, "a": 2}, "Flag": true, "Big": -5, "Small": 9, "Unnamed": 3 })";
    auto first = JsonReader::ReadText<FxSettings>(text);
    Json written = JsonWriter::Write(first);
    // Scale is a float and must come out as 0.1; simply widened to a double it would print as
    // 0.10000000149011612.
    EXPECT_EQ(written.dump(),
              R"({"Level":"Error","Name":"log","Scale":0.1,"Points":[{"X":1,"Y":2}],"Limit":null,)"
              R"("Weights":{"z":1,"a":2},"Flag":true,"Big":-5,"Small":9,"Unnamed":3})");
    EXPECT_EQ(first.BeforeWriteCalls(), 1);
    auto second = JsonReader::Read<FxSettings>(written);
    // Comparing the two JSON values covers the fields at once, without a check for each.
    EXPECT_EQ(JsonWriter::Write(second), written);
}

TEST(JsonWriter, PolymorphicObjectsCarryTheirTypeAndReadBackAsTheSameType) {
    FxInstallerList list;
    auto bus = std::make_shared<FxBusInstaller>();
    bus->Capacity = 5;
    bus->InstallOnBoot = false;
    list.Installers = {bus, nullptr};
    Json written = JsonWriter::Write(list);
    // The type comes first, then the base field InstallOnBoot, then the type's own Capacity.
    EXPECT_EQ(written["Installers"][0].dump(), R"({"$type":"FxBusInstaller","InstallOnBoot":false,"Capacity":5})");
    EXPECT_TRUE(written["Installers"][1].is_null());
    EXPECT_TRUE(written["Fallback"].is_null());
    WriteContext ctx;
    FxInstaller& asBase = *bus;
    EXPECT_EQ(JsonWriter::WriteTyped(asBase, ctx), written["Installers"][0]); // by its dynamic type

    auto read = JsonReader::Read<FxInstallerList>(written);
    auto readBus = std::dynamic_pointer_cast<FxBusInstaller>(read.Installers.at(0));
    ASSERT_TRUE(readBus);
    EXPECT_EQ(readBus->Capacity, 5);
    EXPECT_FALSE(readBus->InstallOnBoot);
}

TEST(JsonWriter, NonFiniteNumbersAndUnregisteredTypesAreRefused) {
    // Derives from FxInstaller but is not registered. The writer has no type name for it and
    // refuses, because writing it as its base would lose the real type.
    struct Local : FxInstaller {
        std::string Kind() const override { return "local"; }
    };
    FxInstallerList list;
    list.Installers = {std::make_shared<Local>()};
    try {
        (void)JsonWriter::Write(list);
        FAIL() << "no error";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.JsonPath(), "$.Installers[0]");
        EXPECT_NE(std::string(error.what()).find("is not registered"), std::string::npos);
    }
    // JSON has no number for infinity, and the library would print null, so the value has to be
    // refused to avoid a silent change.
    float notFinite = std::numeric_limits<float>::infinity();
    WriteContext ctx;
    EXPECT_THROW((void)Codec<float>::Write(notFinite, ctx), ContentError);
}

// The hooks are enough to keep a dictionary as two parallel lists.
TEST(JsonWriter, HooksRebuildListsBeforeWritingAndTheDictionaryAfterReading) {
    FxListDictionary dictionary;
    // Must be gone from the output: the lists are rebuilt from Entries before writing.
    dictionary.KeyData = {"stale"};
    dictionary.Entries.Set("x", 1);
    dictionary.Entries.Set("y", 2);
    EXPECT_EQ(JsonWriter::Write(dictionary).dump(), R"({"KeyData":["x","y"],"ValueData":[1,2]})");

    // Four keys meet three values, so "c" has no partner and is dropped. The second "a" replaces 1
    // with 3, while KeyData keeps its four items as read.
    auto read = JsonReader::ReadText<FxListDictionary>(R"({ "KeyData": ["a", "b", "a", "c"], "ValueData": [1, 2, 3] })");
    EXPECT_EQ(read.Entries.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read.Entries.At("a"), 3); // the last occurrence wins
    EXPECT_EQ(read.KeyData.size(), 4u);
}

namespace {
// A record with a value computed for output only.
struct FxSpan {
    int From = 0;
    int To = 0;
    static void Describe(Fields<FxSpan>& f) {
        f.Field("From", &FxSpan::From);
        // The function receives the finished object, so Length can use To although To is declared
        // after it: 10 - 3 = 7.
        f.Written("Length", [](const FxSpan& s) { return s.To - s.From; });
        f.Field("To", &FxSpan::To);
    }
};
} // namespace

TEST(JsonWriter, AWrittenFieldComesOutInItsPlaceAndIsRefusedWhenRead) {
    FxSpan span{3, 10};
    EXPECT_EQ(JsonWriter::Write(span).dump(), R"({"From":3,"Length":7,"To":10})");
    EXPECT_EQ(JsonReader::ReadText<FxSpan>(R"({"From": 1, "To": 2})").To, 2);
    try {
        JsonReader::ReadText<FxSpan>(R"({"From": 1, "Length": 5})", "span.json");
        ADD_FAILURE() << "a written field was read";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("$.Length: this field is only written"), std::string::npos) << e.what();
    }
}
