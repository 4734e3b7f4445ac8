#pragma once
// The addressed-asset system: assets and scenes loaded and released by key from the content index.
// Keys are the index's asset keys, never file paths: a key that is not in the index fails its load.
//
// Assets: LoadAssetAsync reads the asset under the key by its own "$type" (an "ObjectTemplate"
// document gives the template; other documents go through the content database, a document without
// "$type" as the asked type) and fails when it is not of the asked type. A load completes at once
// unless a test rule says otherwise. Each successful load holds one reference to the asset; Release
// gives one back, and the last one lets the content database forget its copy.
//
// Scenes: LoadSceneAsync queues the load on the scene manager (it completes in the next scene phase,
// the engine's own timing). With activation off the scene is not built: the operation succeeds with
// an instance that is not loaded until SceneInstance::ActivateAsync. UnloadSceneAsync unloads the
// instance's scene; an instance never activated or whose scene is already gone unloads at once.
//
// Test controls: a rule per key makes its loads (asset or scene) complete after N frames, wait for
// CompleteHeld, fail, or fault their task; counts of loads and releases per key. Frames are counted
// by AdvanceFrame, which the Player calls each frame when the system is made with one.
//
// One system is "Main" at a time: the last one made that still lives. Main thread only.
#include "engine/assets/AssetObject.h"
#include "engine/assets/AsyncOperation.h"
#include "engine/assets/SceneInstance.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A key that the index does not hold, as an operation's failure.
class InvalidKeyException : public Exception {
public:
    InvalidKeyException(const std::string& key, const std::string& type);
    const std::string& Key() const noexcept { return _key; }

private:
    std::string _key;
};

class Addressables {
public:
    // How a key's loads complete; Immediate is the default.
    struct LoadRule {
        enum class Kind { Immediate, AfterFrames, OnCommand, Fail, FaultTask };
        Kind Mode = Kind::Immediate;
        int Frames = 0;              // AfterFrames
        std::string Message = "load failed"; // Fail, FaultTask

        static LoadRule AfterFrames(int frames) { return {Kind::AfterFrames, frames, {}}; }
        static LoadRule OnCommand() { return {Kind::OnCommand, 0, {}}; }
        static LoadRule Failing(std::string message = "load failed") { return {Kind::Fail, 0, std::move(message)}; }
        static LoadRule FaultingTask(std::string message = "load failed") { return {Kind::FaultTask, 0, std::move(message)}; }
    };

    // A scene load as it was asked for.
    struct SceneLoadRecord {
        std::string Key;
        LoadSceneMode Mode;
        bool ActivateOnLoad;
        int Priority;
    };

    // `content` and `scenes` must outlive the system.
    Addressables(content::ContentDatabase& content, SceneManager& scenes);
    // As above, on the player's scene manager, with frames counted by a hook of the player.
    Addressables(content::ContentDatabase& content, Player& player);
    ~Addressables();
    Addressables(const Addressables&) = delete;
    Addressables& operator=(const Addressables&) = delete;

    static Addressables* Main();

    content::ContentDatabase& Content() const { return _content; }
    SceneManager& Scenes() const { return _scenes; }

    // Whether the index holds the key.
    bool IsValidKey(const std::string& key) const;

    AsyncOperationHandle<AssetObject> LoadAssetAsync(const AssetType& type, const std::string& key);
    template <class T>
    AsyncOperationHandle<AssetObject> LoadAssetAsync(const std::string& key) {
        return LoadAssetAsync(AssetType::Of<T>(), key);
    }
    // Gives back one reference of a loaded asset; an object that this system did not load is
    // refused with a warning.
    void Release(const AssetObject& asset);

    AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key, LoadSceneMode mode, bool activateOnLoad = true,
                                                       int priority = 100);
    // The unload is queued on the scene manager; the operation completes with the instance once the
    // scene is gone. The engine's refusal (the last open scene) fails the operation.
    AsyncOperationHandle<SceneInstance> UnloadSceneAsync(const SceneInstance& instance, bool autoReleaseHandle = true);

    // Moves delayed loads on by one frame.
    void AdvanceFrame();

    // ---- Test controls ----
    void SetLoadRule(const std::string& key, LoadRule rule);
    void ClearLoadRules();
    // Completes the loads of `key` held by an OnCommand rule; returns how many.
    int CompleteHeld(const std::string& key);
    // Loads started (asset and scene), per key and in all.
    int LoadCount(const std::string& key) const;
    int TotalLoads() const { return _totalLoads; }
    // Asset releases and scene unloads, per key and in all.
    int ReleaseCount(const std::string& key) const;
    int TotalReleases() const { return _totalReleases; }
    // Asset references held (successful loads not yet released), in all.
    int HeldAssetReferences() const;
    // The latest scene loads as they were asked for, oldest first: at most SceneLoadHistory, so that
    // a long session (every return to the menu loads a scene) keeps no memory per load.
    static constexpr std::size_t SceneLoadHistory = 64;
    const std::vector<SceneLoadRecord>& SceneLoads() const { return _sceneLoads; }

private:
    struct Deferred;
    struct HeldAsset {
        std::string Key;
        AssetObject Object;
        int References = 0;
    };

    void Start(std::shared_ptr<Deferred> work);
    void Run(Deferred& work);
    // Runs and forgets the waiting loads that `due` picks, in start order; returns how many.
    int RunWaiting(const std::function<bool(Deferred&)>& due);
    void RunAssetLoad(Deferred& work);
    void RunSceneLoad(Deferred& work);
    AssetObject ReadAsset(const AssetType& type, const std::string& key);
    const LoadRule* RuleFor(const std::string& key) const;
    static Task<> CompleteSceneLoad(Task<> building, AsyncOperationHandle<SceneInstance> operation,
                                    std::shared_ptr<detail::SceneInstanceState> state);
    static Task<> CompleteSceneUnload(Task<> unloading, AsyncOperationHandle<SceneInstance> operation, SceneInstance instance);

    content::ContentDatabase& _content;
    SceneManager& _scenes;
    Player* _player = nullptr;
    Player::HookToken _frameHook = 0;
    Addressables* _previousMain = nullptr;

    std::map<std::string, LoadRule> _rules;
    std::vector<std::shared_ptr<Deferred>> _waiting; // delayed or held, in start order
    // Every operation handed out, weakly: those still pending at shutdown let their waiters go.
    std::vector<std::weak_ptr<detail::AsyncOperationStateBase>> _issued;
    std::size_t _issuedSweepAt = 64;
    template <class T>
    void Track(const AsyncOperationHandle<T>& operation);
    std::unordered_map<const void*, HeldAsset> _held;
    std::map<std::string, int> _loads;
    std::map<std::string, int> _releases;
    int _totalLoads = 0;
    int _totalReleases = 0;
    std::vector<SceneLoadRecord> _sceneLoads;
};

} // namespace engine
