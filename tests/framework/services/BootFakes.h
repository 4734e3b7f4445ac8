/*
 * Puts scene calls and analytics events on one timeline, so that a test can compare their order
 * across both services. Each fake appends to the vector behind the shared pointer it was given;
 * handing both the same pointer merges their entries. A test sets the public failure and hold
 * fields before the call they should affect and reads the collected state afterwards.
 */
#pragma once
// Test doubles of the scene service and analytics that record into one shared trace.
#include "engine/tasks/TaskCompletionSource.h"
#include "framework/core/Analytics/AnalyticsConstants.h"
#include "framework/core/Analytics/IAnalyticsService.h"
#include "framework/services/Scene/ISceneService.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tests {

using Trace = std::shared_ptr<std::vector<std::string>>;

struct LoggedEvent {
    std::string Name;
    Hearthkit::Analytics::AnalyticsParameters Parameters;
    // Tells an event sent with a null pointer from one sent with an empty dictionary; Parameters
    // is empty in both cases.
    bool HadParameters = false;
};

class RecordingAnalytics final : public Hearthkit::Analytics::IAnalyticsService {
public:
    // Without an argument the fake writes to a trace of its own, for tests that look at Events
    // alone.
    explicit RecordingAnalytics(Trace trace = std::make_shared<std::vector<std::string>>()) : Events(), _trace(std::move(trace)) {}
    void BeginInitialization() override {}
    void CompleteInitialization() override {}
    void LogEvent(const std::string& eventName, const Hearthkit::Analytics::AnalyticsParameters* eventData) override {
        // Throws before anything is stored, so the failed event is missing from both Events and
        // the trace.
        if (ThrowOn == eventName) throw std::runtime_error("analytics failed");
        LoggedEvent e{eventName, {}, eventData != nullptr};
        // Takes a copy, because the caller may clear or reuse its dictionary once the call
        // returns.
        if (eventData) e.Parameters = *eventData;
        Events.push_back(std::move(e));
        _trace->push_back(eventName);
    }
    void LogRevenue(const std::string&, int, double) override {}
    void OnApplicationQuit() override {}
    void PauseSession() override {}
    void ResumeSession() override {}
    void SetCoppaControl(bool) override {}
    void SetUserConsent(bool) override {}
    void SetUserId(const std::string&) override {}
    void SetUserProperty(const std::string&, const Hearthkit::Analytics::AnalyticsValue&) override {}
    void UpdateTimeSpentInGame(float) override {}

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : Events) names.push_back(e.Name);
        return names;
    }
    // Counts from zero, and the counter drops on a matching name only. With nth = 1 the first
    // match compares 1 and lowers it to 0, and the second match is returned. The pointer leads
    // into Events, so a later LogEvent can make it invalid.
    const LoggedEvent* Find(const std::string& name, std::size_t nth = 0) const {
        for (const auto& e : Events)
            if (e.Name == name && nth-- == 0) return &e;
        return nullptr;
    }

    std::vector<LoggedEvent> Events;
    std::string ThrowOn;

private:
    Trace _trace;
};

// Loads and unloads by address key, as the real service does, and can fail or hold a load.
class FakeSceneService final : public Hearthkit::Scene::ISceneService {
public:
    explicit FakeSceneService(Trace trace) : _trace(std::move(trace)) {}

    engine::Task<> LoadSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> scene, engine::LoadSceneMode mode) override {
        const auto& key = scene->AssetAddress().RuntimeKey();
        _trace->push_back("load " + key + (mode == engine::LoadSceneMode::Additive ? " additive" : " single"));
        // The attempt is already in the trace, but the key is not marked as loaded.
        if (FailLoadOf == key) return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("Failed to load scene " + key)));
        Loaded[key] = true;
        // A held scene counts as loaded at once, while its caller waits until the test completes
        // Held.
        if (HoldLoadOf == key) return Held.GetTask();
        return engine::Task<>::Completed();
    }
    engine::Task<> SwitchSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> from,
                                    std::shared_ptr<Hearthkit::Scene::ISceneDefinition> to, engine::LoadSceneMode mode) override {
        // Unloads first. If that throws, the exception leaves this method and the new scene is not
        // loaded.
        auto unloaded = UnloadSceneAsync(from);
        if (unloaded.IsFaulted()) return unloaded;
        return LoadSceneAsync(to, mode);
    }
    engine::Task<> UnloadSceneAsync(std::shared_ptr<Hearthkit::Scene::ISceneDefinition> scene) override {
        const auto& key = scene->AssetAddress().RuntimeKey();
        _trace->push_back("unload " + key);
        // Thrown at the call and not put into a task. A key that was not seen before reads as
        // false from the map and ends here too.
        if (!Loaded[key]) throw std::runtime_error(fmt::format("Scene ´{0}´ cannot be unloaded as it was not loaded", key));
        Loaded[key] = false;
        return engine::Task<>::Completed();
    }

    std::map<std::string, bool> Loaded;
    std::string FailLoadOf;
    std::string HoldLoadOf;
    engine::TaskCompletionSource<> Held;

private:
    Trace _trace;
};

} // namespace tests
