/*
 * Maps world points to screen points and screen points onto a rectangle's plane, with or without a
 * camera. The reverse mapping refreshes the rectangle's placement, intersects a ray with its plane
 * and converts the hit to local space.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Screen-overlay rays start in front of the canvas plane and look into the screen.
constexpr float OverlayRayStart = 100.f;

} // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.X, world.Y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.X, screen.Y};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::Zero();
    const Ray ray = camera ? camera->ScreenPointToRay({screenPoint.X, screenPoint.Y, 0.f})
                           : Ray({screenPoint.X, screenPoint.Y, -OverlayRayStart}, Vector3::Forward());
    rect.ApplyPlacement();
    const Transform& transform = *rect.GetTransform();
    const Vector3 normal = transform.Rotation() * Vector3::Back();
    const float facing = Vector3::Dot(ray.Direction, normal);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(facing) < 1e-6f) return false;
    const float distance = Vector3::Dot(transform.Position() - ray.Origin, normal) / facing;
    // Written as a negated comparison so that a NaN distance is refused along with a negative one.
    if (!(distance >= 0.f)) return false;
    const Vector3 local = transform.InverseTransformPoint(ray.GetPoint(distance));
    // The hit need not lie inside the rectangle; only the plane is tested.
    localPoint = {local.X, local.Y};
    return true;
}

} // namespace engine
