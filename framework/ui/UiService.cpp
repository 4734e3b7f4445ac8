/*
 * Routes requests to open, preload, close and unload views to the layer named by a definition,
 * creating that layer on first use. Layers and definitions are matched by pointer, and the list of
 * loaded layers is the shared state behind the lookups and bulk operations. Events raised by a
 * layer are passed on through the service's own events. Initialize must run after the service is
 * owned by a shared pointer, and Dispose undoes its subscription and drops the layers.
 */
#include "framework/ui/UiService.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "framework/ui/Layer/UiLayer.h"
#include "framework/ui/View/UiView.h"

#include <algorithm>
#include <fmt/format.h>

namespace Hearthkit::Ui {

using Layer::UiLayer;

namespace {
// Runs a request; what it throws travels in the returned task instead.
template <class F>
engine::Task<> Faulting(F request) {
    // Catches what is thrown before a task exists, such as a null layer definition or a missing
    // provider, so callers handle failures in one place: the task.
    try {
        return request();
    } catch (...) {
        return engine::Task<>::FromException(std::current_exception());
    }
}
} // namespace

UiService::UiService(std::shared_ptr<UiRoot> uiRoot, std::shared_ptr<UiSettings> uiSettings,
                     std::shared_ptr<Loader::IUiLoader> uiLoader, std::shared_ptr<EventBus::IEventBus> eventBus,
                     std::shared_ptr<Definitions::UiDefinitionProvider> uiDefinitionProvider)
    : _eventBus(std::move(eventBus)), _uiRoot(std::move(uiRoot)), _uiSettings(std::move(uiSettings)),
      _uiLoader(std::move(uiLoader)), _uiDefinitionProvider(std::move(uiDefinitionProvider)) {}

void UiService::Initialize() {
    // Subscribing happens here and not in the constructor because shared_from_this needs an owning
    // shared pointer, which doesn't exist during construction.
    _eventBus->AddListener<AppRestart::Events::AppWillRestartEvent>(shared_from_this());
}

void UiService::Dispose() {
    _eventBus->RemoveListener<AppRestart::Events::AppWillRestartEvent>(shared_from_this());
    ResetEvents();
    // The layers hold their views, whose presenters may hold services that hold this one: let go,
    // so the cycle ends with the container. The views themselves go with their objects.
    _orderedLayersWhichInteractWithBackButton.clear();
    _loadedUiLayersByDefinition.clear();
}

// Drops the subscribers of all six events, and with them whatever their handlers captured.
void UiService::ResetEvents() {
    for (UiEvent* e : {&_onUiClosedEvent, &_onUiClosingEvent, &_onUiLoadedEvent, &_onUiLoadingStartedEvent, &_onUiOpenedEvent,
                       &_onUiOpeningEvent})
        e->Clear();
}

engine::Task<> UiService::OnEvent(AppRestart::Events::AppWillRestartEvent) {
    UnloadAllUi();
    // Unloading has been requested synchronously by now, so there is nothing to wait for.
    return engine::Task<>::Completed();
}

// Compares definition objects, not names. A null definition finds nothing, because EnsureLayer
// refuses to create a layer for one.
std::shared_ptr<UiLayer> UiService::FindLayer(const UiLayerDefinitionPtr& definition) const {
    for (const auto& [def, layer] : _loadedUiLayersByDefinition)
        if (def == definition) return layer;
    return nullptr;
}

std::vector<std::shared_ptr<UiLayer>> UiService::FindLayersNamed(const std::string& name) const {
    std::vector<std::shared_ptr<UiLayer>> found;
    for (const auto& [def, layer] : _loadedUiLayersByDefinition)
        if (def && def->Name() == name) found.push_back(layer);
    return found;
}

// Layers are searched in creation order. If the first holds the view closed and the second holds
// it opened, the second one's view is returned; with none opened, the first one found is.
std::shared_ptr<View::UiView> UiService::FindView(const UiDefinitionPtr& definition) const {
    std::shared_ptr<View::UiView> found;
    for (const auto& [def, layer] : _loadedUiLayersByDefinition) {
        auto view = layer->LoadedView(definition);
        if (view && view->CurrentState() == View::UiView::State::Opened) return view;
        if (!found) found = view;
    }
    return found;
}

std::shared_ptr<UiLayer> UiService::EnsureLayer(const UiLayerDefinitionPtr& definition) {
    // Rejected here because creating a layer dereferences the definition.
    if (!definition) throw engine::ArgumentNullException("layerDefinition");
    if (!FindLayer(definition)) CreateUiLayer(definition);
    return FindLayer(definition);
}

// Configures the shared camera once, on the first screen-space-camera layer, then widens its range
// for later ones. Other render modes return early and may leave _uiCamera null.
void UiService::SetupUiCamera(const UiLayerDefinitionPtr& definition) {
    if (definition->RenderMode() != engine::RenderMode::ScreenSpaceCamera) return;
    if (!_uiCamera) {
        _uiCamera = _uiRoot->UiCamera();
        if (!_uiCamera) throw engine::InvalidOperationException("The UI root has no camera");
        _uiCamera->SetOrthographic(true);
        _uiCamera->SetClearFlags(engine::CameraClearFlags::Depth);
        _uiCamera->SetCullingMask(_uiSettings->UiLayerMask());
        _uiCamera->SetFarClipPlane(static_cast<float>(UiSettings::PlaneBuffer));
        _uiCamera->SetDepth(0.f);
    }
    // With a distance of 100 between ordinals, a start distance of 50 and order 2, this gives 100
    // * 3 + 50 + 10 = 360.
    float x = _uiSettings->PlaneDistanceBetweenLayerOrdinals() * static_cast<float>(definition->Order() + 1) +
              _uiSettings->StartPlaneDistance() + static_cast<float>(UiSettings::PlaneBuffer);
    _uiCamera->SetNearClipPlane(0.01f);
    // Taking the maximum keeps a later layer with a lower order from pulling the far plane in
    // front of an existing one.
    _uiCamera->SetFarClipPlane(std::max(_uiCamera->FarClipPlane(), x));
    // The camera's transform is the root's own, so this moves the whole UI root behind its
    // siblings, not a layer within it.
    _uiCamera->GetTransform()->SetAsLastSibling();
}

void UiService::CreateUiLayer(const UiLayerDefinitionPtr& definition) {
    if (FindLayer(definition)) return;
    // Must come before SetCanvas below, which is handed the camera prepared here.
    SetupUiCamera(definition);
    auto rootObject = _uiRoot->GetGameObject();
    if (!rootObject) throw engine::InvalidOperationException("The UI root object is gone");
    auto go = engine::GameObject::Create(fmt::format("{0} (Order: {1})", definition->Name(), definition->Order()),
                                         rootObject->GetTransform());
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::CanvasScaler>();
    go->AddComponent<engine::CanvasGroup>();
    go->AddComponent<engine::GraphicRaycaster>();
    auto layer = go->AddComponent<UiLayer>();
    // Assigned before the layer is sorted, since both sorts read the order through this field.
    layer->UiLayerDefinition = definition;
    layer->SetLoaderAndSettings(_uiLoader, _uiSettings);
    layer->SetCanvas(_uiCamera);
    layer->SetCanvasScaler();

    // The service holds the layers and they hold these handlers, so a strong capture would form a
    // cycle. Once the service is gone, the handlers do nothing.
    std::weak_ptr<UiService> weak = weak_from_this();
    // Takes a pointer to one of the event accessors and returns a handler that raises that event
    // with the same view and layer definitions.
    auto forward = [weak](UiEvent& (UiService::*event)()) {
        return [weak, event](UiDefinitionPtr view, UiLayerDefinitionPtr layerDefinition) {
            if (auto self = weak.lock()) ((*self).*event)().Raise(view, layerDefinition);
        };
    };
    layer->OnUiLoadingStartedEvent.Add(forward(&UiService::OnUiLoadingStartedEvent));
    layer->OnUiLoadedEvent.Add(forward(&UiService::OnUiLoadedEvent));
    layer->OnUiOpeningEvent.Add(forward(&UiService::OnUiOpeningEvent));
    layer->OnUiOpenedEvent.Add(forward(&UiService::OnUiOpenedEvent));
    layer->OnUiClosingEvent.Add(forward(&UiService::OnUiClosingEvent));
    layer->OnUiClosedEvent.Add(forward(&UiService::OnUiClosedEvent));

    _loadedUiLayersByDefinition.emplace_back(definition, layer);
    if (definition->InteractWithBackButton()) {
        _orderedLayersWhichInteractWithBackButton.push_back(layer);
        // Kept in ascending order for BackButtonPressed. The stable sort leaves layers of equal
        // order in creation order: adding orders 5, 1, 5 gives 1, 5, 5.
        std::stable_sort(_orderedLayersWhichInteractWithBackButton.begin(), _orderedLayersWhichInteractWithBackButton.end(),
                         [](const auto& a, const auto& b) { return a->UiLayerDefinition->Order() < b->UiLayerDefinition->Order(); });
    }
    OrderLayers();
}

// Gathers layers from the hierarchy, not from the service's list, and renumbers them without gaps:
// orders 10, 0 and 5 get sibling indexes 2, 0 and 1.
void UiService::OrderLayers() {
    auto layers = _uiRoot->GetComponentsInChildren<UiLayer>();
    // The comparison below dereferences the definition, so layers without one have to go first.
    std::erase_if(layers, [](const auto& l) { return !l->UiLayerDefinition; });
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto& a, const auto& b) { return a->UiLayerDefinition->Order() < b->UiLayerDefinition->Order(); });
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->GetTransform()->SetSiblingIndex(static_cast<int>(i));
}

