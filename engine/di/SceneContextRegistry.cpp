/*
 * Keeps scene contexts in the order they were added and looks them up by a linear scan in which
 * the first match wins. A real change of the list raises the version; adding a null or known
 * context, or removing an unknown one, does not. A container removed during a hold is parked in a
 * second list until the last hold ends.
 */
#include "engine/di/SceneContextRegistry.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"

namespace engine::di {

void SceneContextRegistry::Add(const std::shared_ptr<SceneContext>& context) {
    if (context && std::find(_contexts.begin(), _contexts.end(), context) == _contexts.end()) {
        _contexts.push_back(context);
        ++_version;
    }
}

void SceneContextRegistry::Remove(const SceneContext& context) {
    if (std::erase_if(_contexts, [&](const std::shared_ptr<SceneContext>& known) { return known.get() == &context; }) == 0) return;
    ++_version;
    // The context still has its container here, because SceneContext::TearDown calls Remove before
    // it disposes.
    if (_holds > 0)
        if (const auto& container = context.GetContainer()) _removedContainers.push_back(container);
}

void SceneContextRegistry::FreeRemovedContainers() {
    // Moved out first: a container's release may run code that removes another context.
    auto removed = std::move(_removedContainers);
    removed.clear();
}

std::shared_ptr<SceneContext> SceneContextRegistry::Find(std::string_view contractName) const {
    for (const auto& context : _contexts)
        if (context->HasContractName(contractName)) return context;
    return nullptr;
}

std::shared_ptr<SceneContext> SceneContextRegistry::FindForScene(const Scene& scene) const {
    for (const auto& context : _contexts)
        if (auto own = context->GetScene(); own.get() == &scene) return context;
    return nullptr;
}

} // namespace engine::di
