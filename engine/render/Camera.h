#pragma once
// A camera on a GameObject: it looks along its transform's forward (+z), x to the right, y up.
// Screen points are in pixels from the bottom-left corner of its pixel area; their z is the
// distance in front of the camera along its forward axis. The camera's placement is its world
// position and rotation (its scale is ignored).
//
// Orthographic cameras show OrthographicSize world units from the centre to the top edge;
// perspective ones have a vertical FieldOfView in degrees.
#include "engine/content/Access.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/core/ActiveList.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

// How the render pipeline uses a camera: a Base camera draws a frame; Overlay cameras draw over a
// base camera, in the order of the base camera's stack.
enum class CameraRenderType { Base = 0, Overlay = 1 };
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
TW_ENUM(CameraRenderType, Base, Overlay);
TW_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);

class Camera final : public Component {
public:
    Camera() = default;
    ~Camera() override;

    // The cameras that are active and enabled now, in no particular order.
    static std::span<Camera* const> AllCameras();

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

    CameraRenderType RenderType() const noexcept { return _renderType; }
    void SetRenderType(CameraRenderType type) noexcept { _renderType = type; }
    // The overlay cameras drawn over this one (when it is a Base camera), in drawing order.
    std::vector<std::shared_ptr<Camera>> CameraStack() const;
    void ClearCameraStack() { _cameraStack.clear(); }
    void AddToCameraStack(const std::shared_ptr<Camera>& overlay) { _cameraStack.push_back(overlay); }
    CameraClearFlags ClearFlags() const noexcept { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) noexcept { _clearFlags = flags; }
    int CullingMask() const noexcept { return _cullingMask; }
    void SetCullingMask(int mask) noexcept { _cullingMask = mask; }
    float Depth() const noexcept { return _depth; }
    void SetDepth(float depth) noexcept { _depth = depth; }
    // What a SolidColor clear fills the frame with.
    Color BackgroundColor() const noexcept { return _backgroundColor; }
    void SetBackgroundColor(Color color) noexcept { _backgroundColor = color; }

    // The camera's placement and lens taken once, for projecting many points in one frame.
    struct Projection {
        Vector3 Position;
        Quaternion InverseRotation;
        float HalfHeight = 1.f; // at distance 1 when perspective
        float Aspect = 1.f;
        float Width = 1.f;
        float Height = 1.f;
        bool Orthographic = false;

        // Into the camera's space: x right, y up, z the distance along its forward axis.
        Vector3 ToView(Vector3 world) const { return InverseRotation * (world - Position); }
        // A point of the camera's space to screen pixels from the bottom-left, z kept.
        Vector3 ViewToScreen(Vector3 view) const;
        // World units per pixel at view distance `z` (for sizing spheres and sprites).
        float UnitsPerPixel(float z) const { return 2.f * HalfHeight * (Orthographic ? 1.f : z) / Height; }
    };
    Projection GetProjection() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the near plane through the screen point (x, y); z is ignored.
    Ray ScreenPointToRay(Vector3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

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
        f.Field("RenderType", &Camera::_renderType);
        f.Field("ClearFlags", &Camera::_clearFlags);
        f.Field("CullingMask", &Camera::_cullingMask);
        f.Field("Depth", &Camera::_depth);
        f.Field("BackgroundColor", &Camera::_backgroundColor);
    }

    // Half the view's height and width at distance 1 (perspective) or at any distance (orthographic).
    float HalfHeight() const;

    bool _orthographic = false;
    float _orthographicSize = 5.f;
    float _fieldOfView = 60.f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.f;
    CameraRenderType _renderType = CameraRenderType::Base;
    std::vector<std::weak_ptr<Camera>> _cameraStack;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    int _cullingMask = -1;
    float _depth = 0.f;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    int _pixelWidth = 1920;
    int _pixelHeight = 1080;
    ActiveSlot _activeSlot;
    friend class ActiveList<Camera, &Camera::_activeSlot>;
    using Listed = ActiveList<Camera, &Camera::_activeSlot>;
};

} // namespace engine
