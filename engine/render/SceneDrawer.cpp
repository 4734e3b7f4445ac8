/*
 * Turns the active visuals into screen triangles in two passes. Draw first hands each shown visual
 * to AddBox or AddRound, which cull, bend and project it, append its triangles to _scratch and
 * note the run in _items. It then sorts indices to those runs and passes them to the DrawList in
 * painting order. The scratch vectors and _rasterHeight are members that Draw resets, so the
 * helpers depend on Draw having run its setup, and one drawer cannot serve two Draw calls at once.
 */
#include "engine/render/SceneDrawer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Visual.h"
#include "engine/render/WorldBend.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Where the light travels: down, a little to the right and away from a camera behind the hero.
const Vector3 LightDirection = Vector3(0.35f, -1.f, 0.55f).Normalized();
constexpr float Ambient = 0.45f;
constexpr int SphereSegments = 20;

// Lambert shading over an ambient floor. A face turned straight up has lit of about 0.84 and gets
// 0.45 + 0.55 * 0.84, about 0.91 of its colour; one turned away from the light keeps 0.45. Alpha
// is untouched.
Color Shade(Color color, Vector3 normal) {
    const float lit = -Vector3::Dot(normal, LightDirection);
    const float intensity = Ambient + (1.f - Ambient) * (lit > 0.f ? lit : 0.f);
    return {color.R * intensity, color.G * intensity, color.B * intensity, color.A};
}

// Factors above 1 brighten, so each channel is capped at 1; alpha is kept.
Color Scaled(Color color, float factor) {
    auto channel = [factor](float c) { return std::min(c * factor, 1.f); };
    return {channel(color.R), channel(color.G), channel(color.B), color.A};
}

// The corners of a box are numbered by their bits: 1 = +x, 2 = +y, 4 = +z. Each face lists its
// corners in order around it.
struct Face {
    Vector3 Normal;
    std::array<int, 4> Corners;
};
// The corners go around each face but not all in the same winding, so a normal computed from them
// may point inward until AddBox turns it.
const std::array<Face, 6> BoxFaces = {{
    {{-1.f, 0.f, 0.f}, {0, 2, 6, 4}},
    {{1.f, 0.f, 0.f}, {1, 3, 7, 5}},
    {{0.f, -1.f, 0.f}, {0, 1, 5, 4}},
    {{0.f, 1.f, 0.f}, {2, 3, 7, 6}},
    {{0.f, 0.f, -1.f}, {0, 1, 3, 2}},
    {{0.f, 0.f, 1.f}, {4, 5, 7, 6}},
}};

struct Placement {
    Vector3 Center;
    Quaternion Rotation;
    Vector3 Extents; // full size in world units along the rotated axes
};

// The local centre is scaled before it is rotated: a Center of (0, 1, 0) on an object scaled by 2
// lies 2 units along the object's own up axis.
Placement PlaceOf(const Visual& visual) {
    const Transform& transform = *visual.GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Quaternion rotation = transform.Rotation();
    return {transform.Position() + rotation * Vector3::Scale(visual.Center, scale), rotation, Vector3::Scale(visual.Size, scale)};
}

} // namespace

std::shared_ptr<Camera> SceneDrawer::ShownCamera() {
    Camera* shown = nullptr;
    // The strict comparison keeps the first camera found among those of equal depth.
    for (Camera* camera : Camera::AllCameras())
        if (camera->RenderType() == CameraRenderType::Base && (!shown || camera->Depth() > shown->Depth())) shown = camera;
    return shown ? shown->SharedAs<Camera>() : nullptr;
}

float SceneDrawer::CurrentBend() {
    auto controllers = WorldBendController::Active();
    return controllers.empty() ? 0.f : controllers.front()->HorizontalBendSize();
}

Vector3 SceneDrawer::Bend(Vector3 world, Vector3 cameraPosition, float horizontalBend) {
    // Measured along world z, not the camera's view direction, so turning the camera does not
    // change the bend. With a bend of 2, a point 50 units ahead moves 2 * 0.0004 * 2500 = 2 units
    // in x.
    const float ahead = world.Z - cameraPosition.Z;
    if (ahead > 0.f) world.X += horizontalBend * BendPerUnit * ahead * ahead;
    return world;
}

