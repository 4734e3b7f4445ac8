/*
 * Plays a list of presses and swipes from a JSON file into the running game, and reports the
 * popups that are open to a press. Parse reads the settings, and the constructor resolves their
 * view classes to definitions. Once attached, the player's tick drives Update through the actions
 * in order, with _next as the cursor, while the UI's opened event supplies the frame in which the
 * awaited view appeared. A press is over within its tick; a swipe stays in _swipe and takes up the
 * following ticks until its touch lifts. The popup queries read the layers afresh at each call.
 */
#include "app/ScriptedUi.h"

#include "engine/content/ContentError.h"
#include "engine/content/FieldCodecs.h"
#include "engine/content/JsonReader.h"
#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Screen.h"
#include "framework/ui/Definitions/UiDefinitionProvider.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/Layer/UiLayer.h"
#include "framework/ui/UiService.h"
#include "framework/ui/View/UiView.h"
#include "game/runner/Input/TouchInputSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Tumblewick::App {

void ScriptedUiPress::Describe(engine::content::Fields<ScriptedUiPress>& fields) {
    fields.Field("View", &ScriptedUiPress::View);
    fields.Field("Widget", &ScriptedUiPress::Widget);
}

// An empty class has to be caught here: the constructor takes an empty name as no view and lets it
// pass, so the press would come to its turn with nothing to tap.
void ScriptedUiPress::Validate(const engine::content::ReadContext& ctx) const {
    if (View.empty()) ctx.FailAt(".View", "a press needs the view class");
    if (Widget.empty()) ctx.FailAt(".Widget", "a press needs the widget's path below the view");
}

void ScriptedUiAction::Describe(engine::content::Fields<ScriptedUiAction>& fields) {
    fields.Field("AfterOpened", &ScriptedUiAction::AfterOpened);
    fields.Field("Frames", &ScriptedUiAction::Frames);
    fields.Field("Press", &ScriptedUiAction::Press);
    fields.Field("Swipe", &ScriptedUiAction::Swipe);
}

void ScriptedUiAction::Validate(const engine::content::ReadContext& ctx) const {
    if (Frames < 0) ctx.FailAt(".Frames", "must be 0 or more");
    // Perform tests Press and otherwise takes Swipe as given, so an action with neither would make
    // it read an empty optional.
    if (!Press && !Swipe) ctx.Fail("an action needs a Press or a Swipe");
    if (Press && Swipe) ctx.Fail("an action does one thing: a Press or a Swipe, not both");
}

void ScriptedUiSettings::Describe(engine::content::Fields<ScriptedUiSettings>& fields) {
    fields.Field("UiActions", &ScriptedUiSettings::UiActions);
}

TW_REGISTER_TYPE(ScriptedUiSettings);

ScriptedUiSettings ScriptedUi::Parse(std::string_view text, const std::string& file) {
    const auto json = engine::content::JsonReader::Parse(text, file);
    // The other kind of run file: its actions would be refused one by one as unknown fields.
    if (json.is_object()) {
        const auto type = json.find("$type");
        const bool inputType = type != json.end() && type->is_string() && type->get<std::string>() == "ScriptedInputSettings";
        // InputActions takes precedence when both signs are present: a file with the list is
        // reported at $.InputActions, one with just the type at $.$type.
        if (json.contains("InputActions") || inputType)
            throw engine::content::ContentError(file, json.contains("InputActions") ? "$.InputActions" : "$.$type",
                                                "this is a scripted-input file (InputActions, for --script), not a --ui file");
    }
    return engine::content::JsonReader::Read<ScriptedUiSettings>(json, file);
}

ScriptedUiSettings ScriptedUi::ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("--ui file '" + file + "' cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file);
}

