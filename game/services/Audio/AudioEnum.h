#pragma once
#include "engine/content/EnumNames.h"

namespace Tumblewick::Audio {

// Sound cues that authored objects pick; a member's name is its cue name.
enum class AudioEnum {
    None = -1,
    SFX_popup_open = 0,
    SFX_click = 1,
    SFX_car_big = 2,
    SFX_car_small = 3,
    SFX_collision_minor = 4,
    SFX_collision_major = 5,
    SFX_reward_shown = 6,
};
TW_ENUM(AudioEnum, None, SFX_popup_open, SFX_click, SFX_car_big, SFX_car_small, SFX_collision_minor, SFX_collision_major,
        SFX_reward_shown);

} // namespace Tumblewick::Audio
