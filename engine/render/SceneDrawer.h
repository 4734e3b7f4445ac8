#pragma once
// Draws the visuals (engine/render/Visual) as a camera sees them into a DrawList: perspective or
// orthographic with the camera's placement and lens, the world bend applied, flat-shaded boxes,
// shaded spheres and camera-facing sprites, sorted back to front (the painter's order: no depth
// buffer is needed for the convex shapes of a runner's track). Faces turned away from the camera
// are dropped and faces crossing the near plane are clipped to it.
//
// The world bend moves a point sideways by HorizontalBendSize * BendPerUnit * d^2, d being how far
// ahead of the camera along the track (+z) it is; nothing behind the camera bends.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

#include <cstddef>
#include <vector>

namespace engine {

class DrawList;
class Visual;
struct ScreenVertex;

class SceneDrawer {
public:
    static constexpr float BendPerUnit = 0.0004f;

    // The camera whose view is drawn: the active and enabled Base camera of the highest Depth (the
    // first found of equal depth), or null.
    static std::shared_ptr<Camera> ShownCamera();
    // The bend of the live world-bend controller (0 when there is none).
    static float CurrentBend();

    // Fills the background for the camera's clear flags and adds every shown visual. The camera's
    // pixel size should match the list's raster size.
    void Draw(const Camera& camera, float horizontalBend, DrawList& out);

    // Where the bend moves a world point for a camera at `cameraPosition`.
    static Vector3 Bend(Vector3 world, Vector3 cameraPosition, float horizontalBend);

private:
    struct Item {
        int Order;
        float Depth;
        std::size_t First;
        std::size_t Count;
    };

    void AddBox(const Visual& visual, const Camera::Projection& projection, float bend, float farClip, float nearClip);
    void AddRound(const Visual& visual, const Camera::Projection& projection, float bend, float farClip, float nearClip);
    // Clips a view-space polygon to z >= near, projects it and adds it as a fan to the scratch list.
    void AddViewPolygon(const Vector3* view, std::size_t count, Color color, const Camera::Projection& projection, float nearClip);
    ScreenVertex ToRaster(Vector3 view, Color color, const Camera::Projection& projection) const;

    std::vector<ScreenVertex> _scratch;
    std::vector<Item> _items;
    std::vector<std::size_t> _order;
    float _rasterHeight = 0.f;
};

} // namespace engine
