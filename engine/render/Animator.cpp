/*
 * Records what is asked of an animator and plays nothing itself. Trigger and state names become
 * indices into _names, and the fired, pending and call lists store those indices, which the text
 * views turn back into names. Entries of _names must therefore not be removed or reordered while a
 * list refers to them.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/ComponentRegistration.h"

namespace engine {

namespace {
// Room for the names an animator's machine uses, so that learning one does not grow the table.
constexpr std::size_t NameRoom = 16;
} // namespace

Animator::Animator() {
    // Names and pending triggers may outgrow this room and then allocate; the two lists reserved
    // with RecordLimit are capped by Keep and do not.
    _names.reserve(NameRoom);
    _triggers.reserve(RecordLimit);
    _pending.reserve(NameRoom);
    _calls.reserve(RecordLimit);
}

std::uint32_t Animator::NameIndex(std::string_view name) {
    for (std::size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == name) return static_cast<std::uint32_t>(i);
    _names.emplace_back(name);
    return static_cast<std::uint32_t>(_names.size() - 1);
}

template <class Record>
void Animator::Keep(std::vector<Record>& records, Record record) {
    // At the limit the oldest record goes first, so the size stays at 256 and the push fits the
    // reserved room.
    if (records.size() == RecordLimit) records.erase(records.begin());
    records.push_back(record);
}

void Animator::SetTrigger(const std::string& name) {
    const std::uint32_t index = NameIndex(name);
    Keep(_triggers, index);
    // A trigger set twice before a reset appears twice among the fired ones but once here.
    if (std::find(_pending.begin(), _pending.end(), index) == _pending.end()) _pending.push_back(index);
    Keep(_calls, Call{CallKind::SetTrigger, index});
}

void Animator::ResetTrigger(const std::string& name) {
    const std::uint32_t index = NameIndex(name);
    // Resetting a trigger that is not pending removes nothing, yet the call is still logged.
    std::erase(_pending, index);
    Keep(_calls, Call{CallKind::ResetTrigger, index});
}

bool Animator::IsTriggerPending(std::string_view name) const {
    // Compares names instead of calling NameIndex, which would add an unknown name just for
    // asking.
    return std::any_of(_pending.begin(), _pending.end(), [&](std::uint32_t index) { return _names[index] == name; });
}

std::vector<std::string> Animator::FiredTriggers() const {
    std::vector<std::string> fired;
    fired.reserve(_triggers.size());
    for (std::uint32_t index : _triggers) fired.push_back(_names[index]);
    return fired;
}

std::vector<std::string> Animator::Calls() const {
    // The order must match CallKind, whose value is the index: Play is 2 and gives "Play " before
    // the state name.
    static constexpr const char* Verbs[] = {"SetTrigger ", "ResetTrigger ", "Play "};
    std::vector<std::string> calls;
    calls.reserve(_calls.size());
    for (const Call& call : _calls) calls.push_back(Verbs[static_cast<int>(call.Kind)] + _names[call.Name]);
    return calls;
}

void Animator::SetFloat(const std::string& name, float value) {
    for (auto& [key, current] : _floats)
        if (key == name) {
            current = value;
            return;
        }
    _floats.emplace_back(name, value);
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& [key, value] : _floats)
        if (key == name) return value;
    return 0.f;
}

void Animator::Play(const std::string& stateName) {
    _state = stateName;
    Keep(_calls, Call{CallKind::Play, NameIndex(stateName)});
}

// The call log survives, and with it _names, which its indices need. The speed is kept as well.
void Animator::Rebind() {
    ++_rebindCount;
    _triggers.clear();
    _pending.clear();
    _floats.clear();
    _state.clear();
}

void Animator::Describe(content::Fields<Animator>& fields) { fields.Field("Speed", &Animator::_speed); }

} // namespace engine

TW_REGISTER_COMPONENT(engine::Animator);
