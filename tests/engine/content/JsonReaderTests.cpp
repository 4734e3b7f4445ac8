/*
 * Reads JSON texts into the fixture types and compares the values, or the exact error text, with
 * what is expected. The local ReadText gives each text the file name "test.json", and ErrorOf
 * turns a ContentError into its message, so tables of cases can compare failures and successes
 * alike. A message is built from the file name, the JSON path and the reason. Damaged text is
 * checked through JsonReader::Parse, before a type is involved.
 */
#include <gtest/gtest.h>

#include "engine/content/JsonReader.h"
#include "tests/engine/content/ContentFixtures.h"

using namespace engine::content;
using namespace ContentFixtures;

namespace {

template <class T>
T ReadText(std::string_view text) {
    return JsonReader::ReadText<T>(text, "test.json");
}

// The message of the ContentError that reading `text` as T raises.
template <class T>
std::string ErrorOf(std::string_view text) {
    // Only ContentError becomes text. An exception of another kind leaves the helper and fails the
    // test that called it.
    try {
        (void)ReadText<T>(text);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "(no error)";
}

// A small type with a Validate hook, which the reader calls once the fields are in; ctx.Fail adds
// the file and path to the message.
struct Step {
    float Seconds = 1.0f;
    static void Describe(Fields<Step>& f) { f.Field("Seconds", &Step::Seconds); }
    void Validate(const ReadContext& ctx) const {
        // Written as a negated comparison so that NaN is refused too; "Seconds <= 0" would let it
        // through.
        if (!(Seconds > 0)) ctx.Fail("Seconds must be above 0");
    }
};

} // namespace

TEST(JsonReader, ReadsEveryFieldKindAndCallsTheAfterReadHookOnce) {
    auto settings = ReadText<FxSettings>(R"({
        "Level": "Error", "Name": "log", "Scale": 2, "Points": [{"X": 1, "Y": 2}, {"Y": 5}],
        "Limit": 10, "Weights": {"z": 1, "a": 2}, "Flag": true, "Big": 9007199254740993,
        "Small": 255, "Unnamed": 7 })");
    EXPECT_EQ(settings.Level(), FxLevel::Error);
    EXPECT_EQ(settings.Name(), "log");
    EXPECT_EQ(settings.Scale(), 2.0f);
    // The second point leaves out X, which keeps its default of 0.
    EXPECT_EQ(settings.Points(), (std::vector<FxPoint>{{1, 2}, {0, 5}}));
    EXPECT_EQ(settings.Limit(), 10);
    EXPECT_EQ(settings.Weights().Keys(), (std::vector<std::string>{"z", "a"})); // authored order kept
    EXPECT_TRUE(settings.Flag());
    // This is 2^53 + 1, which a double can't hold. Going through a double would give
    // 9007199254740992.
    EXPECT_EQ(settings.Big(), 9007199254740993);
    EXPECT_EQ(settings.Small(), 255);
    EXPECT_EQ(settings.Unnamed(), FxUnnamed::B);
    EXPECT_EQ(settings.AfterReadCalls(), 1);
}

TEST(JsonReader, MissingFieldsKeepConstructorDefaults) {
    auto settings = ReadText<FxSettings>(R"({ "Name": "only" })");
    EXPECT_EQ(settings.Name(), "only");
    EXPECT_EQ(settings.Level(), FxLevel::Info);
    EXPECT_EQ(settings.Scale(), 1.5f);
    EXPECT_FALSE(settings.Limit().has_value());
}

TEST(JsonReader, EnumsReadByNameOrNumber) {
    EXPECT_EQ(ReadText<FxSettings>(R"({ "Level": 3 })").Level(), FxLevel::Warning);
    EXPECT_EQ(ReadText<FxSettings>(R"({ "Level": "Verbose" })").Level(), FxLevel::Verbose);
    // Names are matched with their case, so "verbose" is unknown although "Verbose" reads.
    EXPECT_EQ(ErrorOf<FxSettings>(R"({ "Level": "verbose" })"), "test.json: $.Level: unknown value \"verbose\" of FxLevel");
    // A number is checked against the members and not simply cast to the enum.
    for (const char* number : {"0", "5", "-1"})
        EXPECT_EQ(ErrorOf<FxSettings>(std::string(R"({ "Level": )") + number + " }"),
                  std::string("test.json: $.Level: value ") + number + " names no member of FxLevel");
}

