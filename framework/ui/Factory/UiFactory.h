#pragma once
#include "engine/di/Types.h"
#include "framework/ui/Factory/IUiFactory.h"

namespace engine::di {
class Container;
}

namespace Hearthkit::Ui::Factory {

class UiFactory final : public IUiFactory {
public:
    using Interfaces = engine::di::Types<IUiFactory>;
    // Held weakly: the container owns the factory.
    explicit UiFactory(const std::shared_ptr<engine::di::Container>& diContainer) : _diContainer(diContainer) {}

    // Every component of the new object is injected before it wakes (a view gets a fresh presenter).
    // NullReferenceException when the template holds no view; the new object is destroyed then.
    std::shared_ptr<View::UiView> Create(const engine::ObjectTemplate& uiTemplate) override;

private:
    std::weak_ptr<engine::di::Container> _diContainer;
};

} // namespace Hearthkit::Ui::Factory
