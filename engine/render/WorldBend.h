#pragma once
// The controller of the world-bending shader: one horizontal bend size that every renderer reads
// to draw the track bent sideways (negative left, positive right). Recorded state in the headless
// back end.
#include "engine/core/Component.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace engine {

class WorldBendController : public Component {
public:
    float HorizontalBendSize() const noexcept { return _horizontalBendSize; }
    void SetHorizontalBendSize(float size) noexcept { _horizontalBendSize = size; }

    static void Describe(content::Fields<WorldBendController>& fields);

private:
    float _horizontalBendSize = 0.f;
};

} // namespace engine