ScriptedUi::ScriptedUi(engine::Player& player, std::shared_ptr<Hearthkit::Ui::UiService> ui,
                       std::shared_ptr<Hearthkit::Ui::Definitions::UiDefinitionProvider> definitions,
                       std::shared_ptr<engine::di::SceneContextRegistry> sceneContexts, ScriptedUiSettings settings, std::string file)
    : _player(player), _ui(std::move(ui)), _definitions(std::move(definitions)), _sceneContexts(std::move(sceneContexts)),
      _file(std::move(file)), _pointer(player) {
    // Every view class is checked now: a misspelt one would otherwise wait for ever.
    auto definitionOf = [this](const std::string& viewClass, std::size_t index, const char* field) -> DefinitionPtr {
        // An empty name gives null, which Update reads as no wait for a view.
        if (viewClass.empty()) return nullptr;
        if (_ui && _definitions && _definitions->Dictionary().Find(viewClass)) return _definitions->Get(viewClass);
        // Without a UI or its definitions, any class named in the file ends up here as well. An
        // unknown class in the second action's press is reported at $.UiActions[1].Press.View.
        throw engine::content::ContentError(_file, fmt::format("$.UiActions[{0}].{1}", index, field),
                                            "no view class '" + viewClass + "' in the UI definitions");
    };
    _actions.reserve(settings.UiActions.size());
    for (std::size_t i = 0; i < settings.UiActions.size(); ++i) {
        auto& authored = settings.UiActions[i];
        Action action;
        action.AfterOpened = definitionOf(authored.AfterOpened, i, "AfterOpened");
        if (authored.Press) action.View = definitionOf(authored.Press->View, i, "Press.View");
        // Moved last, because the lines above still read the names from authored.
        action.Authored = std::move(authored);
        _actions.push_back(std::move(action));
    }
}

// The tick hook and the opened listener hold a plain this, so both must be gone before the object
// is.
ScriptedUi::~ScriptedUi() { Detach(); }

void ScriptedUi::Attach() {
    if (_attached) return;
    _attached = true;
    // Later actions have had their view set by Update, so attaching again in the middle of the
    // list keeps both the awaited view and the progress.
    if (_next == 0 && !_actions.empty()) _awaited = _actions.front().AfterOpened;
    _hook = _player.AddHook(engine::PlayerPhase::Tick, [this] { Update(); });
    if (_ui)
        _opened = _ui->OnUiOpenedEvent().Add([this](const DefinitionPtr& definition, const auto&) {
            // The first opening counts: a view that closes and opens again during the Frames wait
            // does not start that wait afresh.
            if (_openedAt < 0 && _awaited && definition == _awaited)
                _openedAt = engine::Time::FrameCount();
        });
}

void ScriptedUi::Detach() {
    // Lets the destructor follow an explicit Detach without removing the hook and the listener
    // twice.
    if (!_attached) return;
    _attached = false;
    _player.RemoveHook(_hook);
    if (_ui) _ui->OnUiOpenedEvent().Remove(_opened);
    // A touch left down would hold the next run's first swipe.
    if (_swipe) engine::InputSystem::TouchRelease();
    _swipe.reset();
}

void ScriptedUi::Update() {
    const std::int64_t frame = engine::Time::FrameCount();
    // The first tick stands in for the end of a previous action, so a first action without a view
    // counts its Frames from here and not from Attach.
    if (!_started) {
        _started = true;
        _doneAt = frame;
    }
    // A running swipe owns the tick: no other action is looked at until its touch has lifted.
    // After that the loop below may start the next action in the same frame.
    if (_swipe) {
        if (StepSwipe()) return;
        _swipe.reset();
        _doneAt = frame;
        ++_next;
    }
    // Actions that are due follow each other within one tick: two presses in a row with Frames 0
    // and no view to wait for both happen in the same frame.
    while (_next < _actions.size()) {
        const Action& action = _actions[_next];
        const std::int64_t from = action.AfterOpened ? _openedAt : _doneAt;
        // A negative from means that the view has not opened yet. If it opened in frame 100 and
        // Frames is 5, the action runs in the first tick at frame 105 or later.
        if (from < 0 || frame < from + action.Authored.Frames) return;
        // The next action's view counts from here on, opened by this action (a press that opens a
        // popup at once) or after it.
        _awaited = _next + 1 < _actions.size() ? _actions[_next + 1].AfterOpened : nullptr;
        // Cleared after the test above has used it and before Perform, because the listener may
        // set it during the press. Clearing it afterwards would lose that opening and leave the
        // next action waiting.
        _openedAt = -1;
        // A swipe leaves here with _next still pointing at it; the block at the top moves on once
        // the touch has lifted.
        if (!Perform(action)) return;
        _doneAt = frame;
        ++_next;
    }
}