TEST(JsonReader, DamagedTextIsALoadErrorAtItsPath) {
    // Puts k0 to k39 into one object and then k7 again, so the repeated key is far from its first
    // use in an object with many keys.
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\": 1, ";
    wide += "\"k7\": 2}";
    // One level more than allowed, while deepEnough below sits exactly on the limit and must
    // parse.
    const std::string tooDeep = std::string(JsonReader::MaxDepth + 1, '[') + std::string(JsonReader::MaxDepth + 1, ']');
    const std::string deepEnough = std::string(JsonReader::MaxDepth, '[') + std::string(JsonReader::MaxDepth, ']');
    // The path of the innermost array still allowed. The root is level 1, so a limit of 3 would
    // give "$[0][0]", the array that holds the refused one.
    const std::string deepest = "$" + std::string([] {
        std::string path;
        for (std::size_t i = 0; i + 1 < JsonReader::MaxDepth; ++i) path += "[0]";
        return path;
    }());
    struct Case {
        // A std::string with an explicit length, because a C string would end at the NUL byte. The
        // first such case has 15 bytes of complete JSON, the NUL at offset 15 and 8 bytes after
        // it, 24 in all.
        std::string Text;
        std::string Message;
    };
    const Case cases[] = {
        {R"({ "Name": "a", "Points": [{"X": 1, "X": 2}] })", "test.json: $.Points[0].X: duplicate key"},
        {wide, "test.json: $.k7: duplicate key"},
        {R"({ "Points": [{"X": 1e999}] })", "test.json: $.Points[0].X: invalid JSON: number overflow parsing '1e999'"},
        {std::string("{ \"Name\": \"a\" }\0 garbage", 24), "test.json: $: invalid JSON: a NUL byte at offset 15"},
        {std::string("{ \"Name\": \"a\0b\" }", 18), "test.json: $.Name: invalid JSON: a NUL byte at offset 12"},
        {tooDeep, "test.json: " + deepest + ": nested deeper than " + std::to_string(JsonReader::MaxDepth) + " levels"},
        {std::string(70000, '['), "test.json: " + deepest + ": nested deeper than " + std::to_string(JsonReader::MaxDepth) + " levels"},
    };
    // The 70000 open brackets are never closed, yet the expected error is the depth. The limit has
    // to stop the parse long before the end of the text is reached.
    for (const auto& c : cases) {
        try {
            (void)JsonReader::Parse(c.Text, "test.json");
            ADD_FAILURE() << c.Message;
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.Message);
        }
    }
    EXPECT_NO_THROW((void)JsonReader::Parse(deepEnough, "test.json"));
    // Keys are compared within one object, so "k" may appear in a, in b and at the root.
    EXPECT_NO_THROW((void)JsonReader::Parse(R"({"a": {"k": 1}, "b": {"k": 2}, "k": 3})", "test.json"));
}

