#pragma once
// The scene contexts of the scenes that are loaded, in load order, found by contract name or scene.
// The project context owns it and binds it in the application-wide container.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::di {

class Container;
class SceneContext;

class SceneContextRegistry {
public:
    void Add(const std::shared_ptr<SceneContext>& context);
    void Remove(const SceneContext& context);

    // The first loaded scene context that has the contract name, or null.
    std::shared_ptr<SceneContext> Find(std::string_view contractName) const;
    std::shared_ptr<SceneContext> FindForScene(const Scene& scene) const;
    const std::vector<std::shared_ptr<SceneContext>>& All() const { return _contexts; }
    // Rises with every change of the list, so a copy of it can tell when it is stale.
    std::uint64_t Version() const noexcept { return _version; }

    // While held, the container of each context removed is kept alive (its context frees it just
    // after the removal) until the hold ends: the ticks walk raw pointers to the containers.
    void HoldRemovedContainers() noexcept { ++_holds; }
    void ReleaseRemovedContainers() {
        if (--_holds == 0 && !_removedContainers.empty()) FreeRemovedContainers();
    }

private:
    void FreeRemovedContainers();

    std::vector<std::shared_ptr<SceneContext>> _contexts;
    std::vector<std::shared_ptr<Container>> _removedContainers;
    std::uint64_t _version = 0;
    int _holds = 0;
};

} // namespace engine::di
