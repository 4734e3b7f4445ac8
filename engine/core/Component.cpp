#include "engine/core/Component.h"

#include "engine/core/detail/Lifecycle.h"

namespace engine {

const std::shared_ptr<Transform>& Component::GetTransform() const {
    static const std::shared_ptr<Transform> none;
    auto go = _gameObject.lock();
    // The object outlives this call: it owns this component, and frees happen at frame end.
    return go ? go->GetTransform() : none;
}

std::string Component::Name() const {
    auto go = _gameObject.lock();
    return go ? go->Name() : std::string();
}

void Component::SetEnabled(bool enabled) {
    if (!_takesHooks || _enabled == enabled) return;
    _enabled = enabled;
    if (IsAlive()) detail::Lifecycle::Refresh(*this);
}

} // namespace engine
