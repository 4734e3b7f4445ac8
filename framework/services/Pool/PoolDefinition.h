/*
 * Pairs a name with a template address, filled either by the constructor or by the content system
 * through Describe, which is private and opened to it by the friend declaration.
 */
#pragma once
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "framework/services/Pool/IPoolDefinition.h"

#include <string>
#include <utility>

namespace Hearthkit::Pool {

// An authored pool definition: a name and the template's address.
class PoolDefinition : public IPoolDefinition {
public:
    PoolDefinition() = default;
    PoolDefinition(std::string name, AssetCatalog::AssetAddress assetAddress) : _name(std::move(name)), _assetAddress(std::move(assetAddress)) {}

    // Refers to this object's own field, so the reference is valid only while the definition
    // lives.
    const AssetCatalog::AssetAddress& AssetAddress() const override { return _assetAddress; }
    const std::string& Name() const override { return _name; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PoolDefinition>& fields);

    std::string _name;
    AssetCatalog::AssetAddress _assetAddress;
};

} // namespace Hearthkit::Pool
