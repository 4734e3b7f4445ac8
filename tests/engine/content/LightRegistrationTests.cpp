/*
 * Reads and writes the types registered in LightRegisteredTypes.cpp, this time with the JSON
 * library present. One text holding each kind of field goes through a full cycle: parsed, stripped
 * of its computed fields, read through a base pointer, checked, and written again to equal the
 * start. The other tests cover the error texts and what remains of an object when a read fails
 * halfway.
 */
#include <gtest/gtest.h>

#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "tests/engine/content/LightRegisteredTypes.h"

using namespace engine::content;
using namespace LightFixtures;

namespace {

// Every kind of field, in declared order, as the writer puts it out (the written-only InnerTotal is
// left out when read).
constexpr const char* Everything = R"({
    "$type": "LightEverything",
    "Label": "outer",
    "Flag": true,
    "Small": 200,
    "Big": -9000000000,
    "Scale": 0.1,
    "Ratio": 0.25,
    "Kind": "High",
    "Position": [1.0, 2.0, 3.0],
    "Bits": [true, false, true],
    "Inners": [{"Count": 2}, {"Count": 5}],
    "Limit": 7,
    "Weights": {"b": 1.5, "a": 2.0},
    "Child": {"$type": "LightEverything", "Label": "inner", "Flag": false, "Small": 0, "Big": 0, "Scale": 0.0,
              "Ratio": 0.0, "Kind": "Low", "Position": [0.0, 0.0, 0.0], "Bits": [], "Inners": [], "Limit": null,
              "Weights": {}, "Child": null, "Target": "Body/Hand", "Asset": null, "InnerTotal": 0},
    "Target": "Body",
    "Asset": "Things/Inner",
    "InnerTotal": 7
})";

