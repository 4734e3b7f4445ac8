/*
 * Collects stateless helpers for coloured text, interface rectangles, geometry, value mapping,
 * texture readback and delayed calls. The rectangle tests reduce each rectangle to two opposite
 * world corners and compare them axis by axis. A delayed call wraps its action in a small routine
 * that the engine steps through MoveNext until it returns false; the starting helpers need an
 * active component, while the Co variants only build the routine for the caller to start.
 */
#include "game/data/DataStructures/Utils.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Tumblewick::DataStructures {

namespace {

using Corners = std::array<engine::Vector3, 4>;

// Lower-left and upper-right world corners.
struct CornerPair {
    engine::Vector3 Lower;
    engine::Vector3 Upper;
};

// Only two opposite corners are kept, so the tests built on this compare spans along the world
// axes and take no account of rotation.
CornerPair ReadCorners(const engine::RectTransform& rt) {
    Corners corners;
    rt.GetWorldCorners(corners);
    return {corners[0], corners[2]};
}

bool OverlapsOn(float a, float b, float upperA, float upperB) { return (a > b && a < upperB) || (a < b && b < upperA); }

bool OverlapsOnY(const engine::RectTransform& rt, const engine::RectTransform& other) {
    const CornerPair a = ReadCorners(rt);
    const CornerPair b = ReadCorners(other);
    return OverlapsOn(a.Lower.Y, b.Lower.Y, a.Upper.Y, b.Upper.Y);
}

bool OverlapsOnX(const engine::RectTransform& rt, const engine::RectTransform& other) {
    const CornerPair a = ReadCorners(rt);
    const CornerPair b = ReadCorners(other);
    return OverlapsOn(a.Lower.X, b.Lower.X, a.Upper.X, b.Upper.X);
}

// Waits `frames` steps after the first, then invokes the action.
class FrameDelayRoutine final : public engine::IRoutine {
public:
    FrameDelayRoutine(int frames, std::function<void()> method) : _frames(frames), _method(std::move(method)) {}

    // The first step counts as zero, so with 2 frames the counts run 0, 1, 2 and the action runs
    // on the third step. Zero or a negative number runs it on the first. Once finished, further
    // steps do nothing.
    bool MoveNext() override {
        if (_finished) return false;
        if (!_started) {
            _started = true;
            _frameCount = 0;
        } else {
            ++_frameCount;
        }
        if (_frameCount < _frames) return true;
        _finished = true; // finished even when the action throws
        _method();
        return false;
    }

private:
    int _frames;
    std::function<void()> _method;
    int _frameCount = 0;
    bool _started = false;
    bool _finished = false;
};

// Reads the clock at its first step and always waits at least one frame.
class SecondsDelayRoutine final : public engine::IRoutine {
public:
    SecondsDelayRoutine(float seconds, std::function<void()> method, bool unscaled)
        : _seconds(seconds), _method(std::move(method)), _unscaled(unscaled) {}

    bool MoveNext() override {
        if (_finished) return false;
        if (!_started) {
            _started = true;
            // The wait is measured from the first step, not from construction, so time spent
            // before the routine is started does not shorten it. Started at 10 with 0.5 seconds,
            // the action runs on the first later step whose clock reads at least 10.5.
            _startTime = Clock();
            return true;
        }
        // A NaN deadline compares false and ends the wait here.
        if (Clock() < _startTime + _seconds) return true;
        // Set before the call, so an action that throws cannot be run again by another step.
        _finished = true;
        _method();
        return false;
    }

private:
    // Both the start time and the deadline check read through here, so the two values come from
    // the same clock.
    float Clock() const { return _unscaled ? engine::Time::UnscaledTime() : engine::Time::ScaledTime(); }

    float _seconds;
    std::function<void()> _method;
    bool _unscaled;
    float _startTime = 0.f;
    bool _started = false;
    bool _finished = false;
};

} // namespace

std::string Utils::Color(std::string_view str, std::string_view hexColor) {
    std::string text;
    // The fixed markup takes 17 characters, so this reserve covers the whole result and the
    // appends need not grow the buffer.
    text.reserve(str.size() + hexColor.size() + 18);
    text.append("<color=#").append(hexColor).append(">").append(str).append("</color>");
    return text;
}

std::string Utils::Color(std::string_view str, engine::Color c) {
    // Clamping after rounding keeps each channel at two hex digits: 1.5 becomes 255 and prints FF.
    // The colour (1, 0.2, 0) gives FF3300. Alpha is not written.
    auto channel = [](float value) { return engine::Mathf::Clamp(engine::Mathf::RoundToInt(value * 255.f), 0, 255); };
    const std::string digits = fmt::format("{:02X}{:02X}{:02X}", channel(c.R), channel(c.G), channel(c.B));
    return Color(str, digits);
}

// Asks whether rt encloses other, so the order of the arguments matters. Shared edges count as
// enclosed: 0..4 contains 0..2. An axis other than X or Y requires both.
bool Utils::ContainsUiRect(const engine::RectTransform& rt, const engine::RectTransform& other, engine::Axis axis) {
    const CornerPair a = ReadCorners(rt);
    const CornerPair b = ReadCorners(other);
    const bool onY = a.Lower.Y <= b.Lower.Y && a.Upper.Y >= b.Upper.Y;
    const bool onX = a.Lower.X <= b.Lower.X && a.Upper.X >= b.Upper.X;
    if (axis == engine::Axis::Y) return onY;
    if (axis == engine::Axis::X) return onX;
    return onX && onY;
}

