#pragma once
// The controller of the world-bending shader: one horizontal bend size that every renderer reads
// to draw the track bent sideways (negative left, positive right). Recorded state in the headless
// back end.
#include "engine/core/ActiveList.h"
#include "engine/core/Component.h"

#include <span>

namespace engine::content {
template <class T>
class Fields;
}

namespace engine {

class WorldBendController : public Component {
public:
    WorldBendController() = default;
    ~WorldBendController() override;

    // The controllers that are active and enabled now, in no particular order.
    static std::span<WorldBendController* const> Active();

    float HorizontalBendSize() const noexcept { return _horizontalBendSize; }
    void SetHorizontalBendSize(float size) noexcept { _horizontalBendSize = size; }

    static void Describe(content::Fields<WorldBendController>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _horizontalBendSize = 0.f;
    ActiveSlot _activeSlot;
    friend class ActiveList<WorldBendController, &WorldBendController::_activeSlot>;
    using Listed = ActiveList<WorldBendController, &WorldBendController::_activeSlot>;
};

} // namespace engine
