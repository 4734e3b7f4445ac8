#pragma once
// An animated model's state machine: playback speed, triggers, float parameters, states played by
// name and rebinding. Recorded state in the headless back end: the triggers fired (in order), the
// triggers still pending, the float values, the state playing, and a log of the calls that change
// the machine (triggers set and reset, states played) for tests and the window.
#include <string>
#include <string_view>
#include <utility>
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

    // A trigger stays pending until the machine consumes it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerPending(std::string_view name) const;

    // Without a set value a parameter reads 0.
    void SetFloat(const std::string& name, float value);
    float GetFloat(std::string_view name) const;

    // Plays the state at once, from its start; pending triggers stay.
    void Play(const std::string& stateName);
    const std::string& CurrentState() const noexcept { return _state; }

    // Back to the entry state with every parameter at its default.
    void Rebind();

    const std::vector<std::string>& FiredTriggers() const noexcept { return _triggers; }
    int RebindCount() const noexcept { return _rebindCount; }
    // "SetTrigger <name>", "ResetTrigger <name>", "Play <state>", in call order (kept over rebinds).
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    void ClearCalls() { _calls.clear(); }

    static void Describe(content::Fields<Animator>& fields);

private:
    float _speed = 1.f;
    std::vector<std::string> _triggers;
    std::vector<std::string> _pending;
    // Few parameters: a list keeps lookups cheap and SetFloat free of allocation once a name is known.
    std::vector<std::pair<std::string, float>> _floats;
    std::string _state;
    std::vector<std::string> _calls;
    int _rebindCount = 0;
};

} // namespace engine
