/*
 * Loads views, parents them under the layer's object and drives them with state triggers, keeping
 * its records from the events the views raise in return. An open stores its data, then opens the
 * loaded view, marks a running load or starts a new one. A finished load goes through
 * LoadUiComplete and InitView and, if marked, ends in the same OpenPendingUiView as a direct open.
 * A closed event comes back to OnViewClosed, which may start the next queued request. Init must
 * come before any load, since it supplies the loader and settings.
 */
#include "framework/ui/Layer/UiLayer.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/ui/View/UiView.h"

#include <algorithm>

namespace Hearthkit::Ui::Layer {

using Logger::HKLogger;
using View::UiView;

void UiLayer::Awake() {
    if (_canvas.expired()) _canvas = GetComponent<engine::Canvas>();
    if (_canvasScaler.expired()) _canvasScaler = GetComponent<engine::CanvasScaler>();
}

void UiLayer::Init(UiLayerDefinitionPtr definition, std::shared_ptr<UiSettings> settings,
                   std::shared_ptr<Loader::IUiLoader> loader, const std::shared_ptr<engine::Camera>& camera) {
    // The definition and settings must be in place first, because SetCanvas and SetCanvasScaler
    // read them.
    UiLayerDefinition = std::move(definition);
    SetLoaderAndSettings(std::move(loader), std::move(settings));
    SetCanvas(camera);
    SetCanvasScaler();
}

void UiLayer::SetCanvas(const std::shared_ptr<engine::Camera>& camera) {
    auto canvas = _canvas.lock();
    // Finds the canvas even when Awake has not cached it yet.
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    if (!canvas || !UiLayerDefinition) return;
    _canvas = canvas;
    canvas->RenderMode = UiLayerDefinition->RenderMode();
    canvas->SortingOrder = UiLayerDefinition->Order();
    if (canvas->RenderMode != engine::RenderMode::ScreenSpaceCamera) return;
    canvas->SetWorldCamera(camera);
    // With a start of 100 and a step of -5, order 0 lies at 95 and order 10 at 45; order 30 would
    // give -55 and is raised to 0.1.
    float distance = _uiSettings->StartPlaneDistance() +
                     _uiSettings->PlaneDistanceBetweenLayerOrdinals() * static_cast<float>(UiLayerDefinition->Order() + 1);
    canvas->PlaneDistance = distance > 0.1f ? distance : 0.1f;
}

void UiLayer::SetCanvasScaler() {
    auto scaler = _canvasScaler.lock();
    if (!scaler) scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    _canvasScaler = scaler;
    scaler->UiScaleMode = _uiSettings->CanvasScaleMode;
    scaler->ReferenceResolution = _uiSettings->CanvasReferenceResolution;
    scaler->ScreenMatchMode = _uiSettings->ScreenMatchMode;
    if (scaler->ScreenMatchMode == engine::ScreenMatchMode::MatchWidthOrHeight)
        scaler->MatchWidthOrHeight = _uiSettings->MatchWidthOrHeight;
}

engine::Task<> UiLayer::OpenUiAsync(UiDefinitionPtr definition, std::shared_ptr<View::IUiData> data) {
    try {
        bool loaded = IsUiLoaded(definition);
        // Stored before the branches because OpenPendingUiView does nothing without an entry; an
        // entry holding null still counts. A repeated open replaces the data, so the latest wins.
        _uiDataByDefinition[definition.get()] = std::move(data);
        if (loaded) {
            OpenPendingUiView(definition);
            return engine::Task<>::Completed();
        }
        if (auto it = _activeUiLoadingJobsByDefinition.find(definition.get()); it != _activeUiLoadingJobsByDefinition.end()) {
            // This also turns a running preload into an open, or reverses an earlier CloseUi. The
            // returned task does not wait for that load.
            it->second->OpenAfterLoad = true;
            return engine::Task<>::Completed();
        }
        auto job = std::make_shared<UiLoadingJob>(UiLoadingJob{true, definition});
        return LoadUiAsync(SharedAs<UiLayer>(), std::move(job));
    } catch (...) {
        // An exception thrown before the load starts reaches the caller through the task, like one
        // thrown during it.
        return engine::Task<>::FromException(std::current_exception());
    }
}

engine::Task<> UiLayer::OpenUiAsyncWhenLayerIsEmpty(UiDefinitionPtr definition, std::shared_ptr<View::IUiData> data) {
    if (!_uiDefinitionsCurrentlyShowing.empty()) {
        // OnViewClosed takes requests from the front, so they open in the order they were queued.
        _queueWaitingToBeOpened.emplace_back(std::move(definition), std::move(data));
        return engine::Task<>::Completed();
    }
    return OpenUiAsync(std::move(definition), std::move(data));
}

engine::Task<> UiLayer::PreloadUiAsync(UiDefinitionPtr definition) {
    // With the flag false the view stays inactive after loading, unless an open arrives meanwhile
    // and sets it.
    auto job = std::make_shared<UiLoadingJob>(UiLoadingJob{false, definition});
    return LoadUiAsync(SharedAs<UiLayer>(), std::move(job));
}

// Static, with shared pointers taken by value, so the coroutine itself keeps the layer and the job
// alive while it is suspended.
engine::Task<> UiLayer::LoadUiAsync(std::shared_ptr<UiLayer> self, std::shared_ptr<UiLoadingJob> job) {
    UiDefinitionPtr definition = job->UiDefinition;
    if (self->IsUiLoaded(definition) || self->IsUiLoading(definition)) co_return;
    // Registered before the event is raised, so a handler that asks for the same view finds this
    // job and starts no second load.
    self->_activeUiLoadingJobsByDefinition[definition.get()] = job;
    self->OnUiLoadingStartedEvent.Raise(definition, self->UiLayerDefinition);
    std::shared_ptr<UiView> view;
    try {
        auto load = self->_uiLoader->LoadUiAsync(definition);
        view = co_await load;
    } catch (...) {
        // A failed load releases its job, so a later request loads again.
        auto it = self->_activeUiLoadingJobsByDefinition.find(definition.get());
        // Comparing the job as well as the key ensures that only this call's own entry is removed.
        if (it != self->_activeUiLoadingJobsByDefinition.end() && it->second == job)
            self->_activeUiLoadingJobsByDefinition.erase(it);
        throw;
    }
    self->LoadUiComplete(definition, view);
}

void UiLayer::LoadUiComplete(const UiDefinitionPtr& definition, const std::shared_ptr<UiView>& view) {
    // The coroutine's pointer keeps the C++ object alive, but the engine object may have been
    // destroyed during the load, so both are checked.
    if (!IsAlive() || !GetGameObject() || !GetGameObject()->IsAlive()) {
        HKLogger::Info("Unloading " + (definition ? definition->Name() : std::string()) +
                       " because its parent layer was destroyed; it would otherwise stay in the kept-across-loads "
                       "scene and show without data on top of every other UI.");
        if (view && _uiLoader) _uiLoader->UnloadUi(view);
        return;
    }
    auto it = _activeUiLoadingJobsByDefinition.find(definition.get());
    if (it == _activeUiLoadingJobsByDefinition.end()) {
        HKLogger::Warning("No active UiLoadingJob found.");
        return;
    }
    // Held locally past the erase because its flag is read at the end.
    auto job = it->second;
    _activeUiLoadingJobsByDefinition.erase(it);
    if (!view || !GetTransform()) return;
    _loadedUiViewsByDefinition[definition.get()] = view;
    auto go = view->GetGameObject();
    // Deactivated before it joins the canvas, so a preloaded view does not show.
    go->SetActive(false);
    go->GetTransform()->SetParent(GetTransform(), false);
    InitView(definition, view);
    if (job->OpenAfterLoad) OpenPendingUiView(definition);
}

void UiLayer::InitView(const UiDefinitionPtr& definition, const std::shared_ptr<UiView>& view) {
    // The layer owns its views, so a strong pointer in their handlers would form a cycle and keep
    // both alive.
    std::weak_ptr<UiLayer> weak = SharedAs<UiLayer>();
    Subscription s;
    s.View = view;
    s.Loaded = view->OnUiLoadedEvent.Add([weak](UiDefinitionPtr d) {
        if (auto self = weak.lock()) self->OnUiLoadedEvent.Raise(d, self->UiLayerDefinition);
    });
    s.Opening = view->OnUiOpeningEvent.Add([weak](UiDefinitionPtr d) {
        if (auto self = weak.lock()) {
            // Recorded before the event is passed on, so handlers already see the layer as
            // occupied.
            self->_uiDefinitionsCurrentlyShowing.push_back(d);
            self->OnUiOpeningEvent.Raise(d, self->UiLayerDefinition);
        }
    });
    s.Opened = view->OnUiOpenedEvent.Add([weak](UiDefinitionPtr d) {
        if (auto self = weak.lock()) self->OnUiOpenedEvent.Raise(d, self->UiLayerDefinition);
    });
    s.Closing = view->OnUiClosingEvent.Add([weak](UiDefinitionPtr d) {
        if (auto self = weak.lock()) self->OnUiClosingEvent.Raise(d, self->UiLayerDefinition);
    });
    s.Closed = view->OnUiClosedEvent.Add([weak](UiDefinitionPtr d, std::shared_ptr<UiView>) {
        if (auto self = weak.lock()) OnViewClosed(self, d);
    });
    _subscriptions[definition.get()] = s;
    // The handlers are attached and the definition is set before Loaded runs, so what the view
    // raises there reaches the layer.
    view->SetUiDefinition(definition);
    view->Loaded();
}

// Takes its arguments by value because the coroutine can outlive the event call that started it.
engine::Detached UiLayer::OnViewClosed(std::shared_ptr<UiLayer> self, UiDefinitionPtr definition) {
    self->RemoveFromShowing(definition);
    self->OnUiClosedEvent.Raise(definition, self->UiLayerDefinition);
    // Checked after the closed event, since a handler may have opened another view. One request is
    // taken per close; the rest wait until the layer is empty again.
    if (self->_uiDefinitionsCurrentlyShowing.empty() && !self->_queueWaitingToBeOpened.empty()) {
        auto next = std::move(self->_queueWaitingToBeOpened.front());
        self->_queueWaitingToBeOpened.pop_front();
        auto open = self->OpenUiAsync(std::move(next.first), std::move(next.second));
        co_await open;
    }
}

void UiLayer::RemoveFromShowing(const UiDefinitionPtr& definition) {
    auto& showing = _uiDefinitionsCurrentlyShowing;
    auto it = std::find(showing.begin(), showing.end(), definition);
    // A missing entry is normal: CloseLastOpenedUi removes it before the view reports closed.
    if (it != showing.end()) showing.erase(it);
}

// Meant for a loaded view; for any other definition the data is taken out again and dropped
// without an open.
void UiLayer::OpenLoadedUi(const UiDefinitionPtr& definition, std::shared_ptr<View::IUiData> data) {
    _uiDataByDefinition[definition.get()] = std::move(data);
    OpenPendingUiView(definition);
}

void UiLayer::OpenPendingUiView(const UiDefinitionPtr& definition) {
    auto it = _uiDataByDefinition.find(definition.get());
    if (it == _uiDataByDefinition.end()) return;
    // Taken out before the view opens, so one stored request leads to at most one open.
    auto data = std::move(it->second);
    _uiDataByDefinition.erase(it);
    auto view = _loadedUiViewsByDefinition.find(definition.get());
    if (view != _loadedUiViewsByDefinition.end()) OpenUiView(view->second, data);
}

void UiLayer::OpenUiView(const std::shared_ptr<UiView>& view, const std::shared_ptr<View::IUiData>& data) {
    auto go = view->GetGameObject();
    auto transform = go->GetTransform();
    if (auto rect = go->GetComponent<engine::RectTransform>()) {
        transform->SetLocalPosition(engine::Vector3(0.f, 0.f, 0.f));
        // Anchors at 0 and 1 with a zero size delta stretch the view over its parent's whole
        // rectangle.
        rect->SetAnchorMin(engine::Vector2(0.f, 0.f));
        rect->SetAnchorMax(engine::Vector2(1.f, 1.f));
        rect->SetAnchoredPosition(engine::Vector2(0.f, 0.f));
        rect->SetSizeDelta(engine::Vector2(0.f, 0.f));
    } else {
        transform->SetLocalPosition(engine::Vector3(0.f, 0.f, 0.f));
    }
    transform->SetLocalScale(engine::Vector3(1.f, 1.f, 1.f));
    // Later siblings draw on top, so the view opened last covers the others on this layer.
    transform->SetAsLastSibling();
    // The data must be set before the trigger, so that it is there when the view starts to open.
    view->SetUiData(data);
    view->ExecuteStateTrigger(UiView::StateTrigger::Open);
}

std::vector<std::shared_ptr<UiView>> UiLayer::ViewsBelow() const {
    auto go = GetGameObject();
    if (!IsAlive() || !go || !go->IsAlive()) return {};
    // Passing true includes inactive objects, so preloaded and closed views are found too.
    auto views = go->GetComponentsInChildren<UiView>(true);
    return views;
}

void UiLayer::CloseUi(const UiDefinitionPtr& definition) {
    if (IsUiLoaded(definition)) {
        for (auto& view : ViewsBelow())
            if (view->UiDefinition() == definition) view->ExecuteStateTrigger(UiView::StateTrigger::Close);
    } else if (auto it = _activeUiLoadingJobsByDefinition.find(definition.get()); it != _activeUiLoadingJobsByDefinition.end()) {
        // The load itself continues; the view ends up loaded but unopened, ready for a later
        // request.
        it->second->OpenAfterLoad = false;
    }
}

void UiLayer::CloseAllUi() {
    // The queue is left alone, so the close that empties the layer still opens the next waiting
    // request.
    for (auto& view : ViewsBelow()) view->ExecuteStateTrigger(UiView::StateTrigger::Close);
}

void UiLayer::CloseAllUiExcept(const std::vector<UiDefinitionPtr>& definitions) {
    for (auto& view : ViewsBelow())
        if (std::find(definitions.begin(), definitions.end(), view->UiDefinition()) == definitions.end())
            view->ExecuteStateTrigger(UiView::StateTrigger::Close);
}

std::shared_ptr<View::UiView> UiLayer::LoadedView(const UiDefinitionPtr& definition) const {
    auto it = _loadedUiViewsByDefinition.find(definition.get());
    return it == _loadedUiViewsByDefinition.end() ? nullptr : it->second;
}

bool UiLayer::CloseLastOpenedUi() {
    if (_uiDefinitionsCurrentlyShowing.empty()) return false;
    auto last = _uiDefinitionsCurrentlyShowing.back();
    // Removed now, not at the closed event, so a second call during a closing animation moves on:
    // with A then B showing, the first call closes B and the next closes A.
    RemoveFromShowing(last);
    CloseUi(last);
    return true;
}

void UiLayer::UnloadUi(const UiDefinitionPtr& definition) {
    auto it = _loadedUiViewsByDefinition.find(definition.get());
    if (it == _loadedUiViewsByDefinition.end()) return;
    // This copy keeps the view usable after its map entry is erased.
    auto view = it->second;
    // Triggered while the handlers are still attached, so events raised by the unload reach the
    // layer.
    view->ExecuteStateTrigger(UiView::StateTrigger::Unload);
    if (auto s = _subscriptions.find(definition.get()); s != _subscriptions.end()) {
        view->OnUiLoadedEvent.Remove(s->second.Loaded);
        view->OnUiOpeningEvent.Remove(s->second.Opening);
        view->OnUiOpenedEvent.Remove(s->second.Opened);
        view->OnUiClosingEvent.Remove(s->second.Closing);
        view->OnUiClosedEvent.Remove(s->second.Closed);
        _subscriptions.erase(s);
    }
    _uiLoader->UnloadUi(view);
    _uiDataByDefinition.erase(definition.get());
    _loadedUiViewsByDefinition.erase(definition.get());
}

void UiLayer::UnloadAllUi() {
    // Queued requests go first, so a view's closed event during the walk opens nothing.
    _queueWaitingToBeOpened.clear();
    for (auto& view : ViewsBelow()) {
        // Unloading one view may destroy another nested below it that is still in this list.
        if (!view->IsAlive()) continue;
        view->ExecuteStateTrigger(UiView::StateTrigger::Unload);
        _uiLoader->UnloadUi(view);
    }
    _uiDataByDefinition.clear();
    // Cleared again for requests that handlers queued during the walk.
    _queueWaitingToBeOpened.clear();
    _loadedUiViewsByDefinition.clear();
    _subscriptions.clear();
}

TW_REGISTER_COMPONENT(UiLayer);

} // namespace Hearthkit::Ui::Layer
