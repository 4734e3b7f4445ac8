#pragma once
#include "engine/tasks/Task.h"
#include "framework/ui/Definitions/IUiDefinition.h"

#include <memory>

namespace Hearthkit::Ui::View {
class UiView;
}

namespace Hearthkit::Ui::Loader {

// Turns a view definition into a live view, and destroys views.
class IUiLoader {
public:
    virtual ~IUiLoader() = default;
    virtual engine::Task<std::shared_ptr<View::UiView>> LoadUiAsync(std::shared_ptr<const Definitions::IUiDefinition> definition) = 0;
    virtual void UnloadUi(const std::shared_ptr<View::UiView>& view) = 0;
};

} // namespace Hearthkit::Ui::Loader
