/*
 * Declares what can be asked of a single layer: opening, queueing, preloading, closing and
 * unloading views, each named by its definition object. The loading requests return tasks, while
 * closing and unloading return directly.
 */
#pragma once
#include "engine/tasks/Task.h"
#include "framework/ui/Definitions/IUiDefinition.h"
#include "framework/ui/View/IUiData.h"

#include <memory>
#include <vector>

namespace Hearthkit::Ui::Layer {

using UiDefinitionPtr = std::shared_ptr<const Definitions::IUiDefinition>;

class IUiLayer {
public:
    virtual ~IUiLayer() = default;
    virtual void CloseAllUi() = 0;
    virtual void CloseAllUiExcept(const std::vector<UiDefinitionPtr>& definitions) = 0;
    // The result tells the caller whether there was a showing view to close.
    virtual bool CloseLastOpenedUi() = 0;
    virtual void CloseUi(const UiDefinitionPtr& definition) = 0;
    virtual engine::Task<> OpenUiAsync(UiDefinitionPtr definition, std::shared_ptr<View::IUiData> data) = 0;
    virtual engine::Task<> OpenUiAsyncWhenLayerIsEmpty(UiDefinitionPtr definition, std::shared_ptr<View::IUiData> data) = 0;
    virtual engine::Task<> PreloadUiAsync(UiDefinitionPtr definition) = 0;
    virtual void UnloadAllUi() = 0;
    virtual void UnloadUi(const UiDefinitionPtr& definition) = 0;
};

} // namespace Hearthkit::Ui::Layer
