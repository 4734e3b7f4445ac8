#pragma once
// Pointer actions for a run without a person (--ui FILE):
//   {"$type": "ScriptedUiSettings", "UiActions": [
//     {"AfterOpened": "PausePopupView", "Frames": 5, "Press": {"View": "PausePopupView", "Widget": "Continue"}},
//     {"Frames": 30, "Swipe": "UP"}]}
// Each action waits, from the end of the previous one (or the start, for the first), until a view
// of the class in AfterOpened has opened (none: no wait for a view), then Frames frames more, and
// then does one thing. A press taps the widget at the path below the view's object through the
// drawn canvas, as a finger would (engine::ui::PointerDriver); a press that cannot reach it
// (covered, inactive, missing, ...) does nothing and logs one Warning that says why. A swipe feeds
// the input system a touch from the screen's middle that moves, over SwipeMoves frames, one and a
// half swipe distances of the game's touch settings, then lifts (SwipeFrames frames in all).
//
// Everything counts in frames, not physics steps: a popup that pauses the game stops the steps,
// and only a frame-counted action can answer it. The same file and seed play the same every time.
//
// A headless run also ends here when it waits at a popup with nothing left to press: a view that
// has opened on the Popups layer and offers a button or event trigger a pointer can reach, while
// no action is left (EndIfWaitingAtPopup, called by the application after each frame).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/core/Player.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerDriver.h"

namespace engine::content {
template <class T>
class Fields;
class ReadContext;
} // namespace engine::content

namespace engine::di {
class SceneContextRegistry;
}

namespace Hearthkit::Ui {
class UiService;
namespace Definitions {
class IUiDefinition;
class UiDefinitionProvider;
} // namespace Definitions
namespace View {
class UiView;
}
} // namespace Hearthkit::Ui

namespace Tumblewick::App {

enum class SwipeDirection { LEFT, RIGHT, UP, DOWN };
TW_ENUM(SwipeDirection, LEFT, RIGHT, UP, DOWN);

struct ScriptedUiPress {
    std::string View;   // the view class, as the UI definitions name it
    std::string Widget; // the path below the view's object

    static void Describe(engine::content::Fields<ScriptedUiPress>& fields);
    void Validate(const engine::content::ReadContext& ctx) const;
};

struct ScriptedUiAction {
    std::string AfterOpened; // a view class; empty: no wait for a view
    int Frames = 0;
    std::optional<ScriptedUiPress> Press;
    std::optional<SwipeDirection> Swipe;

    static void Describe(engine::content::Fields<ScriptedUiAction>& fields);
    // Exactly one of Press and Swipe; Frames 0 or more.
    void Validate(const engine::content::ReadContext& ctx) const;
};

struct ScriptedUiSettings {
    std::vector<ScriptedUiAction> UiActions;

    static void Describe(engine::content::Fields<ScriptedUiSettings>& fields);
};

class ScriptedUi final : public std::enable_shared_from_this<ScriptedUi> {
public:
    static constexpr int SwipeMoves = 4;
    static constexpr int SwipeFrames = SwipeMoves + 2; // the touch, the moves, the lift

    // A --ui file's actions. Throws engine::content::ContentError naming the file and the JSON path:
    // for a scripted-input file (it has InputActions), bad JSON, an unknown field or swipe, an action
    // with no press and no swipe or with both. ReadFile also throws std::runtime_error when the file
    // cannot be read.
    static ScriptedUiSettings Parse(std::string_view text, const std::string& file);
    static ScriptedUiSettings ReadFile(const std::string& file);

    // `ui` and `definitions` may be null (a content without a UI): then no action may name a view
    // and no popup is ever waited at. Throws ContentError (naming `file`) for a view class that the
    // definitions do not have.
    ScriptedUi(engine::Player& player, std::shared_ptr<Hearthkit::Ui::UiService> ui,
               std::shared_ptr<Hearthkit::Ui::Definitions::UiDefinitionProvider> definitions,
               std::shared_ptr<engine::di::SceneContextRegistry> sceneContexts, ScriptedUiSettings settings, std::string file = {});
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // Registers with the player's update and the UI service's opened views; Detach undoes both.
    void Attach();
    void Detach();

    // Every action done (a swipe counts once its touch has lifted).
    bool ActionsExhausted() const noexcept { return _next >= _actions.size() && !_swipe; }
    std::size_t ActionsDone() const noexcept { return _next; }
    // The class of a view that has opened on the Popups layer and offers something a pointer can
    // press; empty when there is none.
    std::string PopupOpen() const;
    // Taps the widget at `widget` below the loaded view of that class as a press of the file would,
    // without a log line: empty when it reached it, else why not.
    std::string TryPress(const std::string& viewClass, const std::string& widget);
    // Whether the view of that class is open on the Popups layer and offers a press.
    bool PopupOpen(const std::string& viewClass) const;
    // With every action done and a popup open (PopupOpen): logs the Info line "Scripted run ended
    // at step N: waiting at <ViewClass> with nothing left to press", quits the player and returns
    // true; once ended, true again without logging. Else false (also when the player has been
    // asked to quit already: that end has said why).
    bool EndIfWaitingAtPopup(std::int64_t step);
    // The popup the run ended at (empty while it has not).
    const std::string& EndedAt() const noexcept { return _endedAt; }

private:
    using DefinitionPtr = std::shared_ptr<const Hearthkit::Ui::Definitions::IUiDefinition>;
    struct Action {
        ScriptedUiAction Authored;
        DefinitionPtr AfterOpened; // null: no wait for a view
        DefinitionPtr View;        // of a press
    };
    struct Swiping {
        engine::Vector2 From;
        engine::Vector2 Travel;
        int Frame = 0; // 0 the touch, 1..SwipeMoves the moves, then the lift
    };

    void Update();
    // The action's one thing; false while it goes on over later frames (a swipe).
    bool Perform(const Action& action);
    void PressWidget(const ScriptedUiPress& press, const DefinitionPtr& view);
    void StartSwipe(SwipeDirection direction);
    // One frame of the swipe; false once its touch has lifted.
    bool StepSwipe();
    float SwipeDistance() const;
    std::string ClassOf(const DefinitionPtr& definition) const;
    std::string TapBelow(const DefinitionPtr& view, const std::string& widget);
    // The classes of the opened Popups-layer views that offer a press, until `visit` says stop.
    void ForEachPopupOffering(const std::function<bool(const std::string&)>& visit) const;
    static bool OffersPress(const Hearthkit::Ui::View::UiView& view);

    engine::Player& _player;
    std::shared_ptr<Hearthkit::Ui::UiService> _ui;
    std::shared_ptr<Hearthkit::Ui::Definitions::UiDefinitionProvider> _definitions;
    std::shared_ptr<engine::di::SceneContextRegistry> _sceneContexts;
    std::string _file;
    std::vector<Action> _actions;
    engine::ui::PointerDriver _pointer;

    std::size_t _next = 0;
    std::int64_t _doneAt = 0;    // the frame the previous action ended in (or the first frame)
    DefinitionPtr _awaited;      // the view the next action waits for (or null)
    std::int64_t _openedAt = -1; // the frame it opened in since the previous action (or -1)
    std::optional<Swiping> _swipe;
    bool _attached = false;
    bool _started = false;
    engine::Player::HookToken _hook = 0;
    std::uint64_t _opened = 0;
    std::string _endedAt;
};

} // namespace Tumblewick::App
