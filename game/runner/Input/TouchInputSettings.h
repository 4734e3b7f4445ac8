#pragma once
// How a touch becomes a swipe: its direction must be within DirectionThreshold (a dot product with
// an axis) of left, right, up or down, and its length more than DistanceThreshold screen widths.
namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Input {

struct TouchInputSettings {
    float DirectionThreshold = 0.8f;
    float DistanceThreshold = 0.3f;

    static void Describe(engine::content::Fields<TouchInputSettings>& fields);
};

} // namespace Tumblewick::Input