bool Utils::OverlapsUiRect(const engine::RectTransform& rt, const engine::RectTransform& other, engine::Axis axis) {
    if (axis == engine::Axis::Y) return OverlapsOnY(rt, other);
    if (axis == engine::Axis::X) return OverlapsOnX(rt, other);
    // Spans must overlap on both axes, since rectangles side by side share a Y span without
    // meeting.
    return OverlapsOnX(rt, other) && OverlapsOnY(rt, other);
}

engine::Vector2 Utils::GetRelativeAnchoredPosition(const engine::RectTransform& thisRT,
                                                   const engine::RectTransform& newParentRT,
                                                   const engine::Camera& camera) {
    thisRT.ApplyPlacement();
    // The rectangle's own origin goes to world space, then to the screen, then into the new
    // parent's plane. Both screen conversions use the same camera, otherwise the point would shift
    // between them.
    const engine::Vector3 world = thisRT.GetTransform()->TransformPoint(engine::Vector3::Zero());
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(&camera, world);
    engine::Vector2 local = engine::Vector2::Zero();
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(newParentRT, screen, &camera, local);
    return local;
}

float Utils::DistanceToRay(engine::Ray ray, engine::Vector3 point) {
    // The cross product's length is the distance times the direction's length, so the direction
    // must be a unit vector. From the origin along (0, 0, 1), the point (3, 4, 10) gives 5. A
    // point behind the origin is measured the same way, against the endless line.
    const engine::Vector3 c = engine::Vector3::Cross(ray.Direction, point - ray.Origin);
    return std::sqrt(c.X * c.X + c.Y * c.Y + c.Z * c.Z);
}

float Utils::Remap(float oldMin, float oldMax, float newMin, float newMax, float oldValue, bool clamp) {
    const bool reversed = oldMin > oldMax;
    const float lo = reversed ? oldMax : oldMin;
    const float hi = reversed ? oldMin : oldMax;
    float v = oldValue;
    // The clamp relies on lo and hi being in order, which the swap above ensures. Mapping 0..10 to
    // 100..200 turns 2.5 into 125; 12 gives 200 with the clamp and 220 without it.
    if (clamp) v = oldValue < lo ? lo : (oldValue > hi ? hi : oldValue);
    const float r = (newMax - newMin) * (v - lo) / (hi - lo) + newMin;
    return reversed ? 1.f - r : r;
}

engine::Vector3 Utils::Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t) {
    // The arc is zero at 0 and 1 and reaches the full height at 0.5. It is added to the straight
    // line between the ends, so from Y 0 to Y 2 with height 3 the midpoint is 1 + 3 = 4. Since t
    // is not clamped, values outside 0..1 carry on along the curve.
    auto arc = [height](float x) { return (height * x - height * x * x) * 4.f; };
    const float x = start.X + (end.X - start.X) * t;
    const float y = start.Y + (end.Y - start.Y) * t + arc(t);
    const float z = start.Z + (end.Z - start.Z) * t;
    return {x, y, z};
}

std::unique_ptr<engine::Texture2D> Utils::ToTexture2D(engine::RenderTexture& rTex) {
    auto texture = std::make_unique<engine::Texture2D>(rTex.Width(), rTex.Height(), engine::TextureFormat::RGB24, false);
    // ReadPixels is given no source, so the render texture has to be made active before it. The
    // caller owns the returned copy, which has no alpha channel.
    engine::RenderTexture::SetActive(&rTex);
    texture->ReadPixels(engine::Rect(0.f, 0.f, static_cast<float>(rTex.Width()), static_cast<float>(rTex.Height())), 0, 0);
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::RoutineHandle> Utils::DelayedCallInFrames(engine::Component& caller, int frames,
                                                                  std::function<void()> method) {
    // With an inactive or disabled caller the action is dropped, not postponed, and the caller
    // gets null in place of a handle.
    if (!caller.IsActiveAndEnabled()) return nullptr;
    return engine::StartRoutine(caller, DelayedCallInFramesCo(frames, std::move(method)));
}

std::shared_ptr<engine::RoutineHandle> Utils::DelayedCallInSeconds(engine::Component& caller, float seconds,
                                                                   std::function<void()> method, bool unscalled) {
    if (!caller.IsActiveAndEnabled()) return nullptr;
    return engine::StartRoutine(caller, DelayedCallInSecondsCo(seconds, std::move(method), unscalled));
}

// Nothing is timed or run until the returned routine is stepped, and each routine runs its action
// at most once, so a repeat needs a new one.
std::shared_ptr<engine::IRoutine> Utils::DelayedCallInFramesCo(int frames, std::function<void()> method) {
    return std::make_shared<FrameDelayRoutine>(frames, std::move(method));
}

std::shared_ptr<engine::IRoutine> Utils::DelayedCallInSecondsCo(float seconds, std::function<void()> method,
                                                                bool unscaled) {
    return std::make_shared<SecondsDelayRoutine>(seconds, std::move(method), unscaled);
}

} // namespace Tumblewick::DataStructures
