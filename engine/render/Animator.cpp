#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    _triggers.push_back(name);
    if (!IsTriggerPending(name)) _pending.push_back(name);
    _calls.push_back("SetTrigger " + name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(_pending, name);
    _calls.push_back("ResetTrigger " + name);
}

bool Animator::IsTriggerPending(std::string_view name) const {
    return std::find(_pending.begin(), _pending.end(), name) != _pending.end();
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
    _calls.push_back("Play " + stateName);
}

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
