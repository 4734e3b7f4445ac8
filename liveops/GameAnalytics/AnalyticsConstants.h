/*
 * Keeps the texts that label analytics data in one place, so that an event and its parameters are
 * spelled the same wherever they are used. The tracker takes its event names and parameter keys
 * from here. Changing a text changes what is reported, while renaming a constant does not.
 */
#pragma once
// Names of the game's own analytics events, parameters and user properties.
namespace Tumblewick::Analytics {

struct AnalyticsConstants {
    // Property names are handed to the tracker's SetUserProperty by its caller; the tracker does
    // not choose one itself.
    static constexpr const char* QualityUserProperty = "quality_settings";
    static constexpr const char* CoinsUserProperty = "amount_coins";
    static constexpr const char* LevelUserProperty = "level_number";

    static constexpr const char* LevelStarted = "GAME_LEVEL_STARTED";
    static constexpr const char* LevelCompleted = "GAME_LEVEL_COMPLETED";
    static constexpr const char* LevelLost = "GAME_LEVEL_LOST";
    static constexpr const char* Revived = "GAME_PLAYER_REVIVED";
    static constexpr const char* BoosterPipe = "GAME_BOOSTER_PIPE";
    // Shared by the started, completed, lost, revived and booster-pipe events, so a change here
    // reaches all five.
    static constexpr const char* LevelIdParam = "level_id";
    static constexpr const char* SpeedParam = "speed";
    static constexpr const char* BlockIdParam = "block_id";
    static constexpr const char* ObstacleIdParam = "obstacle_id";
    static constexpr const char* RowParam = "row";
    static constexpr const char* ReviveSourceParam = "revive_source";
    // This and the next two are values for "revive_source", not keys. TrackRevived sends whatever
    // source text it is given, so the caller has to pick one of them.
    static constexpr const char* ReviveSourceParamFree = "free";
    static constexpr const char* ReviveSourceParamAd = "ad";
    static constexpr const char* ReviveSourceParamHardCurrency = "hard_currency";

    static constexpr const char* TutorialStarted = "TUTORIAL_STARTED";
    static constexpr const char* TutorialCompleted = "TUTORIAL_COMPLETED";
    static constexpr const char* TutorialStepStarted = "TUTORIAL_STEP_STARTED";
    static constexpr const char* TutorialStepCompleted = "TUTORIAL_STEP_COMPLETED";
    static constexpr const char* TutorialIdParam = "tutorial_id";
    static constexpr const char* TutorialStepIdParam = "tutorial_step_id";
    // Carries the step's position counted from 1, so the first step, index 0 in the code, is sent
    // as 1.
    static constexpr const char* TutorialSteIndexParam = "tutorial_step_index";

    static constexpr const char* ReviveAdPlacement = "revive";

    static constexpr const char* PowerupUpgraded = "PROGRESSION_POWERUP_UPGRADED";
    static constexpr const char* PowerupCollected = "GAME_POWERUP_COLLECTED";
    static constexpr const char* PowerupCompleted = "GAME_POWERUP_COMPLETED";
    static constexpr const char* PowerupIdParam = "powerup_id";
    // Optional, like the string key below: a completed power-up without such data is sent without
    // the key.
    static constexpr const char* PowerupDataIntParam = "powerup_data_int";
    static constexpr const char* PowerupDataStringParam = "powerup_data_string";
    static constexpr const char* PowerupUpgradedLevelParam = "new_level";

    static constexpr const char* EngagementOpenPanel = "ENGAGEMENT_UI_OPEN_PANEL";
    static constexpr const char* EngagementPanelNameParam = "panel_name";
};

} // namespace Tumblewick::Analytics
