#pragma once
#include "framework/services/AssetCatalog/AssetAddress.h"

#include <string>

namespace Hearthkit::Pool {

// A pooled template's address and a name; the pool service uses only the address.
class IPoolDefinition {
public:
    virtual ~IPoolDefinition() = default;
    virtual const AssetCatalog::AssetAddress& AssetAddress() const = 0;
    virtual const std::string& Name() const = 0;
};

} // namespace Hearthkit::Pool
