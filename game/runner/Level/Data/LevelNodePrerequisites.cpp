/*
 * Binds a slot's difficulty and speed and refuses a slot without a usable speed; the difficulty is
 * not checked here.
 */
#include "game/runner/Level/Data/LevelNodePrerequisites.h"

#include "engine/content/Registration.h"
#include "game/runner/Level/Data/ContentChecks.h"

namespace Tumblewick::Level::Data {

void LevelNodePrerequisites::Describe(engine::content::Fields<LevelNodePrerequisites>& f) {
    f.Field("Difficulty", &LevelNodePrerequisites::_difficulty);
    f.Field("Speed", &LevelNodePrerequisites::_speed);
}

void LevelNodePrerequisites::Validate(const engine::content::ReadContext& ctx) const {
    // The speed defaults to 0, so a slot that leaves it out fails, as does NaN.
    if (!(_speed > 0.f)) ContentChecks::Fail(ctx, ".Speed", "a slot's speed must be above 0");
}

TW_REGISTER_TYPE(LevelNodePrerequisites);

} // namespace Tumblewick::Level::Data
