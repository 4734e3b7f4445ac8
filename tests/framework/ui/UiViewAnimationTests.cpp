/*
 * Checks the handler that plays a view's open and close animations. It starts the tweens of its
 * setups, waits for the longest delay plus duration, and then calls back once. The first tests
 * play the handler directly on a bare object, and the last one goes through the service. Driver
 * supplies the frames, each standing for 0.02 s, and the clock must ignore the game's time scale.
 */
#include "UiTestSupport.h"

#include "engine/time/Time.h"

using namespace uitest;
using View::Animations::AnimationSetup;
using View::Animations::UiViewAnimationHandler;

namespace {
// Adds a handler and its target to UiFixture without calling MakeService, so the service tick does
// nothing here. The base constructor has already created the scene when Target is made, and Target
// comes before Handler, which is added to it.
struct AnimationFixture : UiFixture {
    std::shared_ptr<engine::GameObject> Target = MakeTarget();
    std::shared_ptr<UiViewAnimationHandler> Handler = Target->AddComponent<UiViewAnimationHandler>();
    int Calls = 0;

    static std::shared_ptr<engine::GameObject> MakeTarget() {
        auto go = engine::GameObject::Create("Target");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::CanvasGroup>();
        return go;
    }
    // Uses the same delay and duration for opening and closing, so a setup can be played either
    // way. The config is shared with the handler, so a test can still change its fields through
    // the returned pointer before playing.
    template <class Config>
    std::shared_ptr<Config> Add(float delay, float duration) {
        auto config = std::make_shared<Config>();
        config->SetTimings(delay, duration, delay, duration);
        AnimationSetup setup;
        setup.Config = config;
        setup.Target.Set(Target);
        Handler->Setups().push_back(setup);
        return config;
    }
    std::function<void()> Count() {
        return [this] { ++Calls; };
    }
};
} // namespace

TEST_F(AnimationFixture, TheCallbackComesAfterTheLongestSetupInRealTime) {
    Add<FadeUiViewAnimationConfig>(0.f, 0.3f);
    Add<ScaleUiViewAnimationConfig>(0.2f, 0.3f);
    engine::Time::SetTimeScale(0.f); // paused game: views still animate
    Handler->PlayOpenAnimation(Count());
    // The fade ends at 0.3 s and the scale at 0.2 + 0.3 = 0.5 s, so the callback is due at 0.5 s:
    // not yet at 0.48 s, and reached with the next 0.02 s.
    Driver.AdvanceSeconds(0.48);
    EXPECT_EQ(Calls, 0);
    Driver.AdvanceSeconds(0.02);
    EXPECT_EQ(Calls, 1);
    EXPECT_FLOAT_EQ(Target->GetTransform()->LocalScale().X, 1.f);
    EXPECT_FLOAT_EQ(Target->GetComponent<engine::CanvasGroup>()->Alpha, 1.f);
    // The time scale is global and the fixture does not restore it, so a test that changes it has
    // to put it back.
    engine::Time::SetTimeScale(1.f);
}

TEST_F(AnimationFixture, AWaitThatTruncatesToZeroAndNoSetupsCallBackInsideTheCall) {
    Handler->PlayCloseAnimation(Count());
    EXPECT_EQ(Calls, 1);
    // 0.0005 s is half a millisecond, which truncates to a wait of 0, so the callback comes before
    // PlayOpenAnimation returns.
    Add<ScaleUiViewAnimationConfig>(0.0005f, 0.f);
    EXPECT_EQ(UiViewAnimationHandler::WaitMilliseconds(0.0005f), 0);
    Handler->PlayOpenAnimation(Count());
    EXPECT_EQ(Calls, 2);
}

