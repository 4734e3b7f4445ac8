#pragma once
#include "engine/core/ObjectTemplate.h"

#include <memory>

namespace Hearthkit::Ui::View {
class UiView;
}

namespace Hearthkit::Ui::Factory {

// Instantiates a view template with injection and hands back its view.
class IUiFactory {
public:
    virtual ~IUiFactory() = default;
    virtual std::shared_ptr<View::UiView> Create(const engine::ObjectTemplate& uiTemplate) = 0;
};

} // namespace Hearthkit::Ui::Factory
