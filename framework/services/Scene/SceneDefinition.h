#pragma once
#include "framework/services/Scene/ISceneDefinition.h"

#include <utility>

namespace Hearthkit::Scene {

// Stores the address and name as given, without any check; both stay fixed.
class SceneDefinition final : public ISceneDefinition {
public:
    SceneDefinition(std::string name, AssetCatalog::AssetAddress assetAddress)
        : _assetAddress(std::move(assetAddress)), _name(std::move(name)) {}

    const AssetCatalog::AssetAddress& AssetAddress() const override { return _assetAddress; }
    const std::string& Name() const override { return _name; }

private:
    AssetCatalog::AssetAddress _assetAddress;
    std::string _name;
};

} // namespace Hearthkit::Scene
