/*
 * Tests two small scene components on a headless player: one copies the unscaled clock into
 * materials each frame, the other moves its object to the scene that survives loads. Both are
 * added from code and also created from a JSON template, which must give the same behaviour.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Json.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Player.h"
#include "engine/time/Time.h"
#include "game/data/Utils/PersistAcrossSceneLoads.h"
#include "game/data/Utils/UnscaledTimeWrapper.h"

using Tumblewick::Utils::PersistAcrossSceneLoads;
using Tumblewick::Utils::UnscaledTimeWrapper;

namespace {

class GameUtilsComponentTest : public ::testing::Test {
protected:
    static engine::PlayerSettings Headless() {
        engine::PlayerSettings settings;
        settings.Headless = true;
        return settings;
    }
    engine::Player player{Headless()};
    std::shared_ptr<engine::Scene> scene = player.Scenes().CreateScene("Test");
};

} // namespace

TEST_F(GameUtilsComponentTest, UnscaledTimeReachesEveryMaterialEachFrameAlsoWhilePaused) {
    auto first = std::make_shared<engine::Material>("First");
    auto second = std::make_shared<engine::Material>("Second");
    auto wrapper = engine::GameObject::Create("Sky", scene)->AddComponent<UnscaledTimeWrapper>();
    wrapper->SetMaterials({first, nullptr, second}); // an empty entry is skipped, the rest still updated

    // With the scale at 0 the scaled clock stands still while three frames of 0.02 s bring the
    // unscaled one to 0.06. The second material comes after the null entry, so its value shows
    // that the loop went on.
    engine::Time::SetTimeScale(0.f);
    player.RunFrames(3);
    EXPECT_FLOAT_EQ(first->GetFloat("_UnscaledTime"), engine::Time::UnscaledTime());
    EXPECT_FLOAT_EQ(second->GetFloat("_UnscaledTime"), 0.06f);
    EXPECT_EQ(engine::Time::ScaledTime(), 0.f);
}

TEST_F(GameUtilsComponentTest, TemplatesAuthorBothComponents) {
    auto authored = engine::ObjectTemplate::FromJson(engine::content::Json::parse(R"({
        "Name": "Sky",
        "Components": [
            {"$type": "UnscaledTimeWrapper", "Materials": [{"Name": "Clouds"}, null]},
            {"$type": "PersistAcrossSceneLoads"}
        ]})"));
    auto sky = authored->Instantiate(scene);
    auto wrapper = sky->GetComponent<UnscaledTimeWrapper>();
    ASSERT_TRUE(wrapper);
    // The null in the template stays as an entry, so the positions match the authored list.
    ASSERT_EQ(wrapper->Materials().size(), 2u);
    EXPECT_EQ(wrapper->Materials()[0]->Name(), "Clouds");
    // The object has already moved when instantiation returns, before a frame has run.
    EXPECT_EQ(sky->GetScene(), player.Scenes().DontDestroyOnLoadScene());
    player.RunFrame();
    EXPECT_FLOAT_EQ(wrapper->Materials()[0]->GetFloat("_UnscaledTime"), 0.02f);
}

TEST_F(GameUtilsComponentTest, PersistAcrossSceneLoadsKeepsItsObjectThroughASingleLoad) {
    auto kept = engine::GameObject::Create("Kept", scene);
    kept->AddComponent<PersistAcrossSceneLoads>();
    // The control: it shares the scene but lacks the component, so its end proves that the load
    // really cleared the old scene.
    auto dropped = engine::GameObject::Create("Dropped", scene);
    EXPECT_EQ(kept->GetScene(), player.Scenes().DontDestroyOnLoadScene());

    player.Scenes().RegisterLoader("Next", [](const std::shared_ptr<engine::Scene>&) {});
    player.Scenes().LoadScene("Next");
    player.RunFrames(2);
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_FALSE(dropped->IsAlive());
}
