/*
 * Shared set-up for the UI tests. MakeService connects a UiService to a ScriptedLoader, whose
 * views are built in code by MakeView, and adds recorders for the service's events. Service events
 * and view hooks go into the one Trace vector in the order they happen; Events() filters the hooks
 * out again. Time passes only when Driver moves the Player, whose Tick phase also ticks the
 * service.
 */
#pragma once
// A headless Player with a UI root, a UI service over a scripted view loader, and a test view that
// records its hooks.
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/ui/Definitions/UiDefinition.h"
#include "framework/ui/Definitions/UiLayerDefinition.h"
#include "framework/ui/Layer/UiLayer.h"
#include "framework/ui/Loader/IUiLoader.h"
#include "framework/ui/UiRoot.h"
#include "framework/ui/UiService.h"
#include "framework/ui/View/Animations/UiViewAnimationConfigs.h"
#include "framework/ui/View/Animations/UiViewAnimationHandler.h"
#include "framework/ui/View/UiView.h"
#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace uitest {

using namespace Hearthkit::Ui;
using View::UiView;

struct TestData : View::IUiData {
    explicit TestData(int value) : Value(value) {}
    int Value;
};
// Shares only the IUiData base with TestData, so giving it to a TestView makes the typed cast
// fail.
struct OtherData : View::IUiData {};

class TestView : public View::UiViewOf<TestData> {
public:
    std::vector<std::string>* Trace = nullptr;
    int SetDataCalls = 0;

protected:
    // Writes entries such as "OnOpening:A". The "On" prefix is what Events() uses to tell hooks
    // from service events, so hook names have to keep it. Without a Trace nothing is recorded.
    void Note(const char* hook) {
        if (Trace) Trace->push_back(std::string(hook) + ":" + GetGameObject()->Name());
    }
    void OnSetUiData() override { ++SetDataCalls; }
    void OnLoaded() override { Note("OnLoaded"); }
    void OnOpening() override { Note("OnOpening"); }
    void OnOpened() override { Note("OnOpened"); }
    void OnClosing() override { Note("OnClosing"); }
    void OnClosed() override { Note("OnClosed"); }
    void OnUnloaded() override { Note("OnUnloaded"); }
};

// A view object as a template would give it; with `fadeSeconds` > 0 it fades in and out over that time.
inline std::shared_ptr<TestView> MakeView(const std::string& name, std::vector<std::string>* trace = nullptr,
                                          float openSeconds = 0.f, float closeSeconds = 0.f) {
    auto go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::CanvasGroup>();
    // With both times zero no handler is added, so the view has no animation to wait for and its
    // transitions end inside the call. With times of 0.3 and 0 the handler is present, but only
    // opening takes time.
    if (openSeconds > 0.f || closeSeconds > 0.f) {
        auto handler = go->AddComponent<View::Animations::UiViewAnimationHandler>();
        auto fade = std::make_shared<FadeUiViewAnimationConfig>();
        fade->SetTimings(0.f, openSeconds, 0.f, closeSeconds);
        View::Animations::AnimationSetup setup;
        setup.Config = fade;
        setup.Target.Set(go);
        handler->Setups().push_back(setup);
    }
    auto view = go->AddComponent<TestView>();
    view->Trace = trace;
    return view;
}

// A loader whose outcome a test chooses per request: Fail is checked first, then Manual, and
// otherwise the view is returned at once. Both are read when the load is requested, so changing
// them later does not affect loads already pending.
class ScriptedLoader final : public Loader::IUiLoader {
public:
    std::vector<std::string>* Trace = nullptr;
    bool Manual = false;
    std::exception_ptr Fail;
    float OpenSeconds = 0.f, CloseSeconds = 0.f;
    int Loads = 0, Unloads = 0;
    // Keeps a reference to each view made, even after its object is destroyed, so readers have to
    // check IsAlive().
    std::vector<std::shared_ptr<TestView>> Made;

    engine::Task<std::shared_ptr<UiView>> LoadUiAsync(std::shared_ptr<const Definitions::IUiDefinition> definition) override {
        ++Loads;
        if (Fail) return engine::Task<std::shared_ptr<UiView>>::FromException(Fail);
        if (!Manual) return engine::Task<std::shared_ptr<UiView>>::FromResult(Make(*definition));
        // Only the definition is kept; the view is built in CompleteNext, with the OpenSeconds and
        // CloseSeconds in force at that time.
        _pending.push_back({definition, {}});
        return _pending.back().Source.GetTask();
    }
    void UnloadUi(const std::shared_ptr<UiView>& view) override {
        ++Unloads;
        engine::Destroy(view->GetGameObject());
    }
    std::size_t PendingCount() const { return _pending.size(); }
    // Completes the oldest pending load, so at least one must be pending. The entry is taken off
    // the queue before SetResult, because code that continues from the result may request another
    // load and change the queue.
    void CompleteNext() {
        auto next = std::move(_pending.front());
        _pending.pop_front();
        next.Source.SetResult(std::shared_ptr<UiView>(Make(*next.Definition)));
    }

private:
    std::shared_ptr<TestView> Make(const Definitions::IUiDefinition& definition) {
        auto view = MakeView(definition.Name(), Trace, OpenSeconds, CloseSeconds);
        Made.push_back(view);
        return view;
    }
    struct Pending {
        std::shared_ptr<const Definitions::IUiDefinition> Definition;
        engine::TaskCompletionSource<std::shared_ptr<UiView>> Source;
    };
    std::deque<Pending> _pending;
};

