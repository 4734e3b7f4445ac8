/*
 * Stores one layer's settings as a plain value, filled from content through Describe or built
 * whole by the second constructor, and read through the interface's getters.
 */
#pragma once
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "framework/ui/Definitions/IUiLayerDefinition.h"

#include <utility>

namespace Hearthkit::Ui::Definitions {

class UiLayerDefinition final : public IUiLayerDefinition {
public:
    UiLayerDefinition() = default;
    // The initialisers follow the order in which the members are declared, which is the order C++
    // runs them in whatever is written here.
    UiLayerDefinition(std::string name, int order, engine::RenderMode renderMode, bool interactWithBackButton)
        : _interactWithBackButton(interactWithBackButton), _name(std::move(name)), _order(order),
          _renderMode(renderMode) {}

    bool InteractWithBackButton() const override { return _interactWithBackButton; }
    const std::string& Name() const override { return _name; }
    int Order() const override { return _order; }
    engine::RenderMode RenderMode() const override { return _renderMode; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<UiLayerDefinition>& f) {
        f.Field("InteractWithBackButton", &UiLayerDefinition::_interactWithBackButton);
        f.Field("Name", &UiLayerDefinition::_name);
        f.Field("Order", &UiLayerDefinition::_order);
        f.Field("RenderMode", &UiLayerDefinition::_renderMode);
    }

    // A default-constructed layer ignores the back key, has order 0 and draws as a screen overlay
    // until content fills its fields.
    bool _interactWithBackButton = false;
    std::string _name;
    int _order = 0;
    engine::RenderMode _renderMode = engine::RenderMode::ScreenSpaceOverlay;
};

} // namespace Hearthkit::Ui::Definitions
