#pragma once
// The framework's entry point for product analytics. All calls on the main thread.
#include "framework/core/Analytics/AnalyticsParameters.h"

#include <string>

namespace Hearthkit::Analytics {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void BeginInitialization() = 0;
    virtual void CompleteInitialization() = 0;
    // eventData may be null; the service never keeps the caller's dictionary after returning.
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters* eventData = nullptr) = 0;
    virtual void LogRevenue(const std::string& productId, int amount, double price) = 0;
    virtual void OnApplicationQuit() = 0;
    virtual void PauseSession() = 0;
    virtual void ResumeSession() = 0;
    virtual void SetCoppaControl(bool enabled) = 0;
    virtual void SetUserConsent(bool consent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& userPropertyName, const AnalyticsValue& userPropertyValue) = 0;
    virtual void UpdateTimeSpentInGame(float delta) = 0;
};

} // namespace Hearthkit::Analytics
