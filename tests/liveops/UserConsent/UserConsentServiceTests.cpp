/*
 * Runs the consent service against fakes and checks three outputs: the stored preferences, the
 * journal of popup opens and closes, and the advertising identifier. A test builds a ConsentWorld,
 * puts stored values and the device's state in place, and only then makes the service, because the
 * service takes the ads consent and the device's answer once. ShowPopups returns a task that stays
 * pending while a popup waits, and the Accept and Deny calls move it on at once, so most checks
 * need no frame. Making a second service over the same world plays the next start of the game.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/AdvertisingIdClient.h"
#include "liveops/UserConsent/AdvertisingIdentifier/AAdvertisingIdentifier.h"
#include "liveops/UserConsent/Consents/LegalTerms.h"
#include "liveops/UserConsent/Consents/PersonalizedAds.h"
#include "liveops/UserConsent/UserConsentService.h"
#include "liveops/UserConsent/UserConsentSettings.h"
#include "tests/liveops/UserConsent/ConsentFakes.h"

using engine::prefs::PlayerPrefs;
using engine::sdk::AdvertisingIdClient;
using Hearthkit::UserConsent::AAdvertisingIdentifier;
using Hearthkit::UserConsent::UserConsentService;
using Hearthkit::UserConsent::UserConsentSettings;
using namespace consenttest;

namespace {

// The keys are spelled out here and not taken from the service, so a renamed key, which would lose
// players' stored answers, fails these tests.
constexpr const char* Terms = "TOS_AND_PP_ACCEPTED";
constexpr const char* Ads = "ALLOW_PERSONALIZED_ADS";
constexpr const char* CachedId = "CACHED ADVERTISING IDENTIFIER";
// These must equal the view names the UI fake reports, since AnswerEveryPopup picks its answer by
// comparing them with LastOpened.
const std::string Legal = "LegalTermsPopupView";
const std::string Personalized = "PersonalizedAdsPopupView";

// The layer name given here is what ends the journal's entries: "open LegalTermsPopupView on
// Popups".
std::shared_ptr<UserConsentSettings> PopupsLayer() {
    auto settings = std::make_shared<UserConsentSettings>();
    settings->PopupLayerDefinition =
        std::make_shared<Hearthkit::Ui::Definitions::UiLayerDefinition>("Popups", 10, engine::RenderMode::ScreenSpaceCamera, false);
    return settings;
}

// Settings and service are new on each call; only the preferences and the world's fakes carry
// over. That is why a second call in one test behaves as a restart.
std::shared_ptr<UserConsentService> MakeService(ConsentWorld& w) { return std::make_shared<UserConsentService>(w.ui, PopupsLayer()); }

// A stored preference: an integer, a text, or nothing.
using Stored = std::variant<std::monostate, int, std::string>;
// The value's type is kept, so the text "1" and the integer 1 are different cases. With neither
// held, nothing is written, and the case counts on the world starting without the key.
void Store(const char* key, const Stored& value) {
    if (const int* i = std::get_if<int>(&value)) PlayerPrefs::SetInt(key, *i);
    if (const std::string* s = std::get_if<std::string>(&value)) PlayerPrefs::SetString(key, *s);
}

// Presses the answer of whichever popup is open, until ShowPopups completes; the popups seen.
std::vector<std::string> AnswerEveryPopup(ConsentWorld& w, UserConsentService& service, bool allowAds) {
    // The first popup is already open when this returns, so LastOpened can be read without running
    // a frame.
    auto shown = service.ShowPopups();
    std::vector<std::string> opened;
    // Two popups exist, so four rounds are more than enough; the bound keeps a service that
    // reopens popups from hanging the test.
    for (int guard = 0; guard < 4 && !shown.IsCompleted(); ++guard) {
        const std::string view = w.ui->LastOpened();
        // An unchanged view means the last answer led to no further popup. Leaving the loop lets
        // the check below report the stuck task.
        if (view.empty() || (!opened.empty() && opened.back() == view)) break; // nothing new to answer
        opened.push_back(view);
        // The press closes this popup and opens the next one before it returns, so the next round
        // sees the new view.
        if (view == Legal) service.AcceptLegalTerms();
        if (view == Personalized) allowAds ? service.AcceptPersonalizedAds() : service.DenyPersonalizedAds();
    }
    // Both conditions are needed so that a task ended by an exception does not pass as a finished
    // boot.
    EXPECT_TRUE(shown.IsCompleted() && !shown.IsFaulted()) << "the boot waits on after every popup was answered";
    return opened;
}

// One start of the game: what is stored before, which popups must appear in which order, and what
// is stored after. In "terms_0" the ads value stays 0 although the helper would allow ads, which
// shows that the ads popup was not asked.
struct StoredCase {
    const char* Name;
    Stored TermsValue;
    Stored AdsValue;
    std::vector<std::string> Popups;
    int AdsAfter; // the personalized-ads answer stored at the end (the player allows when asked)
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.Name; }

class ConsentPopupsByStoredValues : public ::testing::TestWithParam<StoredCase> {};

// Each popup shows only while its answer is wanted, the legal terms first; the legal terms are
// wanted until 1 is stored, the personalized ads until any answer is.
TEST_P(ConsentPopupsByStoredValues, ShowOnlyWhatIsStillUnanswered) {
    ConsentWorld w;
    const auto& c = GetParam();
    // Both values go in before the service is made, as it may read them from then on.
    Store(Terms, c.TermsValue);
    Store(Ads, c.AdsValue);
    auto service = MakeService(w);
    EXPECT_EQ(AnswerEveryPopup(w, *service, true), c.Popups);
    // The terms end at 1 in all cases, including those that began with 2 or with text, because
    // accepting overwrites the old value.
    EXPECT_EQ(PlayerPrefs::GetInt(Terms, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Ads, -1), c.AdsAfter);
    for (const auto& entry : w.ui->Journal) EXPECT_NE(entry.find(" on Popups"), std::string::npos) << entry;

    // The next start shows nothing.
    w.ui->Journal.clear();
    // Only the stored answers link this service to the first one, so an empty result proves that
    // they were written in a form the service accepts.
    auto next = MakeService(w);
    EXPECT_TRUE(AnswerEveryPopup(w, *next, true).empty());
    EXPECT_TRUE(w.ui->Journal.empty());
}

// Anything but the integer 1 brings the legal terms back: with "terms_2", 2 is not 1, so Legal
// opens, while the stored ads answer 1 is left alone. For the ads a stored 0 is an answer too, so
// "both" shows nothing. The names become part of the test names, which allow only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Starts, ConsentPopupsByStoredValues,
    ::testing::Values(StoredCase{"none", {}, {}, {Legal, Personalized}, 1},
                      StoredCase{"terms_only", 1, {}, {Personalized}, 1},
                      StoredCase{"both", 1, 0, {}, 0},
                      StoredCase{"terms_0", 0, 0, {Legal}, 0},
                      StoredCase{"terms_0_ads_unanswered", 0, {}, {Legal, Personalized}, 1},
                      StoredCase{"terms_2", 2, 1, {Legal}, 1},
                      StoredCase{"terms_as_text", std::string("1"), 1, {Legal}, 1},
                      StoredCase{"ads_only", {}, 1, {Legal}, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(UserConsentService, WaitsAtEachPopupUntilItIsAnsweredAndClosesItFirst) {
    ConsentWorld w;
    auto service = MakeService(w);
    auto shown = service->ShowPopups();
    // A whole minute of the manual clock passes in one frame, so a timeout of that length or less
    // would show up here.
    w.runtime.Frame(60000);
    EXPECT_FALSE(shown.IsCompleted()) << "no time limit";
    EXPECT_EQ(w.ui->Journal, (std::vector<std::string>{"open LegalTermsPopupView on Popups"}));
    EXPECT_FALSE(PlayerPrefs::HasKey(Terms));

    service->AcceptLegalTerms();
    // The order matters: the first popup closes before the second opens, so the two are not on the
    // layer together. All of it happens inside the Accept call.
    EXPECT_EQ(w.ui->Journal, (std::vector<std::string>{"open LegalTermsPopupView on Popups", "close LegalTermsPopupView on Popups",
                                                       "open PersonalizedAdsPopupView on Popups"}));
    EXPECT_EQ(PlayerPrefs::GetInt(Terms, -1), 1);
    EXPECT_FALSE(shown.IsCompleted());

    service->DenyPersonalizedAds();
    EXPECT_EQ(w.ui->Journal.back(), "close PersonalizedAdsPopupView on Popups");
    EXPECT_TRUE(shown.IsCompleted() && !shown.IsFaulted());
    // A refusal is stored as 0 and not left absent; an absent key would bring the question back at
    // the next start.
    EXPECT_EQ(PlayerPrefs::GetInt(Ads, -1), 0);
    EXPECT_FALSE(service->GetPersonalizedAdsConsent());
}

// The personalized-ads consent as read: only a stored integer 1 is a yes.
TEST(UserConsentService, ThePersonalizedAdsConsentReadsTrueOnlyForAStored1) {
    struct Case {
        const char* Name;
        Stored Value;
        bool Consent;
    };
    for (const Case& c : {Case{"absent", {}, false}, Case{"0", 0, false}, Case{"1", 1, true}, Case{"2", 2, false},
                          Case{"text 1", std::string("1"), false}}) {
        SCOPED_TRACE(c.Name);
        ConsentWorld w;
        // Stored before the service exists, since the first value read is the one that holds for
        // the run.
        Store(Ads, c.Value);
        auto service = MakeService(w);
        EXPECT_EQ(service->GetPersonalizedAdsConsent(), c.Consent);
        // Read once for the run: a later change of the store is not seen.
        PlayerPrefs::SetInt(Ads, c.Consent ? 0 : 1);
        // The store now says the opposite. For case "1" it holds 0 and the answer is still true;
        // for "absent" it holds 1 and the answer is still false.
        EXPECT_EQ(service->GetPersonalizedAdsConsent(), c.Consent);
    }
}

// A second answer, before the popup has gone or after, changes nothing: the first one is stored
// and the popup is closed once.
TEST(UserConsentService, TheFirstAnswerCountsAndLaterPressesDoNothing) {
    struct Case {
        const char* Name;
        std::vector<bool> Presses; // personalized ads: true accept, false deny
        int Stored;
    };
    for (const Case& c : {Case{"accept twice", {true, true}, 1}, Case{"accept then deny", {true, false}, 1},
                          Case{"deny then accept", {false, true}, 0}, Case{"deny, deny, accept", {false, false, true}, 0}}) {
        SCOPED_TRACE(c.Name);
        ConsentWorld w;
        // With the terms already accepted, the ads popup is the only one, so the journal can be
        // compared whole.
        PlayerPrefs::SetInt(Terms, 1);
        auto service = MakeService(w);
        auto shown = service->ShowPopups();
        // The presses come back to back with no frame between them. For {false, false, true} the
        // first deny stores 0 and completes the task, and the other two must leave both the store
        // and the journal alone.
        for (const bool accept : c.Presses) accept ? service->AcceptPersonalizedAds() : service->DenyPersonalizedAds();
        EXPECT_TRUE(shown.IsCompleted() && !shown.IsFaulted());
        EXPECT_EQ(PlayerPrefs::GetInt(Ads, -1), c.Stored);
        EXPECT_EQ(service->GetPersonalizedAdsConsent(), c.Stored == 1);
        EXPECT_EQ(w.ui->Journal, (std::vector<std::string>{"open PersonalizedAdsPopupView on Popups", "close PersonalizedAdsPopupView on Popups"}));
    }
    {
        SCOPED_TRACE("legal terms tapped twice");
        ConsentWorld w;
        // A stored ads answer keeps the second popup away, so the second tap finds no popup open
        // at all.
        PlayerPrefs::SetInt(Ads, 1);
        auto service = MakeService(w);
        auto shown = service->ShowPopups();
        service->AcceptLegalTerms();
        service->AcceptLegalTerms();
        EXPECT_TRUE(shown.IsCompleted());
        EXPECT_EQ(w.ui->Journal, (std::vector<std::string>{"open LegalTermsPopupView on Popups", "close LegalTermsPopupView on Popups"}));
    }
}

TEST(UserConsentService, APopupThatCannotOpenFailsShowPopupsAndAsksNothingMore) {
    ConsentWorld w;
    w.ui->FailOpenOf = Legal;
    auto service = MakeService(w);
    auto shown = service->ShowPopups();
    // This has to stop the test on failure, because rethrowing a null exception pointer below is
    // undefined behaviour.
    ASSERT_TRUE(shown.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(shown.Exception()), std::runtime_error);
    // The fake notes the attempt before it fails. No close follows, and the ads popup is not
    // tried.
    EXPECT_EQ(w.ui->Journal, (std::vector<std::string>{"open LegalTermsPopupView on Popups"}));
    // Nothing was answered, so nothing may be stored; the next start then asks again.
    EXPECT_FALSE(PlayerPrefs::HasKey(Terms));
}

// The advertising identifier: a valid cached one wins over the device's; otherwise the device's is
// cached, valid or not, so an invalid one is asked for again at the next start.
TEST(AdvertisingIdentifier, ACachedIdWinsOnlyWhenValid) {
    struct Case {
        const char* Name;
        std::optional<std::string> Cached;
        std::string Device;
        std::string Answer;
    };
    const std::string zero = AAdvertisingIdentifier::INVALID;
    // The comparison with the invalid id is exact: with one space added, the cached value counts
    // as valid and wins over "device-id". A blank device id is still returned and cached as it
    // came, since only the cached value is checked.
    for (const Case& c : {Case{"none cached", {}, "device-id", "device-id"},
                          Case{"valid cached", "cached-id", "device-id", "cached-id"},
                          Case{"valid cached, device zero", "cached-id", zero, "cached-id"},
                          Case{"zero cached", zero, "device-id", "device-id"},
                          Case{"empty cached", "", "device-id", "device-id"},
                          Case{"blank cached", " \t ", "device-id", "device-id"},
                          Case{"zero cached, device zero", zero, zero, zero},
                          Case{"none cached, device blank", {}, "  ", "  "},
                          Case{"cached zero with a space", zero + " ", "device-id", zero + " "}}) {
        SCOPED_TRACE(c.Name);
        ConsentWorld w;
        if (c.Cached) PlayerPrefs::SetString(CachedId, *c.Cached);
        AdvertisingIdClient::SetDevice(c.Device, false);
        auto service = MakeService(w);
        EXPECT_EQ(service->GetAdvertisingId(), c.Answer);
        EXPECT_EQ(PlayerPrefs::GetString(CachedId, "<absent>"), c.Answer) << "what the cache holds after";
        // The device is asked once, when the service is made.
        AdvertisingIdClient::SetDevice("later-id", false);
        // With the cache gone the service falls back to the device id it took when made. For
        // "valid cached" the answer goes from "cached-id" to "device-id", not to "later-id". So
        // the cache is consulted on each call, the device is not.
        PlayerPrefs::DeleteKey(CachedId);
        EXPECT_EQ(service->GetAdvertisingId(), c.Device);
        EXPECT_EQ(AdvertisingIdClient::QueryCount(), 1);
    }
}

// Tracking follows the device's limit flag; a failed read (and the default opted-out device) is no
// permission to track. The identifier and the flag do not depend on the personalized-ads answer.
TEST(AdvertisingIdentifier, TrackingFollowsTheDeviceAndNotTheAdsAnswer) {
    struct Case {
        const char* Name;
        std::optional<std::pair<std::string, bool>> Device; // id and limit flag; none: the read fails
        bool Tracking;
        std::string Id;
    };
    const std::string zero = AAdvertisingIdentifier::INVALID;
    for (const Case& c : {Case{"not limited", std::pair<std::string, bool>{"device-id", false}, true, "device-id"},
                          Case{"limited", std::pair<std::string, bool>{"device-id", true}, false, "device-id"},
                          Case{"read fails", std::nullopt, false, zero}}) {
        // Each device state runs with both ads answers, six runs in all, and the expected tracking
        // and id are the same for the pair.
        for (const int answer : {0, 1}) {
            SCOPED_TRACE(std::string(c.Name) + ", personalized ads " + std::to_string(answer));
            ConsentWorld w;
            PlayerPrefs::SetInt(Ads, answer);
            if (c.Device)
                AdvertisingIdClient::SetDevice(c.Device->first, c.Device->second);
            else
                AdvertisingIdClient::SetFailure("Google Play services are not available");
            auto service = MakeService(w);
            EXPECT_EQ(service->IsTrackingAllowed(), c.Tracking);
            EXPECT_EQ(service->GetAdvertisingId(), c.Id);
            EXPECT_EQ(service->GetPersonalizedAdsConsent(), answer == 1);
        }
    }
    {
        SCOPED_TRACE("the default device");
        // No device is set here, so the fake's own starting state is under test.
        ConsentWorld w;
        auto service = MakeService(w);
        EXPECT_FALSE(service->IsTrackingAllowed());
        EXPECT_EQ(service->GetAdvertisingId(), zero);
        // An opted-out device gives the same answers as a failed read, and the error log is what
        // tells the two apart.
        EXPECT_EQ(w.log.Count(engine::LogType::Error), 0u) << "an opted-out device is no error";
    }
}

TEST(AdvertisingIdentifier, AFailedReadLogsItsErrorAndTheNextStartAsksTheDeviceAgain) {
    ConsentWorld w;
    AdvertisingIdClient::SetFailure("Google Play services are not available");
    {
        auto service = MakeService(w);
        // The error is logged while the service is made, before anyone asks for the id.
        EXPECT_EQ(w.log.Conditions(engine::LogType::Error),
                  (std::vector<std::string>{"exception getting advertising id: Google Play services are not available"}));
        EXPECT_EQ(service->GetAdvertisingId(), AAdvertisingIdentifier::INVALID);
        // The invalid id does get cached. It blocks nothing later, because an invalid cached value
        // is passed over in favour of the device's.
        EXPECT_EQ(PlayerPrefs::GetString(CachedId), AAdvertisingIdentifier::INVALID);
        EXPECT_FALSE(service->IsTrackingAllowed());
    }
    AdvertisingIdClient::SetDevice("device-id", false);
    auto next = MakeService(w);
    EXPECT_EQ(next->GetAdvertisingId(), "device-id");
    EXPECT_EQ(PlayerPrefs::GetString(CachedId), "device-id");
    EXPECT_TRUE(next->IsTrackingAllowed());
    // Still the one error from the first start: the second read succeeded and logged nothing.
    EXPECT_EQ(w.log.Count(engine::LogType::Error), 1u);
}

// A platform with its own tracking prompt: its answer is stored at every start, and the game's own
// popup never shows.
class PromptingIdentifier final : public AAdvertisingIdentifier {
public:
    explicit PromptingIdentifier(bool answer) : _answer(answer) {}
    // Counts the prompts, so a test can tell a fresh request from an answer taken out of the
    // store.
    int Requests = 0;
    bool isTrackingAllowed() const override { return _answer; }
    bool HasNativePopup() const override { return true; }
    // The task is already complete, so ShowPopups can run to its end without a frame.
    engine::Task<bool> RequestTrackingAuthorizationAsync() override {
        ++Requests;
        return engine::Task<bool>::FromResult(_answer);
    }

protected:
    std::string GetInternal() override { return "prompted-id"; }

private:
    bool _answer;
};

TEST(UserConsentService, ANativeTrackingPromptAnswersThePersonalizedAdsAtEveryStart) {
    for (const Stored& stored : {Stored{}, Stored{0}, Stored{1}}) {
        for (const bool answer : {false, true}) {
            SCOPED_TRACE("stored " + std::to_string(stored.index()) + ", prompt " + (answer ? "allows" : "refuses"));
            ConsentWorld w;
            // The terms are settled beforehand, so an empty journal at the end means that no popup
            // opened at all.
            PlayerPrefs::SetInt(Terms, 1);
            Store(Ads, stored);
            auto settings = PopupsLayer();
            auto identifier = std::make_shared<PromptingIdentifier>(answer);
            // Built from its parts, because this is the way to hand in the prompting identifier;
            // both consents share one settings object and one UI.
            auto service = std::make_shared<UserConsentService>(std::make_shared<Hearthkit::UserConsent::LegalTerms>(settings, w.ui),
                                                                std::make_shared<Hearthkit::UserConsent::PersonalizedAds>(settings, w.ui, identifier));
            auto shown = service->ShowPopups();
            EXPECT_TRUE(shown.IsCompleted() && !shown.IsFaulted());
            EXPECT_EQ(identifier->Requests, 1);
            // The prompt overrides the store in both directions: a stored 1 with a refusing prompt
            // ends as 0, a stored 0 with an allowing one ends as 1.
            EXPECT_EQ(PlayerPrefs::GetInt(Ads, -1), answer ? 1 : 0);
            EXPECT_EQ(service->GetPersonalizedAdsConsent(), answer);
            EXPECT_TRUE(w.ui->Journal.empty());
        }
    }
}

} // namespace
