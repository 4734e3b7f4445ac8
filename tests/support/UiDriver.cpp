/*
 * Forwards path lookups and pointer actions to the pointer driver, and moves time by running the
 * Player's frames, so an action's later effects need frames afterwards.
 */
#include "tests/support/UiDriver.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphics.h"

#include <cmath>

namespace engine::testing {

std::shared_ptr<GameObject> UiDriver::Find(std::string_view path) const { return _pointer.Find(path); }

bool UiDriver::CanClick(std::string_view path) const { return _pointer.CanClick(path); }

bool UiDriver::Click(std::string_view path) { return _pointer.Click(path); }

bool UiDriver::Press(std::string_view path) { return _pointer.Press(path); }

bool UiDriver::Release(std::string_view path) { return _pointer.Release(path); }

bool UiDriver::Tap(std::string_view path) { return _pointer.Tap(_pointer.Find(path)).Reached(); }

std::string UiDriver::Label(std::string_view path) const {
    auto go = Find(path);
    if (!go) return {};
    // The flag includes inactive children, so a hidden label is read too.
    auto text = go->GetComponentInChildren<Text>(true);
    return text ? text->GetText() : std::string();
}

void UiDriver::PressBack() {
    Input::PressKey(KeyCode::Escape);
    _player.RunFrame();
}

void UiDriver::AdvanceSeconds(double seconds) {
    double step = static_cast<double>(Time::FixedDeltaTime());
    // Rounds up to whole frames; the small subtraction keeps floating-point noise from adding one.
    // With a step of 0.02, 1 second gives 50 frames and 0.03 gives 2.
    int frames = static_cast<int>(std::ceil(seconds / step - 1e-4));
    _player.RunFrames(frames > 0 ? frames : 0);
}

} // namespace engine::testing