bool ScriptedUi::Perform(const Action& action) {
    if (action.Authored.Press) {
        // A press that reached nothing counts as done too, so a wrong path does not hold up the
        // actions after it.
        PressWidget(*action.Authored.Press, action.View);
        return true;
    }
    StartSwipe(*action.Authored.Swipe);
    return false;
}

void ScriptedUi::PressWidget(const ScriptedUiPress& press, const DefinitionPtr& view) {
    const std::string why = TapBelow(view, press.Widget);
    if (!why.empty()) {
        engine::Log::Warning(fmt::format("Scripted UI: the press on {0} {1} did nothing: {2}", press.View, press.Widget, why));
        return;
    }
    engine::Log::Info(fmt::format("Scripted UI: pressed {0} {1} at frame {2}", press.View, press.Widget, engine::Time::FrameCount()));
}

// Shared by the file's presses and TryPress, and therefore silent: it returns the reason and
// leaves logging to the caller. The view is looked up at each call, since a resolved definition
// does not mean that its view is loaded at this moment.
std::string ScriptedUi::TapBelow(const DefinitionPtr& view, const std::string& widget) {
    auto loaded = view && _ui ? _ui->FindView(view) : nullptr;
    if (!loaded || !loaded->IsAlive()) return "the view is not loaded";
    const auto result = _pointer.Tap(engine::ui::PointerDriver::FindBelow(loaded->GetGameObject(), widget));
    return result.Reached() ? std::string() : std::string(result.Reason());
}

std::string ScriptedUi::TryPress(const std::string& viewClass, const std::string& widget) {
    if (!_ui || !_definitions) return "there is no UI";
    DefinitionPtr view;
    // The class comes from the caller and has not been through the constructor's check, so a
    // failed lookup is turned into a reason like the others.
    try {
        view = _definitions->Get(viewClass);
    } catch (const std::exception&) {
        return "the UI definitions have no " + viewClass;
    }
    return TapBelow(view, widget);
}

float ScriptedUi::SwipeDistance() const {
    // The game scene's own touch settings when one is loaded, else the defaults.
    float threshold = Input::TouchInputSettings{}.DistanceThreshold;
    // The first context whose container has the settings decides; null contexts are passed over.
    if (_sceneContexts)
        for (const auto& context : _sceneContexts->All())
            if (auto settings = context ? context->GetContainer()->TryResolve<Input::TouchInputSettings>() : nullptr) {
                threshold = settings->DistanceThreshold;
                break;
            }
    // The threshold is taken as a share of the screen's width, for vertical swipes too: a
    // threshold of 0.1 on a screen 1000 wide gives 1.5 * 0.1 * 1000 = 150.
    return 1.5f * threshold * static_cast<float>(engine::Screen::Width());
}

void ScriptedUi::StartSwipe(SwipeDirection direction) {
    engine::Vector2 unit;
    switch (direction) {
    case SwipeDirection::LEFT: unit = {-1.f, 0.f}; break;
    case SwipeDirection::RIGHT: unit = {1.f, 0.f}; break;
    case SwipeDirection::UP: unit = {0.f, 1.f}; break;
    case SwipeDirection::DOWN: unit = {0.f, -1.f}; break;
    }
    const engine::Vector2 middle(static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height()) * 0.5f);
    _swipe = Swiping{middle, unit * SwipeDistance(), 0};
    // The touch goes down in the starting frame itself: a swipe begun in frame 10 moves in frames
    // 11 to 14 and lifts in frame 15, six frames in all.
    StepSwipe();
}

