/*
 * Holds one power-up level that starts at 1 and is exposed to the content system as "Level";
 * neither the constructor nor Describe checks its range.
 */
#pragma once
#include "engine/content/Access.h"
#include "engine/content/Fields.h"

namespace Tumblewick::Title::ValueObjects {

// The player's record of one power-up.
class PowerupVO {
public:
    PowerupVO() = default;
    explicit PowerupVO(int level) : Level(level) {}
    // 1-based.
    int Level = 1;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PowerupVO>& f) { f.Field("Level", &PowerupVO::Level); }
};

} // namespace Tumblewick::Title::ValueObjects
