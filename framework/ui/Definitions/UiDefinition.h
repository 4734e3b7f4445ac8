/*
 * Carries one view's address and name as a plain value, filled field by field from content through
 * Describe or built whole by the second constructor, and read through the interface's getters.
 */
#pragma once
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "framework/ui/Definitions/IUiDefinition.h"

#include <utility>

namespace Hearthkit::Ui::Definitions {

class UiDefinition final : public IUiDefinition {
public:
    UiDefinition() = default;
    UiDefinition(std::string name, AssetCatalog::AssetAddress assetAddress)
        : _assetAddress(std::move(assetAddress)), _name(std::move(name)) {}

    const AssetCatalog::AssetAddress& AssetAddress() const override { return _assetAddress; }
    const std::string& Name() const override { return _name; }

private:
    friend struct engine::content::Access;
    // The strings name the fields for the content system separately from the C++ identifiers, so
    // renaming a member does not change its string.
    static void Describe(engine::content::Fields<UiDefinition>& f) {
        f.Field("AssetAddress", &UiDefinition::_assetAddress);
        f.Field("Name", &UiDefinition::_name);
    }

    AssetCatalog::AssetAddress _assetAddress;
    std::string _name;
};

} // namespace Hearthkit::Ui::Definitions
