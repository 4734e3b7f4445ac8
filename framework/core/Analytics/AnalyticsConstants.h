/*
 * Holds text as compile-time pointers to string literals. Each constant has the same type, so the
 * compiler accepts a parameter key where an event name belongs. LogEvent and the keys of
 * AnalyticsParameters take std::string, so passing a constant builds a string from it, and ==
 * between two constants compares addresses, not text.
 */
#pragma once
// Event names and parameter keys of the framework's analytics events.
namespace Hearthkit::Analytics {

struct AnalyticsConstants {
    static constexpr const char* LaunchFirstTimeEvent = "LAUNCH_FIRST_TIME";
    static constexpr const char* LaunchSessionStartedEvent = "LAUNCH_SESSION_STARTED";
    static constexpr const char* LaunchSessionCompletedEvent = "LAUNCH_SESSION_COMPLETED";
    static constexpr const char* SessionDuringDayParam = "session_during_day";
    static constexpr const char* SessionTimeParam = "session_time";

    static constexpr const char* BootstrapInitialized = "BOOTSTRAP_INITIALIZED";
    static constexpr const char* BoostrapLoadingSceneLoaded = "BOOTSTRAP_LOADING_SCENE_LOADED";
    static constexpr const char* BoostrapActionFinished = "BOOTSTRAP_ACTION_FINISHED";
    static constexpr const char* BoostrapFinished = "BOOTSTRAP_FINISHED";
    static constexpr const char* BootstrapDurationParam = "bootstrap_duration";
    static constexpr const char* BootstrapActionNameParam = "action_name";
    static constexpr const char* BootstrapActionDurationParam = "action_duration";
    static constexpr const char* BootstrapActionPriorityParam = "action_priority";

    static constexpr const char* SceneLoadedEvent = "SCENE_LOADED";
    static constexpr const char* SceneUnloadedEvent = "SCENE_UNLOADED";
    static constexpr const char* SceneSwitchedEvent = "SCENE_SWITCHED";
    // Differs from the text of SceneLoadedEvent only in letter case: "scene_loaded" against
    // "SCENE_LOADED". A comparison that ignores case would take one for the other.
    static constexpr const char* SceneLoadedParam = "scene_loaded";
    static constexpr const char* SceneUnloadedParam = "scene_unloaded";

    static constexpr const char* AttributionReceived = "install_parameters_received";

    static constexpr const char* AdsAdStarted = "ADS_AD_STARTED";
    static constexpr const char* AdsAdFailed = "ADS_AD_FAILED";
    static constexpr const char* AdsAdWatched = "ADS_AD_WATCHED";
    // The numbers climb by five up to 25 and then jump to 50, so a name built from a running
    // count, such as ADS_30_WATCHED, matches no constant here.
    static constexpr const char* Ads5Watched = "ADS_5_WATCHED";
    static constexpr const char* Ads10Watched = "ADS_10_WATCHED";
    static constexpr const char* Ads15Watched = "ADS_15_WATCHED";
    static constexpr const char* Ads20Watched = "ADS_20_WATCHED";
    static constexpr const char* Ads25Watched = "ADS_25_WATCHED";
    static constexpr const char* Ads50Watched = "ADS_50_WATCHED";
    // These three keys carry no ad prefix, so they tell their meaning only together with the event
    // they are sent with.
    static constexpr const char* AdPlacement = "placement";
    static constexpr const char* AdType = "type";
    static constexpr const char* AdFailReason = "reason";
};

} // namespace Hearthkit::Analytics
