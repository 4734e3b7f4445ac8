#pragma once
// A view's definition: the address of its object template and an authored label. Requests and
// dictionaries of the UI compare definitions by identity (the same object), never by name.
#include "framework/services/AssetCatalog/AssetAddress.h"

#include <string>

namespace Hearthkit::Ui::Definitions {

class IUiDefinition {
public:
    virtual ~IUiDefinition() = default;
    virtual const AssetCatalog::AssetAddress& AssetAddress() const = 0;
    virtual const std::string& Name() const = 0;
};

} // namespace Hearthkit::Ui::Definitions
