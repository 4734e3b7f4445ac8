/*
 * Checks that a container which instantiates an object template injects the components of the
 * whole tree before they wake. A small template with an active root and an inactive child is
 * parsed from JSON, and a probe component on each notes what it was given. A headless player
 * supplies the scene that the instances are created in.
 */
#include "engine/content/Json.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace Tumblewick::PrefabTests {

struct Greeting {
    std::string Text = "hi";
};

class PrefabProbe : public engine::Component {
public:
    using Inject = engine::di::Deps<Greeting>;
    void Construct(std::shared_ptr<Greeting> greeting) { Injected = std::move(greeting); }
    std::shared_ptr<Greeting> Injected;
    bool InjectedAtAwake = false;
    // Has no fields to read, but the template's JSON names this type, so it still has to be
    // describable.
    static void Describe(engine::content::Fields<PrefabProbe>&) {}

protected:
    void Awake() override { InjectedAtAwake = Injected != nullptr; }
};

} // namespace Tumblewick::PrefabTests

TW_REGISTER_COMPONENT(Tumblewick::PrefabTests::PrefabProbe);
TW_DI_INJECTABLE(Tumblewick::PrefabTests::PrefabProbe);

using Tumblewick::PrefabTests::Greeting;
using Tumblewick::PrefabTests::PrefabProbe;

TEST(DiPrefab, EveryComponentOfAnInstanceIsInjectedBeforeItWakes) {
    engine::LogCapture log;
    engine::PlayerSettings settings;
    settings.Headless = true;
    engine::Player player(settings);
    // A scene must exist before the instances are made, as no loader creates one here.
    player.Scenes().CreateScene("Test");
    auto container = engine::di::Container::Create();
    container->Bind<Greeting>().AsSingle();
    container->Start();

    auto prefab = engine::ObjectTemplate::FromJson(engine::content::Json::parse(R"({
        "Name": "Root", "Components": [{"$type": "PrefabProbe"}],
        "Children": [{"Name": "Sleeper", "Active": false, "Components": [{"$type": "PrefabProbe"}]}]})"));
    auto root = container->InstantiatePrefab(*prefab);
    // The argument includes inactive objects. Without it the Sleeper's probe would be missed and
    // the count would be 1.
    auto probes = root->GetComponentsInChildren<PrefabProbe>(true);
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_TRUE(probes[0]->InjectedAtAwake);
    // Compares the injected object and not InjectedAtAwake, because an inactive object has not
    // woken yet.
    EXPECT_EQ(probes[1]->Injected, container->Resolve<Greeting>()); // inactive ones too

    auto under = container->InstantiatePrefab(*prefab, root->GetTransform());
    EXPECT_EQ(under->GetTransform()->Parent(), root->GetTransform());
    container->Dispose();
}
