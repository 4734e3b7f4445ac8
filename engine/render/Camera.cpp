/*
 * Converts points between world space and screen pixels, and keeps the list of enabled cameras up
 * to date. Projecting takes a Projection snapshot of pose, lens and pixel size, then runs ToView
 * and ViewToScreen. The way back reads the transform directly and undoes the same steps in
 * reverse. Both directions scale by HalfHeight, so a change to one formula needs the matching
 * change in the other.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

// The list holds plain pointers, so the camera leaves it here too, in case it is destroyed without
// an OnDisable.
Camera::~Camera() { Listed::Remove(*this); }
std::span<Camera* const> Camera::AllCameras() { return Listed::All(); }
void Camera::OnEnable() { Listed::Add(*this); }
void Camera::OnDisable() { Listed::Remove(*this); }

void Camera::SetPixelSize(int width, int height) {
    // Zero is refused too, because Aspect divides by the height and ScreenToWorldPoint by both.
    // Both checks precede the writes, so a throw keeps the old size.
    if (width <= 0) throw ArgumentOutOfRangeException("width", std::to_string(width));
    if (height <= 0) throw ArgumentOutOfRangeException("height", std::to_string(height));
    _pixelWidth = width;
    _pixelHeight = height;
}

float Camera::HalfHeight() const {
    // The tangent is the half height at distance 1: 60 degrees gives tan 30, about 0.577, which
    // perspective callers multiply by the distance.
    return _orthographic ? _orthographicSize : Mathf::Tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
}

std::vector<std::shared_ptr<Camera>> Camera::CameraStack() const {
    std::vector<std::shared_ptr<Camera>> stack;
    // Entries whose camera is gone are skipped in the result but stay in _cameraStack.
    for (const auto& weak : _cameraStack)
        if (auto camera = weak.lock(); camera && camera->IsAlive()) stack.push_back(std::move(camera));
    return stack;
}

Camera::Projection Camera::GetProjection() const {
    const Transform& transform = *GetTransform();
    Projection projection;
    projection.Position = transform.Position();
    projection.InverseRotation = Quaternion::Inverse(transform.Rotation());
    projection.HalfHeight = HalfHeight();
    projection.Aspect = Aspect();
    projection.Width = static_cast<float>(_pixelWidth);
    projection.Height = static_cast<float>(_pixelHeight);
    projection.Orthographic = _orthographic;
    return projection;
}

Vector3 Camera::Projection::ViewToScreen(Vector3 view) const {
    float halfHeight = HalfHeight;
    // At 60 degrees and z 10 the half height is about 5.77, so a view Y of 5.77 lands on the top
    // edge. A perspective point needs a z other than 0, and a negative z mirrors x and y.
    if (!Orthographic) halfHeight *= view.Z;
    const float halfWidth = halfHeight * Aspect;
    const float x = (view.X / halfWidth + 1.f) * 0.5f * Width;
    const float y = (view.Y / halfHeight + 1.f) * 0.5f * Height;
    return {x, y, view.Z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Projection projection = GetProjection();
    return projection.ViewToScreen(projection.ToView(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform& transform = *GetTransform();
    float halfHeight = HalfHeight();
    if (!_orthographic) halfHeight *= screen.Z;
    const float halfWidth = halfHeight * Aspect();
    // Pixels become -1..1 across the view: at a width of 1920, x 960 gives 0 and x 1920 gives 1.
    const float ndcX = screen.X / static_cast<float>(_pixelWidth) * 2.f - 1.f;
    const float ndcY = screen.Y / static_cast<float>(_pixelHeight) * 2.f - 1.f;
    const Vector3 local(ndcX * halfWidth, ndcY * halfHeight, screen.Z);
    return transform.Position() + transform.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Vector3 origin = ScreenToWorldPoint({screen.X, screen.Y, _nearClipPlane});
    if (_orthographic) return Ray(origin, GetTransform()->Forward());
    // Perspective rays fan out from the camera's position, so the near distance must not be 0, or
    // this difference has no length.
    return Ray(origin, origin - GetTransform()->Position());
}

} // namespace engine

TW_REGISTER_COMPONENT(engine::Camera);
