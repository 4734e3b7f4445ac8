#pragma once
// An animated model's state machine: playback speed, triggers and rebinding. Recorded state in the
// headless back end (the triggers fired, in order, and how often it was rebound).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace engine {

class Animator : public Component {
public:
    float GetSpeed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }
    void SetTrigger(const std::string& name) { _triggers.push_back(name); }
    // Back to the entry state with every parameter at its default.
    void Rebind() {
        ++_rebindCount;
        _triggers.clear();
    }

    const std::vector<std::string>& FiredTriggers() const noexcept { return _triggers; }
    int RebindCount() const noexcept { return _rebindCount; }

    static void Describe(content::Fields<Animator>& fields);

private:
    float _speed = 1.f;
    std::vector<std::string> _triggers;
    int _rebindCount = 0;
};

} // namespace engine
