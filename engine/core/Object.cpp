/*
 * Numbers every object as it is constructed and turns Destroy and DontDestroyOnLoad into calls on
 * detail::Lifecycle, chosen by whether the object is a GameObject or a Component.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"

#include <atomic>

namespace engine {
namespace {
// Incremented before use, so the first id is 1; being atomic, it gives objects made on different
// threads distinct ids.
std::atomic<std::uint64_t> g_lastInstanceId{0};
}

Object::Object() : _instanceId(++g_lastInstanceId) {}

void Object::ThrowIfDead(const char* what) const {
    if (_destroyed)
        throw MissingReferenceException(std::string(what) + ": the object '" + Name() +
                                        "' has been destroyed but you are still trying to access it.");
}

void Destroy(const std::shared_ptr<Object>& object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object.get()))
        detail::Lifecycle::DestroyObject(*go);
    else if (auto* component = dynamic_cast<Component*>(object.get()))
        detail::Lifecycle::DestroyComponent(*component);
}

void DontDestroyOnLoad(const std::shared_ptr<Object>& object) {
    if (!object) return;
    std::shared_ptr<GameObject> go = std::dynamic_pointer_cast<GameObject>(object);
    // A component stands for its owner here: the whole game object is moved, not the component
    // alone.
    if (!go)
        if (auto* component = dynamic_cast<Component*>(object.get())) go = component->GetGameObject();
    if (go) detail::Lifecycle::DontDestroyOnLoad(*go);
}

} // namespace engine
