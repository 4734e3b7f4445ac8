#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/render/SequencePlayer.h"
#include "engine/ui/FrameComposer.h"

#include <gtest/gtest.h>

using namespace engine;

// A sequence has no pictures of its own: while it plays the frame shows a card with its object's
// name, and only then.
TEST(FrameComposerTest, APlayingSequenceIsDrawnAsACardWithItsName) {
    PlayerSettings settings;
    settings.Headless = true;
    Player player(settings);
    auto scene = player.Scenes().CreateScene("Cutscene");
    auto object = scene->CreateGameObject("IntroSequence");
    auto sequence = object->AddComponent<SequencePlayer>();
    sequence->SetDuration(1.0);
    FrameComposer composer;
    DrawList frame;
    const auto names = [&] {
        std::vector<std::string> texts;
        for (const auto& text : frame.Texts()) texts.push_back(text.Text);
        return texts;
    };

    composer.Compose(player, 640, 360, frame);
    EXPECT_TRUE(names().empty()) << "not played yet";
    sequence->Play();
    composer.Compose(player, 640, 360, frame);
    EXPECT_EQ(names(), std::vector<std::string>{"IntroSequence"});
    player.RunFrames(60); // past its second of real time
    composer.Compose(player, 640, 360, frame);
    EXPECT_TRUE(names().empty()) << "over";
}
