/*
 * Plays TweenAnimation components in a headless player and checks progress and scale after a
 * counted number of frames. Each test creates the player and scene before its objects and sets the
 * component's fields before the first frame, so expected progress follows from frames times 0.02
 * s, less any delay.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TweenAnimationTest, PlaysAfterItsDelayForItsDurationAndRestartsFromTheBeginning) {
    LogCapture log;
    PlayerSettings settings;
    settings.Headless = true; // one 0.02 s frame per RunFrame
    Player player(settings);
    player.Scenes().CreateScene("Test");
    auto logo = GameObject::Create("Logo");
    auto tween = logo->AddComponent<TweenAnimation>();
    tween->Duration = 0.1f;
    tween->Delay = 0.04f;
    tween->StartScale = 0.f;
    tween->EndScale = 2.f;

    player.RunFrames(1); // starts it (PlayOnStart); first Update adds one frame
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(tween->Progress(), 0.f);
    player.RunFrames(4); // 0.1 s in: 0.06 s past the delay
    // (0.1 - 0.04) / 0.1 = 0.6, and the scale is 0.6 of the way from 0 to 2, which is 1.2.
    EXPECT_NEAR(tween->Progress(), 0.6f, 1e-4f);
    EXPECT_NEAR(logo->GetTransform()->LocalScale().X, 1.2f, 1e-4f);
    // Eight frames make 0.16 s, past the end at 0.14 s, so the scale stops at EndScale.
    player.RunFrames(3);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(logo->GetTransform()->LocalScale().Y, 2.f);

    tween->Restart();
    EXPECT_TRUE(tween->IsPlaying());
    // Restart writes the start scale at once, with no frame in between.
    EXPECT_FLOAT_EQ(logo->GetTransform()->LocalScale().Z, 0.f);
    EXPECT_TRUE(tween->IsAlive());
    Destroy(logo);
    EXPECT_FALSE(tween->IsAlive());
}

TEST(TweenAnimationTest, AnimationsAreAddressedById) {
    PlayerSettings settings;
    settings.Headless = true;
    Player player(settings);
    player.Scenes().CreateScene("Test");
    auto make = [](const char* id) {
        auto go = GameObject::Create(id);
        auto a = go->AddComponent<TweenAnimation>();
        a->Id = id;
        // Nothing moves until a call by id starts it.
        a->PlayOnStart = false;
        a->Duration = 0.1f;
        a->StartScale = 0.f;
        a->EndScale = 1.f;
        return a;
    };
    auto pulse = make("pulse");
    auto other = make("other");
    player.RunFrames(1);
    EXPECT_FALSE(pulse->IsPlaying());
    // The result is the number of animations matched; an unknown id gives 0.
    EXPECT_EQ(TweenAnimation::RestartById("pulse"), 1);
    EXPECT_EQ(TweenAnimation::RestartById("missing"), 0);
    player.RunFrames(2);
    EXPECT_TRUE(pulse->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_EQ(TweenAnimation::PauseById("pulse"), 1);
    player.RunFrames(3);
    // Two frames before the pause give 0.04 / 0.1 = 0.4; the three paused frames add nothing.
    EXPECT_NEAR(pulse->Progress(), 0.4f, 1e-4f);
    TweenAnimation::PlayById("pulse");
    // Five frames add a whole duration, and progress stops at 1.
    player.RunFrames(5);
    EXPECT_FLOAT_EQ(pulse->Progress(), 1.f);
}
