/*
 * Hands out two scene definitions as shared pointers through getters that change nothing; the
 * interface holds no state and starts no loading itself.
 */
#pragma once
#include "framework/services/Scene/ISceneDefinition.h"

#include <memory>

namespace Hearthkit::Bootstrap {

class IBootstrapSettings {
public:
    virtual ~IBootstrapSettings() = default;
    virtual std::shared_ptr<Scene::ISceneDefinition> LoadingSceneDefinition() const = 0;
    virtual std::shared_ptr<Scene::ISceneDefinition> PostLoadingAfterLoadingSceneDefinition() const = 0;
};

} // namespace Hearthkit::Bootstrap
