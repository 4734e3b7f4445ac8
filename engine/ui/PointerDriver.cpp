/*
 * Resolves live objects by slash-separated path and sends pointer actions to them by two routes.
 * The path-based calls repeat the lookup each time and go straight to the object's Button or
 * EventTrigger. The widget-based calls run Aim, which goes through the refusals in order, redraws
 * the canvases into the shared _frame and picks a point. Tap then gives that same frame and point
 * to the router, so aiming and pressing agree on what is drawn where.
 */
#include "engine/ui/PointerDriver.h"

#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

// Tests the object itself before its children, so a match higher on a branch wins over one deeper
// down. A dead object ends the search of its whole branch.
std::shared_ptr<GameObject> FindNamed(const std::shared_ptr<GameObject>& go, std::string_view name) {
    if (!go || !go->IsAlive()) return nullptr;
    if (go->Name() == name) return go;
    const auto& t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (auto found = FindNamed(t->GetChild(i)->GetGameObject(), name)) return found;
    return nullptr;
}

// Looks one level down only and skips dead children, so a live child is still found behind a
// destroyed one of the same name. Among live namesakes the lowest child index wins. The caller
// must pass a non-null object.
std::shared_ptr<GameObject> ChildNamed(const std::shared_ptr<GameObject>& go, std::string_view name) {
    const auto& t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        auto child = t->GetChild(i)->GetGameObject();
        if (child && child->IsAlive() && child->Name() == name) return child;
    }
    return nullptr;
}

// Whether `object` is `ancestor` or below it.
bool IsAtOrBelow(const GameObject& object, const GameObject& ancestor) {
    for (auto t = object.GetTransform(); t; t = t->Parent())
        if (t->GetGameObject().get() == &ancestor) return true;
    return false;
}

TapResult Refused(TapRefusal refusal) { return TapResult{refusal, {}}; }

} // namespace

std::string TapResult::Reason() const {
    switch (Refusal) {
    case TapRefusal::None: return {};
    case TapRefusal::Missing: return "there is no such widget";
    case TapRefusal::Inactive: return "it is inactive";
    case TapRefusal::NotPressable: return "it has no button or event trigger";
    case TapRefusal::Disabled: return "its button or event trigger is disabled";
    case TapRefusal::NotInteractable: return "it is not interactable";
    case TapRefusal::NotDrawn: return "it is not drawn where a pointer can hit it";
    case TapRefusal::Covered: return "it is covered by " + CoveredBy;
    }
    // Reached only by a value outside the enumerators, since each named case returns above.
    return {};
}

std::vector<std::shared_ptr<GameObject>> PointerDriver::Roots() const {
    std::vector<std::shared_ptr<GameObject>> roots;
    auto scenes = _player.Scenes().OpenScenes();
    // Appended last, so an object in an ordinary scene is found before a namesake in the kept
    // scene.
    scenes.push_back(_player.Scenes().DontDestroyOnLoadScene());
    for (auto& scene : scenes)
        for (auto& root : scene->GetRootGameObjects())
            if (root->IsAlive()) roots.push_back(root);
    return roots;
}

// Settles on the first object that matches the first part and does not go back: with two objects
// named "Popup", "Popup/Play" looks for Play only under the one met first. Without a slash,
// substr(0, npos) takes the whole path as the name.
std::shared_ptr<GameObject> PointerDriver::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    std::shared_ptr<GameObject> first;
    for (auto& root : Roots())
        if ((first = FindNamed(root, path.substr(0, slash)))) break;
    if (!first || slash == std::string_view::npos) return first;
    return FindBelow(first, path.substr(slash + 1));
}

