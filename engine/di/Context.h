#pragma once
// What the project context and the scene contexts share: a container, the authored data-asset
// installers, and the order in which a context fills its container and injects its objects.
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/DataAssetInstaller.h"

namespace engine::di {

class Context : public Component {
public:
    // Authored: installer assets, run in this order before the component installers.
    std::vector<std::shared_ptr<DataAssetInstaller>> DataAssetInstallers;

    // Null until the context is built and again once it is torn down.
    const std::shared_ptr<Container>& GetContainer() const { return _container; }

protected:
    // Runs the data-asset installers in order, then every ComponentInstaller on this context's
    // object and below it (depth first, inactive ones included), each injected just before it runs.
    void InstallInstallers();
    // Injects every component of the hierarchy that the installers did not already receive.
    void InjectHierarchy(const GameObject& root);
    void DisposeContainer();

    std::shared_ptr<Container> _container;

private:
    std::unordered_set<const Component*> _injected;
};

} // namespace engine::di