bool ScriptedUi::StepSwipe() {
    Swiping& swipe = *_swipe;
    const int step = swipe.Frame++;
    if (step == 0) {
        engine::InputSystem::TouchPress(swipe.From);
        return true;
    }
    if (step <= SwipeMoves) {
        // Four moves put the touch at 0.25, 0.5, 0.75 and 1 of the travel. Each point is worked
        // out from the start, so the last move lands on the full distance.
        const float part = static_cast<float>(step) / static_cast<float>(SwipeMoves);
        engine::InputSystem::TouchMove(swipe.From + swipe.Travel * part);
        return true;
    }
    engine::InputSystem::TouchRelease();
    return false;
}

// Searches the dictionary backwards, from definition to class, by comparing pointers. A definition
// that is not found there, such as one a module brings itself, goes by its own name.
std::string ScriptedUi::ClassOf(const DefinitionPtr& definition) const {
    if (_definitions)
        for (const auto& [viewClass, entry] : _definitions->Dictionary())
            if (_definitions->Get(viewClass) == definition) return viewClass;
    return definition ? definition->Name() : std::string();
}

bool ScriptedUi::OffersPress(const Hearthkit::Ui::View::UiView& view) {
    const auto object = view.GetGameObject();
    // A button must be interactable as well as within reach; for the event triggers below, reach
    // is enough.
    for (const auto& button : object->GetComponentsInChildren<engine::Button>())
        if (button->Interactable && engine::ui::PointerCanReach(*button)) return true;
    for (const auto& trigger : object->GetComponentsInChildren<engine::EventTrigger>())
        if (engine::ui::PointerCanReach(*trigger)) return true;
    return false;
}

std::string ScriptedUi::PopupOpen() const {
    std::string found;
    ForEachPopupOffering([&](const std::string& viewClass) {
        found = viewClass;
        return true;
    });
    return found;
}

bool ScriptedUi::PopupOpen(const std::string& viewClass) const {
    bool found = false;
    // The assignment is also the answer to the walk: a match stops it, and a mismatch leaves found
    // false and goes on to the next view.
    ForEachPopupOffering([&](const std::string& each) { return found = each == viewClass; });
    return found;
}

void ScriptedUi::ForEachPopupOffering(const std::function<bool(const std::string&)>& visit) const {
    if (!_ui) return;
    // By name: a module may bring its own definition of the Popups layer (the consent popups do).
    for (const auto& layer : _ui->FindLayersNamed(UiLayerConstants::Popups()->Name()))
        for (const auto& definition : layer->ShowingDefinitions()) {
            // A view still opening or already closing is not in the Opened state and is passed
            // over. The visit comes last in the condition, so the class is looked up just for
            // views that passed every test.
            const auto view = layer->LoadedView(definition);
            if (view && view->IsAlive() && view->CurrentState() == Hearthkit::Ui::View::UiView::State::Opened && OffersPress(*view) &&
                visit(ClassOf(definition)))
                return;
        }
}

bool ScriptedUi::EndIfWaitingAtPopup(std::int64_t step) {
    if (!_endedAt.empty()) return true;
    // Another end came first in this frame: it says why the run ended.
    if (_player.QuitRequested() || !ActionsExhausted()) return false;
    std::string popup = PopupOpen();
    if (popup.empty()) return false;
    engine::Log::Info(fmt::format("Scripted run ended at step {0}: waiting at {1} with nothing left to press", step, popup));
    // The stored name doubles as the ended flag that the first line tests, which keeps later calls
    // from logging and quitting again.
    _endedAt = std::move(popup);
    _player.Quit();
    return true;
}

} // namespace Tumblewick::App
