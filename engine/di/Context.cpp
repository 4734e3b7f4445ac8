/*
 * Fills a context's container, injects the objects below it and tears it down again.
 * InstallInstallers has to run before InjectHierarchy, because it records in _injected the
 * components it has already served and the later pass skips them.
 */
#include "engine/di/Context.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/InjectableRegistry.h"

namespace engine::di {

void Context::InstallInstallers() {
    for (std::size_t i = 0; i < DataAssetInstallers.size(); ++i) {
        const auto& installer = DataAssetInstallers[i];
        if (!installer)
            throw InvalidOperationException("Installer " + std::to_string(i) + " of the context on '" +
                                            GetGameObject()->Name() + "' is empty");
        installer->InstallInto(*_container);
    }
    auto self = GetGameObject();
    for (const auto& installer : self->GetComponentsInChildren<ComponentInstaller>(true)) {
        std::shared_ptr<Component> component = installer;
        // Injected before it runs, so its Construct can receive what the earlier installers bound.
        InjectableRegistry::Inject(*_container, component);
        _injected.insert(component.get());
        installer->InstallInto(*_container);
    }
}

void Context::InjectHierarchy(const GameObject& root) {
    for (const auto& component : root.GetComponentsInChildren<Component>(true)) {
        if (_injected.contains(component.get())) continue;
        InjectableRegistry::Inject(*_container, component);
    }
}

void Context::DisposeContainer() {
    if (!_container) return;
    // The member is emptied before Dispose runs, so code called from there finds no container and
    // a nested call returns at once.
    auto container = std::move(_container);
    _container.reset();
    _injected.clear();
    container->Dispose();
}

} // namespace engine::di
