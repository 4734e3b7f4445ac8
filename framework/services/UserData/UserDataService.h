#pragma once
// Holds the user data in memory from the first boot action on, answers reads, applies and
// announces writes, and loads and saves the whole model through the local store.
//
// Before the local load has run: a read answers the caller's default (or a value written since)
// with a warning, a write is kept in memory until the load replaces the model, and a save does
// nothing, so an early save can never overwrite the stored progress.
#include <memory>
#include <string>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/services/Authentication/Events/SignInEvent.h"
#include "framework/services/UserData/IUserDataAdapter.h"
#include "framework/services/UserData/IUserDataService.h"
#include "framework/services/UserData/RemoteUserDataAdapter.h"
#include "framework/services/UserData/UserDataSettings.h"

namespace Hearthkit::UserData {

class UserDataService final : public IUserDataService,
                              public engine::di::IInitializable,
                              public engine::di::IDisposable,
                              public EventBus::IEventListener<Authentication::Events::SignInEvent>,
                              public std::enable_shared_from_this<UserDataService> {
public:
    using Interfaces = engine::di::Types<IUserDataService, engine::di::IInitializable, engine::di::IDisposable,
                                         EventBus::IEventListener<Authentication::Events::SignInEvent>>;

    UserDataService(std::shared_ptr<UserDataSettings> userDataSettings, std::shared_ptr<EventBus::IEventBus> eventBus,
                    std::shared_ptr<IUserDataAdapter> localUserDataAdapter, std::shared_ptr<RemoteUserDataAdapter> remoteUserDataAdapter);

    std::int32_t GetCounter(const std::string& contentId, const std::string& key, std::int32_t defaultValue) override;
    std::string GetData(const std::string& contentId, const std::string& key, const std::string& defaultValue) override;
    bool GetFlag(const std::string& contentId, const std::string& key, bool defaultValue) override;
    std::int64_t GetTimer(const std::string& contentId, const std::string& key, std::int64_t defaultValue) override;
    std::string GetUserId() override;
    engine::Task<> LoadLocalUserData() override;
    engine::Task<> SaveLocalUserData() override;
    void SetCounter(const std::string& contentId, const std::string& key, std::int32_t value) override;
    void SetData(const std::string& contentId, const std::string& key, const std::string& value) override;
    void SetFlag(const std::string& contentId, const std::string& key, bool value) override;
    void SetTimer(const std::string& contentId, const std::string& key, std::int64_t value) override;

    void Initialize() override;
    void Dispose() override;
    engine::Task<> OnEvent(Authentication::Events::SignInEvent eventInstance) override;

private:
    static engine::Task<> LoadAsync(std::shared_ptr<UserDataService> self);
    static engine::Task<> SaveAsync(std::shared_ptr<UserDataService> self);

    // The content, or null; warns when the model is not loaded yet.
    const UserContentDataModel* FindContent(const std::string& contentId, const char* operation);
    UserContentDataModel& ContentForWrite(const std::string& contentId);

    template <class Map, class V>
    V Read(const std::string& contentId, const std::string& key, V defaultValue, Map UserContentDataModel::* map, const char* operation);

    std::shared_ptr<EventBus::IEventBus> _eventBus;
    std::shared_ptr<IUserDataAdapter> _localUserDataAdapter;
    std::shared_ptr<RemoteUserDataAdapter> _remoteUserDataAdapter;
    std::shared_ptr<UserDataSettings> _userDataSettings;
    // Null until the first write or the load; replaced by the load.
    std::shared_ptr<UserDataModel> _userData;
    bool _loaded = false;
};

} // namespace Hearthkit::UserData
