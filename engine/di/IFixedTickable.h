#pragma once

namespace engine::di {

// Called once each fixed step by its container (before the components' fixed updates), in binding
// order.
class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

} // namespace engine::di
