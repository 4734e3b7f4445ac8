/*
 * Replaces analytics, user data and title data with in-memory versions behind the same interfaces,
 * and switches the logger on for a test. The analytics and user data recorders hold the same
 * journal by shared pointer. Tests fill the public maps and fields directly, which leaves no
 * journal line, then run a service and compare what it added. Title data can be replaced at two
 * levels: TableTitleData feeds raw text to the real title service, while FixedTitleService takes
 * that service's place.
 */
#pragma once
// The progression services' neighbours, recording what they are asked into one journal so that
// tests can check the order across them: "SetCounter coins 300", "Save", "event GAME_LEVEL_COMPLETED
// level_id=1", "property level_number=2", "IncreasedLevelEvent 2".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "framework/core/Analytics/IAnalyticsService.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/core/Logger/LoggerSettings.h"
#include "framework/services/TitleData/ITitleDataService.h"
#include "framework/services/UserData/IUserDataService.h"
#include "game/screens/Title/ITitleService.h"

namespace progresstest {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Turns an analytics value into journal text according to the type it holds. The bool branch must
// come before the last one, since std::to_string(true) would give "1" and not "true". decay_t
// removes the const reference so that the type comparisons can match.
inline std::string Text(const Hearthkit::Analytics::AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else return std::to_string(v);
        },
        value);
}

class RecordingAnalytics final : public Hearthkit::Analytics::IAnalyticsService {
public:
    explicit RecordingAnalytics(Journal journal) : _journal(std::move(journal)) {}
    void BeginInitialization() override {}
    void CompleteInitialization() override {}
    void LogEvent(const std::string& eventName, const Hearthkit::Analytics::AnalyticsParameters* eventData) override {
        std::string line = "event " + eventName;
        // An event may come without parameters, as a null pointer; the line then holds the name
        // alone.
        if (eventData)
            for (const auto& [key, value] : *eventData) line += " " + key + "=" + Text(value);
        _journal->push_back(line);
    }
    void LogRevenue(const std::string&, int, double) override {}
    void OnApplicationQuit() override {}
    void PauseSession() override {}
    void ResumeSession() override {}
    void SetCoppaControl(bool) override {}
    void SetUserConsent(bool) override {}
    void SetUserId(const std::string&) override {}
    // A value of another type gets a suffix: a 2 held as a 64-bit integer becomes "level_number=2
    // (not int32)". A test comparing whole lines then fails although the digits are right.
    void SetUserProperty(const std::string& name, const Hearthkit::Analytics::AnalyticsValue& value) override {
        // The properties are 32-bit integers.
        _journal->push_back("property " + name + "=" + Text(value) + (std::holds_alternative<std::int32_t>(value) ? "" : " (not int32)"));
    }
    void UpdateTimeSpentInGame(float) override {}

private:
    Journal _journal;
};

// The user data in memory; writes and saves go to the journal, reads do not.
class RecordingUserData final : public Hearthkit::UserData::IUserDataService {
public:
    explicit RecordingUserData(Journal journal) : _journal(std::move(journal)) {}
    // The three maps are keyed by what Key returns, so a test seeds coins as "coins", without the
    // content name.
    std::map<std::string, std::int32_t> Counters;
    std::map<std::string, std::string> Data;
    std::map<std::string, bool> Flags;
    // Called before each GetData, with its key; may throw.
    std::function<void(const std::string&)> OnGetData;

    std::int32_t GetCounter(const std::string& content, const std::string& key, std::int32_t defaultValue) override {
        auto found = Counters.find(Key(content, key));
        return found == Counters.end() ? defaultValue : found->second;
    }
    std::string GetData(const std::string& content, const std::string& key, const std::string& defaultValue) override {
        // Runs before the lookup, so a throwing hook looks to the caller like a failed read. It
        // gets the bare key, without the content name.
        if (OnGetData) OnGetData(key);
        auto found = Data.find(Key(content, key));
        return found == Data.end() ? defaultValue : found->second;
    }
    bool GetFlag(const std::string& content, const std::string& key, bool defaultValue) override {
        auto found = Flags.find(Key(content, key));
        return found == Flags.end() ? defaultValue : found->second;
    }
    // Timers are not kept: SetTimer drops the value and this returns the caller's default.
    std::int64_t GetTimer(const std::string&, const std::string&, std::int64_t defaultValue) override { return defaultValue; }
    std::string GetUserId() override { return "user"; }
    engine::Task<> LoadLocalUserData() override { return engine::Task<>::Completed(); }
    // Adds a line even if nothing was set since the last save, so tests can count saves and see
    // which writes came before them.
    engine::Task<> SaveLocalUserData() override {
        _journal->push_back("Save");
        return engine::Task<>::Completed();
    }
    // The map changes together with the journal, so a later GetCounter in the same test returns
    // the new value.
    void SetCounter(const std::string& content, const std::string& key, std::int32_t value) override {
        Counters[Key(content, key)] = value;
        _journal->push_back("SetCounter " + key + " " + std::to_string(value));
    }
    void SetData(const std::string& content, const std::string& key, const std::string& value) override {
        Data[Key(content, key)] = value;
        _journal->push_back("SetData " + key + " " + value);
    }
    void SetFlag(const std::string& content, const std::string& key, bool value) override {
        Flags[Key(content, key)] = value;
        _journal->push_back("SetFlag " + key + " " + (value ? "true" : "false"));
    }
    void SetTimer(const std::string&, const std::string&, std::int64_t) override {}