engine::Task<> UiService::OpenUiAsync(UiDefinitionPtr definition, UiLayerDefinitionPtr layer, std::shared_ptr<View::IUiData> data) {
    // Capturing by reference works because Faulting runs the lambda before this method returns.
    return Faulting([&] { return EnsureLayer(layer)->OpenUiAsync(std::move(definition), std::move(data)); });
}

engine::Task<> UiService::OpenUiAsyncWhenLayerIsEmpty(UiDefinitionPtr definition, UiLayerDefinitionPtr layer,
                                                      std::shared_ptr<View::IUiData> data) {
    return Faulting([&] { return EnsureLayer(layer)->OpenUiAsyncWhenLayerIsEmpty(std::move(definition), std::move(data)); });
}

engine::Task<> UiService::PreloadUi(UiDefinitionPtr definition, UiLayerDefinitionPtr layer) {
    return Faulting([&] { return EnsureLayer(layer)->PreloadUiAsync(std::move(definition)); });
}

// The provider is an optional dependency, so the by-class methods pass through here and fail with
// the operation's name when none is bound.
std::shared_ptr<Definitions::UiDefinitionProvider> UiService::RequireProvider(const char* operation) const {
    if (!_uiDefinitionProvider)
        throw engine::InvalidOperationException(std::string(operation) + " should only be called if a UiDefinitionProvider is implemented!");
    return _uiDefinitionProvider;
}

