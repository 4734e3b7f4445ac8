/*
 * Turns requests by key into operation handles that complete now, later or with a failure. Each
 * load is wrapped in a Deferred and passed to Start, where the key's rule decides whether it runs,
 * fails or is parked in _waiting; AdvanceFrame and CompleteHeld take parked work out again through
 * RunWaiting. Asset loads finish inside Run and are counted in _held until Release gives them
 * back. Scene loads and unloads finish in coroutines that wait for the scene manager, sharing a
 * SceneInstanceState with the instance the caller receives.
 */
#include "engine/assets/Addressables.h"

#include "engine/assets/detail/SceneInstanceState.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <utility>

namespace engine {

namespace {
Addressables* g_main = nullptr;
constexpr std::string_view TemplateType = "ObjectTemplate";
constexpr std::string_view SceneType = "Scene";
} // namespace

InvalidKeyException::InvalidKeyException(const std::string& key, const std::string& type)
    : Exception(fmt::format("No asset of type {1} under the key '{0}'", key, type)), _key(key) {}

// One requested load, kept until it is run or failed. IsScene tells which of the two operations
// was set; the other stays an empty handle, and completing an empty handle throws.
struct Addressables::Deferred {
    bool IsScene = false;
    std::string Key;
    AssetType Type;
    AsyncOperationHandle<AssetObject> AssetOperation;
    AsyncOperationHandle<SceneInstance> SceneOperation;
    std::shared_ptr<detail::SceneInstanceState> Instance;
    bool ActivateOnLoad = true;
    LoadRule::Kind Mode = LoadRule::Kind::Immediate;
    int FramesLeft = 0;

