#pragma once
// The authored timing and sizes of the world bend.
#include "engine/content/Access.h"
#include "engine/content/Durations.h"
#include "engine/content/Fields.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"

namespace Tumblewick::Gameplay::WorldCurve {

class WorldCurveSettings {
public:
    // Seconds to ease the bend back to straight.
    float MoveToCenterDuration = 0.f;
    engine::Ease MoveToCenterEase = engine::Ease::Unset;
    // Seconds the world stays straight between two bends.
    float CenteredDuration = 0.f;
    // Seconds to ease to the new bend.
    float MoveToNewCurveDuration = 0.f;
    engine::Ease MoveToNewCurveEase = engine::Ease::Unset;
    // x: the fixed bend of a level with a curve direction and the lower bound of a random side
    // bend; y: the upper bound.
    engine::Vector2 SideCurveValue{0.f, 0.f};

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<WorldCurveSettings>& f) {
        f.Field("MoveToCenterDuration", &WorldCurveSettings::MoveToCenterDuration);
        f.Field("MoveToCenterEase", &WorldCurveSettings::MoveToCenterEase);
        f.Field("CenteredDuration", &WorldCurveSettings::CenteredDuration);
        f.Field("MoveToNewCurveDuration", &WorldCurveSettings::MoveToNewCurveDuration);
        f.Field("MoveToNewCurveEase", &WorldCurveSettings::MoveToNewCurveEase);
        f.Field("SideCurveValue", &WorldCurveSettings::SideCurveValue);
    }
    void Validate(const engine::content::ReadContext& ctx) const {
        engine::content::CheckDuration(ctx, "MoveToCenterDuration", MoveToCenterDuration);
        engine::content::CheckDuration(ctx, "CenteredDuration", CenteredDuration);
        engine::content::CheckDuration(ctx, "MoveToNewCurveDuration", MoveToNewCurveDuration);
    }
};

} // namespace Tumblewick::Gameplay::WorldCurve