    // Everything the game stores lives in "main_game": keys outside it would show here.
    static std::string Key(const std::string& content, const std::string& key) {
        // Coins in main_game are stored as "coins"; under a content named other they would be
        // "other/coins", which a lookup for "coins" does not find.
        return content == "main_game" ? key : content + "/" + key;
    }

private:
    Journal _journal;
};

// The title data's table, counting the lookups.
class TableTitleData final : public Hearthkit::TitleData::ITitleDataService {
public:
    std::map<std::string, std::string> Table;
    bool Loaded = true;
    int Reads = 0;
    std::string GetFromTitleData(const std::string& key) override {
        // Counted before the loaded check, so a refused lookup counts as well.
        ++Reads;
        if (!Loaded) throw std::logic_error("Title Data needs to be initialized before trying to access it");
        auto found = Table.find(key);
        // An absent key gives an empty text instead of an exception; turning that into an error is
        // left to the title service.
        return found == Table.end() ? std::string() : found->second;
    }
    engine::Task<> InitializeTitleData() override { return engine::Task<>::Completed(); }
};

// Title models as given; the power-ups model is one shared object, as the real service keeps it.
class FixedTitleService final : public Tumblewick::Title::ITitleService {
public:
    int AmountLevels = 10;
    int FreeReviveMaxLevel = 3;
    int ReviveTime = 5;
    std::shared_ptr<Tumblewick::Title::Models::PowerupsModel> Powerups = std::make_shared<Tumblewick::Title::Models::PowerupsModel>();
    int PowerupReads = 0;
    // When set, the next GetPowerupModels throws it once.
    std::string FailOnce;
    int GetAmountOfLevelsInGame() override { return AmountLevels; }
    int GetFreeReviveMaxLevel() override { return FreeReviveMaxLevel; }
    std::shared_ptr<Tumblewick::Title::Models::PowerupsModel> GetPowerupModels() override {
        // Counted before the failure, so a failed set-up and its retry make two reads.
        ++PowerupReads;
        if (!FailOnce.empty()) {
            // The text is moved out and the member cleared before the throw. A moved-from string
            // has no guaranteed content, so without the clear the next call might throw again.
            const std::string failure = std::move(FailOnce);
            FailOnce.clear();
            throw std::runtime_error(failure);
        }
        // Returns the same object on each call, so a record that a service puts into a power-up is
        // still there at the next read.
        return Powerups;
    }
    int GetReviveTimeDuration() override { return ReviveTime; }
    // Appends a power-up to the shared model and returns the pointer held in the list, so a test
    // can change or inspect it later. PowerupVo is left unset, which lets a test see whether a
    // set-up filled it in.
    std::shared_ptr<Tumblewick::Title::Models::PowerupModel> Add(const std::string& id, int unlockLevel, std::vector<int> costs,
                                                                 std::vector<int> durations = {5, 6, 7, 8, 9}) {
        auto model = std::make_shared<Tumblewick::Title::Models::PowerupModel>();
        model->Id = id;
        model->UnlockLevel = unlockLevel;
        model->Costs = std::move(costs);
        model->Durations = std::move(durations);
        Powerups->Powerups.push_back(model);
        return model;
    }
};

// The logger writing to the engine log (warnings reach a LogCapture), for the test's life.
struct LoggerOn {
    explicit LoggerOn(std::shared_ptr<Hearthkit::EventBus::IEventBus> bus = nullptr) {
        // The settings are static, not tied to this object, so two of these should not overlap:
        // the first one destroyed would switch the logger off for the other.
        Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), std::move(bus));
    }
    // Clears the settings and the bus, so a later test does not log through this one's.
    ~LoggerOn() { Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr); }
};

} // namespace progresstest
