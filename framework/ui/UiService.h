#pragma once
// See IUiService. Layers are created lazily under the UI root, never destroyed, ordered by Order
// among the root's children; screen-space-camera layers are drawn through the UI camera, whose far
// plane grows to cover every such layer. Each frame the back key closes the last showing view of
// the lowest-order layer that takes part in it. Before a restart every view is unloaded.
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Types.h"
#include "framework/core/AppRestart/Events/AppWillRestartEvent.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/Loader/IUiLoader.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/UiSettings.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Camera;
}

namespace Hearthkit::Ui {

namespace Definitions {
class UiDefinitionProvider;
}
namespace Layer {
class UiLayer;
}
namespace View {
class UiView;
}

class UiService final : public IUiService,
                        public engine::di::ITickable,
                        public engine::di::IDisposable,
                        public engine::di::IInitializable,
                        public EventBus::IEventListener<AppRestart::Events::AppWillRestartEvent>,
                        public std::enable_shared_from_this<UiService> {
public:
    using Interfaces = engine::di::Types<IUiService, engine::di::ITickable, engine::di::IDisposable, engine::di::IInitializable,
                                         EventBus::IEventListener<AppRestart::Events::AppWillRestartEvent>>;
    using Inject = engine::di::Deps<UiRoot, UiSettings, Loader::IUiLoader, EventBus::IEventBus,
                                    engine::di::Optional<Definitions::UiDefinitionProvider>>;

    UiService(std::shared_ptr<UiRoot> uiRoot, std::shared_ptr<UiSettings> uiSettings, std::shared_ptr<Loader::IUiLoader> uiLoader,
              std::shared_ptr<EventBus::IEventBus> eventBus,
              std::shared_ptr<Definitions::UiDefinitionProvider> uiDefinitionProvider = nullptr);

    UiEvent& OnUiClosedEvent() override { return _onUiClosedEvent; }
    UiEvent& OnUiClosingEvent() override { return _onUiClosingEvent; }
    UiEvent& OnUiLoadedEvent() override { return _onUiLoadedEvent; }
    UiEvent& OnUiLoadingStartedEvent() override { return _onUiLoadingStartedEvent; }
    UiEvent& OnUiOpenedEvent() override { return _onUiOpenedEvent; }
    UiEvent& OnUiOpeningEvent() override { return _onUiOpeningEvent; }

    void CloseAllUi() override;
    void CloseAllUiExceptLayers(const std::vector<UiLayerDefinitionPtr>& layers) override;
    void CloseAllUiOnLayer(const UiLayerDefinitionPtr& layer) override;
    void CloseAllUiOnLayerExcept(const std::vector<UiDefinitionPtr>& definitions, const UiLayerDefinitionPtr& layer) override;
    void CloseUi(const UiDefinitionPtr& definition, const UiLayerDefinitionPtr& layer) override;
    engine::Task<> OpenUiAsync(UiDefinitionPtr definition, UiLayerDefinitionPtr layer,
                               std::shared_ptr<View::IUiData> data = nullptr) override;
    engine::Task<> OpenUiAsyncWhenLayerIsEmpty(UiDefinitionPtr definition, UiLayerDefinitionPtr layer,
                                               std::shared_ptr<View::IUiData> data = nullptr) override;
    engine::Task<> PreloadUi(UiDefinitionPtr definition, UiLayerDefinitionPtr layer) override;
    void UnloadAllUi() override;
    void CloseUiByClass(const std::string& viewClassName, const UiLayerDefinitionPtr& layer) override;
    engine::Task<> OpenUiAsyncByClass(const std::string& viewClassName, UiLayerDefinitionPtr layer,
                                      std::shared_ptr<View::IUiData> data) override;
    engine::Task<> PreloadUiByClass(const std::string& viewClassName, UiLayerDefinitionPtr layer) override;
    using IUiService::CloseUi;
    using IUiService::OpenUiAsync;
    using IUiService::PreloadUi;

    void Tick() override;
    void Dispose() override;
    void Initialize() override;
    engine::Task<> OnEvent(AppRestart::Events::AppWillRestartEvent eventInstance) override;

    // Runs the back key's action.
    void BackButtonPressed();
    // The layer made for the definition, or null.
    std::shared_ptr<Layer::UiLayer> FindLayer(const UiLayerDefinitionPtr& definition) const;
    // Every loaded layer whose definition has that name (layers are told apart by definition
    // object, so two definitions may share a name).
    std::vector<std::shared_ptr<Layer::UiLayer>> FindLayersNamed(const std::string& name) const;
    // The view loaded for the definition on any layer (an opened one first), or null.
    std::shared_ptr<View::UiView> FindView(const UiDefinitionPtr& definition) const;

private:
    std::shared_ptr<Layer::UiLayer> EnsureLayer(const UiLayerDefinitionPtr& definition);
    void CreateUiLayer(const UiLayerDefinitionPtr& definition);
    void SetupUiCamera(const UiLayerDefinitionPtr& definition);
    void OrderLayers();
    std::shared_ptr<Definitions::UiDefinitionProvider> RequireProvider(const char* operation) const;
    void ResetEvents();

    std::shared_ptr<EventBus::IEventBus> _eventBus;
    std::shared_ptr<UiRoot> _uiRoot;
    std::shared_ptr<UiSettings> _uiSettings;
    std::shared_ptr<Loader::IUiLoader> _uiLoader;
    std::shared_ptr<Definitions::UiDefinitionProvider> _uiDefinitionProvider;
    std::vector<std::pair<UiLayerDefinitionPtr, std::shared_ptr<Layer::UiLayer>>> _loadedUiLayersByDefinition;
    std::vector<std::shared_ptr<Layer::UiLayer>> _orderedLayersWhichInteractWithBackButton;
    std::shared_ptr<engine::Camera> _uiCamera;
    UiEvent _onUiClosedEvent, _onUiClosingEvent, _onUiLoadedEvent, _onUiLoadingStartedEvent, _onUiOpenedEvent, _onUiOpeningEvent;
};

} // namespace Hearthkit::Ui
