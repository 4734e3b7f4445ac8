#pragma once
// Easing curves, numbered as authored data stores them: Unset 0 (the library default, OutQuad),
// Linear 1, then In, Out and InOut of Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back and
// Bounce (InSine 2 ... InBack 26, OutBack 27 ... InOutBounce 31).
#include "engine/content/EnumNames.h"

#include <functional>

namespace engine {

enum class Ease : int {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

TW_ENUM(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
        InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce);

// A custom curve: progress 0..1 in, eased value out (1 at the end for the tween to land on its end value).
using EaseCurve = std::function<float(float)>;

constexpr Ease DefaultEase = Ease::OutQuad;

// The eased value of progress t (0..1). Unknown values ease linearly.
float Evaluate(Ease ease, float t);

} // namespace engine
