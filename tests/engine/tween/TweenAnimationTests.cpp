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
    EXPECT_NEAR(tween->Progress(), 0.6f, 1e-4f);
    EXPECT_NEAR(logo->GetTransform()->LocalScale().X, 1.2f, 1e-4f);
    player.RunFrames(3);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(logo->GetTransform()->LocalScale().Y, 2.f);

    tween->Restart();
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(logo->GetTransform()->LocalScale().Z, 0.f);
    EXPECT_TRUE(tween->IsAlive());
    Destroy(logo);
    EXPECT_FALSE(tween->IsAlive());
}