// Consumes one part per turn: for "Buttons/Play" it steps to the child Buttons, cuts the path to
// "Play", steps to Play and stops as no slash is left. A part without a match makes current null,
// which ends the loop and is the result.
std::shared_ptr<GameObject> PointerDriver::FindBelow(const std::shared_ptr<GameObject>& root, std::string_view path) {
    std::shared_ptr<GameObject> current = root && root->IsAlive() ? root : nullptr;
    while (current) {
        const std::size_t slash = path.find('/');
        current = ChildNamed(current, path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return current;
}

// Builds the path from the leaf upwards, putting each parent's name in front: "Play", then
// "Buttons/Play", then "Popup/Buttons/Play".
std::string PointerDriver::PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (auto t = object.GetTransform()->Parent(); t; t = t->Parent()) path = t->GetGameObject()->Name() + "/" + path;
    return path;
}

bool PointerDriver::CanClick(std::string_view path) const {
    auto go = Find(path);
    auto button = go ? go->GetComponent<Button>() : nullptr;
    return button && button->Interactable && PointerCanReach(*button);
}

// Makes no reach test of its own, unlike Press and Release; the answer is whatever Button::Click
// returns.
bool PointerDriver::Click(std::string_view path) {
    auto go = Find(path);
    auto button = go ? go->GetComponent<Button>() : nullptr;
    return button && button->Click();
}

bool PointerDriver::Press(std::string_view path) {
    auto go = Find(path);
    auto trigger = go ? go->GetComponent<EventTrigger>() : nullptr;
    if (!trigger || !PointerCanReach(*trigger)) return false;
    trigger->Send(EventTriggerType::PointerDown);
    return true;
}

bool PointerDriver::Release(std::string_view path) {
    auto go = Find(path);
    auto trigger = go ? go->GetComponent<EventTrigger>() : nullptr;
    if (!trigger || !PointerCanReach(*trigger)) return false;
    trigger->Send(EventTriggerType::PointerUp);
    return true;
}

// Checks run from the most basic cause to the most specific, so the caller gets the first one that
// applies. x and y are written only once a target is found, which includes the Covered case.
TapResult PointerDriver::Aim(const std::shared_ptr<GameObject>& widget, float& x, float& y) {
    if (!widget || !widget->IsAlive()) return Refused(TapRefusal::Missing);
    if (!widget->ActiveInHierarchy()) return Refused(TapRefusal::Inactive);
    auto button = widget->GetComponent<Button>();
    // A Button takes precedence over an EventTrigger on the same object: if the button is disabled
    // the tap is refused, even with an enabled trigger beside it.
    std::shared_ptr<Component> pressable = button;
    if (!pressable) pressable = widget->GetComponent<EventTrigger>();
    if (!pressable) return Refused(TapRefusal::NotPressable);
    if (!pressable->Enabled()) return Refused(TapRefusal::Disabled);
    if (!PointerCanReach(*pressable) || (button && !button->Interactable)) return Refused(TapRefusal::NotInteractable);

    // The frame as a front end of the screen's size would draw it: what a finger can hit, topmost last.
    _frame.Reset(Screen::Width(), Screen::Height());
    _canvases.Draw(Roots(), _frame);
    const Rect screen(0.f, 0.f, static_cast<float>(_frame.Width()), static_cast<float>(_frame.Height()));
    // The widget's own graphic, else the first one below it, with its centre on the screen.
    const HitTarget* aimed = nullptr;
    // The widget's own graphic ends the search at once; a graphic below it is only remembered, and
    // the first such one is kept in case no own graphic turns up. Targets whose centre lies off
    // the screen are passed over, because the finger goes to the centre.
    for (const auto& target : _frame.HitTargets()) {
        auto graphic = target.Graphic.lock();
        if (!graphic || !graphic->IsAlive() || !screen.Contains(target.Area.Center())) continue;
        auto object = graphic->GetGameObject();
        if (object == widget) {
            aimed = &target;
            break;
        }
        if (!aimed && IsAtOrBelow(*object, *widget)) aimed = &target;
    }
    if (!aimed) return Refused(TapRefusal::NotDrawn);
    const Vector2 centre = aimed->Area.Center();
    x = centre.X;
    y = centre.Y;
    auto top = _frame.HitAt(x, y);
    auto topObject = top && top->IsAlive() ? top->GetGameObject() : nullptr;
    // A hit on something inside the widget still counts as reaching it, such as a label drawn over
    // its button's image. Only an object outside the widget's branch covers it.
    if (topObject && !IsAtOrBelow(*topObject, *widget)) return {TapRefusal::Covered, PathOf(*topObject)};
    return {};
}

TapResult PointerDriver::CanTap(const std::shared_ptr<GameObject>& widget) {
    float x = 0.f, y = 0.f;
    return Aim(widget, x, y);
}

TapResult PointerDriver::Tap(const std::shared_ptr<GameObject>& widget) {
    float x = 0.f, y = 0.f;
    TapResult result = Aim(widget, x, y);
    if (!result.Reached()) return result;
    // Both calls use the frame Aim has just drawn, so the release tests the same picture as the
    // press even if a PointerDown handler changes the scene.
    _router.Press(_frame, x, y);
    _router.Release(_frame, x, y);
    return result;
}

} // namespace engine::ui