ScreenVertex SceneDrawer::ToRaster(Vector3 view, Color color, const Camera::Projection& projection) const {
    const Vector3 screen = projection.ViewToScreen(view);
    // Screen y grows upward and raster y downward, hence the flip: y = 0 lands on _rasterHeight.
    return DrawList::Vertex(screen.X, _rasterHeight - screen.Y, color);
}

void SceneDrawer::AddViewPolygon(const Vector3* view, std::size_t count, Color color, const Camera::Projection& projection,
                                 float nearClip) {
    // One pass of Sutherland-Hodgman against the near plane: a quad gains at most one corner.
    std::array<Vector3, 8> clipped;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 a = view[i];
        const Vector3 b = view[(i + 1) % count];
        const bool aIn = a.Z >= nearClip;
        const bool bIn = b.Z >= nearClip;
        if (aIn) clipped[kept++] = a;
        if (aIn != bIn) {
            // The two ends lie on different sides of the plane, so the divisor is never zero. With
            // near at 0.3, a at 0.1 and b at 0.5, t is 0.5.
            const float t = (nearClip - a.Z) / (b.Z - a.Z);
            clipped[kept++] = a + (b - a) * t;
        }
    }
    // Nothing, or too little for a triangle, is left in front of the plane.
    if (kept < 3) return;
    const ScreenVertex first = ToRaster(clipped[0], color, projection);
    ScreenVertex previous = ToRaster(clipped[1], color, projection);
    // A fan around the first corner: five kept corners give three triangles.
    for (std::size_t i = 2; i < kept; ++i) {
        const ScreenVertex next = ToRaster(clipped[i], color, projection);
        _scratch.push_back(first);
        _scratch.push_back(previous);
        _scratch.push_back(next);
        previous = next;
    }
}

void SceneDrawer::AddBox(const Visual& visual, const Camera::Projection& projection, float bend, float farClip, float nearClip) {
    const Placement place = PlaceOf(visual);
    const float depth = projection.ToView(Bend(place.Center, projection.Position, bend)).Z;
    // Half the diagonal reaches the corners of the unbent box however it is rotated, so a box of 2
    // x 2 x 2 is culled by a radius of about 1.73 around its centre.
    const float reach = place.Extents.Magnitude() * 0.5f;
    if (depth - reach > farClip || depth + reach < nearClip) return;

    std::array<Vector3, 8> world;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        // Each corner is bent by its own distance, so a long box curves at its ends instead of
        // sliding sideways as a whole.
        world[corner] = Bend(place.Center + place.Rotation * Vector3::Scale(local, place.Extents), projection.Position, bend);
    }
    // Undoing the inverse rotation gives the camera's forward in world space, the one viewing
    // direction shared by all faces in an orthographic view.
    const Vector3 forward = Quaternion::Inverse(projection.InverseRotation) * Vector3::Forward();
    const std::size_t first = _scratch.size();
    for (const Face& face : BoxFaces) {
        const Vector3 outward = place.Rotation * face.Normal;
        // The bent face's own normal, turned outward, decides whether it faces the camera.
        const Vector3& a = world[face.Corners[0]];
        Vector3 normal = Vector3::Cross(world[face.Corners[1]] - a, world[face.Corners[3]] - a);
        if (Vector3::Dot(normal, outward) < 0.f) normal = -normal;
        const Vector3 toFace = projection.Orthographic ? forward : (a - projection.Position);
        // A face is visible only when its normal points against the line of sight; edge-on faces
        // are dropped too.
        if (Vector3::Dot(normal, toFace) >= 0.f) continue;
        std::array<Vector3, 4> view;
        for (int i = 0; i < 4; ++i) view[i] = projection.ToView(world[face.Corners[i]]);
        // Shading uses the unbent normal, so a box keeps its tone as the bend changes.
        AddViewPolygon(view.data(), view.size(), Shade(visual.Color, outward), projection, nearClip);
    }
    // The run is stored as an offset, since a pointer would dangle when _scratch grows. A box with
    // no visible face adds no item.
    if (_scratch.size() > first) _items.push_back({visual.SortingOrder, depth, first, _scratch.size() - first});
}

