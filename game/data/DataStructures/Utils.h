#pragma once
// Stateless helpers of the game's run-time code: remapping, arcs, ray distance, UI rectangle tests
// and conversions, rich-text colour, render-texture copies, delayed calls and random picks.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routines.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Axis.h"

namespace engine {
class Camera;
class Component;
class RectTransform;
class RenderTexture;
} // namespace engine

namespace Tumblewick::DataStructures {

class Utils {
public:
    Utils() = delete;

    // "<color=#" + hexColor + ">" + str + "</color>"; hexColor is inserted unchanged.
    static std::string Color(std::string_view str, std::string_view hexColor);
    // The same with c as six uppercase hex digits RRGGBB (each channel x 255, rounded half to even,
    // clamped to 0..255; alpha ignored).
    static std::string Color(std::string_view str, engine::Color c);

    // Whether rt encloses other, edges inclusive, from their world corners: on y for Axis::Y, on x for
    // Axis::X, on both for any other value. A NaN coordinate gives false.
    static bool ContainsUiRect(const engine::RectTransform& rt, const engine::RectTransform& other,
                               engine::Axis axis = engine::Axis::None);
    // Whether the rectangles overlap on an axis, all comparisons strict: equal lower (or left) edges
    // give false, so a rectangle does not overlap itself; edges that only touch give false. Axis::Y
    // and Axis::X test one axis, any other value x and then, only when x holds, y.
    static bool OverlapsUiRect(const engine::RectTransform& rt, const engine::RectTransform& other,
                               engine::Axis axis = engine::Axis::None);
    // Where thisRT's pivot lies in newParentRT's local space (from its pivot), through the camera's
    // screen mapping; (0, 0) when the screen point does not meet newParentRT's plane.
    static engine::Vector2 GetRelativeAnchoredPosition(const engine::RectTransform& thisRT,
                                                       const engine::RectTransform& newParentRT,
                                                       const engine::Camera& camera);

    // |direction x (point - origin)|: for a unit direction the distance to the whole line through
    // the ray (a point behind the origin is measured to the line's extension).
    static float DistanceToRay(engine::Ray ray, engine::Vector3 point);

    // Maps oldValue from [oldMin, oldMax] to [newMin, newMax], clamped to the old range when clamp
    // is set. A reversed old range (oldMin > oldMax) maps over the sorted range and returns 1 - r,
    // which reverses a target range of 0..1 exactly (its users all map to 0..1). Equal old bounds
    // divide by zero (an infinity or NaN).
    static float Remap(float oldMin, float oldMax, float newMin, float newMax, float oldValue, bool clamp = true);

    // The point at t on the line from start to end, raised on the world y axis by
    // 4 * height * t * (1 - t). t is not clamped.
    static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);

    // A new RGB24 texture without mipmaps holding the whole of rTex. Leaves rTex the active target.
    static std::unique_ptr<engine::Texture2D> ToTexture2D(engine::RenderTexture& rTex);

    // Runs method after `frames` frames on caller's routines: at once (before returning) for 0 or
    // less, else on the frames-th frame after the start. Null, and method never runs, when caller
    // is not active and enabled. An empty method fails only when it falls due (in the engine log).
    static std::shared_ptr<engine::RoutineHandle> DelayedCallInFrames(engine::Component& caller, int frames,
                                                                      std::function<void()> method);
    // Runs method on the first frame at which the clock (unscaled real time when `unscalled` is set,
    // else scaled game time) has reached the start time plus seconds, never in the starting frame.
    static std::shared_ptr<engine::RoutineHandle> DelayedCallInSeconds(engine::Component& caller, float seconds,
                                                                       std::function<void()> method,
                                                                       bool unscalled = false);

    // An element drawn with the global integer draw over [0, size); the empty value of T, without a
    // draw, for an empty or absent list.
    template <class T>
    static T GetRandomElement(const std::vector<T>& list) {
        if (list.empty()) return T{};
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }
    template <class T>
    static T GetRandomElement(const std::vector<T>* list) {
        return list ? GetRandomElement(*list) : T{};
    }

    // Shuffles in place from the end: for m = n down to 2, swaps entry m - 1 with entry
    // rng.Next(m). Exactly n - 1 draws; none for fewer than two entries.
    template <class Rng, class T>
    static void Shuffle(Rng& rng, std::vector<T>& array) {
        const int n = static_cast<int>(array.size());
        if (n < 2) return;
        for (int m = n; m >= 2; --m) {
            const int j = rng.Next(m);
            using std::swap;
            swap(array[static_cast<std::size_t>(m - 1)], array[static_cast<std::size_t>(j)]);
        }
    }

private:
    static std::shared_ptr<engine::IRoutine> DelayedCallInFramesCo(int frames, std::function<void()> method);
    static std::shared_ptr<engine::IRoutine> DelayedCallInSecondsCo(float seconds, std::function<void()> method,
                                                                   bool unscaled = false);
};

} // namespace Tumblewick::DataStructures
