#pragma once
// The single entry point of the UI: opens, queues, preloads and closes views on layers, by view
// definition or by view class (through the definition provider, by the class's simple name),
// creates each layer on first use and re-raises the views' life-cycle events with the view and
// layer definitions. Tasks complete when the layer has done its part (for an open: loaded if it had
// to be and its open started), not when an open animation ends. Handlers of the six events may be
// added and removed from any thread; the events are raised on the main thread.
#include "engine/base/TypeName.h"
#include "engine/core/ConcurrentSignal.h"
#include "engine/tasks/Task.h"
#include "framework/ui/Definitions/IUiDefinition.h"
#include "framework/ui/Definitions/IUiLayerDefinition.h"
#include "framework/ui/View/IUiData.h"

#include <memory>
#include <string>
#include <vector>

namespace Hearthkit::Ui {

using UiDefinitionPtr = std::shared_ptr<const Definitions::IUiDefinition>;
using UiLayerDefinitionPtr = std::shared_ptr<const Definitions::IUiLayerDefinition>;
using UiEvent = engine::ConcurrentSignal<UiDefinitionPtr, UiLayerDefinitionPtr>;

class IUiService {
public:
    virtual ~IUiService() = default;

    virtual UiEvent& OnUiClosedEvent() = 0;
    virtual UiEvent& OnUiClosingEvent() = 0;
    virtual UiEvent& OnUiLoadedEvent() = 0;
    virtual UiEvent& OnUiLoadingStartedEvent() = 0;
    virtual UiEvent& OnUiOpenedEvent() = 0;
    virtual UiEvent& OnUiOpeningEvent() = 0;

    virtual void CloseAllUi() = 0;
    virtual void CloseAllUiExceptLayers(const std::vector<UiLayerDefinitionPtr>& layers) = 0;
    virtual void CloseAllUiOnLayer(const UiLayerDefinitionPtr& layer) = 0;
    virtual void CloseAllUiOnLayerExcept(const std::vector<UiDefinitionPtr>& definitions, const UiLayerDefinitionPtr& layer) = 0;
    virtual void CloseUi(const UiDefinitionPtr& definition, const UiLayerDefinitionPtr& layer) = 0;
    virtual engine::Task<> OpenUiAsync(UiDefinitionPtr definition, UiLayerDefinitionPtr layer,
                                       std::shared_ptr<View::IUiData> data = nullptr) = 0;
    virtual engine::Task<> OpenUiAsyncWhenLayerIsEmpty(UiDefinitionPtr definition, UiLayerDefinitionPtr layer,
                                                       std::shared_ptr<View::IUiData> data = nullptr) = 0;
    virtual engine::Task<> PreloadUi(UiDefinitionPtr definition, UiLayerDefinitionPtr layer) = 0;
    virtual void UnloadAllUi() = 0;

    // The view-class forms; the class's simple name is its key in the definition provider.
    virtual void CloseUiByClass(const std::string& viewClassName, const UiLayerDefinitionPtr& layer) = 0;
    virtual engine::Task<> OpenUiAsyncByClass(const std::string& viewClassName, UiLayerDefinitionPtr layer,
                                              std::shared_ptr<View::IUiData> data) = 0;
    virtual engine::Task<> PreloadUiByClass(const std::string& viewClassName, UiLayerDefinitionPtr layer) = 0;

    template <class TView>
    void CloseUi(const UiLayerDefinitionPtr& layer) {
        CloseUiByClass(engine::SimpleTypeName<TView>(), layer);
    }
    template <class TView>
    engine::Task<> OpenUiAsync(UiLayerDefinitionPtr layer, std::shared_ptr<View::IUiData> data = nullptr) {
        return OpenUiAsyncByClass(engine::SimpleTypeName<TView>(), std::move(layer), std::move(data));
    }
    template <class TView>
    engine::Task<> PreloadUi(UiLayerDefinitionPtr layer) {
        return PreloadUiByClass(engine::SimpleTypeName<TView>(), std::move(layer));
    }
};

} // namespace Hearthkit::Ui
