/*
 * Keeps the player's values in one in-memory model, which getters read with a default, setters
 * change and announce, and load and save exchange with the local store. The model is created on
 * the first write, sign-in or load, and a separate loaded flag records whether a load has
 * finished. That flag decides if reads warn and if saving is allowed. Load is meant to come first,
 * because it replaces the whole model.
 */
#include "framework/services/UserData/UserDataService.h"

#include "engine/base/Exceptions.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/UserData/Events/CounterUpdatedEvent.h"
#include "framework/services/UserData/Events/DataUpdatedEvent.h"
#include "framework/services/UserData/Events/FlagUpdatedEvent.h"
#include "framework/services/UserData/Events/TimerUpdatedEvent.h"

namespace Hearthkit::UserData {

using Logger::HKLogger;

UserDataService::UserDataService(std::shared_ptr<UserDataSettings> userDataSettings, std::shared_ptr<EventBus::IEventBus> eventBus,
                                 std::shared_ptr<IUserDataAdapter> localUserDataAdapter,
                                 std::shared_ptr<RemoteUserDataAdapter> remoteUserDataAdapter)
    : _eventBus(std::move(eventBus)),
      _localUserDataAdapter(std::move(localUserDataAdapter)),
      _remoteUserDataAdapter(std::move(remoteUserDataAdapter)),
      _userDataSettings(std::move(userDataSettings)) {
    // Both adapters may be null; load and sign-in handle their absence.
    if (!_eventBus) throw engine::ArgumentNullException("eventBus");
    if (!_userDataSettings) throw engine::ArgumentNullException("userDataSettings");
}

void UserDataService::Initialize() {
    // shared_from_this works only once a shared pointer owns the service, so this can't move into
    // the constructor.
    _eventBus->AddListener<Authentication::Events::SignInEvent>(shared_from_this());
}

void UserDataService::Dispose() {
    _eventBus->RemoveListener<Authentication::Events::SignInEvent>(shared_from_this());
}

// Null stands for both no model and an unknown content id. Reading before a load only warns, so
// values set early can still be read.
const UserContentDataModel* UserDataService::FindContent(const std::string& contentId, const char* operation) {
    if (!_loaded) HKLogger::Warning(std::string(operation) + " of user data before it was loaded; answering from memory");
    if (!_userData) return nullptr;
    return _userData->Contents.Find(contentId);
}

// Creates the model and the content entry on demand, whereas reads go through FindContent and
// create nothing.
UserContentDataModel& UserDataService::ContentForWrite(const std::string& contentId) {
    if (!_userData) _userData = std::make_shared<UserDataModel>();
    if (auto* content = _userData->Contents.Find(contentId)) return *content;
    return _userData->Contents.Set(contentId, UserContentDataModel{});
}

// The member pointer picks which of the four maps to search, letting the typed getters share one
// lookup. The test is on the found entry and not its value: a counter stored as 0 with default 5
// gives 0.
template <class Map, class V>
V UserDataService::Read(const std::string& contentId, const std::string& key, V defaultValue, Map UserContentDataModel::* map,
                        const char* operation) {
    const UserContentDataModel* content = FindContent(contentId, operation);
    if (!content) return defaultValue;
    const auto* value = (content->*map).Find(key);
    return value ? *value : defaultValue;
}

std::int32_t UserDataService::GetCounter(const std::string& contentId, const std::string& key, std::int32_t defaultValue) {
    return Read(contentId, key, defaultValue, &UserContentDataModel::Counters, "GetCounter");
}

std::string UserDataService::GetData(const std::string& contentId, const std::string& key, const std::string& defaultValue) {
    return Read(contentId, key, defaultValue, &UserContentDataModel::Data, "GetData");
}

bool UserDataService::GetFlag(const std::string& contentId, const std::string& key, bool defaultValue) {
    return Read(contentId, key, defaultValue, &UserContentDataModel::Flags, "GetFlag");
}

std::int64_t UserDataService::GetTimer(const std::string& contentId, const std::string& key, std::int64_t defaultValue) {
    return Read(contentId, key, defaultValue, &UserContentDataModel::Timers, "GetTimer");
}

std::string UserDataService::GetUserId() {
    if (!_loaded) HKLogger::Warning("GetUserId of user data before it was loaded; answering from memory");
    return _userData ? _userData->UserId : std::string();
}

void UserDataService::SetCounter(const std::string& contentId, const std::string& key, std::int32_t value) {
    // The value is stored before the event goes out, so a listener that reads it back gets the new
    // one. Nothing is saved here; that takes SaveLocalUserData. The other setters follow the same
    // order.
    ContentForWrite(contentId).Counters.Set(key, value);
    engine::Forget(_eventBus->Dispatch(Events::CounterUpdatedEvent(contentId, key, value)));
}

void UserDataService::SetData(const std::string& contentId, const std::string& key, const std::string& value) {
    ContentForWrite(contentId).Data.Set(key, value);
    engine::Forget(_eventBus->Dispatch(Events::DataUpdatedEvent(contentId, key, value)));
}

void UserDataService::SetFlag(const std::string& contentId, const std::string& key, bool value) {
    ContentForWrite(contentId).Flags.Set(key, value);
    engine::Forget(_eventBus->Dispatch(Events::FlagUpdatedEvent(contentId, key, value)));
}

void UserDataService::SetTimer(const std::string& contentId, const std::string& key, std::int64_t value) {
    ContentForWrite(contentId).Timers.Set(key, value);
    engine::Forget(_eventBus->Dispatch(Events::TimerUpdatedEvent(contentId, key, value)));
}

// The coroutine takes the shared pointer by value, which keeps the service alive while it is
// suspended.
engine::Task<> UserDataService::LoadLocalUserData() { return LoadAsync(shared_from_this()); }

engine::Task<> UserDataService::SaveLocalUserData() { return SaveAsync(shared_from_this()); }

engine::Task<> UserDataService::LoadAsync(std::shared_ptr<UserDataService> self) {
    if (!self->_userDataSettings->HasLocalMode()) co_return;
    if (!self->_localUserDataAdapter) {
        HKLogger::Warning("Trying to load local user, but no adapter was set.");
        co_return;
    }
    auto loading = self->_localUserDataAdapter->Load();
    std::shared_ptr<UserDataModel> loaded = co_await loading;
    // No stored data counts as a successful load of an empty model, which is what lets a new
    // player save.
    if (!loaded) loaded = std::make_shared<UserDataModel>();
    // Tested after the wait, so writes made while the load was running are noticed too. A later
    // reload replaces the model without this warning.
    if (!self->_loaded && self->_userData)
        HKLogger::Warning("User data written before it was loaded is replaced by the loaded data");
    self->_userData = std::move(loaded);
    self->_loaded = true;
    HKLogger::Verbose("Loaded local user data");
}

engine::Task<> UserDataService::SaveAsync(std::shared_ptr<UserDataService> self) {
    // Saving before a load is skipped, so a few early values can't overwrite the stored file. A
    // set loaded flag also means the local adapter exists, as LoadAsync sets it only past its
    // adapter check.
    if (!self->_userDataSettings->HasLocalMode() || !self->_loaded || !self->_userData) co_return;
    // The adapter may hold on to what it is given; it gets the state at the moment of the call.
    auto saving = self->_localUserDataAdapter->Save(self->_userData);
    co_await saving;
    HKLogger::Verbose("User data saved locally");
}

engine::Task<> UserDataService::OnEvent(Authentication::Events::SignInEvent eventInstance) {
    if (!_loaded) HKLogger::Warning("The user id arrived before the user data was loaded; it is kept in memory");
    if (!_userData) _userData = std::make_shared<UserDataModel>();
    // Changes the id in memory only; storing it waits for the next save.
    _userData->UserId = eventInstance.UserId;
    if (_remoteUserDataAdapter) _remoteUserDataAdapter->SetUserId(eventInstance.UserId);
    HKLogger::Verbose("User id " + eventInstance.UserId + " set in user data");
    return engine::Task<>::Completed();
}

} // namespace Hearthkit::UserData
