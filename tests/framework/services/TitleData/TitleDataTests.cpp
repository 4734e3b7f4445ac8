/*
 * Boots the title data service in its built-in, remote and smart load modes, with in-memory fakes
 * for the resources and the remote source but real file storage in a temporary folder. The fixture
 * keeps one settings object, one storage and one resource map, so a table cached by one service is
 * found by the next one in the same test. A test prepares texts or a remote, builds a service,
 * boots it and then reads values; reading before a successful boot throws. Two tests call the
 * static parsers directly, without a service.
 */
#include "engine/log/Log.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/PersistentFileStorage/PersistentFileStorageService.h"
#include "framework/services/PersistentFileStorage/SaveFile/SaveFileStorageServiceAdapter.h"
#include "framework/services/TitleData/Actions/LoadTitleDataBootAction.h"
#include "framework/services/TitleData/Loaders/BuiltInTitleDataLoader.h"
#include "framework/services/TitleData/Loaders/CachedTitleDataLoader.h"
#include "framework/services/TitleData/TitleDataService.h"
#include "tests/support/TaskTestContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

using namespace Hearthkit;
using namespace Hearthkit::TitleData;

namespace {

class FakeResources : public Utils::IResourcesLoader {
public:
    // The path is recorded before the lookup, so failed requests show up in Asked too. An absent
    // text gives nullopt, which a built-in boot reports as a table that is not present.
    std::optional<std::string> LoadText(std::string_view path) override {
        Asked.emplace_back(path);
        auto found = Texts.find(std::string(path));
        if (found == Texts.end()) return std::nullopt;
        return found->second;
    }
    std::optional<engine::content::Json> LoadJson(std::string_view) override { return std::nullopt; }
    std::map<std::string, std::string> Texts;
    std::vector<std::string> Asked;
};

class FakeRemote : public ITitleDataLoader {
public:
    explicit FakeRemote(std::int32_t version) : Version(version) {}
    // Both tasks are finished when returned, which lets Boot expect a completed task without
    // running any frames.
    engine::Task<std::int32_t> GetTitleDataVersion() override { return engine::Task<std::int32_t>::FromResult(Version); }
    engine::Task<std::shared_ptr<TitleDataModel>> LoadTitleData() override {
        auto model = std::make_shared<TitleDataModel>();
        model->Data->Set("source", "remote");
        // The version is also stored as text in the table. Every fake remote has the same source
        // value, so this key is what tells version 3 from version 4 in the smart mode test.
        model->Data->Set("title_data_version", std::to_string(Version));
        return engine::Task<std::shared_ptr<TitleDataModel>>::FromResult(model);
    }
    std::int32_t Version;
};

struct TitleDataTest : ::testing::Test {
    TitleDataTest() {
        Logger::HKLogger::SetSettings(std::make_shared<Logger::LoggerSettings>(), nullptr);
        Resources->Texts["TitleData/TitleData"] = R"({"source": "builtin"})";
    }
    // The logger settings are static and outlive the fixture, so they are cleared for the next
    // test.
    ~TitleDataTest() override { Logger::HKLogger::SetSettings(nullptr, nullptr); }

    // The mode is written into the Settings object that all services of a test share, so finish
    // booting one service before asking for another with a different mode. A null remote counts as
    // no remote loader being bound.
    std::shared_ptr<TitleDataService> Service(LoadMode mode, std::shared_ptr<ITitleDataLoader> remote = nullptr) {
        Settings->DataLoadMode = mode;
        return std::make_shared<TitleDataService>(Settings, Storage, std::make_shared<Loaders::BuiltInTitleDataLoader>(Settings, Resources),
                                                  std::make_shared<Loaders::CachedTitleDataLoader>(Storage), std::move(remote));
    }
    // Runs the boot action; the failure text, or empty.
    static std::string Boot(const std::shared_ptr<TitleDataService>& service) {
        auto task = TitleData::Actions::LoadTitleDataBootAction(service).Execute();
        EXPECT_TRUE(task.IsCompleted());
        // A task still pending would also end up as the empty text here, hence the completion
        // check before it.
        if (!task.IsFaulted()) return {};
        try {
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            return e.what();
        }
        return "unknown failure";
    }

