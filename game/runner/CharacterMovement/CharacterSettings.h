/*
 * Plain values with defaults, filled by name through Describe and read by the controller through a
 * shared instance.
 */
#pragma once
// The hero's authored settings.
#include <string>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"

namespace Tumblewick::CharacterMovement {

class CharacterSettings {
public:
    // Subtracted from the hero's height before truncating to a layer: with 0.25, height 1.2 gives
    // layer 0 and height 1.5 gives layer 1.
    float ChangeYLayerDistanceThreshold = 0.f;
    std::string DamageAnimationKey;
    // Units per second.
    float FallSpeedWhenDead = 1.f;
    std::string SpeedMultiplierAnimationKey;
    // The hero's collision length along the track, in rows.
    float ZCollisionVolume = 0.5f;

private:
    // Lets the content system reach the private Describe.
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CharacterSettings>& f) {
        // The quoted names are the keys used in content, so renaming one also means changing the
        // authored data.
        f.Field("ChangeYLayerDistanceThreshold", &CharacterSettings::ChangeYLayerDistanceThreshold);
        f.Field("DamageAnimationKey", &CharacterSettings::DamageAnimationKey);
        f.Field("FallSpeedWhenDead", &CharacterSettings::FallSpeedWhenDead);
        f.Field("SpeedMultiplierAnimationKey", &CharacterSettings::SpeedMultiplierAnimationKey);
        f.Field("ZCollisionVolume", &CharacterSettings::ZCollisionVolume);
    }
};

} // namespace Tumblewick::CharacterMovement
