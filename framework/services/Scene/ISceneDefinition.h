#pragma once
#include "framework/services/AssetCatalog/AssetAddress.h"

#include <string>

namespace Hearthkit::Scene {

// A scene record: the scene's address and the name reported to analytics.
class ISceneDefinition {
public:
    virtual ~ISceneDefinition() = default;
    virtual const AssetCatalog::AssetAddress& AssetAddress() const = 0;
    virtual const std::string& Name() const = 0;
};

} // namespace Hearthkit::Scene