    engine::testing::TaskTestContext Tasks;
    tests::TempDir Dir;
    // Built from Dir.Path, so Dir has to stay declared above this member.
    std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> Storage =
        std::make_shared<PersistentFileStorage::PersistentFileStorageService>(
            std::make_shared<PersistentFileStorage::SaveFile::SaveFileStorageServiceAdapter>(Dir.Path));
    std::shared_ptr<TitleDataSettings> Settings = std::make_shared<TitleDataSettings>();
    std::shared_ptr<FakeResources> Resources = std::make_shared<FakeResources>();
};

} // namespace

TEST(BuiltInTitleData, MembersBecomeCleanedTexts) {
    const auto table = Loaders::BuiltInTitleDataLoader::ParseTable(R"({
        "LevelModel": {
            "AmountLevels": 20
        },
        "Nested": { "Name": "two words", "List": [1, 2] },
        "Spaced": "  a b\tc\n ",
        "Quoted": "\"quoted\"",
        "Nothing": null,
        "Number": 1.5,
        "Flag": true,
        "Wide": "x\u00a0y\u3000z"
    })");
    // Objects and arrays become compact JSON text. Whitespace goes even from inside nested
    // strings, so "two words" turns into "twowords".
    EXPECT_EQ(table.At("LevelModel"), R"({"AmountLevels":20})");
    EXPECT_EQ(table.At("Nested"), R"({"Name":"twowords","List":[1,2]})");
    EXPECT_EQ(table.At("Spaced"), "abc");
    // A string member loses its enclosing quotes, including escaped ones that belong to its value.
    EXPECT_EQ(table.At("Quoted"), "quoted");
    EXPECT_EQ(table.At("Nothing"), "");
    EXPECT_EQ(table.At("Number"), "1.5");
    EXPECT_EQ(table.At("Flag"), "true");
    // The no-break space U+00A0 and the ideographic space U+3000 are removed like ASCII blanks.
    EXPECT_EQ(table.At("Wide"), "xyz");
    // A JSON null is accepted as an empty table, while any of the other non-object texts below
    // throws.
    EXPECT_TRUE(Loaders::BuiltInTitleDataLoader::ParseTable("null").empty());
    for (const char* bad : {"[1]", "{\"a\": ", "", "\"text\"", "{\"a\": 1} trailing"})
        EXPECT_THROW(Loaders::BuiltInTitleDataLoader::ParseTable(bad), engine::InvalidOperationException) << bad;
    // The message is the one callers know; its cause names the file and says what is wrong.
    struct Bad {
        const char* Text;
        const char* Cause;
    };
    // The causes are matched as substrings. The second text is six characters long, so the parser
    // runs out of input at column 7, and the path $.a names the member whose value is absent.
    for (const Bad& bad : {Bad{"[1]", "TitleData/Balancing: $: expected an object, got an array"},
                           Bad{"{\"a\": ", "TitleData/Balancing: $.a: invalid JSON: parse error at line 1, column 7"},
                           Bad{"", "TitleData/Balancing: $: invalid JSON"}}) {
        try {
            (void)Loaders::BuiltInTitleDataLoader::ParseTable(bad.Text, "TitleData/Balancing");
            ADD_FAILURE() << bad.Text;
        } catch (const engine::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Error while deserializing built in title data!");
            EXPECT_NE(engine::DescribeException(e.InnerException()).find(bad.Cause), std::string::npos)
                << engine::DescribeException(e.InnerException());
        }
    }
}

