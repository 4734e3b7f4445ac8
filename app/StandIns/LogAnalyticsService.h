#pragma once
// Until the analytics service exists: every analytics call is written to the log at Verbose level.
#include "framework/core/Analytics/IAnalyticsService.h"

namespace Tumblewick::App {

class LogAnalyticsService final : public Hearthkit::Analytics::IAnalyticsService {
public:
    void BeginInitialization() override;
    void CompleteInitialization() override;
    void LogEvent(const std::string& eventName, const Hearthkit::Analytics::AnalyticsParameters* eventData) override;
    void LogRevenue(const std::string& productId, int amount, double price) override;
    void OnApplicationQuit() override;
    void PauseSession() override;
    void ResumeSession() override;
    void SetCoppaControl(bool enabled) override;
    void SetUserConsent(bool consent) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& userPropertyName, const Hearthkit::Analytics::AnalyticsValue& userPropertyValue) override;
    void UpdateTimeSpentInGame(float delta) override;

    // "name {key: value, ...}" as the log shows an event.
    static std::string Describe(const std::string& eventName, const Hearthkit::Analytics::AnalyticsParameters* eventData);
};

} // namespace Tumblewick::App