TEST_F(AnimationFixture, FadeStartsFromZeroAndScaleOvershootsWithTheBackEases) {
    auto group = Target->GetComponent<engine::CanvasGroup>();
    group->Alpha = 0.5f;
    auto fade = Add<FadeUiViewAnimationConfig>(0.f, 0.2f);
    fade->TargetAlpha = 0.8f;
    fade->IntroEase = engine::Ease::Linear;
    Add<ScaleUiViewAnimationConfig>(0.f, 0.2f);
    Handler->PlayOpenAnimation(nullptr);
    // Both start values are set inside the call, before any frame, so the view does not flash at
    // its old alpha of 0.5.
    EXPECT_FLOAT_EQ(group->Alpha, 0.f);
    EXPECT_FLOAT_EQ(Target->GetTransform()->LocalScale().X, 0.f);
    float maxScale = 0.f;
    // Ten frames cover the 0.2 s. The largest scale is sampled on each frame because the overshoot
    // lies in the middle and the final value no longer shows it.
    for (int i = 0; i < 10; ++i) {
        Driver.Frames(1);
        maxScale = std::max(maxScale, Target->GetTransform()->LocalScale().X);
    }
    EXPECT_GT(maxScale, 1.f);
    EXPECT_FLOAT_EQ(group->Alpha, 0.8f);
    Handler->PlayCloseAnimation(nullptr);
    maxScale = 0.f;
    for (int i = 0; i < 10; ++i) {
        Driver.Frames(1);
        maxScale = std::max(maxScale, Target->GetTransform()->LocalScale().X);
    }
    EXPECT_GT(maxScale, 1.f); // winds up past 1 before it shrinks
    EXPECT_FLOAT_EQ(Target->GetTransform()->LocalScale().X, 0.f);
    EXPECT_FLOAT_EQ(group->Alpha, 0.f);
}

TEST_F(AnimationFixture, MoveTweensTheAnchoredPosition) {
    auto move = Add<MoveUiViewAnimationConfig>(0.f, 0.2f);
    move->InitialPosition = engine::Vector2(0.f, -500.f);
    move->FinalPosition = engine::Vector2(0.f, 0.f);
    move->IntroEase = engine::Ease::Linear;
    Handler->PlayOpenAnimation(nullptr);
    auto rect = Target->GetComponent<engine::RectTransform>();
    // Five frames are half of 0.2 s, and with a linear ease the way from -500 to 0 is then at
    // -250.
    Driver.Frames(5);
    EXPECT_NEAR(rect->AnchoredPosition().Y, -250.f, 1e-3f);
    Driver.Frames(5);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().Y, 0.f);
}

TEST_F(AnimationFixture, IncompleteSetupsAreSkippedWithAWarningAndTheCallbackStillComes) {
    Handler->Setups().push_back(AnimationSetup{}); // no configuration
    auto fade = std::make_shared<FadeUiViewAnimationConfig>();
    AnimationSetup noTarget;
    noTarget.Config = fade;
    Handler->Setups().push_back(noTarget);
    auto bare = engine::GameObject::Create("Bare");
    AnimationSetup noGroup;
    noGroup.Config = fade;
    noGroup.Target.Set(bare);
    Handler->Setups().push_back(noGroup);
    Handler->PlayCloseAnimation(Count());
    // None of the three setups can play, so there is nothing to wait for and the callback comes
    // inside the call. Without it a view would stay in its transition.
    EXPECT_EQ(Calls, 1);
    EXPECT_TRUE(Log.Contains(engine::LogType::Warning, "without a configuration"));
    EXPECT_TRUE(Log.Contains(engine::LogType::Warning, "without a target"));
    EXPECT_TRUE(Log.Contains(engine::LogType::Warning, "without a canvas group"));
}

TEST_F(UiFixture, AnAnimatedViewOpensOnTheUnscaledClockWhilePaused) {
    Loader->OpenSeconds = 0.3f;
    MakeService();
    engine::Time::SetTimeScale(0.f);
    engine::Forget(Service->OpenUiAsync(A, Popups));
    Driver.AdvanceSeconds(0.3);
    EXPECT_EQ(ViewOf("A")->CurrentState(), UiView::State::Opened);
    EXPECT_FLOAT_EQ(ViewOf("A")->Alpha(), 1.f);
    engine::Time::SetTimeScale(1.f);
}
