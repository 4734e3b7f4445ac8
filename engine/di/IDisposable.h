#pragma once

namespace engine::di {

// Called when its container is torn down, in reverse binding order.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace engine::di
