#pragma once
// The game's own analytics events. Each operation fills a parameter dictionary in a fixed order and
// hands it to the analytics service, so reporting allocates no dictionary per event. The events a
// run sends (a lost run, a booster pipe, a power-up picked up) always carry the same keys, and each
// refills a dictionary of its own in place: its entries, keys and texts keep their room, so such an
// event allocates nothing once sent (an emptied pooled dictionary would make its index anew). The
// others fill a pooled dictionary, emptied each time. Main thread only, like the game that reports.
// Values are passed on unchecked; a failure of the service reaches the caller.
#include <memory>
#include <string>

#include "engine/di/Types.h"
#include "framework/core/Analytics/AnalyticsParameters.h"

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
    // For an event whose keys never change: `parameters` is its own, refilled with every key again.
    template <class Fill>
    void LogRefilled(const std::string& eventName, Hearthkit::Analytics::AnalyticsParameters& parameters, Fill&& fill);
    static void FillRunLost(Hearthkit::Analytics::AnalyticsParameters& p, int levelIndex, float currentSpeed, const std::string& blockId,
                            const std::string& obstacleId, int row);
    static void FillBoosterPipe(Hearthkit::Analytics::AnalyticsParameters& p, int levelIndex, const std::string& blockId, int row);
    static void FillPowerupCollected(Hearthkit::Analytics::AnalyticsParameters& p, const std::string& powerupId);

    std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> _analyticsService;
    Hearthkit::Analytics::AnalyticsParameters _runLostParameters;
    Hearthkit::Analytics::AnalyticsParameters _boosterPipeParameters;
    Hearthkit::Analytics::AnalyticsParameters _powerupCollectedParameters;
};

} // namespace Tumblewick::Analytics