engine::Task<> UiService::OpenUiAsyncByClass(const std::string& viewClassName, UiLayerDefinitionPtr layer,
                                             std::shared_ptr<View::IUiData> data) {
    // The class lookup runs inside Faulting too, so its exceptions reach the caller through the
    // task.
    return Faulting([&] {
        auto definition = RequireProvider("OpenUiAsync")->Get(viewClassName);
        return OpenUiAsync(std::move(definition), std::move(layer), std::move(data));
    });
}

engine::Task<> UiService::PreloadUiByClass(const std::string& viewClassName, UiLayerDefinitionPtr layer) {
    return Faulting([&] {
        auto definition = RequireProvider("PreloadUi")->Get(viewClassName);
        return PreloadUi(std::move(definition), std::move(layer));
    });
}

// There is no task to carry a failure here, so a missing provider throws straight to the caller.
void UiService::CloseUiByClass(const std::string& viewClassName, const UiLayerDefinitionPtr& layer) {
    CloseUi(RequireProvider("CloseUi")->Get(viewClassName), layer);
}

// Closing never creates a layer: an unknown or null one is logged and ignored.
void UiService::CloseUi(const UiDefinitionPtr& definition, const UiLayerDefinitionPtr& layer) {
    auto found = FindLayer(layer);
    if (!found) {
        Logger::HKLogger::Info("Layer " + (layer ? layer->Name() : std::string()) + " was not opened.");
        return;
    }
    found->CloseUi(definition);
}

void UiService::CloseAllUi() {
    // Iterates over a copy because closing can raise events, and a handler that opens a view on a
    // new layer would grow the original vector and invalidate its iterators.
    auto layers = _loadedUiLayersByDefinition;
    for (auto& [def, layer] : layers) layer->CloseAllUi();
}

void UiService::CloseAllUiExceptLayers(const std::vector<UiLayerDefinitionPtr>& except) {
    auto layers = _loadedUiLayersByDefinition;
    for (auto& [def, layer] : layers)
        if (std::find(except.begin(), except.end(), def) == except.end()) layer->CloseAllUi();
}

void UiService::CloseAllUiOnLayer(const UiLayerDefinitionPtr& layer) {
    if (auto found = FindLayer(layer)) found->CloseAllUi();
}

void UiService::CloseAllUiOnLayerExcept(const std::vector<UiDefinitionPtr>& definitions, const UiLayerDefinitionPtr& layer) {
    if (auto found = FindLayer(layer)) found->CloseAllUiExcept(definitions);
}

void UiService::UnloadAllUi() {
    auto layers = _loadedUiLayersByDefinition;
    for (auto& [def, layer] : layers) layer->UnloadAllUi();
}

void UiService::Tick() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackButtonPressed();
}

void UiService::BackButtonPressed() {
    // Read on each press, so changing the setting takes effect at once.
    if (!_uiSettings->ClosePanelsWithBackButton) return;
    auto layers = _orderedLayersWhichInteractWithBackButton;
    // Stops at the first layer that reports closing something. With orders 0 and 5, layer 5 is
    // asked only if layer 0 had nothing to close.
    for (auto& layer : layers)
        if (layer->CloseLastOpenedUi()) return;
}

} // namespace Hearthkit::Ui
