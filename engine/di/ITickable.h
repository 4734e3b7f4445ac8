#pragma once

namespace engine::di {

// Called once a frame by its container, in binding order.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

} // namespace engine::di
