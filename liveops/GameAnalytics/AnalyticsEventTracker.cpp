/*
 * Turns calls from the game into named events with typed parameters for the analytics service. A
 * Track method wraps its arguments in a small fill function and passes it to Log, which leases an
 * empty dictionary, or to LogRefilled, which overwrites a dictionary kept as a member. Both fill
 * first and then call LogEvent before returning. The static Fill functions serve the constructor
 * as well as the Track methods, which keeps the prepared keys and the sent keys the same. User
 * properties skip the dictionaries and go straight to the service.
 */
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"

#include <cstdint>

#include "engine/pools/CollectionPool.h"
#include "framework/core/Analytics/IAnalyticsService.h"
#include "liveops/GameAnalytics/AnalyticsConstants.h"

namespace Tumblewick::Analytics {

using Hearthkit::Analytics::AnalyticsParameters;
using C = AnalyticsConstants;

namespace {
// The names of the refilled events, made once (a name longer than a string holds inline would be a
// heap block per event).
const std::string LevelLostName = C::LevelLost;
const std::string BoosterPipeName = C::BoosterPipe;
const std::string PowerupCollectedName = C::PowerupCollected;
} // namespace

// Sends nothing. The zeros and empty texts written here just create the entries, and the matching
// Track method overwrites all of them before its dictionary reaches the service.
AnalyticsEventTracker::AnalyticsEventTracker(std::shared_ptr<Hearthkit::Analytics::IAnalyticsService> analyticsService)
    : _analyticsService(std::move(analyticsService)) {
    // Their entries are made now, in their order, so that the first event of a run finds them too.
    FillRunLost(_runLostParameters, 0, 0.f, {}, {}, 0);
    FillBoosterPipe(_boosterPipeParameters, 0, {}, 0);
    FillPowerupCollected(_powerupCollectedParameters, {});
}

// Must assign all five keys on every call, with no conditions. The dictionary is not cleared
// between lost runs, so a skipped key would report the previous run's value; an empty obstacleId
// is therefore written as an empty text, not left out.
void AnalyticsEventTracker::FillRunLost(AnalyticsParameters& p, int levelIndex, float currentSpeed, const std::string& blockId,
                                        const std::string& obstacleId, int row) {
    // The braces refuse a narrowing conversion, so this stops compiling if the argument's type
    // becomes wider than 32 bits.
    p[C::LevelIdParam] = std::int32_t{levelIndex};
    p[C::SpeedParam] = currentSpeed;
    p[C::BlockIdParam] = blockId;
    p[C::ObstacleIdParam] = obstacleId;
    p[C::RowParam] = std::int32_t{row};
}

// The lost run's keys without speed and obstacle. The same rule holds: all three are written on
// every call, because old values stay in the dictionary.
void AnalyticsEventTracker::FillBoosterPipe(AnalyticsParameters& p, int levelIndex, const std::string& blockId, int row) {
    p[C::LevelIdParam] = std::int32_t{levelIndex};
    p[C::BlockIdParam] = blockId;
    p[C::RowParam] = std::int32_t{row};
}

void AnalyticsEventTracker::FillPowerupCollected(AnalyticsParameters& p, const std::string& powerupId) { p[C::PowerupIdParam] = powerupId; }

// The lease hands the dictionary back emptied, also when LogEvent throws.
template <class Fill>
void AnalyticsEventTracker::Log(const char* eventName, Fill&& fill) {
    // A named local, so that the lease lasts until LogEvent has returned. The service gets a
    // pointer to the leased dictionary, and that pointer is good just for the duration of the
    // call.
    auto parameters = engine::CollectionPool<AnalyticsParameters>::Lease();
    // Filling comes first, so if it throws, no half-filled event is sent.
    fill(*parameters);
    _analyticsService->LogEvent(eventName, parameters.Get());
}

template <class Fill>
void AnalyticsEventTracker::LogRefilled(const std::string& eventName, AnalyticsParameters& parameters, Fill&& fill) {
    fill(parameters); // the same keys every time: each entry takes its new value where it stands
    // Passes the address of the member dictionary itself, whose values the next event of the same
    // kind overwrites.
    _analyticsService->LogEvent(eventName, &parameters);
}

// Capturing by reference is enough here and in the other Track methods, because the fill function
// runs before Log or LogRefilled returns and is not stored.
void AnalyticsEventTracker::TrackRunStarted(int levelIndex) {
    Log(C::LevelStarted, [&](AnalyticsParameters& p) { p[C::LevelIdParam] = std::int32_t{levelIndex}; });
}

void AnalyticsEventTracker::TrackLevelCompleted(int levelIndex) {
    Log(C::LevelCompleted, [&](AnalyticsParameters& p) { p[C::LevelIdParam] = std::int32_t{levelIndex}; });
}

void AnalyticsEventTracker::TrackRunLost(int levelIndex, float currentSpeed, const std::string& blockId, const std::string& obstacleId,
                                         int row) {
    LogRefilled(LevelLostName, _runLostParameters,
                [&](AnalyticsParameters& p) { FillRunLost(p, levelIndex, currentSpeed, blockId, obstacleId, row); });
}

// Sends the lost run's five keys plus the revive source. It fills a pooled dictionary, not
// _runLostParameters, where the extra key would stay behind and turn up in later lost-run events.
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
    LogRefilled(BoosterPipeName, _boosterPipeParameters, [&](AnalyticsParameters& p) { FillBoosterPipe(p, levelIndex, blockId, row); });
}

void AnalyticsEventTracker::TrackPowerupCollected(const std::string& powerupId) {
    LogRefilled(PowerupCollectedName, _powerupCollectedParameters, [&](AnalyticsParameters& p) { FillPowerupCollected(p, powerupId); });
}

// The two data keys may be absent, so this event needs a dictionary that starts empty; in a
// refilled one, the data of an earlier power-up would remain.
void AnalyticsEventTracker::TrackPowerupCompleted(const std::string& powerupId, int dataInt, const std::string& dataString) {
    Log(C::PowerupCompleted, [&](AnalyticsParameters& p) {
        p[C::PowerupIdParam] = powerupId;
        // Just -1 means "no data": 0 is sent as 0, and -2 is sent as -2.
        if (dataInt != -1) p[C::PowerupDataIntParam] = std::int32_t{dataInt};
        if (!dataString.empty()) p[C::PowerupDataStringParam] = dataString;
    });
}

// The level is sent as given, with no shift, unlike the tutorial step index.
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
// Shared by the started and completed step events, so that both describe a step with the same
// three keys and the same numbering.
void FillStep(AnalyticsParameters& p, const std::string& tutorialId, const std::string& tutorialStepId, int tutorialStepIndex) {
    p[C::TutorialIdParam] = tutorialId;
    p[C::TutorialStepIdParam] = tutorialStepId;
    // Widened: index + 1 must not overflow.
    const long long oneBased = static_cast<long long>(tutorialStepIndex) + 1;
    // Index 0 is sent as 1 and index 4 as 5. Index 2147483647 becomes 2147483648 in the wide type
    // and is held at 2147483647, so the cast back to 32 bits keeps its value.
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

// Takes the property's name from the caller and forwards it at once, without using a dictionary.
void AnalyticsEventTracker::SetUserProperty(const std::string& userPropertyName, const Hearthkit::Analytics::AnalyticsValue& userPropertyValue) {
    _analyticsService->SetUserProperty(userPropertyName, userPropertyValue);
}

} // namespace Tumblewick::Analytics
