#pragma once
// The scene contexts of the scenes that are loaded, in load order, found by contract name or scene.
// The project context owns it and binds it in the application-wide container.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::di {

class SceneContext;

class SceneContextRegistry {
public:
    void Add(const std::shared_ptr<SceneContext>& context);
    void Remove(const SceneContext& context);

    // The first loaded scene context that has the contract name, or null.
    std::shared_ptr<SceneContext> Find(std::string_view contractName) const;
    std::shared_ptr<SceneContext> FindForScene(const Scene& scene) const;
    const std::vector<std::shared_ptr<SceneContext>>& All() const { return _contexts; }

private:
    std::vector<std::shared_ptr<SceneContext>> _contexts;
};

} // namespace engine::di
