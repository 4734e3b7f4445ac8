/*
 * Checks easing curves, single tweens, sequences and kills, mostly by advancing a tween clock by
 * hand, and with a headless player where clocks and scene targets have to work together. A tween
 * reads and writes through a getter and setter, so the tests compare plain values with what the
 * elapsed time, ease and loops should give. Running tweens sit in a registry behind static
 * functions, which outlives a single test; the fixture empties it afterwards.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
struct TweensFixture : ::testing::Test {
    // The setters made by FloatTo capture this, so they must be dropped before Value goes; a later
    // Update would otherwise write into a destroyed fixture.
    ~TweensFixture() override { Tweens::KillAll(); }
    float Value = 0.f;
    // Passes a getter and not a start value, because the tween reads its start only when it
    // starts.
    std::shared_ptr<Tweener<float>> FloatTo(float end, float duration) {
        return Tweens::To<float>([this] { return Value; }, [this](float v) { Value = v; }, end, duration);
    }
};
} // namespace

TEST(EaseTest, NumbersAndCurvesMatchTheAuthoredValues) {
    // Curves are also picked by number, as in the loop below, so a value inserted in the middle of
    // the enum would silently change what later numbers mean.
    EXPECT_EQ(static_cast<int>(Ease::Unset), 0);
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::InSine), 2);
    EXPECT_EQ(static_cast<int>(Ease::InBack), 26);
    EXPECT_EQ(static_cast<int>(Ease::OutBack), 27);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
    // Even the curves that leave the 0 to 1 range on the way must begin at 0 and end at 1, or a
    // tween would miss its end value.
    for (int e = 0; e <= 31; ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.f), 0.f);
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1.f), 1.f);
    }
    // Unset falls back to OutQuad, which gives 1 - (1 - 0.5)² = 0.75 at the middle.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), Evaluate(Ease::OutQuad, 0.5f));
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);  // winds up before the start
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.f); // overshoots past the end
}

TEST_F(TweensFixture, ReadsItsStartWhenItStartsAfterTheDelayAndCompletesOnce) {
    int updates = 0, completes = 0;
    auto tween = FloatTo(10.f, 1.f);
    tween->SetDelay(0.5f).SetEase(Ease::Linear).SetUpdate(TweenClock::Unscaled);
    tween->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Value = 2.f; // changed after creation, before the start: the start value is read later
    Tweens::Update(TweenClock::Scaled, 5.f); // another clock: nothing
    Tweens::Update(TweenClock::Unscaled, 0.25f);
    EXPECT_FLOAT_EQ(Value, 2.f);
    Tweens::Update(TweenClock::Unscaled, 0.75f); // 0.5 s past the delay
    // Halfway from 2 to 10 is 6. A start value read at creation would have been 0 and given 5.
    EXPECT_FLOAT_EQ(Value, 6.f);
    Tweens::Update(TweenClock::Unscaled, 1.f);
    EXPECT_FLOAT_EQ(Value, 10.f);
    EXPECT_EQ(completes, 1);
    // The three updates of the tween's own clock count, including the one spent wholly in the
    // delay; the one on the other clock does not.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tween->IsActive()); // auto-killed
    Tweens::Update(TweenClock::Unscaled, 1.f);
    EXPECT_EQ(updates, 3);
}

TEST_F(TweensFixture, CustomEaseLoopsYoyoAndEndless) {
    auto tween = FloatTo(1.f, 1.f);
    tween->SetEase([](float t) { return t * t; }).SetLoops(3, LoopType::Yoyo);
    Tweens::Update(TweenClock::Scaled, 0.5f);
    // The custom ease squares the position: 0.5 gives 0.25. The way back passes the same position,
    // so the next check expects the same value.
    EXPECT_FLOAT_EQ(Value, 0.25f);
    Tweens::Update(TweenClock::Scaled, 1.f); // second loop, on the way back at 0.5
    EXPECT_FLOAT_EQ(Value, 0.25f);
    // The time runs well past the end. The third loop goes forward again, so the value ends at 1
    // and not at the start.
    Tweens::Update(TweenClock::Scaled, 5.f);
    EXPECT_FLOAT_EQ(Value, 1.f);
    EXPECT_FALSE(tween->IsActive());

    auto endless = FloatTo(2.f, 1.f);
    endless->From(0.f).SetEase(Ease::Linear).SetLoops(-1);
    // 100 × 0.25 s is 25 whole loops, so the half second after them lands in the middle of a loop:
    // half of 2.
    for (int i = 0; i < 100; ++i) Tweens::Update(TweenClock::Scaled, 0.25f);
    Tweens::Update(TweenClock::Scaled, 0.5f);
    EXPECT_TRUE(endless->IsActive());
    EXPECT_NEAR(Value, 1.f, 1e-4f);
}

TEST_F(TweensFixture, PausePlayBackwardsRewindRestartAndKill) {
    int rewinds = 0, completes = 0, kills = 0;
    auto tween = FloatTo(4.f, 1.f);
    // Without auto-kill the tween stays usable after reaching its end, which the restarts below
    // need.
    tween->From(0.f).SetEase(Ease::Linear).SetAutoKill(false);
    tween->OnRewind([&] { ++rewinds; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Tweens::Update(TweenClock::Scaled, 0.5f);
    tween->Pause();
    Tweens::Update(TweenClock::Scaled, 0.5f);
    EXPECT_FLOAT_EQ(Value, 2.f);
    // Also ends the pause. From 0.5 s it goes back 0.25 s, to a quarter of 4; the next update
    // overshoots the start and stops there.
    tween->PlayBackwards();
    Tweens::Update(TweenClock::Scaled, 0.25f);
    EXPECT_FLOAT_EQ(Value, 1.f);
    Tweens::Update(TweenClock::Scaled, 1.f);
    EXPECT_FLOAT_EQ(Value, 0.f);
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(tween->IsPlaying());

    tween->Restart();
    Tweens::Update(TweenClock::Scaled, 2.f);
    // Still one: reaching the start backwards counted as a rewind and not as a completion.
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween->IsActive()); // no auto-kill
    tween->Restart();
    Tweens::Update(TweenClock::Scaled, 0.25f);
    tween->Kill();
    Tweens::Update(TweenClock::Scaled, 1.f);
    // The kill came at 0.25 s, a quarter of 4, and the update after it no longer moves the value.
    EXPECT_FLOAT_EQ(Value, 1.f);
    EXPECT_EQ(completes, 1); // killed without completion
    EXPECT_EQ(kills, 1);

    auto completed = FloatTo(8.f, 1.f);
    // Kill(true) writes the end value first, even though this tween has never been updated.
    completed->Kill(true);
    EXPECT_FLOAT_EQ(Value, 8.f);
}

TEST_F(TweensFixture, SequenceRunsItemsInOrderWithIntervalsCallbacksAndLoops) {
    std::vector<std::string> trace;
    float other = 0.f;
    auto first = FloatTo(1.f, 1.f);
    first->From(0.f).SetEase(Ease::Linear).OnComplete([&] { trace.push_back("first"); });
    auto second = Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 2.f, 1.f);
    second->SetEase(Ease::Linear);
    auto sequence = Tweens::NewSequence();
    sequence->AppendCallback([&] { trace.push_back("start"); })
        .Append(first)
        .AppendInterval(0.5f)
        .AppendCallback([&] { trace.push_back("middle"); })
        .Append(second);
    sequence->SetLoops(2).OnComplete([&] { trace.push_back("done"); });
    // 1 + 0.5 + 1 seconds; callbacks take no time.
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u); // children play inside the sequence only

    Tweens::Update(TweenClock::Scaled, 0.5f);
    EXPECT_FLOAT_EQ(Value, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.f);
    // This single update crosses the end of the first tween, the interval and the callback. The
    // second tween is 0.25 s in, so its value is a quarter of 2.
    Tweens::Update(TweenClock::Scaled, 1.25f); // 1.75: in the second tween, started from 0
    EXPECT_FLOAT_EQ(Value, 1.f);
    EXPECT_FLOAT_EQ(other, 0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "first", "middle"}));
    Tweens::Update(TweenClock::Scaled, 1.f); // 2.75: second loop, first tween back near its start
    EXPECT_NEAR(Value, 0.25f, 1e-5f);
    // The new loop has put the second tween's value back to its start, although that tween has not
    // been reached again.
    EXPECT_FLOAT_EQ(other, 0.f);
    // 5.75 s is past the two loops of 2.5 s. The rest of the second loop still fires its callbacks
    // in order, and the sequence completes once, after the last loop.
    Tweens::Update(TweenClock::Scaled, 3.f);
    EXPECT_FLOAT_EQ(other, 2.f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "first", "middle", "start", "first", "middle", "done"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweensFixture, AFinishedChildOfASequenceLeavesTheValueToOthers) {
    auto first = FloatTo(1.f, 0.5f);
    first->From(0.f).SetEase(Ease::Linear);
    auto sequence = Tweens::NewSequence();
    sequence->Append(first).AppendInterval(1.f);
    Tweens::Update(TweenClock::Scaled, 0.75f); // finished, the sequence still waits
    EXPECT_FLOAT_EQ(Value, 1.f);
    // The first tween ended at 0.5 s. If the sequence kept applying it, the next update would put
    // the value back to 1.
    Value = 5.f; // another writer
    Tweens::Update(TweenClock::Scaled, 0.25f);
    EXPECT_FLOAT_EQ(Value, 5.f);
    EXPECT_TRUE(sequence->IsActive());
}

TEST_F(TweensFixture, TweensUpdateInCreationOrder) {
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        // The handle goes at the end of each turn, yet all three setters run below: the registry
        // keeps a tween alive, not the caller.
        auto t = Tweens::To<float>([] { return 0.f; }, [&order, i](float) { order.push_back(i); }, 1.f, 1.f);
        (void)t;
    }
    Tweens::Update(TweenClock::Scaled, 0.1f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweensFixture, PlayerClocksTargetsAndShake) {
    PlayerSettings settings;
    settings.Headless = true;
    Player player(settings);
    player.Scenes().CreateScene("Test");
    auto box = GameObject::Create("Box");
    auto scaled = Tweens::Scale(box->GetTransform(), 2.f, 0.1f);
    scaled->From(Vector3(0.f, 0.f, 0.f)).SetEase(Ease::Linear);
    float realTime = 0.f, steps = 0.f;
    auto unscaled = Tweens::To<float>([&] { return realTime; }, [&](float v) { realTime = v; }, 1.f, 1.f);
    unscaled->SetUnscaled(true).SetEase(Ease::Linear);
    auto physics = Tweens::To<float>([&] { return steps; }, [&](float v) { steps = v; }, 1.f, 1.f);
    physics->SetUpdate(TweenClock::Fixed).SetEase(Ease::Linear);

    Time::SetTimeScale(0.f);
    player.RunFrames(5); // 0.1 s of real time, no scaled time, no physics step
    EXPECT_FLOAT_EQ(box->GetTransform()->LocalScale().X, 0.f);
    EXPECT_FLOAT_EQ(steps, 0.f);
    EXPECT_NEAR(realTime, 0.1f, 1e-5f);
    Time::SetTimeScale(1.f);
    player.RunFrames(2);
    // Two frames of 0.02 s out of 0.1 s, times 2, give 0.8. The physics tween got two fixed steps
    // of 0.02 s.
    EXPECT_NEAR(box->GetTransform()->LocalScale().X, 0.8f, 1e-5f);
    EXPECT_NEAR(steps, 0.04f, 1e-5f);

    auto shaken = GameObject::Create("Shaken");
    shaken->GetTransform()->SetLocalPosition(Vector3(1.f, 2.f, 3.f));
    // The strength is 0 on Z, so that axis must keep its value while X and Y move.
    auto shake = Tweens::ShakePosition(shaken->GetTransform(), 0.5f, Vector3(1.f, 1.f, 0.f));
    player.RunFrames(6);
    Vector3 p = shaken->GetTransform()->LocalPosition();
    EXPECT_TRUE(p.X != 1.f || p.Y != 2.f);
    EXPECT_FLOAT_EQ(p.Z, 3.f);
    // 36 frames in all make 0.72 s, past the 0.5 s shake, which has to leave the object exactly
    // where it began.
    player.RunFrames(30);
    EXPECT_EQ(shaken->GetTransform()->LocalPosition(), Vector3(1.f, 2.f, 3.f));
    EXPECT_FALSE(shake->IsActive());

    // Destroying the target kills its tweens without completing them; Kill(target) finds them too.
    bool completed = false;
    auto doomed = Tweens::Scale(box->GetTransform(), 5.f, 1.f);
    doomed->OnComplete([&] { completed = true; });
    auto other = GameObject::Create("Other");
    auto killed = Tweens::Scale(other->GetTransform(), 5.f, 1.f);
    // Takes the raw target pointer and returns the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(other->GetTransform().get()), 1);
    EXPECT_FALSE(killed->IsActive());
    Destroy(box);
    player.RunFrames(1);
    EXPECT_FALSE(doomed->IsActive());
    EXPECT_FALSE(completed);
}

// One axis of a local position under an authored curve that returns to 0: the jump ends where it
// began while another tween moves the other axis.
TEST_F(TweensFixture, AxisTweensWithACurveEaseLeaveTheOtherAxesToOthers) {
    PlayerSettings settings;
    settings.Headless = true;
    Player player(settings);
    player.Scenes().CreateScene("Test");
    auto box = GameObject::Create("Box");
    const auto& t = box->GetTransform();
    t->SetLocalPosition(Vector3(1.f, 2.f, 3.f));
    const AnimationCurve hill({{0.f, 0.f, 4.f, 4.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, -4.f, -4.f}});
    // The curve reaches 1 at the middle and is back at 0 at the end, so Y goes from 2 to 3.5 and
    // returns to 2; the end value given here is the peak of the jump.
    auto up = Tweens::LocalMoveY(t, 2.f + 1.5f, 1.f);
    up->SetEase(hill.AsEase());
    auto across = Tweens::LocalMoveX(t, 2.f, 1.f);
    across->SetEase(Ease::Linear);
    Tweens::Update(TweenClock::Scaled, 0.5f);
    // Both tweens write the same position in one update. If either wrote the whole vector from its
    // own start, it would undo the other's axis.
    EXPECT_EQ(t->LocalPosition(), Vector3(1.5f, 3.5f, 3.f));
    Tweens::Update(TweenClock::Scaled, 0.5f);
    EXPECT_EQ(t->LocalPosition(), Vector3(2.f, 2.f, 3.f));
}

TEST_F(TweensFixture, KillsStartedFromKillCallbacksAreSafe) {
    // A kill whose callback kills the next tween and makes a new one: every tween is visited once,
    // the new one lives on.
    auto a = FloatTo(1.f, 1.f);
    auto b = FloatTo(1.f, 1.f);
    std::shared_ptr<Tweener<float>> made;
    int kills = 0;
    a->OnKill([&] {
        ++kills;
        b->Kill();
        made = FloatTo(2.f, 1.f);
        made->SetEase(Ease::Linear);
    });
    b->OnKill([&] { ++kills; });
    // Only the first tween is counted, because its callback had already killed the second; both
    // kill callbacks still ran, once each.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(kills, 2);
    EXPECT_TRUE(made->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    Tweens::Update(TweenClock::Scaled, 0.5f);
    // The tween made inside the callback starts from 0 and is halfway to 2, so it is really
    // running and not merely listed.
    EXPECT_FLOAT_EQ(Value, 1.f);
}
