#pragma once
// One canvas of the UI with a fixed drawing order, holding the views opened on it. Requests for one
// view meet here: at most one load per definition is in flight; an open during the load only marks
// the load to open (with the latest data); data waits in a store until the view takes it at its
// open; the showing list follows the views from their opening event to their closed event; and a
// queue holds opens that wait until no view of the layer is showing. The layer re-raises its views'
// events with its own layer definition. Definitions are compared by identity. Handlers of the six
// events may be added and removed from any thread; the events are raised on the main thread.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/ConcurrentSignal.h"
#include "engine/tasks/Detached.h"
#include "framework/ui/Definitions/IUiLayerDefinition.h"
#include "framework/ui/Layer/IUiLayer.h"
#include "framework/ui/Loader/IUiLoader.h"
#include "framework/ui/UiSettings.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
} // namespace engine

namespace Hearthkit::Ui::View {
class UiView;
}

namespace Hearthkit::Ui::Layer {

using UiLayerDefinitionPtr = std::shared_ptr<const Definitions::IUiLayerDefinition>;

struct UiLoadingJob {
    bool OpenAfterLoad = false;
    UiDefinitionPtr UiDefinition;
};

class UiLayer final : public engine::Component, public IUiLayer {
public:
    using ViewSignal = engine::ConcurrentSignal<UiDefinitionPtr, UiLayerDefinitionPtr>;
    ViewSignal OnUiClosedEvent;
    ViewSignal OnUiClosingEvent;
    ViewSignal OnUiLoadedEvent;
    ViewSignal OnUiLoadingStartedEvent;
    ViewSignal OnUiOpenedEvent;
    ViewSignal OnUiOpeningEvent;

    UiLayerDefinitionPtr UiLayerDefinition;

    void CloseAllUi() override;
    void CloseAllUiExcept(const std::vector<UiDefinitionPtr>& definitions) override;
    bool CloseLastOpenedUi() override;
    void CloseUi(const UiDefinitionPtr& definition) override;
    engine::Task<> OpenUiAsync(UiDefinitionPtr definition, std::shared_ptr<View::IUiData> data) override;
    engine::Task<> OpenUiAsyncWhenLayerIsEmpty(UiDefinitionPtr definition, std::shared_ptr<View::IUiData> data) override;
    engine::Task<> PreloadUiAsync(UiDefinitionPtr definition) override;
    void UnloadAllUi() override;
    void UnloadUi(const UiDefinitionPtr& definition) override;

    void Init(UiLayerDefinitionPtr definition, std::shared_ptr<UiSettings> settings, std::shared_ptr<Loader::IUiLoader> loader,
              const std::shared_ptr<engine::Camera>& camera);
    void SetLoaderAndSettings(std::shared_ptr<Loader::IUiLoader> loader, std::shared_ptr<UiSettings> settings) {
        _uiLoader = std::move(loader);
        _uiSettings = std::move(settings);
    }
    void SetCanvas(const std::shared_ptr<engine::Camera>& camera);
    void SetCanvasScaler();
    bool IsUiLoaded(const UiDefinitionPtr& definition) const { return _loadedUiViewsByDefinition.contains(definition.get()); }
    bool IsUiLoading(const UiDefinitionPtr& definition) const { return _activeUiLoadingJobsByDefinition.contains(definition.get()); }
    void OpenLoadedUi(const UiDefinitionPtr& definition, std::shared_ptr<View::IUiData> data);

    // For inspection: the definitions showing, oldest first, and the queued requests.
    const std::vector<UiDefinitionPtr>& ShowingDefinitions() const { return _uiDefinitionsCurrentlyShowing; }
    std::size_t QueuedCount() const { return _queueWaitingToBeOpened.size(); }
    bool HasStoredData(const UiDefinitionPtr& definition) const { return _uiDataByDefinition.contains(definition.get()); }
    // The view loaded for the definition, or null.
    std::shared_ptr<View::UiView> LoadedView(const UiDefinitionPtr& definition) const;

protected:
    void Awake() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<UiLayer>& f) { f.Base<engine::Component>(); }

    struct Subscription {
        std::weak_ptr<View::UiView> View;
        std::uint64_t Loaded, Opening, Opened, Closing, Closed;
    };

    static engine::Task<> LoadUiAsync(std::shared_ptr<UiLayer> self, std::shared_ptr<UiLoadingJob> job);
    void LoadUiComplete(const UiDefinitionPtr& definition, const std::shared_ptr<View::UiView>& view);
    void InitView(const UiDefinitionPtr& definition, const std::shared_ptr<View::UiView>& view);
    void OpenPendingUiView(const UiDefinitionPtr& definition);
    void OpenUiView(const std::shared_ptr<View::UiView>& view, const std::shared_ptr<View::IUiData>& data);
    static engine::Detached OnViewClosed(std::shared_ptr<UiLayer> self, UiDefinitionPtr definition);
    std::vector<std::shared_ptr<View::UiView>> ViewsBelow() const;
    void RemoveFromShowing(const UiDefinitionPtr& definition);

    std::unordered_map<const Definitions::IUiDefinition*, std::shared_ptr<UiLoadingJob>> _activeUiLoadingJobsByDefinition;
    std::unordered_map<const Definitions::IUiDefinition*, std::shared_ptr<View::UiView>> _loadedUiViewsByDefinition;
    std::unordered_map<const Definitions::IUiDefinition*, Subscription> _subscriptions;
    std::deque<std::pair<UiDefinitionPtr, std::shared_ptr<View::IUiData>>> _queueWaitingToBeOpened;
    std::unordered_map<const Definitions::IUiDefinition*, std::shared_ptr<View::IUiData>> _uiDataByDefinition;
    std::vector<UiDefinitionPtr> _uiDefinitionsCurrentlyShowing;
    std::weak_ptr<engine::Canvas> _canvas;
    std::weak_ptr<engine::CanvasScaler> _canvasScaler;
    std::shared_ptr<Loader::IUiLoader> _uiLoader;
    std::shared_ptr<UiSettings> _uiSettings;
};

} // namespace Hearthkit::Ui::Layer
