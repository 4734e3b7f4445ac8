/*
 * Gives access to the state a scene instance shares with the system that loaded it, and starts
 * delayed activation. Accessors go through Checked, so an empty instance throws.
 */
#include "engine/assets/SceneInstance.h"

#include "engine/assets/detail/SceneInstanceState.h"

namespace engine {

namespace {
detail::SceneInstanceState& Checked(const std::shared_ptr<detail::SceneInstanceState>& state) {
    if (!state) throw InvalidOperationException("Empty scene instance");
    return *state;
}
} // namespace

const std::string& SceneInstance::Key() const { return Checked(_state).Key; }
// Null before the scene is built and after it is gone, since the state does not keep it alive.
std::shared_ptr<Scene> SceneInstance::Scene() const { return Checked(_state).Built.lock(); }
bool SceneInstance::IsLoaded() const {
    auto scene = Scene();
    return scene && scene->IsLoaded();
}
bool SceneInstance::IsActivated() const { return Checked(_state).Activated; }
LoadSceneMode SceneInstance::Mode() const { return Checked(_state).Mode; }
int SceneInstance::Priority() const { return Checked(_state).Priority; }

Task<> SceneInstance::ActivateAsync() const {
    auto& state = Checked(_state);
    // A released instance gives a faulted task, while an empty one throws from the call itself.
    if (state.Released) return Task<>::FromException(std::make_exception_ptr(InvalidOperationException("The scene instance '" + state.Key + "' was released")));
    // Repeated calls share the first activation's task.
    if (state.Activated) return state.Activation.IsValid() ? state.Activation : Task<>::Completed();
    state.Activated = true;
    state.Activation = detail::BuildScene(_state);
    return state.Activation;
}

} // namespace engine
