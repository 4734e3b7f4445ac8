/*
 * Runs the sign-in boot action and checks which user ids arrive on the event bus. Each sign-in
 * builds a new service around the given adapter, while the bus and its listening probe live as
 * long as the test, so ids from several starts collect in one list. The preference store is
 * process-wide state: a test that needs one sets it before signing in, and the fixture takes it
 * away at the end.
 */
#include "engine/prefs/PreferenceStore.h"
#include "framework/core/EventBus/EventBus.h"
#include "framework/services/Authentication/Actions/AuthenticationSignInBootAction.h"
#include "framework/services/Authentication/AuthenticationService.h"
#include "framework/services/Authentication/Events/SignInEvent.h"
#include "framework/services/Authentication/LocalAuthentication/LocalAuthenticationAdapter.h"
#include "tests/support/TaskTestContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Hearthkit;
using Authentication::Events::SignInEvent;

namespace {

class SignInProbe : public EventBus::IEventListener<SignInEvent> {
public:
    engine::Task<> OnEvent(SignInEvent e) override {
        // Notes the id before a possible failure, so a failing listener still shows that it was
        // called.
        Ids.push_back(e.UserId);
        if (Fail) throw std::runtime_error("listener failed");
        return engine::Task<>::Completed();
    }
    std::vector<std::string> Ids;
    bool Fail = false;
};

struct AuthenticationTest : ::testing::Test {
    AuthenticationTest() { Bus->AddListener<SignInEvent>(Probe); }
    // Without this the next test would go on using a store whose directory belongs to this one.
    ~AuthenticationTest() override { engine::prefs::PlayerPrefs::SetStore(nullptr); }

    // A null adapter is allowed and stands for a program without sign-in.
    engine::Task<> SignIn(std::shared_ptr<Authentication::IAuthenticationAdapter> adapter) {
        auto service = std::make_shared<Authentication::AuthenticationService>(Bus, std::move(adapter));
        return Authentication::Actions::AuthenticationSignInBootAction(service).Execute();
    }

    engine::testing::TaskTestContext Tasks;
    std::shared_ptr<EventBus::EventBus> Bus = std::make_shared<EventBus::EventBus>();
    std::shared_ptr<SignInProbe> Probe = std::make_shared<SignInProbe>();
    tests::TempDir Dir;
};

} // namespace

TEST_F(AuthenticationTest, TheLocalAdapterSignsInOnceWithTheDeviceIdTheSameOnEveryStart) {
    for (int start = 0; start < 2; ++start) {
        // A new store over the same directory plays a restart of the program: nothing is carried
        // over in the old store object.
        engine::prefs::PlayerPrefs::SetStore(std::make_shared<engine::prefs::PreferenceStore>(Dir.Path));
        auto signedIn = SignIn(std::make_shared<Authentication::LocalAuthentication::LocalAuthenticationAdapter>());
        ASSERT_TRUE(signedIn.IsCompleted());
        EXPECT_FALSE(signedIn.IsFaulted());
    }
    ASSERT_EQ(Probe->Ids.size(), 2u);
    EXPECT_EQ(Probe->Ids[0], Probe->Ids[1]);
    // Two starts give two events, one for each, with the same id of 32 characters.
    EXPECT_EQ(Probe->Ids[0].size(), 32u);
}

TEST_F(AuthenticationTest, WithoutAnAdapterSignInSucceedsAndSendsNothing) {
    auto signedIn = SignIn(nullptr);
    EXPECT_TRUE(signedIn.IsCompleted() && !signedIn.IsFaulted());
    EXPECT_TRUE(Probe->Ids.empty());
    // Signing out without an adapter must return quietly; an exception here would fail the test.
    Authentication::AuthenticationService(Bus, nullptr).SignOut();
}

TEST_F(AuthenticationTest, AFailingListenerFailsTheSignIn) {
    Probe->Fail = true;
    auto signedIn = SignIn(std::make_shared<Authentication::LocalAuthentication::LocalAuthenticationAdapter>());
    ASSERT_TRUE(signedIn.IsCompleted());
    EXPECT_TRUE(signedIn.IsFaulted());
    // The listener's own exception type survives the way through bus, service and action.
    EXPECT_THROW(std::rethrow_exception(signedIn.Exception()), std::runtime_error);
}