// Reads through a pointer to LightBase, so the object is created from its "$type"; this is why the
// case texts carry one.
std::string ErrorOf(std::string_view text) {
    try {
        (void)JsonReader::ReadText<std::shared_ptr<LightBase>>(text, "light.json");
    } catch (const ContentError& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace

TEST(LightRegistration, ATypeRegisteredWithoutTheJsonLibraryReadsAndWritesEveryKindOfField) {
    const Json written = JsonReader::Parse(Everything, "light.json");
    Json authored = written;
    // The reader refuses a field that is only written, so it is taken out of the outer object and
    // of the child. The full value stays in "written" for the comparison after writing.
    authored.erase("InnerTotal");
    authored["Child"].erase("InnerTotal");
    auto base = JsonReader::Read<std::shared_ptr<LightBase>>(authored, "light.json");
    auto* object = dynamic_cast<LightEverything*>(base.get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Label, "outer");
    // LightMarker comes before LightBase in memory. A base pointer used without adjustment would
    // reach this part of the object, so the untouched 42 shows that the casts are right.
    EXPECT_EQ(object->Mark, 42);
    EXPECT_TRUE(object->Flag);
    EXPECT_EQ(object->Small, 200);
    // Too large for 32 bits, so a narrowing step on the way would show.
    EXPECT_EQ(object->Big, -9000000000);
    EXPECT_FLOAT_EQ(object->Scale, 0.1f);
    EXPECT_EQ(object->Kind, LightKind::High);
    EXPECT_EQ(object->Position, engine::Vector3(1, 2, 3));
    EXPECT_EQ(object->Bits, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(object->Inners.size(), 2u);
    EXPECT_EQ(object->Inners[1].Count, 5);
    EXPECT_EQ(object->Limit, 7);
    ASSERT_NE(object->Weights.Find("a"), nullptr);
    EXPECT_EQ(*object->Weights.Find("a"), 2.0f);
    EXPECT_EQ(object->Target.Path(), "Body");
    EXPECT_EQ(object->Asset.Key(), "Things/Inner");
    ASSERT_NE(dynamic_cast<LightEverything*>(object->Child.get()), nullptr);

    WriteContext ctx;
    // Needs the computed totals back, 2 + 5 = 7 outside and 0 in the child, and the float Scale
    // written as exactly 0.1.
    EXPECT_EQ(JsonWriter::WriteTyped(*base, ctx), written);

    std::vector<std::string> refs;
    // Child is declared before Target, so the child's "Body/Hand" is visited before the outer
    // "Body". The Asset field is not among the visited references.
    RefVisitor visitor([&](RefBase& ref) { refs.push_back(ref.Path()); });
    TypeRegistry::Global().FindByType<LightEverything>()->ForEachRef(*base, visitor);
    EXPECT_EQ(refs, (std::vector<std::string>{"Body/Hand", "Body"}));
}

TEST(LightRegistration, ErrorsNameTheFileAndTheFieldsPath) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // 256 and -1 lie just outside the two ends of an 8-bit unsigned value. Kind 3 lies between Low
    // = 1 and High = 5 but is no member, so a range check alone would not be enough. LightInner
    // has fields but no registration, which makes it an unknown type.
    const Case cases[] = {
        {R"({"$type": "LightEverything", "Labl": "x"})", "light.json: $.Labl: unknown field"},
        {R"({"$type": "LightEverything", "Label": 1})", "light.json: $.Label: expected a text, got an integer"},
        {R"({"$type": "LightEverything", "Small": 256})", "light.json: $.Small: value 256 is out of range"},
        {R"({"$type": "LightEverything", "Small": -1})", "light.json: $.Small: value -1 is out of range"},
        {R"({"$type": "LightEverything", "Big": 2.5})", "light.json: $.Big: expected an integer, got 2.5"},
        {R"({"$type": "LightEverything", "Kind": "Mid"})", "light.json: $.Kind: unknown value \"Mid\" of LightKind"},
        {R"({"$type": "LightEverything", "Kind": 3})", "light.json: $.Kind: value 3 names no member of LightKind"},
        {R"({"$type": "LightEverything", "Kind": 5})", "(no error)"},
        {R"({"$type": "LightEverything", "Bits": [true, 1]})", "light.json: $.Bits[1]: expected a boolean, got an integer"},
        {R"({"$type": "LightEverything", "Inners": [{"Count": "x"}]})",
         "light.json: $.Inners[0].Count: expected an integer, got a text"},
        {R"({"$type": "LightEverything", "Weights": {"a b": true}})",
         "light.json: $.Weights[\"a b\"]: expected a number, got a boolean"},
        {R"({"$type": "LightEverything", "Child": {"$type": "LightInner"}})",
         "light.json: $.Child.$type: unknown type 'LightInner'"},
        {R"({"$type": "LightEverything", "Target": 3})", "light.json: $.Target: expected an object path, got an integer"},
        {R"({"$type": "LightEverything", "Asset": []})", "light.json: $.Asset: expected an asset key, got an array"},
        {R"({"$type": "LightEverything", "InnerTotal": 3})", "light.json: $.InnerTotal: this field is only written"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.Json), c.Message) << c.Json;
}

TEST(LightRegistration, AReadThatFailsInsideAListOrMapLeavesTheFieldAsItWas) {
    LightEverything object;
    object.Inners = {LightInner{3}};
    object.Weights.Set("kept", 1.0f);
    object.Limit = 4;
    // The list and map cases begin with a valid item and fail on the next. A reader that filled
    // the field directly would leave the first item behind, so the new value has to be completed
    // before it replaces the old one.
    const struct {
        const char* Json;
    } cases[] = {
        {R"({"Inners": [{"Count": 1}, {"Count": "x"}]})"},
        {R"({"Weights": {"new": 2.0, "bad": "x"}})"},
        {R"({"Limit": "x"})"},
    };
    // The same object serves the three cases, so a field damaged by one would also show in those
    // after it.
    for (const auto& c : cases) {
        ReadContext ctx("light.json");
        // Reads into an existing object through its TypeInfo, which is why these texts need no
        // "$type".
        EXPECT_THROW(TypeRegistry::Global().FindByType<LightEverything>()->Read(object, JsonReader::Parse(c.Json), ctx),
                     ContentError)
            << c.Json;
        // Stops the test when the list is empty, before the next line indexes it.
        ASSERT_EQ(object.Inners.size(), 1u) << c.Json;
        EXPECT_EQ(object.Inners[0].Count, 3) << c.Json;
        EXPECT_EQ(object.Weights.size(), 1u) << c.Json;
        EXPECT_EQ(object.Limit, 4) << c.Json;
    }
}
