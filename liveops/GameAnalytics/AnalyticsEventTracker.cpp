#include "liveops/GameAnalytics/AnalyticsEventTracker.h"

#include <cstdint>

#include "engine/pools/CollectionPool.h"
#include "liveops/Analytics/IAnalyticsService.h"
#include "liveops/GameAnalytics/AnalyticsConstants.h"

namespace Tumblewick::Analytics {

using Hearthkit::Analytics::AnalyticsParameters;
using C = AnalyticsConstants;

AnalyticsEventTracker::AnalyticsEventTracker(std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> analyticsService)
    : _analyticsService(std::move(analyticsService)) {}

// The lease hands the dictionary back emptied, also when LogEvent throws.
template <class Fill>
void AnalyticsEventTracker::Log(const char* eventName, Fill&& fill) {
    auto parameters = engine::CollectionPool<AnalyticsParameters>::Lease();
    fill(*parameters);
    _analyticsService->LogEvent(eventName, parameters.Get());
}

void AnalyticsEventTracker::TrackRunStarted(int levelIndex) {
    Log(C::LevelStarted, [&](AnalyticsParameters& p) { p[C::LevelIdParam] = std::int32_t{levelIndex}; });
}

void AnalyticsEventTracker::TrackLevelCompleted(int levelIndex) {
    Log(C::LevelCompleted, [&](AnalyticsParameters& p) { p[C::LevelIdParam] = std::int32_t{levelIndex}; });
}

void AnalyticsEventTracker::TrackRunLost(int levelIndex, float currentSpeed, const std::string& blockId, const std::string& obstacleId,
                                         int row) {
    Log(C::LevelLost, [&](AnalyticsParameters& p) {
        p[C::LevelIdParam] = std::int32_t{levelIndex};
        p[C::SpeedParam] = currentSpeed;
        p[C::BlockIdParam] = blockId;
        p[C::ObstacleIdParam] = obstacleId;
        p[C::RowParam] = std::int32_t{row};
    });
}

void AnalyticsEventTracker::TrackRevived(const std::string& reviveSource, int levelIndex, float currentSpeed, const std::string& blockId,
                                         const std::string& obstacleId, int row) {
    Log(C::Revived, [&](AnalyticsParameters& p) {
        p[C::ReviveSourceParam] = reviveSource;
        p[C::LevelIdParam] = std::int32_t{levelIndex};
        p[C::SpeedParam] = currentSpeed;
        p[C::BlockIdParam] = blockId;
        p[C::ObstacleIdParam] = obstacleId;
        p[C::RowParam] = std::int32_t{row};
    });
}

void AnalyticsEventTracker::TrackBoosterPipeEnter(int levelIndex, const std::string& blockId, int row) {
    Log(C::BoosterPipe, [&](AnalyticsParameters& p) {
        p[C::LevelIdParam] = std::int32_t{levelIndex};
        p[C::BlockIdParam] = blockId;
        p[C::RowParam] = std::int32_t{row};
    });
}

void AnalyticsEventTracker::TrackPowerupCollected(const std::string& powerupId) {
    Log(C::PowerupCollected, [&](AnalyticsParameters& p) { p[C::PowerupIdParam] = powerupId; });
}

void AnalyticsEventTracker::TrackPowerupCompleted(const std::string& powerupId, int dataInt, const std::string& dataString) {
    Log(C::PowerupCompleted, [&](AnalyticsParameters& p) {
        p[C::PowerupIdParam] = powerupId;
        if (dataInt != -1) p[C::PowerupDataIntParam] = std::int32_t{dataInt};
        if (!dataString.empty()) p[C::PowerupDataStringParam] = dataString;
    });
}

void AnalyticsEventTracker::TrackPowerupUpgraded(const std::string& powerupId, int newUpgradedLevel) {
    Log(C::PowerupUpgraded, [&](AnalyticsParameters& p) {
        p[C::PowerupIdParam] = powerupId;
        p[C::PowerupUpgradedLevelParam] = std::int32_t{newUpgradedLevel};
    });
}

void AnalyticsEventTracker::TrackTutorialStarted(const std::string& tutorialId) {
    Log(C::TutorialStarted, [&](AnalyticsParameters& p) { p[C::TutorialIdParam] = tutorialId; });
}

void AnalyticsEventTracker::TrackTutorialCompleted(const std::string& tutorialId) {
    Log(C::TutorialCompleted, [&](AnalyticsParameters& p) { p[C::TutorialIdParam] = tutorialId; });
}

namespace {
void FillStep(AnalyticsParameters& p, const std::string& tutorialId, const std::string& tutorialStepId, int tutorialStepIndex) {
    p[C::TutorialIdParam] = tutorialId;
    p[C::TutorialStepIdParam] = tutorialStepId;
    // Widened: index + 1 must not overflow.
    const long long oneBased = static_cast<long long>(tutorialStepIndex) + 1;
    p[C::TutorialSteIndexParam] = static_cast<std::int32_t>(oneBased > INT32_MAX ? INT32_MAX : oneBased);
}
} // namespace

void AnalyticsEventTracker::TrackTutorialStepStarted(const std::string& tutorialId, const std::string& tutorialStepId, int tutorialStepIndex) {
    Log(C::TutorialStepStarted, [&](AnalyticsParameters& p) { FillStep(p, tutorialId, tutorialStepId, tutorialStepIndex); });
}

void AnalyticsEventTracker::TrackTutorialStepCompleted(const std::string& tutorialId, const std::string& tutorialStepId,
                                                       int tutorialStepIndex) {
    Log(C::TutorialStepCompleted, [&](AnalyticsParameters& p) { FillStep(p, tutorialId, tutorialStepId, tutorialStepIndex); });
}

void AnalyticsEventTracker::TrackUiOpen(const std::string& panelName) {
    Log(C::EngagementOpenPanel, [&](AnalyticsParameters& p) { p[C::EngagementPanelNameParam] = panelName; });
}

void AnalyticsEventTracker::SetUserProperty(const std::string& userPropertyName, const Hearthkit::Analytics::AnalyticsValue& userPropertyValue) {
    _analyticsService->SetUserProperty(userPropertyName, userPropertyValue);
}

} // namespace Tumblewick::Analytics
