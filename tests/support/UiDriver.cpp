#include "tests/support/UiDriver.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphics.h"

#include <cmath>

namespace engine::testing {
namespace {
std::shared_ptr<GameObject> FindNamed(const std::shared_ptr<GameObject>& go, std::string_view name) {
    if (!go || !go->IsAlive()) return nullptr;
    if (go->Name() == name) return go;
    const auto& t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (auto found = FindNamed(t->GetChild(i)->GetGameObject(), name)) return found;
    return nullptr;
}
std::shared_ptr<GameObject> ChildNamed(const std::shared_ptr<GameObject>& go, std::string_view name) {
    const auto& t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        auto child = t->GetChild(i)->GetGameObject();
        if (child && child->IsAlive() && child->Name() == name) return child;
    }
    return nullptr;
}
} // namespace

std::vector<std::shared_ptr<GameObject>> UiDriver::Roots() const {
    std::vector<std::shared_ptr<GameObject>> roots;
    auto scenes = _player.Scenes().OpenScenes();
    scenes.push_back(_player.Scenes().DontDestroyOnLoadScene());
    for (auto& scene : scenes)
        for (auto& root : scene->GetRootGameObjects())
            if (root->IsAlive()) roots.push_back(root);
    return roots;
}

std::shared_ptr<GameObject> UiDriver::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::shared_ptr<GameObject> current;
    for (auto& root : Roots())
        if ((current = FindNamed(root, first))) break;
    while (current && slash != std::string_view::npos) {
        path = path.substr(slash + 1);
        slash = path.find('/');
        current = ChildNamed(current, path.substr(0, slash));
    }
    return current;
}

bool UiDriver::CanClick(std::string_view path) const {
    auto button = Find<Button>(path);
    return button && button->Interactable && ui::PointerCanReach(*button);
}

bool UiDriver::Click(std::string_view path) {
    auto button = Find<Button>(path);
    return button && button->Click();
}

bool UiDriver::Press(std::string_view path) {
    auto trigger = Find<EventTrigger>(path);
    if (!trigger || !ui::PointerCanReach(*trigger)) return false;
    trigger->Send(EventTriggerType::PointerDown);
    return true;
}

bool UiDriver::Release(std::string_view path) {
    auto trigger = Find<EventTrigger>(path);
    if (!trigger || !ui::PointerCanReach(*trigger)) return false;
    trigger->Send(EventTriggerType::PointerUp);
    return true;
}

std::string UiDriver::Label(std::string_view path) const {
    auto go = Find(path);
    if (!go) return {};
    auto text = go->GetComponentInChildren<Text>(true);
    return text ? text->GetText() : std::string();
}

void UiDriver::PressBack() {
    Input::PressKey(KeyCode::Escape);
    _player.RunFrame();
}

void UiDriver::AdvanceSeconds(double seconds) {
    double step = static_cast<double>(Time::FixedDeltaTime());
    int frames = static_cast<int>(std::ceil(seconds / step - 1e-4));
    _player.RunFrames(frames > 0 ? frames : 0);
}

} // namespace engine::testing
