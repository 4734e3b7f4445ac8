#pragma once
// A weak reference to a scene object (or to an interface of one) that knows whether its target is
// still alive. Holding a Handle never keeps the target, and a destroyed target reads as gone even
// before its memory is freed at the end of the frame.
#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& target) : _target(target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const std::shared_ptr<U>& target) : _target(std::shared_ptr<T>(target)) {}

    bool IsAlive() const { return static_cast<bool>(Lock()); }
    explicit operator bool() const { return IsAlive(); }

    // The target while it lives, else null.
    std::shared_ptr<T> Lock() const {
        std::shared_ptr<T> target = _target.lock();
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (!target->IsAlive()) return nullptr;
        } else if (auto* object = dynamic_cast<const Object*>(target.get())) {
            if (!object->IsAlive()) return nullptr;
        }
        return target;
    }

    void Reset() { _target.reset(); }
    // Same target (both empty counts as the same).
    bool operator==(const Handle& other) const {
        return !_target.owner_before(other._target) && !other._target.owner_before(_target);
    }

private:
    std::weak_ptr<T> _target;
};

} // namespace engine
