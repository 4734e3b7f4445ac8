#pragma once
// Every track, cue, bus and setting key that code names. Texts, not views, so that passing one to
// IAudioService builds no string.
#include <string>

namespace Tumblewick::Audio {

struct AudioConstants {
    // User-data flags of content "main_game", both on by default.
    static inline const std::string MusicEnabled = "music_enabled";
    static inline const std::string SfxEnabled = "sfx_enabled";
    // The bus of every sound cue.
    static inline const std::string SfxBusName = "sfx";

    static inline const std::string MusicMenu = "music_menu";
    static inline const std::string MusicWin = "music_win_loop";
    static inline const std::string MusicIntro = "music_bossfight";
    static inline const std::string MusicGameplay = "music_gameplay";

    static inline const std::string SfxCollide = "SFX_character_wibbet_collide";
    static inline const std::string SfxCharacterMovement = "SFX_character_lane_change";
    static inline const std::string SfxCharacterSlide = "SFX_character_slide";
    static inline const std::string SfxCollectCoin = "SFX_character_collect_coin";
    static inline const std::string SfxPowerupOn = "SFX_powerup_on";
    static inline const std::string SfxPowerupOff = "SFX_powerup_off";
    static inline const std::string SfxSmash = "SFX_smash";
    static inline const std::string SfxFerretExplosion = "SFX_ferret_explosion";
    static inline const std::string SfxFerretAppear = "SFX_ferret_appear";
};

} // namespace Tumblewick::Audio
