#pragma once

namespace engine::di {

// Called once when its container starts: after every installer has run and the non-lazy bindings
// exist, in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace engine::di