    // With faultTask the awaiting caller gets the exception; without it the task completes with an
    // empty result and the error is found only in the handle.
    void Fail(std::exception_ptr error, bool faultTask) const {
        if (IsScene)
            faultTask ? SceneOperation.FailTask(error) : SceneOperation.Fail(error);
        else
            faultTask ? AssetOperation.FailTask(error) : AssetOperation.Fail(error);
    }
};

// The initialiser saves the current main system before the body replaces it.
Addressables::Addressables(content::ContentDatabase& content, SceneManager& scenes)
    : _content(content), _scenes(scenes), _previousMain(g_main) {
    g_main = this;
}

Addressables::Addressables(content::ContentDatabase& content, Player& player) : Addressables(content, player.Scenes()) {
    _player = &player;
    // The hook captures this, so the destructor has to remove it before the object goes.
    _frameHook = player.AddHook(PlayerPhase::Tick, [this] { AdvanceFrame(); });
}

Addressables::~Addressables() {
    if (_player) _player->RemoveHook(_frameHook);
    // Moved out before the walk, so that anything a failure sets off cannot change the list being
    // iterated.
    auto waiting = std::move(_waiting);
    for (const auto& work : waiting)
        work->Fail(std::make_exception_ptr(InvalidOperationException("The addressed-asset system was shut down")), false);
    // What is still in flight will never complete: a waiter holding its own operation would
    // otherwise keep itself, and all it holds, alive.
    auto issued = std::move(_issued);
    // The parked loads failed above are already done and are skipped here. This reaches operations
    // whose coroutine is still waiting for the scene manager.
    for (const auto& tracked : issued)
        if (auto operation = tracked.lock()) operation->AbandonIfPending();
    if (g_main == this) g_main = _previousMain;
}

Addressables* Addressables::Main() { return g_main; }

template <class T>
void Addressables::Track(const AsyncOperationHandle<T>& operation) {
    // Done operations are dropped from the list whenever it has doubled since the last sweep.
    if (_issued.size() >= _issuedSweepAt) {
        // Expired means that nobody holds the operation any more; a finished one whose handle a
        // caller still keeps stays listed.
        std::erase_if(_issued, [](const auto& tracked) { return tracked.expired(); });
        // With 100 survivors the next sweep comes at 200 entries, with 10 at the minimum of 64, so
        // the cost of sweeping stays small per tracked operation.
        _issuedSweepAt = std::max<std::size_t>(64, _issued.size() * 2);
    }
    _issued.push_back(operation.Tracked());
}

bool Addressables::IsValidKey(const std::string& key) const { return _content.Index().Contains(key) || _scenes.CanLoad(key); }

// ---- Assets ----

AsyncOperationHandle<AssetObject> Addressables::LoadAssetAsync(const AssetType& type, const std::string& key) {
    auto work = std::make_shared<Deferred>();
    work->Key = key;
    work->Type = type;
    work->AssetOperation = AsyncOperationHandle<AssetObject>::Pending("LoadAsset " + key);
    Track(work->AssetOperation);
    // Counted when asked for, so loads that later fail or are never completed count too.
    ++_loads[key];
    ++_totalLoads;
    // Copied before Start because work is moved away there. Under the Immediate rule the operation
    // is already done when it is returned.
    auto operation = work->AssetOperation;
    Start(std::move(work));
    return operation;
}

// Reports each failure by throwing; RunAssetLoad turns the exception into a failed operation.
AssetObject Addressables::ReadAsset(const AssetType& type, const std::string& key) {
    const content::ContentEntry* entry = _content.Index().Find(key);
    if (!entry) throw InvalidKeyException(key, type.Name);
    AssetObject object;
    const std::string entryType = _content.Index().TypeOf(*entry);
    if (entryType == TemplateType) {
        object = AssetObject::Of<ObjectTemplate>(ObjectTemplate::Load(_content, key));
    } else if (entryType == SceneType) {
        throw InvalidOperationException(fmt::format("'{0}' is a scene: load it as a scene", key));
    } else {
        // The asked type is preferred. The document's own type name is looked up only when the
        // caller asked for Any or for a type that is not registered. If neither gives a type, the
        // load fails as an invalid key even though the index holds the key.
        const content::TypeInfo* fallback = type.IsAny() ? nullptr : _content.Registry().FindByType(type.Type);
        if (!fallback && !entryType.empty()) fallback = _content.Registry().Find(entryType);
        if (!fallback) throw InvalidKeyException(key, type.Name);
        object = AssetObject::FromContent(_content.LoadAsset(key, *fallback));
    }
    // Checked on the loaded object, since its real type may differ from the asked one. An empty
    // object is refused even when Any was asked for.
    if (!type.Accepts(object))
        throw InvalidOperationException(fmt::format("The asset '{0}' is not a {1}", key, type.Name));
    return object;
}

void Addressables::RunAssetLoad(Deferred& work) {
    AssetObject object;
    try {
        object = ReadAsset(work.Type, work.Key);
    } catch (...) {
        work.AssetOperation.Fail(std::current_exception());
        return;
    }
    // Entries are keyed by the object's identity, so two loads that give the same object share one
    // entry with References at 2. The entry is complete before Succeed, so code that runs on
    // completion can already call Release.
    auto& held = _held[object.Identity()];
    held.Key = work.Key;
    held.Object = object;
    ++held.References;
    work.AssetOperation.Succeed(std::move(object));
}

// An empty asset or an unknown identity only logs a warning and leaves the counts as they were.
// After two loads of one object, the first release leaves one reference and returns; the second
// removes the entry and tells the content database.
void Addressables::Release(const AssetObject& asset) {
    auto found = _held.find(asset.Identity());
    if (!asset || found == _held.end()) {
        Log::Warning("Addressables: release of an asset that was not loaded through them");
        return;
    }
    ++_releases[found->second.Key];
    ++_totalReleases;
    if (--found->second.References > 0) return;
    // Taken out before the erase, which destroys the entry, because the content database still
    // needs the key.
    std::string key = std::move(found->second.Key);
    _held.erase(found);
    _content.Release(key);
}

// Sums references, not entries: one asset loaded twice and another loaded once give 3.
int Addressables::HeldAssetReferences() const {
    int total = 0;
    for (const auto& [identity, held] : _held) total += held.References;
    return total;
}

// ---- Scenes ----

AsyncOperationHandle<SceneInstance> Addressables::LoadSceneAsync(const std::string& key, LoadSceneMode mode, bool activateOnLoad,
                                                                 int priority) {
    auto work = std::make_shared<Deferred>();
    work->IsScene = true;
    work->Key = key;
    work->ActivateOnLoad = activateOnLoad;
    work->SceneOperation = AsyncOperationHandle<SceneInstance>::Pending("LoadScene " + key);
    Track(work->SceneOperation);
    work->Instance = std::make_shared<detail::SceneInstanceState>();
    work->Instance->Key = key;
    work->Instance->Mode = mode;
    work->Instance->Priority = priority;
    // Lets BuildScene run from the instance alone, as it does when ActivateAsync is called long
    // after this load has finished.
    work->Instance->Manager = &_scenes;
    ++_loads[key];
    ++_totalLoads;
    // The oldest record goes before the new one is added, so the 65th load pushes out the first.
    if (_sceneLoads.size() >= SceneLoadHistory) _sceneLoads.erase(_sceneLoads.begin());
    _sceneLoads.push_back({key, mode, activateOnLoad, priority});
    auto operation = work->SceneOperation;
    Start(std::move(work));
    return operation;
}

// The key is checked when the load runs, not when it is asked for, so a delayed load of an unknown
// key fails only once it is due.
void Addressables::RunSceneLoad(Deferred& work) {
    if (!_scenes.CanLoad(work.Key)) {
        work.SceneOperation.Fail(std::make_exception_ptr(InvalidKeyException(work.Key, "Scene")));
        return;
    }
    auto& state = work.Instance;
    if (!work.ActivateOnLoad) {
        work.SceneOperation.Succeed(SceneInstance(state));
        return;
    }
    // Set before building starts, so that a later ActivateAsync returns the stored task and does
    // not build the scene a second time.
    state->Activated = true;
    state->Activation = detail::BuildScene(state);
    Forget(CompleteSceneLoad(state->Activation, work.SceneOperation, state));
}

// Static, with its arguments taken by value: the coroutine can be suspended after the Deferred is
// gone, so it must own all that it uses afterwards.
Task<> Addressables::CompleteSceneLoad(Task<> building, AsyncOperationHandle<SceneInstance> operation,
                                       std::shared_ptr<detail::SceneInstanceState> state) {
    try {
        co_await building;
    } catch (...) {
        operation.Fail(std::current_exception());
        co_return;
    }
    operation.Succeed(SceneInstance(std::move(state)));
}

AsyncOperationHandle<SceneInstance> Addressables::UnloadSceneAsync(const SceneInstance& instance, bool) {
    auto operation = AsyncOperationHandle<SceneInstance>::Pending("UnloadScene");
    Track(operation);
    if (!instance.IsValid()) {
        operation.Fail(std::make_exception_ptr(InvalidOperationException("Unloading an empty scene instance")));
        return operation;
    }
    auto& state = *instance._state;
    ++_releases[state.Key];
    ++_totalReleases;
    // Set before the scene is looked up. If the scene is still loading, Built is empty and this
    // operation succeeds at once; BuildScene then sees the flag when loading ends and unloads the
    // scene itself.
    state.Released = true;
    auto scene = state.Built.lock();
    if (!scene || !scene->IsLoaded()) {
        operation.Succeed(instance);
        return operation;
    }
    Task<> unloading;
    // The scene manager may refuse by throwing from the call itself or through the task. This
    // catches the first case, and CompleteSceneUnload catches the second.
    try {
        unloading = _scenes.UnloadSceneAsync(scene);
    } catch (...) {
        operation.Fail(std::current_exception());
        return operation;
    }
    Forget(CompleteSceneUnload(std::move(unloading), operation, instance));
    return operation;
}

Task<> Addressables::CompleteSceneUnload(Task<> unloading, AsyncOperationHandle<SceneInstance> operation, SceneInstance instance) {
    try {
        co_await unloading;
    } catch (...) {
        operation.Fail(std::current_exception());
        co_return;
    }
    operation.Succeed(std::move(instance));
}

// Shared by immediate loads and late activation. Holding the state by value keeps it alive across
// the awaits, even if every instance has been dropped.
Task<> detail::BuildScene(std::shared_ptr<SceneInstanceState> state) {
    auto loading = state->Manager->LoadSceneAsync(state->Key, state->Mode);
    std::shared_ptr<Scene> scene = co_await loading;
    state->Built = scene;
    // The unload was asked for while the scene was loading and had nothing to unload then, so it
    // is done here.
    if (state->Released && scene && scene->IsLoaded()) {
        auto unloading = state->Manager->UnloadSceneAsync(scene);
        co_await unloading;
    }
}

// ---- Rules and frames ----

void Addressables::Start(std::shared_ptr<Deferred> work) {
    const LoadRule* rule = RuleFor(work->Key);
    LoadRule::Kind mode = rule ? rule->Mode : LoadRule::Kind::Immediate;
    switch (mode) {
    case LoadRule::Kind::Immediate:
        Run(*work);
        return;
    case LoadRule::Kind::AfterFrames:
        // A delay of zero or fewer frames runs at once and does not wait for the next
        // AdvanceFrame.
        if (rule->Frames <= 0) {
            Run(*work);
            return;
        }
        work->FramesLeft = rule->Frames;
        break;
    case LoadRule::Kind::OnCommand:
        break;
    case LoadRule::Kind::Fail:
        work->Fail(std::make_exception_ptr(Exception(rule->Message)), false);
        return;
    case LoadRule::Kind::FaultTask:
        work->Fail(std::make_exception_ptr(Exception(rule->Message)), true);
        return;
    }
    work->Mode = mode;
    _waiting.push_back(std::move(work));
}

void Addressables::Run(Deferred& work) {
    if (work.IsScene)
        RunSceneLoad(work);
    else
        RunAssetLoad(work);
}

void Addressables::AdvanceFrame() {
    if (_waiting.empty()) return; // most frames: nothing delayed
    // The mode is tested first, so only frame-delayed work is counted down. With two frames, the
    // first call goes from 2 to 1 and waits; the second reaches 0 and runs the load.
    RunWaiting([](Deferred& work) { return work.Mode == LoadRule::Kind::AfterFrames && --work.FramesLeft <= 0; });
}

// Only loads parked by an OnCommand rule match; frame-delayed loads of the same key keep counting.
int Addressables::CompleteHeld(const std::string& key) {
    return RunWaiting([&](Deferred& work) { return work.Mode == LoadRule::Kind::OnCommand && work.Key == key; });
}

// The predicate is applied exactly once to each parked load, which AdvanceFrame relies on because
// its predicate counts down. Loads parked while the ready ones run wait for a later pass. The
// returned count includes loads that ran and failed.
int Addressables::RunWaiting(const std::function<bool(Deferred&)>& due) {
    // Taken out first: running a load may start new ones.
    std::vector<std::shared_ptr<Deferred>> ready;
    std::erase_if(_waiting, [&](const std::shared_ptr<Deferred>& work) {
        if (!due(*work)) return false;
        ready.push_back(work);
        return true;
    });
    for (const auto& work : ready) Run(*work);
    return static_cast<int>(ready.size());
}

void Addressables::SetLoadRule(const std::string& key, LoadRule rule) { _rules[key] = std::move(rule); }
void Addressables::ClearLoadRules() { _rules.clear(); }

// Null means no rule, which Start treats as Immediate. The pointer leads into the map, so it is
// valid only until the rules are cleared.
const Addressables::LoadRule* Addressables::RuleFor(const std::string& key) const {
    auto found = _rules.find(key);
    return found == _rules.end() ? nullptr : &found->second;
}

// Uses find so that asking about a key never loaded gives 0 without adding an entry.
int Addressables::LoadCount(const std::string& key) const {
    auto found = _loads.find(key);
    return found == _loads.end() ? 0 : found->second;
}

int Addressables::ReleaseCount(const std::string& key) const {
    auto found = _releases.find(key);
    return found == _releases.end() ? 0 : found->second;
}

} // namespace engine
