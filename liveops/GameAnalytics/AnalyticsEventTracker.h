#pragma once
// The game's own analytics events. Each operation fills a pooled parameter dictionary in a fixed
// order and hands it to the analytics service, so reporting allocates no dictionary per event.
// Values are passed on unchecked; a failure of the service reaches the caller.
#include <memory>
#include <string>

#include "engine/di/Types.h"
#include "liveops/Analytics/AnalyticsParameters.h"

namespace Hearthkit::Analytics {
class IAnalyticsService;
}

namespace Tumblewick::Analytics {

class AnalyticsEventTracker final {
public:
    using Inject = engine::di::Deps<Hearthkit::Analytics::IAnalyticsService>;
    explicit AnalyticsEventTracker(std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> analyticsService);

    void TrackRunStarted(int levelIndex);
    void TrackLevelCompleted(int levelIndex);
    void TrackRunLost(int levelIndex, float currentSpeed, const std::string& blockId, const std::string& obstacleId, int row);
    void TrackRevived(const std::string& reviveSource, int levelIndex, float currentSpeed, const std::string& blockId,
                      const std::string& obstacleId, int row);
    void TrackBoosterPipeEnter(int levelIndex, const std::string& blockId, int row);
    void TrackPowerupCollected(const std::string& powerupId);
    // dataInt -1 and an empty dataString are left out of the event.
    void TrackPowerupCompleted(const std::string& powerupId, int dataInt, const std::string& dataString);
    void TrackPowerupUpgraded(const std::string& powerupId, int newUpgradedLevel);
    void TrackTutorialStarted(const std::string& tutorialId);
    void TrackTutorialCompleted(const std::string& tutorialId);
    // The step index is reported 1-based.
    void TrackTutorialStepStarted(const std::string& tutorialId, const std::string& tutorialStepId, int tutorialStepIndex);
    void TrackTutorialStepCompleted(const std::string& tutorialId, const std::string& tutorialStepId, int tutorialStepIndex);
    void TrackUiOpen(const std::string& panelName);
    void SetUserProperty(const std::string& userPropertyName, const Hearthkit::Analytics::AnalyticsValue& userPropertyValue);

private:
    template <class Fill>
    void Log(const char* eventName, Fill&& fill);

    std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> _analyticsService;
};

} // namespace Tumblewick::Analytics
