/*
 * Keeps level, coins, flags and power-up records as separate keys of one user-data content and
 * holds no copy of them, apart from the level override. A change goes through the same path: write
 * the value, start a save without waiting for it, and report to analytics. Raising the level also
 * dispatches an event, after the new level is stored, so that listeners can read it back.
 */
#include "game/screens/Player/UserService.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/content/ContentError.h"
#include "engine/content/Json.h"
#include "engine/content/JsonReader.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/UserData/IUserDataService.h"
#include "game/screens/Title/ITitleService.h"
#include "game/services/Player/UserConstants.h"
#include "game/services/Powerup/PowerupModelExtensions.h"
#include "game/services/User/Events/IncreasedLevelEvent.h"
#include "liveops/GameAnalytics/AnalyticsEventTracker.h"

namespace Tumblewick::Player {

using Hearthkit::Logger::HKLogger;

namespace {

const std::string Content(UserConstants::ContentMainGame);
const std::string CurrentLevelKey(UserConstants::CurrentLevel);
const std::string CoinsKey(UserConstants::Coins);
const std::string FreeReviveKey(UserConstants::FreeRevive);
const std::string LevelNumberProperty = "level_number";
const std::string AmountCoinsProperty = "amount_coins";

// Callers add in 64 bits first and narrow here: 2,147,483,000 coins plus 1,000 become
// 2,147,483,647 instead of wrapping to a negative balance.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

UserService::UserService(std::shared_ptr<Hearthkit::UserData::IUserDataService> userDataService,
                         std::shared_ptr<Analytics::AnalyticsEventTracker> analyticsEventTracker,
                         std::shared_ptr<Title::ITitleService> titleService, std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus)
    : _userDataService(std::move(userDataService)),
      _analyticsEventTracker(std::move(analyticsEventTracker)),
      _titleService(std::move(titleService)),
      _eventBus(std::move(eventBus)) {}

int UserService::GetAmountSoftCurrency() { return _userDataService->GetCounter(Content, CoinsKey, 0); }

int UserService::GetCurrentLevel() {
    if (_currentLevelOverride) return *_currentLevelOverride;
    return _userDataService->GetCounter(Content, CurrentLevelKey, 1);
}

// Null means that the caller should treat the power-up as level 1. Missing or empty text gives
// null silently; an unusable record gives null with a warning, and nothing is written back.
std::shared_ptr<Title::ValueObjects::PowerupVO> UserService::GetPowerupVo(const std::string& powerupId) {
    const std::string key = PowerupVoKey(powerupId);
    const std::string text = _userDataService->GetData(Content, key, std::string());
    if (text.empty()) return nullptr;
    // Only "Level" is read; other members are left to whoever wrote them.
    const char* problem = nullptr;
    std::int64_t level = 0;
    try {
        const engine::content::Json json = engine::content::JsonReader::Parse(text, key);
        // The tests run in order and the first failure names the problem. The last one also
        // assigns level, so the value is usable only when problem stays null. {"Level":2.5} has no
        // whole Level, {"Level":0} is out of range, and {"Level":4} passes.
        if (!json.is_object()) problem = "is not a JSON object";
        else if (auto found = json.find("Level"); found == json.end() || !found->is_number_integer()) problem = "has no whole Level";
        else if ((level = found->get<std::int64_t>()) < 1 || level > std::numeric_limits<std::int32_t>::max())
            problem = "has a Level out of range";
    } catch (const engine::content::ContentError&) {
        problem = "is not JSON";
    }
    if (problem) {
        HKLogger::Warning(fmt::format("The stored record {0} {1}: the power-up counts as level 1 until its next upgrade", key, problem));
        return nullptr;
    }
    return std::make_shared<Title::ValueObjects::PowerupVO>(static_cast<int>(level));
}

// The id itself is the flag's key in the shared content, so a tutorial id must differ from
// FreeReviveKey.
bool UserService::HasCompletedTutorial(const std::string& tutorialId) { return _userDataService->GetFlag(Content, tutorialId, false); }

bool UserService::HasEnoughSoftCurrency(int amount) { return GetAmountSoftCurrency() >= amount; }

// The last level that allows a free revive is itself included. The flag defaults to true, so a
// player who has never used the revive still has it.
bool UserService::HasFreeReviveAvailable() {
    if (_titleService->GetFreeReviveMaxLevel() < GetCurrentLevel()) return false;
    return _userDataService->GetFlag(Content, FreeReviveKey, true);
}

// At the last level nothing happens: no tracking, no save, and an override stays in force.
// Otherwise the old level must be read before the override is dropped; with level 4 stored and 10
// overridden, level 10 is tracked as completed and 11 is stored.
void UserService::IncrementCurrentLevel() {
    const int old = GetCurrentLevel();
    if (old >= _titleService->GetAmountOfLevelsInGame()) return;
    const int next = old + 1;
    _analyticsEventTracker->TrackLevelCompleted(old);
    _currentLevelOverride.reset();
    _userDataService->SetCounter(Content, CurrentLevelKey, next);
    Save();
    _analyticsEventTracker->SetUserProperty(LevelNumberProperty, std::int32_t{next});
    engine::Forget(_eventBus->Dispatch(User::Events::IncreasedLevelEvent(next)));
}

void UserService::InitializeUserProperties() {
    _analyticsEventTracker->SetUserProperty(LevelNumberProperty, std::int32_t{GetCurrentLevel()});
    _analyticsEventTracker->SetUserProperty(AmountCoinsProperty, std::int32_t{GetAmountSoftCurrency()});
}

void UserService::SetCompletedTutorial(const std::string& tutorialId) {
    _analyticsEventTracker->TrackTutorialCompleted(tutorialId);
    _userDataService->SetFlag(Content, tutorialId, true);
    Save();
}

void UserService::SetFreeReviveUsed() {
    _userDataService->SetFlag(Content, FreeReviveKey, false);
    Save();
}

// A negative delta spends. The balance is not checked here, so a caller that must not overspend
// asks HasEnoughSoftCurrency first.
void UserService::UpdateAmountSoftCurrency(int delta) {
    const std::int32_t total = Saturated(std::int64_t{GetAmountSoftCurrency()} + delta);
    _userDataService->SetCounter(Content, CoinsKey, total);
    Save();
    _analyticsEventTracker->SetUserProperty(AmountCoinsProperty, total);
}

// Charges and raises the level without testing funds or the maximum; PowerupService tests both
// before calling. The cost is taken before the level changes, so the player pays the price of the
// current level.
void UserService::UpgradePowerup(Title::Models::PowerupModel& powerupModel) {
    const int cost = Powerup::PowerupModelExtensions::GetCurrentUpgradeCost(powerupModel);
    // Widened before negation, because negating the smallest int would overflow.
    UpdateAmountSoftCurrency(Saturated(-std::int64_t{cost}));
    // A model without a valid record was priced at level 1 and goes to 2.
    if (!powerupModel.PowerupVo) powerupModel.PowerupVo = std::make_shared<Title::ValueObjects::PowerupVO>(1);
    auto& record = *powerupModel.PowerupVo;
    // A level below 1 counts as 1 and becomes 2; otherwise 3 becomes 4. The record is changed in
    // place, so holders of the same model see the new level at once.
    record.Level = record.Level < 1 ? 2 : Saturated(std::int64_t{record.Level} + 1);
    _analyticsEventTracker->TrackPowerupUpgraded(powerupModel.Id, record.Level);
    _userDataService->SetData(Content, PowerupVoKey(powerupModel.Id), Serialize(record));
    Save();
}

std::string UserService::Serialize(const Title::ValueObjects::PowerupVO& content) {
    engine::content::Json json = engine::content::Json::object();
    json["Level"] = content.Level;
    return json.dump();
}

void UserService::Save() { engine::Forget(_userDataService->SaveLocalUserData()); }

// The pattern is a constant checked by fmt at run time, so a malformed one throws on first use
// instead of failing the build.
std::string UserService::PowerupVoKey(const std::string& powerupId) {
    return fmt::format(fmt::runtime(std::string(UserConstants::PowerupVo)), powerupId);
}

} // namespace Tumblewick::Player