TEST(JsonReader, ErrorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // Values are not converted to fit: 1 is no boolean, 1.5 is not cut to an integer, and 1e300 is
    // a valid double but too large for a float. A key with a space is quoted in the path. "$key"
    // is accepted without being a field, while a "$type" that names another type is refused.
    const Case cases[] = {
        {R"({ "Nme": "x" })", "test.json: $.Nme: unknown field"},
        {R"({ "Points": [{"X": 1}, {"X": 1, "Z": 2}] })", "test.json: $.Points[1].Z: unknown field"},
        {R"({ "Name": 5 })", "test.json: $.Name: expected a text, got an integer"},
        {R"({ "Flag": 1 })", "test.json: $.Flag: expected a boolean, got an integer"},
        {R"({ "Points": {} })", "test.json: $.Points: expected an array, got an object"},
        {R"({ "Points": [3] })", "test.json: $.Points[0]: expected an object, got an integer"},
        {R"({ "Small": 256 })", "test.json: $.Small: value 256 is out of range"},
        {R"({ "Big": 1.5 })", "test.json: $.Big: expected an integer, got 1.5"},
        {R"({ "Scale": 1e300 })", "test.json: $.Scale: value 1e+300 is out of range"},
        {R"({ "Weights": {"my key": "x"} })", "test.json: $.Weights[\"my key\"]: expected an integer, got a text"},
        {R"([1])", "test.json: $: expected an object, got an array"},
        {R"({ "$type": "FxUnrelated" })", "test.json: $.$type: type 'FxUnrelated' does not match FxSettings"},
        {R"({ "$key": "x", "Name": "y" })", "(no error)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf<FxSettings>(c.Json), c.Message) << c.Json;
    // Only the start is compared, because the rest of the message comes from the JSON library.
    EXPECT_TRUE(ErrorOf<FxSettings>(R"({ "Name": )").starts_with("test.json: $.Name: invalid JSON: ")) << ErrorOf<FxSettings>(R"({ "Name": )");
}

TEST(JsonReader, PolymorphicObjectsComeFromTheirType) {
    // The second entry carries a dotted prefix before the type name and still finds
    // FxBusInstaller.
    auto list = ReadText<FxInstallerList>(R"({ "Installers": [
        { "$type": "FxLoggerInstaller", "InstallOnBoot": false, "Settings": { "Name": "inline" } },
        { "$type": "Fixtures.Installers.FxBusInstaller", "Capacity": 3 },
        null ] })");
    ASSERT_EQ(list.Installers.size(), 3u);
    auto logger = std::dynamic_pointer_cast<FxLoggerInstaller>(list.Installers[0]);
    ASSERT_TRUE(logger);
    EXPECT_FALSE(logger->InstallOnBoot); // a base field
    EXPECT_EQ(logger->Settings->Name(), "inline");
    auto bus = std::dynamic_pointer_cast<FxBusInstaller>(list.Installers[1]);
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->Capacity, 3);
    EXPECT_EQ(bus->Mark, 42); // second base intact: the cast adjusted the pointer
    EXPECT_TRUE(bus->InstallOnBoot);
    // A null keeps its place in the list, so later indices still match the text.
    EXPECT_EQ(list.Installers[2], nullptr);
}

TEST(JsonReader, PolymorphicErrors) {
    // Reading stops at the first failure: the empty object is reported and the unknown type after
    // it is not reached.
    EXPECT_EQ(ErrorOf<FxInstallerList>(R"({ "Installers": [ {}, { "$type": "FxNope" } ] })"),
              "test.json: $.Installers[0]: missing $type for FxInstaller");
    // An unknown name is reported at "$type" itself. A known type that doesn't fit, or can't be
    // created, is reported at the object.
    EXPECT_EQ(ErrorOf<FxInstallerList>(R"({ "Installers": [ { "$type": "FxNope" } ] })"),
              "test.json: $.Installers[0].$type: unknown type 'FxNope'");
    EXPECT_EQ(ErrorOf<FxInstallerList>(R"({ "Installers": [ { "$type": "FxUnrelated" } ] })"),
              "test.json: $.Installers[0]: type 'FxUnrelated' is not a FxInstaller");
    EXPECT_EQ(ErrorOf<FxInstallerList>(R"({ "Installers": [ { "$type": "FxInstaller" } ] })"),
              "test.json: $.Installers[0]: type 'FxInstaller' is abstract");
    EXPECT_EQ(ErrorOf<FxInstallerList>(R"({ "Installers": [ { "$type": "FxBusInstaller", "Capacty": 1 } ] })"),
              "test.json: $.Installers[0].Capacty: unknown field");
    // A text where an object is expected counts as a reference to an asset, and this plain read
    // has no database to look it up in.
    EXPECT_EQ(ErrorOf<FxInstallerList>(R"({ "Installers": [ "LoggerSettings" ] })"),
              "test.json: $.Installers[0]: asset reference 'LoggerSettings' cannot be resolved without a content database");
}

TEST(JsonReader, ValidateRefusesContentAtItsPath) {
    EXPECT_EQ(ReadText<std::vector<Step>>(R"([{ "Seconds": 2 }])").at(0).Seconds, 2.0f);
    // The empty object keeps the default of 1.0 and passes Validate, so the error belongs to index
    // 1.
    EXPECT_EQ(ErrorOf<std::vector<Step>>(R"([{}, { "Seconds": 0 }])"), "test.json: $[1]: Seconds must be above 0");
}
