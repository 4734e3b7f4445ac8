/*
 * Checks scene loads and unloads when they are asked for, queues them in _pending and carries them
 * out later in ProcessPending, which passes each entry to RunLoad or RunUnload. A scene loaded by
 * key joins _scenes while still Building, turns Loaded in Activate and leaves through UnloadNow as
 * Unloaded. Signals and object hooks run in the middle of these steps and may call back into the
 * manager, so the unload and wake loops walk copies of the lists. Destroyed objects wait in
 * _graveyard until FlushDestroyed lets go of them.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/Scratch.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {
namespace {
// Live managers, most recent last; Main() is the last.
std::vector<SceneManager*>& Managers() {
    // Built on first use, so a manager constructed during static initialization still finds the
    // list ready.
    static std::vector<SceneManager*> managers;
    return managers;
}
} // namespace

SceneManager::SceneManager() { Managers().push_back(this); }

SceneManager::~SceneManager() {
    // Runs while this manager is still listed, so hooks fired by the teardown can still get it
    // from Main() if it is the latest one.
    UnloadAll();
    auto& managers = Managers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

SceneManager* SceneManager::Main() {
    auto& managers = Managers();
    return managers.empty() ? nullptr : managers.back();
}

int SceneManager::BuildIndexOf(const std::string& key) const {
    // The first match wins: with the list {"Boot", "Menu", "Boot"}, "Boot" gives 0 and "Menu"
    // gives 1.
    auto it = std::find(_buildList.begin(), _buildList.end(), key);
    return it == _buildList.end() ? -1 : static_cast<int>(it - _buildList.begin());
}

// Registering a key again replaces its earlier loader.
void SceneManager::RegisterLoader(std::string key, Loader loader) { _loaders[std::move(key)] = std::move(loader); }

void SceneManager::SetFallbackLoader(std::function<bool(const std::string&)> claims,
                                     std::function<void(const std::string&, const std::shared_ptr<Scene>&)> load) {
    _fallbackClaims = std::move(claims);
    _fallbackLoad = std::move(load);
}

bool SceneManager::CanLoad(const std::string& key) const {
    // The fallback counts only when both of its functions are set, and it is asked only about keys
    // without a loader of their own.
    return _loaders.count(key) != 0 || (_fallbackClaims && _fallbackLoad && _fallbackClaims(key));
}

std::shared_ptr<Scene> SceneManager::MakeScene(std::string name, std::string key) {
    int index = key.empty() ? -1 : BuildIndexOf(key);
    return std::make_shared<Scene>(Scene::Token{}, std::move(name), std::move(key), index, this);
}

std::shared_ptr<Scene> SceneManager::CreateScene(std::string name) {
    auto scene = MakeScene(std::move(name), {});
    // No loader runs here, so the scene skips Building and neither SceneLoading nor SceneLoaded is
    // raised.
    scene->_state = Scene::State::Loaded;
    _scenes.push_back(scene);
    if (!_active) ChangeActive(scene);
    return scene;
}

void SceneManager::CheckLoadable(const std::string& key) const {
    if (!CanLoad(key))
        throw ArgumentException("Scene '" + key + "' couldn't be loaded because no loader knows it.", "key");
}

const std::string& SceneManager::KeyAt(int buildIndex) const {
    // Negative indices must be rejected before the cast to size_t below, which would turn -1 into
    // a huge index.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size()))
        throw ArgumentOutOfRangeException("buildIndex", std::to_string(buildIndex),
                                          "Scene index is outside the build list.");
    return _buildList[static_cast<std::size_t>(buildIndex)];
}

SceneManager::PendingOperation& SceneManager::QueueLoad(const std::string& key, LoadSceneMode mode) {
    CheckLoadable(key);
    // Adding at the end of a deque leaves references to its elements valid, so the caller can go
    // on filling in the returned entry.
    auto& op = _pending.emplace_back();
    op.Key = key;
    op.Mode = mode;
    return op;
}

void SceneManager::LoadScene(const std::string& key, LoadSceneMode mode) { QueueLoad(key, mode); }

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { QueueLoad(KeyAt(buildIndex), mode); }

Task<std::shared_ptr<Scene>> SceneManager::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
    auto& op = QueueLoad(key, mode);
    // Tells RunLoad to hand a failure to the task; without it the exception would go to the log.
    op.Observed = true;
    return op.Loaded.GetTask();
}

Task<std::shared_ptr<Scene>> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return LoadSceneAsync(KeyAt(buildIndex), mode);
}

Task<> SceneManager::UnloadSceneAsync(const std::shared_ptr<Scene>& scene) {
    if (!scene) throw ArgumentNullException("scene");
    bool open = std::find(_scenes.begin(), _scenes.end(), scene) != _scenes.end();
    // A scene whose loader is still running is already in _scenes but not yet Loaded, so it is
    // refused too.
    if (!open || !scene->IsLoaded()) throw ArgumentException("Scene to unload is invalid.", "scene");
    if (scene->_unloadQueued)
        throw InvalidOperationException("Scene '" + scene->Name() + "' is already being unloaded.");
    // Counts this scene as well. With A, B and C open, unloading A sees 3 and B sees 2, but C sees
    // 1 and is refused, since the queued unloads would leave nothing open.
    auto staying = std::count_if(_scenes.begin(), _scenes.end(), [](const auto& s) { return !s->_unloadQueued; });
    if (staying <= 1) throw InvalidOperationException("Unloading the last loaded scene is not supported.");
    scene->_unloadQueued = true;
    auto& op = _pending.emplace_back();
    op.IsUnload = true;
    op.Target = scene;
    op.Observed = true;
    return op.Unloaded.GetTask();
}

// Choosing the scene that is already active returns true without raising ActiveSceneChanged.
bool SceneManager::SetActiveScene(const std::shared_ptr<Scene>& scene) {
    if (!scene || !scene->IsLoaded() || std::find(_scenes.begin(), _scenes.end(), scene) == _scenes.end()) return false;
    ChangeActive(scene);
    return true;
}

std::shared_ptr<Scene> SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& scene : _scenes)
        if (scene->Name() == name) return scene;
    return nullptr;
}

std::shared_ptr<Scene> SceneManager::DontDestroyOnLoadScene() {
    // Kept out of _scenes, so single-mode loads, SceneCount and GetSceneByName pass it by.
    if (!_dontDestroyOnLoad) {
        _dontDestroyOnLoad = MakeScene("DontDestroyOnLoad", {});
        _dontDestroyOnLoad->_state = Scene::State::Loaded;
    }
    return _dontDestroyOnLoad;
}

void SceneManager::DontDestroyOnLoad(const std::shared_ptr<GameObject>& go) {
    if (go) detail::Lifecycle::DontDestroyOnLoad(*go);
}

void SceneManager::ProcessPending() {
    // Only what was queued before this call; operations queued by the hooks below wait a frame.
    std::size_t count = _pending.size();
    // The emptiness test matters because a hook may call UnloadAll, which clears the queue while
    // count still holds the old size.
    for (std::size_t i = 0; i < count && !_pending.empty(); ++i) {
        // Moved out and popped before it runs, so the entry survives whatever hooks do to the
        // queue.
        PendingOperation op = std::move(_pending.front());
        _pending.pop_front();
        if (op.IsUnload)
            RunUnload(op);
        else
            RunLoad(op);
    }
}

void SceneManager::RunLoad(PendingOperation& op) {
    if (op.Mode == LoadSceneMode::Single) {
        // A copy, because UnloadNow erases from _scenes. Closing A (active) and then B moves the
        // active scene to B and then to null, and ActiveSceneChanged is raised each time.
        auto open = _scenes;
        for (auto& scene : open) UnloadNow(scene);
    }
    auto scene = MakeScene(op.Key, op.Key);
    // Listed, and possibly made active, before the loader runs, so loader code already finds the
    // scene among the open ones.
    _scenes.push_back(scene);
    if (op.Mode == LoadSceneMode::Single || !_active) ChangeActive(scene);

    std::exception_ptr failure;
    try {
        // Looked up again because the fallback may have been replaced or cleared since the key was
        // checked at queue time.
        auto loader = _loaders.find(op.Key);
        if (loader != _loaders.end())
            loader->second(scene);
        else if (_fallbackLoad)
            _fallbackLoad(op.Key, scene);
        else
            throw ArgumentException("Scene '" + op.Key + "' couldn't be loaded because no loader knows it.", "key");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Discard the half-built scene. Its objects never woke, so destroying them runs no hooks.
        scene->_state = Scene::State::Unloaded;
        detail::Scratch<std::shared_ptr<GameObject>> roots;
        scene->_roots.TakeAll(*roots);
        for (const auto& root : *roots) detail::Lifecycle::DestroyObject(*root);
        _scenes.erase(std::remove(_scenes.begin(), _scenes.end(), scene), _scenes.end());
        // The oldest open scene takes over. After a failed single-mode load there may be none, as
        // the earlier scenes are already gone.
        if (_active == scene) ChangeActive(_scenes.empty() ? nullptr : _scenes.front());
        scene->_manager = nullptr;
        if (op.Observed)
            op.Loaded.TrySetException(failure);
        else
            Log::Exception(failure);
        return;
    }
    SceneLoading.RaiseLogged(scene, op.Mode);
    Activate(scene);
    SceneLoaded.RaiseLogged(scene, op.Mode);
    // Completed last, after the SceneLoaded handlers have run.
    op.Loaded.TrySetResult(scene);
}

void SceneManager::RunUnload(PendingOperation& op) {
    auto scene = op.Target;
    if (scene->IsUnloaded()) {
        // A single-mode load got there first.
        op.Unloaded.TrySetResult();
        return;
    }
    // Checked again because the count may have dropped since queueing. If B's loader asks to
    // unload A and then fails, A is the only scene left when its unload comes up.
    if (_scenes.size() <= 1) {
        // Cleared so that the unload can be requested again later.
        scene->_unloadQueued = false;
        op.Unloaded.TrySetException(
            std::make_exception_ptr(InvalidOperationException("Unloading the last loaded scene is not supported.")));
        return;
    }
    UnloadNow(scene);
    op.Unloaded.TrySetResult();
}

void SceneManager::Activate(const std::shared_ptr<Scene>& scene) {
    scene->_state = Scene::State::Loaded;
    detail::Scratch<std::shared_ptr<GameObject>> roots;
    *roots = scene->_roots.Items();
    // Waking one root may move a later one to another scene, for example the kept one; such roots
    // are skipped.
    for (const auto& root : *roots)
        if (root->GetScene() == scene) detail::Lifecycle::RefreshHierarchy(*root);
}

void SceneManager::UnloadNow(const std::shared_ptr<Scene>& scene) {
    // A hook may already have closed this scene through UnloadAll while a caller was walking its
    // own copy of the list.
    if (scene->IsUnloaded()) return;
    SceneUnloading.RaiseLogged(scene);
    // Unloaded first, so that nothing new can be created in it or wake in it meanwhile.
    scene->_state = Scene::State::Unloaded;
    // The roots leave the list in one pass; hooks may still move objects in, hence the loop.
    detail::Scratch<std::shared_ptr<GameObject>> roots;
    while (!scene->_roots.Empty()) {
        roots->clear();
        scene->_roots.TakeAll(*roots);
        // The hooks of an earlier root may have destroyed a later one or moved it to another
        // scene, where it must survive.
        for (const auto& root : *roots)
            if (root->IsAlive() && root->GetScene() == scene) detail::Lifecycle::DestroyObject(*root);
    }
    _scenes.erase(std::remove(_scenes.begin(), _scenes.end(), scene), _scenes.end());
    if (_active == scene) ChangeActive(_scenes.empty() ? nullptr : _scenes.front());
    SceneUnloaded.RaiseLogged(scene);
    // Cleared only after SceneUnloaded, so handlers can still reach the manager. Code that keeps
    // the scene longer gets null instead of a pointer that may dangle.
    scene->_manager = nullptr;
}

void SceneManager::ChangeActive(std::shared_ptr<Scene> scene) {
    if (_active == scene) return;
    // Keeps the old scene alive through the signal; _active is updated first, so handlers already
    // see the new one.
    auto previous = std::move(_active);
    _active = std::move(scene);
    ActiveSceneChanged.RaiseLogged(previous, _active);
}

std::vector<std::shared_ptr<Scene>> SceneManager::AllScenes() const {
    auto all = _scenes;
    if (_dontDestroyOnLoad) all.push_back(_dontDestroyOnLoad);
    return all;
}

void SceneManager::FlushDestroyed() {
    // Destructors may destroy more; take the list first.
    while (!_graveyard.empty()) {
        std::vector<std::shared_ptr<Object>> freeing;
        // Two swaps reuse the buffers: the first takes the empty spare from _freeing, the second
        // trades it for the full graveyard. Objects buried during the clear below then land in the
        // spare, and the loop picks them up.
        freeing.swap(_freeing);
        freeing.swap(_graveyard);
        for (const auto& object : freeing)
            if (auto* component = dynamic_cast<Component*>(object.get())) component->_released = true;
        // The components of the whole batch are marked before the first reference is dropped here.
        freeing.clear();
        // clear() keeps the capacity, so the larger buffer is stored as the spare for the next
        // flush.
        if (_freeing.capacity() < freeing.capacity()) _freeing.swap(freeing);
    }
}

void SceneManager::EndFrame() {
    _registry.Compact();
    FlushDestroyed();
}

void SceneManager::UnloadAll() {
    // Emptying the queue first also ends a ProcessPending loop that is running when a hook calls
    // this.
    _pending.clear();
    auto open = _scenes;
    for (auto& scene : open) UnloadNow(scene);
    if (_dontDestroyOnLoad) {
        UnloadNow(_dontDestroyOnLoad);
        _dontDestroyOnLoad.reset();
    }
    FlushDestroyed();
    _registry.Clear();
}

} // namespace engine