inline engine::PlayerSettings Headless() {
    engine::PlayerSettings settings;
    settings.Headless = true;
    return settings;
}

// Members are initialized in declaration order, which matters here: Driver is built on Player, and
// both exist before the constructor body creates the scene and the root. Service stays null until
// a test calls MakeService.
struct UiFixture : ::testing::Test {
    engine::LogCapture Log;
    engine::Player Player{Headless()};
    engine::testing::UiDriver Driver{Player};
    std::shared_ptr<Hearthkit::EventBus::EventBus> Bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<UiSettings> Settings = std::make_shared<UiSettings>();
    std::vector<std::string> Trace;
    std::shared_ptr<ScriptedLoader> Loader = std::make_shared<ScriptedLoader>();
    std::shared_ptr<UiRoot> Root;
    std::shared_ptr<UiService> Service;
    UiLayerDefinitionPtr Popups = Layer("Popups", 10);
    UiDefinitionPtr A = Definition("A"), B = Definition("B"), C = Definition("C");

    UiFixture() {
        Player.Scenes().CreateScene("Test");
        Hearthkit::Logger::HKLogger::SetSettings(std::make_shared<Hearthkit::Logger::LoggerSettings>(), Bus);
        Loader->Trace = &Trace;
        auto rootObject = engine::GameObject::Create("UiRoot");
        rootObject->AddComponent<engine::Camera>();
        Root = rootObject->AddComponent<UiRoot>();
        Player.AddHook(engine::PlayerPhase::Tick, [this] {
            // The hook runs for the whole life of Player, while Service is null before MakeService
            // and after a test resets it.
            if (Service) Service->Tick();
        });
    }
    // The logger, the tweens and the input state are global and would leak into the next test. The
    // service is disposed first, while the bus and the root it was given are still there.
    ~UiFixture() override {
        if (Service) Service->Dispose();
        Hearthkit::Logger::HKLogger::SetSettings(nullptr, nullptr);
        engine::Tweens::KillAll();
        engine::Input::Reset();
    }
    // Kept apart from the constructor so that a test can change Settings and Loader first. The
    // recorders are added after Initialize, so events raised during it are not in Trace. Without a
    // provider, the forms that take a view class fail.
    void MakeService(std::shared_ptr<Definitions::UiDefinitionProvider> provider = nullptr) {
        Service = std::make_shared<UiService>(Root, Settings, Loader, Bus, provider);
        Service->Initialize();
        Service->OnUiLoadingStartedEvent().Add(Recorder("LoadingStarted"));
        Service->OnUiLoadedEvent().Add(Recorder("Loaded"));
        Service->OnUiOpeningEvent().Add(Recorder("Opening"));
        Service->OnUiOpenedEvent().Add(Recorder("Opened"));
        Service->OnUiClosingEvent().Add(Recorder("Closing"));
        Service->OnUiClosedEvent().Add(Recorder("Closed"));
    }
    std::function<void(UiDefinitionPtr, UiLayerDefinitionPtr)> Recorder(std::string event) {
        // The event name is captured by value because the handler outlives this call. An entry
        // looks like "Opening:A@Popups".
        return [this, event](UiDefinitionPtr view, UiLayerDefinitionPtr layer) {
            Trace.push_back(event + ":" + view->Name() + "@" + layer->Name());
        };
    }
    // Each call makes a new definition object, and the service matches layers by object, so a test
    // must keep the pointer to address the same layer again.
    static UiLayerDefinitionPtr Layer(std::string name, int order,
                                      engine::RenderMode mode = engine::RenderMode::ScreenSpaceCamera, bool back = false) {
        return std::make_shared<Definitions::UiLayerDefinition>(std::move(name), order, mode, back);
    }
    static UiDefinitionPtr Definition(std::string name) {
        // std::move only casts here; the string is moved from inside make_shared, after both
        // arguments are evaluated, so the address is still built from the full name.
        return std::make_shared<Definitions::UiDefinition>(std::move(name), Hearthkit::AssetCatalog::AssetAddress(name));
    }
    // Searches from the newest view, since a definition opened on two layers has two live views of
    // the same name. Returns null when no live view matches.
    std::shared_ptr<TestView> ViewOf(const std::string& name) const {
        for (auto it = Loader->Made.rbegin(); it != Loader->Made.rend(); ++it)
            if ((*it)->IsAlive() && (*it)->GetGameObject()->Name() == name) return *it;
        return nullptr;
    }
    // Needs MakeService to have run, and returns null for a layer that has not been made yet.
    std::shared_ptr<Layer::UiLayer> LayerOf(const UiLayerDefinitionPtr& definition) const { return Service->FindLayer(definition); }
    // Only the service's events, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (auto& t : Trace)
            if (t.rfind("On", 0) != 0) events.push_back(t);
        return events;
    }
};

} // namespace uitest