void SceneDrawer::AddRound(const Visual& visual, const Camera::Projection& projection, float bend, float farClip, float nearClip) {
    const Placement place = PlaceOf(visual);
    const Vector3 view = projection.ToView(Bend(place.Center, projection.Position, bend));
    const bool sphere = visual.Shape == VisualShape::Sphere;
    const float halfWidth = place.Extents.X * 0.5f;
    const float halfHeight = sphere ? halfWidth : place.Extents.Y * 0.5f;
    // Round shapes are not clipped: one whose centre is less than half its width beyond the near
    // plane is dropped whole. This also keeps the depth given to UnitsPerPixel from falling below
    // the near plane when the width is not negative.
    if (view.Z - halfWidth < nearClip || view.Z > farClip) return;

    // One scale, taken at the centre's depth, serves the whole shape, so it stays flat to the
    // camera and ignores the object's rotation.
    const float pixels = 1.f / projection.UnitsPerPixel(view.Z);
    const ScreenVertex centre = ToRaster(view, sphere ? Scaled(visual.Color, 1.15f) : visual.Color, projection);
    const float rx = halfWidth * pixels;
    const float ry = halfHeight * pixels;
    const std::size_t first = _scratch.size();
    if (sphere) {
        // A disc lit at its middle and darker at its rim.
        static const auto circle = [] {
            // The extra point repeats the first angle, so the fan can read i + 1 without wrapping.
            // The table is built once and shared.
            std::array<Vector2, SphereSegments + 1> points;
            for (int i = 0; i <= SphereSegments; ++i) {
                const float angle = 2.f * Mathf::PI * static_cast<float>(i) / SphereSegments;
                points[i] = {std::cos(angle), std::sin(angle)};
            }
            return points;
        }();
        const Color rim = Scaled(visual.Color, 0.55f);
        for (int i = 0; i < SphereSegments; ++i) {
            _scratch.push_back(centre);
            _scratch.push_back(DrawList::Vertex(centre.X + rx * circle[i].X, centre.Y + ry * circle[i].Y, rim));
            _scratch.push_back(DrawList::Vertex(centre.X + rx * circle[i + 1].X, centre.Y + ry * circle[i + 1].Y, rim));
        }
    } else {
        std::array<ScreenVertex, 4> quad = {centre, centre, centre, centre};
        quad[0].X -= rx, quad[0].Y -= ry;
        quad[1].X += rx, quad[1].Y -= ry;
        quad[2].X += rx, quad[2].Y += ry;
        quad[3].X -= rx, quad[3].Y += ry;
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        for (int i : {0, 1, 2, 0, 2, 3}) _scratch.push_back(quad[i]);
    }
    _items.push_back({visual.SortingOrder, view.Z, first, _scratch.size() - first});
}

void SceneDrawer::Draw(const Camera& camera, float horizontalBend, DrawList& out) {
    switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox: out.Clear = {{0.33f, 0.58f, 0.9f, 1.f}, {0.78f, 0.88f, 0.98f, 1.f}}; break;
    case CameraClearFlags::SolidColor: out.Clear = {camera.BackgroundColor(), camera.BackgroundColor()}; break;
    default: out.Clear = {Color::Black(), Color::Black()}; break;
    }
    const Camera::Projection projection = camera.GetProjection();
    // Must precede the Add calls, because ToRaster flips y with it.
    _rasterHeight = projection.Height;
    _scratch.clear();
    _items.clear();
    const float nearClip = camera.NearClipPlane();
    const float farClip = camera.FarClipPlane();
    for (Visual* visual : Visual::Active()) {
        if (!visual->IsShown()) continue;
        if (visual->Shape == VisualShape::Box)
            AddBox(*visual, projection, horizontalBend, farClip, nearClip);
        else
            AddRound(*visual, projection, horizontalBend, farClip, nearClip);
    }
    _order.resize(_items.size());
    for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = i;
    // Lower order first, then farther first: depth 30 is painted before depth 10. The index
    // settles ties, since std::sort is not stable and equal items could otherwise swap between
    // frames.
    std::sort(_order.begin(), _order.end(), [this](std::size_t a, std::size_t b) {
        const Item& x = _items[a];
        const Item& y = _items[b];
        if (x.Order != y.Order) return x.Order < y.Order;
        if (x.Depth != y.Depth) return x.Depth > y.Depth;
        return a < b;
    });
    for (std::size_t index : _order) {
        const Item& item = _items[index];
        out.AddTriangles(_scratch.data() + item.First, item.Count);
    }
}

} // namespace engine
