#pragma once
// A camera on a GameObject: it looks along its transform's forward (+z), x to the right, y up.
// Screen points are in pixels from the bottom-left corner of its pixel area; their z is the
// distance in front of the camera along its forward axis. The camera's placement is its world
// position and rotation (its scale is ignored).
//
// Orthographic cameras show OrthographicSize world units from the centre to the top edge;
// perspective ones have a vertical FieldOfView in degrees.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera final : public Component {
public:
    Camera() = default;

    bool Orthographic() const noexcept { return _orthographic; }
    void SetOrthographic(bool orthographic) noexcept { _orthographic = orthographic; }
    float OrthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size) noexcept { _orthographicSize = size; }
    float FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float degrees) noexcept { _fieldOfView = degrees; }
    float NearClipPlane() const noexcept { return _nearClipPlane; }
    void SetNearClipPlane(float distance) noexcept { _nearClipPlane = distance; }
    float FarClipPlane() const noexcept { return _farClipPlane; }
    void SetFarClipPlane(float distance) noexcept { _farClipPlane = distance; }

    int PixelWidth() const noexcept { return _pixelWidth; }
    int PixelHeight() const noexcept { return _pixelHeight; }
    // ArgumentOutOfRangeException unless both are positive.
    void SetPixelSize(int width, int height);
    float Aspect() const noexcept { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the near plane through the screen point (x, y); z is ignored.
    Ray ScreenPointToRay(Vector3 screen) const;

private:
    friend struct engine::content::Access;
    // The pixel size follows the screen and is not authored.
    static void Describe(engine::content::Fields<Camera>& f) {
        f.Base<Component>();
        f.Field("Orthographic", &Camera::_orthographic);
        f.Field("OrthographicSize", &Camera::_orthographicSize);
        f.Field("FieldOfView", &Camera::_fieldOfView);
        f.Field("NearClipPlane", &Camera::_nearClipPlane);
        f.Field("FarClipPlane", &Camera::_farClipPlane);
    }

    // Half the view's height and width at distance 1 (perspective) or at any distance (orthographic).
    float HalfHeight() const;

    bool _orthographic = false;
    float _orthographicSize = 5.f;
    float _fieldOfView = 60.f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.f;
    int _pixelWidth = 1920;
    int _pixelHeight = 1080;
};

} // namespace engine
