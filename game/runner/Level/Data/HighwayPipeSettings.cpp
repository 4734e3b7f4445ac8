/*
 * Works out where a pipe section's spin axis lies for a given path width, and checks the authored
 * numbers of a section that is in use. Describe binds only the authored fields, so the axis keeps
 * its default value until CalculateSpinAxisPosition is called.
 */
#include "game/runner/Level/Data/HighwayPipeSettings.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/math/MathCodecs.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/LevelBounds.h"

namespace Tumblewick::Level::Data {

void HighwayPipeSettings::CalculateSpinAxisPosition(float pathWidth) {
    const float halfChordSquared = pathWidth * pathWidth / 4.f;
    // For radius 3 and width 3 the squared half chord is 2.25, the root of 6.75 is about 2.598 and
    // the sagitta about 0.402. A radius below half the width would put a negative number under the
    // root and give NaN; the radius check in CheckInUse keeps that out.
    const float sagitta = Radius - std::sqrt(Radius * Radius - halfChordSquared);
    _spinAxisPosition = engine::Vector2((pathWidth - 1.f) * 0.5f, Radius - sagitta);
}

void HighwayPipeSettings::CheckInUse(const engine::content::ReadContext& ctx, const std::string& path, int pathWidth) const {
    // Written as a negated comparison so that NaN is refused too. The field defaults to 0, so a
    // section in use must author its speed.
    if (!(SpinSpeed > 0.f)) ContentChecks::Fail(ctx, path + ".SpinSpeed", "a pipe section's spin speed must be above 0");
    if (SpinLength <= 0) ContentChecks::Fail(ctx, path + ".SpinLength", "a pipe section's spin length must be above 0");
    if (SpinLanesWidth < 1) ContentChecks::Fail(ctx, path + ".SpinLanesWidth", "a pipe section's lane width must be at least 1");
    ContentChecks::CheckRange(ctx, path + ".SpinStartZ", "a pipe section's start row", SpinStartZ, -LevelBounds::MaxRows, LevelBounds::MaxRows);
    ContentChecks::CheckRange(ctx, path + ".SpinLength", "a pipe section's spin length", SpinLength, 1, LevelBounds::MaxRows);
    ContentChecks::CheckRange(ctx, path + ".SpinLanesWidth", "a pipe section's lane width", SpinLanesWidth, 1, LevelBounds::MaxRows);
    if (!(Radius >= pathWidth * 0.5f))
        ContentChecks::Fail(ctx, path + ".Radius", "a pipe section's radius must be at least half the path width");
}

void HighwayPipeSettings::Describe(engine::content::Fields<HighwayPipeSettings>& f) {
    f.Field("Radius", &HighwayPipeSettings::Radius);
    f.Field("SpinSpeed", &HighwayPipeSettings::SpinSpeed);
    f.Field("SpinStartZ", &HighwayPipeSettings::SpinStartZ);
    f.Field("SpinLength", &HighwayPipeSettings::SpinLength);
    f.Field("SpinLanesWidth", &HighwayPipeSettings::SpinLanesWidth);
    f.Field("SpinStartsOnRightSide", &HighwayPipeSettings::SpinStartsOnRightSide);
}

TW_REGISTER_TYPE(HighwayPipeSettings);

} // namespace Tumblewick::Level::Data
