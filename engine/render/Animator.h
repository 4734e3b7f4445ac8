#pragma once
// An animated model's state machine: playback speed, triggers, float parameters, states played by
// name and rebinding. Recorded state in the headless back end: the triggers fired (in order), the
// triggers still pending, the float values, the state playing, and a log of the calls that change
// the machine (triggers set and reset, states played) for tests and the window.
//
// Triggers are set every few physics steps during a run, so the records hold small indices into the
// animator's own table of the names it has seen, and the fired list and the call log keep the most
// recent RecordLimit entries in room reserved up front: a trigger set then allocates nothing once
// its name is known. The text views (FiredTriggers, Calls) are built when they are read.
#include <cstddef>
#include <cstdint>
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
    // The most recent fired triggers and calls kept.
    static constexpr std::size_t RecordLimit = 256;

    Animator();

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

    // The fired triggers since the last rebind, oldest first (the most recent RecordLimit).
    std::vector<std::string> FiredTriggers() const;
    int RebindCount() const noexcept { return _rebindCount; }
    // "SetTrigger <name>", "ResetTrigger <name>", "Play <state>", in call order (kept over rebinds;
    // the most recent RecordLimit).
    std::vector<std::string> Calls() const;
    void ClearCalls() { _calls.clear(); }

    static void Describe(content::Fields<Animator>& fields);

private:
    enum class CallKind : std::uint8_t { SetTrigger, ResetTrigger, Play };
    struct Call {
        CallKind Kind;
        std::uint32_t Name; // index in _names
    };

    // The index of `name` in _names, added when it is new.
    std::uint32_t NameIndex(std::string_view name);
    template <class Record>
    static void Keep(std::vector<Record>& records, Record record);

    float _speed = 1.f;
    std::vector<std::string> _names; // every trigger and state name seen, never shrunk
    std::vector<std::uint32_t> _triggers;
    std::vector<std::uint32_t> _pending;
    // Few parameters: a list keeps lookups cheap and SetFloat free of allocation once a name is known.
    std::vector<std::pair<std::string, float>> _floats;
    std::string _state;
    std::vector<Call> _calls;
    int _rebindCount = 0;
};

} // namespace engine
