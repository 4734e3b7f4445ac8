#include "engine/di/ProjectContext.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/SceneContext.h"

namespace engine::di {

std::shared_ptr<ProjectContext> ProjectContext::Find(Player& player) {
    for (const auto& root : player.Scenes().DontDestroyOnLoadScene()->GetRootGameObjects())
        if (auto context = root->GetComponent<ProjectContext>()) return context;
    return nullptr;
}

std::shared_ptr<ProjectContext> ProjectContext::Build(Player& player, content::ContentDatabase& content, std::string_view key,
                                                      const std::function<void(const std::shared_ptr<Container>&)>& beforeStart) {
    if (Find(player)) throw InvalidOperationException("The application already has a project context");

    // Read without caching: the context becomes a component of the application, not a shared asset.
    const auto& entry = content.Index().Get(key);
    auto context = std::make_shared<ProjectContext>();
    {
        content::Json json = content.ReadJson(key);
        content::ReadContext read(entry.RelativePath, &content);
        content::JsonReader::ReadInto(*context, json, read);
    }

    auto object = player.Scenes().DontDestroyOnLoadScene()->CreateGameObject(std::string(ObjectName));
    object->SetActive(false); // nothing wakes before it has been injected
    try {
        object->AddComponent(context);
        for (std::size_t i = 0; i < context->ComponentInstallers.size(); ++i) {
            if (!context->ComponentInstallers[i])
                throw InvalidOperationException("Component installer " + std::to_string(i) + " of '" + std::string(key) +
                                                "' is empty");
            object->AddComponent(context->ComponentInstallers[i]);
        }
        context->Attach(player, beforeStart);
    } catch (...) {
        context->TearDown();
        Destroy(object);
        throw;
    }
    object->SetActive(true);
    return context;
}

void ProjectContext::Attach(Player& player, const std::function<void(const std::shared_ptr<Container>&)>& beforeStart) {
    _container = Container::Create();
    auto object = GetGameObject();
    _container->SetRootObject(object);
    _container->Bind<ProjectContext>().FromInstance(SharedAs<ProjectContext>());
    _container->Bind<SceneContextRegistry>().FromInstance(_sceneContexts);
    InstallInstallers();
    InjectHierarchy(*object);
    if (beforeStart) beforeStart(_container);
    _container->Start();

    _player = &player;
    auto& scenes = player.Scenes();
    _loadingToken = scenes.SceneLoading.Add(
        [this](const std::shared_ptr<Scene>& scene, LoadSceneMode) { OnSceneLoading(scene); });
    _unloadingToken = scenes.SceneUnloading.Add([this](const std::shared_ptr<Scene>& scene) { OnSceneUnloading(scene); });
    _hooks.push_back(player.AddHook(PlayerPhase::FixedTick, [this] { TickAll(true); }));
    _hooks.push_back(player.AddHook(PlayerPhase::Tick, [this] { TickAll(false); }));
}

void ProjectContext::OnSceneLoading(const std::shared_ptr<Scene>& scene) {
    if (!_container) return;
    std::shared_ptr<SceneContext> sceneContext;
    for (const auto& root : scene->GetRootGameObjects())
        if ((sceneContext = root->GetComponentInChildren<SceneContext>(true))) break;
    if (sceneContext) {
        sceneContext->Build(_container, _sceneContexts);
        return;
    }
    for (const auto& root : scene->GetRootGameObjects()) _container->InjectGameObject(*root);
}

void ProjectContext::OnSceneUnloading(const std::shared_ptr<Scene>& scene) {
    while (auto sceneContext = _sceneContexts->FindForScene(*scene)) sceneContext->TearDown();
}

void ProjectContext::TickAll(bool fixed) {
    if (!_container) return;
    // The application's container first, then the scenes' in load order, as they stood before any
    // tick (a tick may open or close scene contexts). The list is kept while the registry does not
    // change, as raw pointers: copying the owners would cost atomic operations on every tick. A
    // container that goes during the ticks (its scene context, or this one, torn down) is kept
    // alive until they end, by the registry's hold or by _retiredContainer.
    auto& registry = *_sceneContexts;
    if (_tickingDepth > 0) { // a tick that runs the player's frame: walk a list of its own
        TickSnapshot(fixed);
        return;
    }
    if (_tickingVersion != registry.Version() || _ticking.empty() || _ticking.front() != _container.get()) {
        _ticking.clear();
        _ticking.push_back(_container.get());
        for (const auto& sceneContext : registry.All())
            if (const auto& container = sceneContext->GetContainer()) _ticking.push_back(container.get());
        _tickingVersion = registry.Version();
    }
    ++_tickingDepth;
    registry.HoldRemovedContainers();
    struct Release {
        ProjectContext& self;
        SceneContextRegistry& registry;
        ~Release() {
            registry.ReleaseRemovedContainers();
            --self._tickingDepth;
            auto retired = std::move(self._retiredContainer);
        }
    } release{*this, registry};
    for (Container* container : _ticking) {
        if (container->IsDisposed()) continue;
        if (fixed)
            container->FixedTick();
        else
            container->Tick();
    }
}

void ProjectContext::TickSnapshot(bool fixed) {
    std::vector<std::shared_ptr<Container>> containers{_container};
    for (const auto& sceneContext : _sceneContexts->All())
        if (const auto& container = sceneContext->GetContainer()) containers.push_back(container);
    for (const auto& container : containers) {
        if (container->IsDisposed()) continue;
        if (fixed)
            container->FixedTick();
        else
            container->Tick();
    }
}

void ProjectContext::OnDestroy() { TearDown(); }

void ProjectContext::TearDown() {
    if (_player) {
        for (auto hook : _hooks) _player->RemoveHook(hook);
        _player->Scenes().SceneLoading.Remove(_loadingToken);
        _player->Scenes().SceneUnloading.Remove(_unloadingToken);
        _player = nullptr;
    }
    _hooks.clear();
    // Scene contexts still open go first, latest first.
    auto open = _sceneContexts->All();
    for (auto at = open.rbegin(); at != open.rend(); ++at) (*at)->TearDown();
    if (_tickingDepth > 0) _retiredContainer = _container; // the ticks still walk it
    DisposeContainer();
}

void ProjectContext::Describe(content::Fields<ProjectContext>& fields) {
    fields.Base<Component>();
    fields.Field("DataAssetInstallers", &ProjectContext::DataAssetInstallers);
    fields.Field("ComponentInstallers", &ProjectContext::ComponentInstallers);
}

} // namespace engine::di

TW_REGISTER_TYPE(engine::di::ProjectContext);
