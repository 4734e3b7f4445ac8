#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/detail/ComponentRegistry.h"
#include "engine/core/detail/Lifecycle.h"

#include <typeinfo>

namespace engine {

// Normally out of every frame list long before (OnDisable takes it out); never leave a dangling entry.
Component::~Component() { detail::ComponentRegistry::RemoveFromItsRegistry(*this); }

void Component::ThrowReleased(const char* what) const {
    throw MissingReferenceException(std::string(what) + ": the " + Demangle(typeid(*this).name()) +
                                    " has been destroyed but you are still trying to access it.");
}

std::shared_ptr<GameObject> Component::GetGameObject() const {
    if (_released) ThrowReleased("GetGameObject");
    return _gameObject.lock();
}

GameObject* Component::GameObjectRaw() const {
    if (_released) ThrowReleased("GetGameObject");
    // The object owns its components, so it lives while this one is attached and not released.
    return _gameObject.expired() ? nullptr : _owner;
}

namespace {
// Constant-initialised at namespace scope, so reading it needs no guard on every call.
const std::shared_ptr<Transform> s_noTransform;
} // namespace

const std::shared_ptr<Transform>& Component::GetTransform() const {
    if (_released) ThrowReleased("GetTransform");
    return _owner ? _owner->GetTransform() : s_noTransform;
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
