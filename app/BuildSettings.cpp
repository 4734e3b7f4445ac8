/*
 * Binds the scene list and the fixed step to their content names, checks the values read and
 * registers the type.
 */
#include "app/BuildSettings.h"

#include "engine/content/Durations.h"
#include "engine/content/Registration.h"

namespace Tumblewick::App {

void BuildSettings::Describe(engine::content::Fields<BuildSettings>& fields) {
    fields.Field("Scenes", &BuildSettings::Scenes);
    fields.Field("FixedDeltaTime", &BuildSettings::FixedDeltaTime);
}

void BuildSettings::Validate(const engine::content::ReadContext& ctx) const {
    if (Scenes.empty()) ctx.Fail("the build lists no scene");
    // The default step of 0.02 s lies within the range; 0 falls below its 0.0001 s minimum.
    engine::content::CheckDuration(ctx, "FixedDeltaTime", FixedDeltaTime, MinFixedDeltaTime, MaxFixedDeltaTime);
}

TW_REGISTER_TYPE(BuildSettings);

} // namespace Tumblewick::App
