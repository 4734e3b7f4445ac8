#pragma once
// The application-wide context: one container for the life of the application, built once at
// start-up from the authored asset "ProjectContext" in the content, on an object kept across scene
// loads, before the first scene's objects wake. From then on it builds a SceneContext for every
// scene that loads (a scene without one has its components injected from this container), ticks its
// container and the scene containers, and disposes each scene context when its scene unloads.
//
// The authored asset:
//   { "$type": "ProjectContext",
//     "DataAssetInstallers": ["GlobalHKInstaller", "SceneCatalogue"],     // asset keys, in order
//     "ComponentInstallers": [{ "$type": "ProjectRootInstaller" }] }     // added to the object
//
// Build order: the object is made inactive; its installers run (assets, then components); every
// component on the object is injected; the container starts (non-lazy objects, then Initialize);
// then the object is activated and its components wake.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Player.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/Context.h"
#include "engine/di/SceneContextRegistry.h"

namespace engine::content {
class ContentDatabase;
template <class T>
class Fields;
} // namespace engine::content

namespace engine::di {

class ProjectContext final : public Context {
public:
    static constexpr std::string_view DefaultKey = "ProjectContext";
    static constexpr std::string_view ObjectName = "ProjectContext";

    // Authored: component installers attached to the context's object when it is built.
    std::vector<std::shared_ptr<ComponentInstaller>> ComponentInstallers;

    // Builds the context of `player`'s application from the asset `key`. Throws when the asset does
    // not read, when an installer fails or when the application already has a project context.
    // `beforeStart` sees the installed container before it starts: what it registers (an observer
    // of the event bus, say) comes before anything the container's own objects register.
    static std::shared_ptr<ProjectContext> Build(Player& player, content::ContentDatabase& content,
                                                 std::string_view key = DefaultKey,
                                                 const std::function<void(const std::shared_ptr<Container>&)>& beforeStart = {});
    // The project context of the application that `player` runs, or null.
    static std::shared_ptr<ProjectContext> Find(Player& player);

    const std::shared_ptr<SceneContextRegistry>& SceneContexts() const { return _sceneContexts; }

    static void Describe(content::Fields<ProjectContext>& fields);

protected:
    void OnDestroy() override;

private:
    // Hooks the player and starts the container.
    void Attach(Player& player, const std::function<void(const std::shared_ptr<Container>&)>& beforeStart);
    void OnSceneLoading(const std::shared_ptr<Scene>& scene);
    void OnSceneUnloading(const std::shared_ptr<Scene>& scene);
    void TickAll(bool fixed);
    // TickAll for a tick inside a tick: a list of owners taken at once.
    void TickSnapshot(bool fixed);
    void TearDown();

    std::shared_ptr<SceneContextRegistry> _sceneContexts = std::make_shared<SceneContextRegistry>();
    Player* _player = nullptr;
    std::vector<Player::HookToken> _hooks;
    std::vector<Container*> _ticking;   // the containers to tick, while the registry is at _tickingVersion
    std::uint64_t _tickingVersion = 0;
    int _tickingDepth = 0;
    std::shared_ptr<Container> _retiredContainer; // this context's own, torn down during its ticks
    std::uint64_t _loadingToken = 0;
    std::uint64_t _unloadingToken = 0;
};

} // namespace engine::di
