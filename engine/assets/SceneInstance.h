#pragma once
// The addressed-asset system's record of a loaded scene: the scene (once it is activated) and the
// key it was loaded by. A scene loaded with activation off is not built until ActivateAsync; until
// then Scene() is null and IsLoaded() false. Copies share one record; an empty record names nothing.
#include "engine/core/SceneManager.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Addressables;

namespace detail {
struct SceneInstanceState;
}

class SceneInstance {
public:
    SceneInstance() = default;

    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    const std::string& Key() const;
    // Null until the scene has been built (and again once it is gone).
    std::shared_ptr<engine::Scene> Scene() const;
    // The scene is built, awake and not unloaded.
    bool IsLoaded() const;
    // Whether the load was asked with activation on or has been activated since.
    bool IsActivated() const;
    LoadSceneMode Mode() const;
    int Priority() const;

    // Builds a scene that was loaded with activation off; the task completes once it has loaded.
    // Completed at once for an activated one; fails for a released one.
    Task<> ActivateAsync() const;

    friend bool operator==(const SceneInstance& a, const SceneInstance& b) noexcept { return a._state == b._state; }

private:
    friend class Addressables;
    explicit SceneInstance(std::shared_ptr<detail::SceneInstanceState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::SceneInstanceState> _state;
};

} // namespace engine
