#pragma once
// The context of one scene: a child of the application-wide container, built when its scene loads
// (before the scene's objects wake), injecting every component of the scene, and disposed when the
// scene unloads. Put one on an object of the scene; its component installers sit on that object or
// below it. Other code finds it by contract name through the SceneContextRegistry.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/Context.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace engine {
class Scene;
}

namespace engine::di {

class SceneContextRegistry;

class SceneContext final : public Context {
public:
    // Authored: the names under which other code looks this context up ("Game").
    std::vector<std::string> ContractNames;

    bool HasContractName(std::string_view name) const;
    std::shared_ptr<Scene> GetScene() const;

    // Called by the project context while the scene loads: builds the container under `parent`,
    // installs, injects the scene's components, starts the container and joins the registry.
    void Build(const std::shared_ptr<Container>& parent, const std::shared_ptr<SceneContextRegistry>& registry);
    // Leaves the registry and disposes the container; called when the scene unloads.
    void TearDown();

    static void Describe(content::Fields<SceneContext>& fields);

protected:
    void OnDestroy() override { TearDown(); }

private:
    std::weak_ptr<SceneContextRegistry> _registry;
};

} // namespace engine::di
