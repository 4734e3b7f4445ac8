#pragma once
// Opens and closes scenes. A scene key names a loader (a function that fills a fresh scene with its
// objects); the build list orders the keys, index 0 being the boot scene. Loads are queued and
// happen in the Player's scene phase, so a load asked for in this frame completes in the next:
// - Single: every open scene is unloaded (not the kept-across-loads one), then the new one loads
//   and becomes the active scene.
// - Additive: the new scene loads beside the open ones; it becomes active only if none was.
// Loading a scene: the loader builds its objects (their hooks wait), SceneLoading is raised (for
// injection into the new objects), the objects wake (Awake, OnEnable), SceneLoaded is raised.
// Unloading: SceneUnloading, every object destroyed, SceneUnloaded.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "engine/core/detail/ComponentRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Player;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // Fills a scene that is being built.
    using Loader = std::function<void(const std::shared_ptr<Scene>& scene)>;

    SceneManager();
    // Destroys every scene still open.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager that GameObject::Create uses by default: the last one made that still lives.
    static SceneManager* Main();

    void SetBuildList(std::vector<std::string> keys) { _buildList = std::move(keys); }
    const std::vector<std::string>& BuildList() const { return _buildList; }
    // -1 when the key is not in the build list.
    int BuildIndexOf(const std::string& key) const;

    void RegisterLoader(std::string key, Loader loader);
    // For keys without a loader of their own (content-defined scenes): `claims(key)` tells whether
    // the fallback knows a key, `load` fills the scene.
    void SetFallbackLoader(std::function<bool(const std::string& key)> claims,
                           std::function<void(const std::string& key, const std::shared_ptr<Scene>& scene)> load);
    bool CanLoad(const std::string& key) const;

    // An empty scene, loaded at once (it becomes active if none is).
    std::shared_ptr<Scene> CreateScene(std::string name);

    // Queue a load for the next scene phase. A key that no loader knows, or a build index outside
    // the list, throws at the call.
    void LoadScene(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // As LoadScene; the task completes with the scene once it has loaded, or fails with the
    // loader's exception (the half-built scene is then discarded).
    Task<std::shared_ptr<Scene>> LoadSceneAsync(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single);
    Task<std::shared_ptr<Scene>> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Queues the unload of an open scene; the task completes once it is unloaded. Throws at the call
    // for a scene that is not open here (or already being unloaded) and for the last open scene.
    Task<> UnloadSceneAsync(const std::shared_ptr<Scene>& scene);

    std::shared_ptr<Scene> ActiveScene() const { return _active; }
    // False (and nothing changes) for a scene that is not open.
    bool SetActiveScene(const std::shared_ptr<Scene>& scene);
    // The open scenes in load order, without the kept-across-loads one.
    const std::vector<std::shared_ptr<Scene>>& OpenScenes() const { return _scenes; }
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    std::shared_ptr<Scene> GetSceneByName(const std::string& name) const;
    // The scene kept across loads, made on first use.
    std::shared_ptr<Scene> DontDestroyOnLoadScene();
    // Moves a root object there; a non-root object is refused with a warning, as engines do.
    void DontDestroyOnLoad(const std::shared_ptr<GameObject>& go);
    bool HasPendingOperations() const { return !_pending.empty(); }

    // The scene phase: runs the loads and unloads queued before this call, in order.
    void ProcessPending();
    // Frees what was destroyed; the Player calls it at the end of each frame.
    void FlushDestroyed();
    // Teardown: unloads every scene, the kept-across-loads one last, drops queued operations and
    // frees everything.
    void UnloadAll();

    // Built, before its objects wake (mode of the load).
    Signal<const std::shared_ptr<Scene>&, LoadSceneMode> SceneLoading;
    // Loaded and awake.
    Signal<const std::shared_ptr<Scene>&, LoadSceneMode> SceneLoaded;
    // About to destroy its objects.
    Signal<const std::shared_ptr<Scene>&> SceneUnloading;
    Signal<const std::shared_ptr<Scene>&> SceneUnloaded;
    // (previous, new); either may be null.
    Signal<const std::shared_ptr<Scene>&, const std::shared_ptr<Scene>&> ActiveSceneChanged;

private:
    friend class Player;
    friend class detail::Lifecycle;

    struct PendingOperation {
        bool IsUnload = false;
        std::string Key;
        LoadSceneMode Mode = LoadSceneMode::Single;
        std::shared_ptr<Scene> Target;
        TaskCompletionSource<std::shared_ptr<Scene>> Loaded;
        TaskCompletionSource<> Unloaded;
        bool Observed = false; // a caller holds the task; otherwise failures go to the log
    };

    void CheckLoadable(const std::string& key) const;
    const std::string& KeyAt(int buildIndex) const;
    PendingOperation& QueueLoad(const std::string& key, LoadSceneMode mode);
    void RunLoad(PendingOperation& op);
    void RunUnload(PendingOperation& op);
    void UnloadNow(const std::shared_ptr<Scene>& scene);
    void Activate(const std::shared_ptr<Scene>& scene);
    void ChangeActive(std::shared_ptr<Scene> scene);
    std::shared_ptr<Scene> MakeScene(std::string name, std::string key);
    std::vector<std::shared_ptr<Scene>> AllScenes() const;
    void Bury(std::shared_ptr<Object> object) { _graveyard.push_back(std::move(object)); }
    // Ends the frame for the frame-hook lists and frees what was destroyed.
    void EndFrame();

    std::vector<std::string> _buildList;
    std::map<std::string, Loader> _loaders;
    std::function<bool(const std::string&)> _fallbackClaims;
    std::function<void(const std::string&, const std::shared_ptr<Scene>&)> _fallbackLoad;
    std::vector<std::shared_ptr<Scene>> _scenes;
    std::shared_ptr<Scene> _dontDestroyOnLoad;
    std::shared_ptr<Scene> _active;
    std::deque<PendingOperation> _pending;
    std::vector<std::shared_ptr<Object>> _graveyard;
    std::vector<std::shared_ptr<Object>> _freeing; // the graveyard being freed, kept for its capacity
    detail::ComponentRegistry _registry;
    SceneManager* _previousMain;
};

} // namespace engine
