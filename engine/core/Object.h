#pragma once
// The base of everything that lives in a scene (game objects and components). An object is alive
// from creation until Destroy, which marks it dead at once; its memory goes at the end of the frame.
#include "engine/base/Exceptions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
namespace detail {
class Lifecycle;
class ChildList;
} // namespace detail

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique and increasing: later objects have larger ids, so ids give creation order.
    std::uint64_t InstanceId() const noexcept { return _instanceId; }
    bool IsAlive() const noexcept { return !_destroyed; }
    virtual std::string Name() const = 0;

    // This object as its own type (or any base or interface of it); null if it is not one.
    template <class T>
    std::shared_ptr<T> SharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::weak_ptr<T> WeakAs() {
        return SharedAs<T>();
    }

protected:
    // Throws MissingReferenceException when dead; `what` names the operation.
    void ThrowIfDead(const char* what) const;

private:
    friend class detail::Lifecycle;
    std::uint64_t _instanceId;
    bool _destroyed = false;
};

// Destroys a game object (with its children and components) or a component. Idempotent; null is
// ignored. OnDisable and OnDestroy run now, as the object's state requires; memory is freed at the
// end of the frame.
void Destroy(const std::shared_ptr<Object>& object);

// Moves a root game object (the object of a component) into the scene kept across scene loads.
void DontDestroyOnLoad(const std::shared_ptr<Object>& object);

} // namespace engine
