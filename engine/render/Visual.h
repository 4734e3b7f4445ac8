#pragma once
// What a window draws for an object that has no art: a shaded box, a sphere or a camera-facing
// sprite of a size and colour, centred at Center in the object's local space (scaled by the
// object's world scale). It is drawn while it is active and enabled and, when its object has a
// Renderer, while that renderer is enabled (the game hides objects by disabling their renderer).
// Lower SortingOrder draws first whatever the distance (the ground under everything); within one
// order, farther visuals draw first.
//
// The visuals that are active and enabled are kept in one list, so a frame does not walk the scenes.
#include "engine/content/Access.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/core/ActiveList.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Vector3.h"

#include <span>

namespace engine {

class Renderer;

enum class VisualShape { Box = 0, Sphere = 1, Sprite = 2 };
TW_ENUM(VisualShape, Box, Sphere, Sprite);

class Visual final : public Component {
public:
    Visual() = default;
    ~Visual() override;

    VisualShape Shape = VisualShape::Box;
    // Full extents along the local axes; a sphere's diameter is Size.X, a sprite is Size.X by Size.Y.
    Vector3 Size{1.f, 1.f, 1.f};
    Vector3 Center{0.f, 0.f, 0.f};
    engine::Color Color{1.f, 1.f, 1.f, 1.f};
    int SortingOrder = 0;

    // Active and enabled, and its object's renderer (if any) enabled.
    bool IsShown() const;

    // The visuals that are active and enabled now, in no particular order.
    static std::span<Visual* const> Active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<Visual>& f) {
        f.Base<Component>();
        f.Field("Shape", &Visual::Shape);
        f.Field("Size", &Visual::Size);
        f.Field("Center", &Visual::Center);
        f.Field("Color", &Visual::Color);
        f.Field("SortingOrder", &Visual::SortingOrder);
    }

    ActiveSlot _activeSlot;
    friend class ActiveList<Visual, &Visual::_activeSlot>;
    using Listed = ActiveList<Visual, &Visual::_activeSlot>;
};

} // namespace engine
