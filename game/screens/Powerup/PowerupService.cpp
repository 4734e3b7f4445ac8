/*
 * Joins the title data's power-up models with the player's stored records, then answers unlock,
 * price and level questions from the joined models. SetUp does the joining, triggered by the level
 * event or by the first getter that needs it, and _powerupsModel being set marks it as done.
 * Upgrades are checked here, carried out by the user service on the same model object, and then
 * announced on the event bus.
 */
#include "game/screens/Powerup/PowerupService.h"

#include <exception>

#include "framework/core/EventBus/IEventBus.h"
#include "game/screens/Title/ITitleService.h"
#include "game/services/Player/IUserService.h"
#include "game/services/Powerup/Events/PowerupUpgradedEvent.h"
#include "game/services/Powerup/PowerupModelExtensions.h"

namespace Tumblewick::Powerup {

using Title::Models::PowerupModel;

PowerupService::PowerupService(std::shared_ptr<Title::ITitleService> titleService, std::shared_ptr<Player::IUserService> userService,
                               std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus)
    : _titleService(std::move(titleService)), _userService(std::move(userService)), _eventBus(std::move(eventBus)) {}

// shared_from_this needs the service to be owned by a shared_ptr already, so registration belongs
// here and not in the constructor. Dispose removes the same listener.
void PowerupService::Initialize() {
    _eventBus->AddListener<Level::Events::LevelServiceInitializedEvent>(shared_from_this());
}

void PowerupService::Dispose() {
    _eventBus->RemoveListener<Level::Events::LevelServiceInitializedEvent>(shared_from_this());
}

// Not a coroutine: the set-up runs before this returns, and an exception travels in the returned
// task instead of escaping the call.
engine::Task<> PowerupService::OnEvent(Level::Events::LevelServiceInitializedEvent) {
    try {
        SetUp();
    } catch (...) {
        return engine::Task<>::FromException(std::current_exception());
    }
    return engine::Task<>::Completed();
}

void PowerupService::SetUp() {
    if (_powerupsModel) return;
    auto model = _titleService->GetPowerupModels();
    // Every record first; the cached models change only once all were read.
    std::vector<std::shared_ptr<Title::ValueObjects::PowerupVO>> records;
    records.reserve(model->Powerups.size());
    for (const auto& powerup : model->Powerups) {
        auto record = _userService->GetPowerupVo(powerup->Id);
        // A player without a usable record gets level 1, so after set-up no model has a null
        // PowerupVo.
        records.push_back(record ? std::move(record) : std::make_shared<Title::ValueObjects::PowerupVO>(1));
    }
    std::unordered_map<std::string, std::shared_ptr<PowerupModel>> byId;
    for (std::size_t i = 0; i < model->Powerups.size(); ++i) {
        model->Powerups[i]->PowerupVo = std::move(records[i]);
        // emplace keeps the first model when two share an id; GetPowerups still lists both.
        byId.emplace(model->Powerups[i]->Id, model->Powerups[i]);
    }
    _powerupsById = std::move(byId);
    // Assigned last, since a non-null model makes later SetUp calls return at once. An exception
    // before this point leaves it null, and the next call tries again.
    _powerupsModel = std::move(model);
}

bool PowerupService::CanUpgradePowerup(const PowerupModel& model) {
    return IsPowerupUnlocked(model) && _userService->HasEnoughSoftCurrency(PowerupModelExtensions::GetCurrentUpgradeCost(model)) &&
           !IsPowerupAtMaxLevel(model);
}

// An unknown id gives null, whereas a failing set-up throws.
std::shared_ptr<PowerupModel> PowerupService::GetPowerup(const std::string& powerupId) {
    SetUp();
    auto found = _powerupsById.find(powerupId);
    return found == _powerupsById.end() ? nullptr : found->second;
}

int PowerupService::GetPowerupMaxLevel() {
    SetUp();
    return _powerupsModel->MaxLevel;
}

// The reference stays valid as long as the service, because the model is not replaced once set.
const std::vector<std::shared_ptr<PowerupModel>>& PowerupService::GetPowerups() {
    SetUp();
    return _powerupsModel->Powerups;
}

bool PowerupService::HasAnyPowerupUnlocked() {
    for (const auto& powerup : GetPowerups())
        if (IsPowerupUnlocked(*powerup)) return true;
    return false;
}

bool PowerupService::HasPowerupsToUpgrade() {
    for (const auto& powerup : GetPowerups())
        if (CanUpgradePowerup(*powerup)) return true;
    return false;
}

bool PowerupService::IsPowerupAtMaxLevel(const PowerupModel& model) {
    return model.PowerupVo && model.PowerupVo->Level == GetPowerupMaxLevel();
}

// The unlock level itself counts: a power-up with UnlockLevel 5 opens at level 5. An overridden
// player level counts too.
bool PowerupService::IsPowerupUnlocked(const PowerupModel& model) { return _userService->GetCurrentLevel() >= model.UnlockLevel; }

// Both refusals must come before the user service is called, since that call charges the coins.
// The event goes out last, when the model already carries its new level.
bool PowerupService::UpgradePowerup(PowerupModel& model) {
    if (!_userService->HasEnoughSoftCurrency(PowerupModelExtensions::GetCurrentUpgradeCost(model))) return false;
    if (model.PowerupVo && model.PowerupVo->Level >= GetPowerupMaxLevel()) return false;
    _userService->UpgradePowerup(model);
    engine::Forget(_eventBus->Dispatch(Events::PowerupUpgradedEvent(model.Id)));
    return true;
}

} // namespace Tumblewick::Powerup
