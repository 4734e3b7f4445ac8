#pragma once
// Conversions between screen points and UI rectangles. A null camera stands for a canvas drawn
// straight onto the screen, where world x and y are screen pixels.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point of a world point (its depth dropped).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

    // Where the ray through the screen point meets the rectangle's plane, in the rectangle's local
    // space (measured from its pivot). localPoint is set to zero first; false, with it left at zero,
    // when the ray runs parallel to the plane or the plane lies behind the ray.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
};

} // namespace engine