TEST_F(TitleDataTest, TheBuiltInLoadReadsTheConfiguredResourceAndAddsTheServerTime) {
    Resources->Texts["TitleData/Balancing"] = R"({"source": "named"})";
    // The empty name falls back to TitleData/TitleData; "Balancing" selects the file of that name
    // in the same folder.
    for (const char* name : {"", "Balancing"}) {
        Settings->TitleDataName = name;
        auto service = Service(LoadMode::BuiltIn);
        EXPECT_THROW(service->GetFromTitleData("source"), engine::InvalidOperationException);
        EXPECT_EQ(Boot(service), "");
        EXPECT_EQ(service->GetFromTitleData("source"), *name ? "named" : "builtin");
        EXPECT_FALSE(service->GetFromTitleData("server_time").empty());
    }
    // Two entries for two boots: each boot asks for its resource once, and the reads before and
    // after it ask for nothing.
    EXPECT_EQ(Resources->Asked, (std::vector<std::string>{"TitleData/TitleData", "TitleData/Balancing"}));
}

TEST_F(TitleDataTest, AMissingKeyAnswersTheEmptyTextWithAWarning) {
    auto service = Service(LoadMode::BuiltIn);
    ASSERT_EQ(Boot(service), "");
    engine::LogCapture log;
    EXPECT_EQ(service->GetFromTitleData("ReviveModel"), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Trying to get ReviveModel from TitleData, but it doesn't exist."));
}

TEST_F(TitleDataTest, FailuresStopTheBootWithTheirMessages) {
    Resources->Texts["TitleData/TitleData"] = "not json";
    EXPECT_EQ(Boot(Service(LoadMode::BuiltIn)), "Error while deserializing built in title data!");
    Resources->Texts.clear();
    auto service = Service(LoadMode::BuiltIn);
    EXPECT_EQ(Boot(service), "Trying to use built in title data but it's not present!");
    // A failed boot leaves the service unloaded, so a read throws instead of answering the empty
    // text that a missing key gets after a good boot.
    EXPECT_THROW(service->GetFromTitleData("x"), engine::InvalidOperationException);
    EXPECT_EQ(Boot(Service(LoadMode::Remote)), "Trying to load TitleData from Remote, but no ITitleDataLoader for remote is bound.");
}

TEST_F(TitleDataTest, SmartModeChoosesBetweenCachedRemoteAndBuiltIn) {
    // No cache, no remote loader: the built-in table.
    auto service = Service(LoadMode::Smart);
    ASSERT_EQ(Boot(service), "");
    EXPECT_EQ(service->GetFromTitleData("source"), "builtin");

    // A remote load is cached; a newer remote wins over it, an older one does not.
    service = Service(LoadMode::Remote, std::make_shared<FakeRemote>(3));
    ASSERT_EQ(Boot(service), "");
    EXPECT_EQ(service->GetFromTitleData("source"), "remote");
    EXPECT_TRUE(Dir.Exists("titleData.json"));
    // The cache holds version 3 and the remote offers 2, so the cached table is used. With 4
    // below, the remote is ahead of 3 and is loaded.
    service = Service(LoadMode::Smart, std::make_shared<FakeRemote>(2));
    ASSERT_EQ(Boot(service), "");
    EXPECT_EQ(service->GetFromTitleData("title_data_version"), "3");
    service = Service(LoadMode::Smart, std::make_shared<FakeRemote>(4));
    ASSERT_EQ(Boot(service), "");
    EXPECT_EQ(service->GetFromTitleData("title_data_version"), "4");

    // A cached table with a version and no remote loader: the cached table.
    service = Service(LoadMode::Smart);
    ASSERT_EQ(Boot(service), "");
    // Both remote loads wrote this value, while the built-in table says "builtin", so the answer
    // can only come from the cache.
    EXPECT_EQ(service->GetFromTitleData("source"), "remote");
}

// The whole text must consist of ASCII digits and fit 32 bits, or the version is 0. Leading zeros
// are fine ("007" is 7), but signs, blanks, other scripts' digits and 99999999999, which is above
// 2147483647, all give 0.
TEST(CachedTitleData, VersionsArePlainDecimalDigits) {
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"12", 12}, {"007", 7}, {"-1", 0}, {"+3", 0}, {" 4", 0}, {"4 ", 0}, {"1.0", 0}, {"", 0}, {"99999999999", 0}, {"٣", 0}};
    for (const auto& [text, version] : cases) EXPECT_EQ(Loaders::CachedTitleDataLoader::ParseVersion(text), version) << text;
}
