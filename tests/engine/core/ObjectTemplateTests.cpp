// Object templates and scenes from JSON.
#include "engine/content/JsonReader.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/detail/TemplateReader.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/engine/core/TemplateTestTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {
using namespace coretest;
using namespace templatetest;
using engine::GameObject;
using engine::ObjectTemplate;
using engine::SceneTemplate;
using engine::Vector3;
using engine::content::ContentDatabase;
using engine::content::ContentError;
using engine::content::Json;

// Fields of every copy kind, and a hook that derives state from them.
class TplCopied : public engine::Component {
public:
    std::string Label;
    std::vector<int> Steps;
    std::optional<TplSettings> Settings;
    engine::content::Ref<engine::Transform> Child;
    // Counts the runs of OnAfterDeserialize on this instance; the copy test expects exactly one.
    int AfterReads = 0;
    // Derived from Steps by the hook and not described as a field, so it is right only if the hook
    // runs after Steps has been filled.
    std::size_t StepCount = 0;

private:
    // Describe and OnAfterDeserialize are private, so the content code can reach them only through
    // this friend.
    friend struct engine::content::Access;
    static void Describe(Fields<TplCopied>& f) {
        f.Field("Label", &TplCopied::Label).Field("Steps", &TplCopied::Steps).Field("Settings", &TplCopied::Settings);
        f.Field("Child", &TplCopied::Child);
    }
    void OnAfterDeserialize() {
        ++AfterReads;
        StepCount = Steps.size();
    }
};
// Registration is what lets "$type" name this class in a component list; a described type that is
// not registered as a component is refused there.
TW_REGISTER_COMPONENT(TplCopied);

// An inline owned object: each instance must get its own.
class TplOwner : public engine::Component {
public:
    // Copying only the pointer would make all instances share one settings object, so
    // instantiating has to clone what it points to.
    std::shared_ptr<TplSettings> Owned;
    static void Describe(Fields<TplOwner>& f) { f.Field("Owned", &TplOwner::Owned); }
};
TW_REGISTER_COMPONENT(TplOwner);

std::filesystem::path Fixture() { return std::filesystem::path(TW_SOURCE_DIR) / "tests/fixtures/content-core"; }

class Templates : public CoreTest {
protected:
    // The test framework builds a new fixture for each test, so no test sees a database that
    // another one has used.
    ContentDatabase database{Fixture()};
};

TEST_F(Templates, InstantiatingBuildsObjectsFieldsAndReferencesBeforeAnythingWakes) {
    auto hero = ObjectTemplate::Load(database, "Hero");
    EXPECT_EQ(hero->Name(), "Hero");
    bool injectedBeforeAwake = false;
    // The callback gets the finished root while it is still held inactive. This is the point for
    // injecting dependencies: fields and references are set, but no Awake has run.
    auto root = hero->Instantiate(scene, [&](const std::shared_ptr<GameObject>& r) {
        auto mover = r->GetComponent<TplMover>();
        // SpeedAtAwake is still 0 because Awake has not run, while Hand already resolves. Both
        // must hold together with an inactive root to prove the order.
        injectedBeforeAwake = mover->SpeedAtAwake == 0.f && mover->Hand.Get() != nullptr && !r->ActiveSelf();
    });
    EXPECT_TRUE(injectedBeforeAwake);

    auto mover = root->GetComponent<TplMover>();
    ASSERT_NE(mover, nullptr);
    // Awake saw the authored speed, so fields are filled before hooks run.
    EXPECT_FLOAT_EQ(mover->SpeedAtAwake, 5.f);
    EXPECT_TRUE(mover->RefsAtAwake);
    EXPECT_EQ(mover->Direction, Vector3(1, 0, 0));
    auto hand = root->GetTransform()->Find("Body/Hand");
    // The field's type decides what a reference yields: a Transform, a component on the object at
    // that path, or the GameObject itself. The next lines check one of each.
    EXPECT_EQ(mover->Hand.Get(), hand);
    EXPECT_EQ(mover->Light.Get(), hand->GetGameObject()->GetComponent<TplLight>());
    EXPECT_EQ(mover->Body.Get(), root->GetTransform()->Find("Body")->GetGameObject());
    EXPECT_EQ(mover->Self.Get(), root);
    EXPECT_TRUE(engine::Color::Approximately(mover->Light.Get()->Tint, {1, 128 / 255.f, 0, 1}));

    EXPECT_EQ(root->GetTransform()->Position(), Vector3(0, 1, 2));
    EXPECT_TRUE(Vector3::Approximately(root->GetTransform()->Forward(), Vector3::Right()));
    EXPECT_EQ(hand->LocalScale(), Vector3(2, 2, 2));
    auto hidden = root->GetTransform()->Find("Hidden")->GetGameObject();
    // The inactive child is still built in full, components included.
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_NE(hidden->GetComponent<TplEmpty>(), nullptr);

    // A second instance is separate, and its references point into itself.
    auto second = hero->Instantiate(root->GetTransform());
    EXPECT_EQ(second->GetComponent<TplMover>()->Hand.Get(), second->GetTransform()->Find("Body/Hand"));
    // The parent is itself moved and turned, so only the local position can match the authored
    // one.
    EXPECT_EQ(second->GetTransform()->LocalPosition(), Vector3(0, 1, 2)); // authored values are local
    // The second instance hangs below the first, so it adds no root to the scene.
    EXPECT_EQ(scene->RootCount(), 1);
}

TEST_F(Templates, AnInactiveRootStaysAsleepAndAFailedInjectionLeavesNothing) {
    auto asleep = ObjectTemplate::FromJson(Json::parse(R"({"Name": "Off", "Active": false, "Components": [{"$type": "TplMover"}]})"));
    auto root = asleep->Instantiate(scene);
    // The root is held inactive while it is built, but a template that says inactive must not be
    // switched on afterwards.
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FLOAT_EQ(root->GetComponent<TplMover>()->SpeedAtAwake, 0.f); // not awoken

    auto hero = ObjectTemplate::Load(database, "Hero");
    // The exception from the callback passes through Instantiate, which must first remove the root
    // it has already built.
    EXPECT_THROW(hero->Instantiate(scene, [](const std::shared_ptr<GameObject>&) { throw engine::InvalidOperationException("no container"); }),
                 engine::InvalidOperationException);
    // The one root left is "Off" from the first half of the test; a leaked Hero would make it 2.
    EXPECT_EQ(scene->RootCount(), 1);
}

TEST_F(Templates, ContentProblemsAreLoadErrorsNamingFileAndPath) {
    struct Case {
        const char* Json;
        // Only a part of the full message, so some rows leave out the file name.
        const char* Message;
    };
    // The rows with a bad reference fail here too, although nothing is instantiated: paths are
    // checked against the template's own hierarchy while it loads.
    const Case cases[] = {
        {R"({"Components": [{"$type": "Nope"}]})", "t.json: $.Components[0].$type: unknown type 'Nope'"},
        {R"({"Components": [{"$type": "TplMover", "Sped": 1}]})", "t.json: $.Components[0].Sped: unknown field"},
        {R"({"Components": [{"Speed": 1}]})", "t.json: $.Components[0]: missing $type"},
        {R"({"Components": [{"$type": "TplSettings"}]})", "$.Components[0]: type 'TplSettings' is not a registered component"},
        {R"({"Components": [{"$type": "TplMover", "Hand": "Body/Foot"}], "Children": [{"Name": "Body"}]})",
         "t.json: $.Components[0]: no engine::Transform at 'Body/Foot'"},
        {R"({"Components": [{"$type": "TplMover", "Light": "Body"}], "Children": [{"Name": "Body"}]})", "no templatetest::TplLight at 'Body'"},
        {R"({"Transform": {"Position": [1, 2]}})", "t.json: $.Transform.Position: expected 3 numbers, got 2"},
        {R"({"Transform": {"Place": [1, 2, 3]}})", "t.json: $.Transform.Place: unknown field"},
        {R"({"Children": [{"Nmae": "x"}]})", "t.json: $.Children[0].Nmae: unknown field"},
        {R"({"$type": "Scene", "Objects": []})", "t.json: $.$type: expected a ObjectTemplate document"},
    };
    for (const auto& c : cases) {
        // Prints the row's JSON with a failure, as the loop would otherwise not tell which row it
        // came from.
        SCOPED_TRACE(c.Json);
        try {
            // "t.json" is just the name used in messages; the text comes from the row, not from a
            // file.
            ObjectTemplate::FromJson(Json::parse(c.Json), "t.json");
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

TEST_F(Templates, InstancesGetTheirOwnCopiesOfTheCompiledFields) {
    auto compiled = ObjectTemplate::FromJson(Json::parse(R"({"Name": "R",
        "Components": [{"$type": "TplCopied", "Label": "a", "Steps": [1, 2, 3], "Settings": {"Level": 4}, "Child": "C"},
                       {"$type": "TplOwner", "Owned": {"Level": 2}}],
        "Children": [{"Name": "C"}]})"));
    auto first = compiled->Instantiate(scene);
    auto second = compiled->Instantiate(scene);
    for (const auto& root : {first, second}) {
        auto copied = root->GetComponent<TplCopied>();
        EXPECT_EQ(copied->Label, "a");
        EXPECT_EQ(copied->Steps, (std::vector<int>{1, 2, 3}));
        // ASSERT rather than EXPECT, since the next line dereferences the optional.
        ASSERT_TRUE(copied->Settings.has_value());
        EXPECT_EQ(copied->Settings->Level, 4);
        EXPECT_EQ(copied->AfterReads, 1);
        // Steps has three entries, so the hook saw the list already copied; running too early
        // would have left 0.
        EXPECT_EQ(copied->StepCount, 3u);
        // The path is the same for both, but each reference must land on the "C" below its own
        // root.
        EXPECT_EQ(copied->Child.Get(), root->GetTransform()->Find("C"));
        ASSERT_NE(root->GetComponent<TplOwner>()->Owned, nullptr);
        EXPECT_EQ(root->GetComponent<TplOwner>()->Owned->Level, 2);
    }
    // Changing the first instance must not show in the second: its list stays at 3 entries while
    // this one grows to 4.
    first->GetComponent<TplCopied>()->Steps.push_back(4);
    first->GetComponent<TplOwner>()->Owned->Level = 9;
    EXPECT_EQ(second->GetComponent<TplCopied>()->Steps.size(), 3u);
    EXPECT_NE(first->GetComponent<TplOwner>()->Owned, second->GetComponent<TplOwner>()->Owned);
    // An instance made after the change to 9 still reads 2, so the compiled template was not
    // touched either.
    EXPECT_EQ(compiled->Instantiate(scene)->GetComponent<TplOwner>()->Owned->Level, 2);
}

TEST_F(Templates, NestingBeyondTheLimitIsALoadError) {
    // Builds a chain of single children with the given number of levels below the root: depth 2
    // gives "0" > "1" > "2", which is three objects.
    auto nested = [](std::size_t depth) {
        Json root = {{"Name", "0"}};
        Json* at = &root;
        for (std::size_t i = 1; i <= depth; ++i) {
            (*at)["Children"] = Json::array({Json{{"Name", std::to_string(i)}}});
            // Moves down into the child just stored. The pointer stays valid because from here on
            // only the object it points at is changed, never an array above it.
            at = &(*at)["Children"][0];
        }
        return root;
    };
    // The root counts as level 0, so exactly MaxTemplateDepth levels below it still load and one
    // more is refused.
    EXPECT_NO_THROW(ObjectTemplate::FromJson(nested(engine::detail::MaxTemplateDepth)));
    try {
        ObjectTemplate::FromJson(nested(engine::detail::MaxTemplateDepth + 1), "t.json");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("objects nested deeper than 100 levels"), std::string::npos) << error.what();
    }
    // The limit also holds for objects inside a scene. It has to stop the reading early: following
    // all 17000 levels by recursion could exhaust the stack.
    EXPECT_THROW(SceneTemplate::FromJson(Json{{"Objects", Json::array({nested(17000)})}}, "s.json"), ContentError);
}

TEST_F(Templates, ScenesLoadFromContentByKeyAndWakeAfterTheyAreBuilt) {
    SceneTemplate::Install(player.Scenes(), database);
    EXPECT_TRUE(player.Scenes().CanLoad("Level"));
    EXPECT_FALSE(player.Scenes().CanLoad("Hero")); // a template, not a scene
    bool builtBeforeWake = false;
    // SceneLoading fires when the scene's objects are built but still asleep, so references are
    // set and SpeedAtAwake is still 0.
    player.Scenes().SceneLoading.Add([&](const std::shared_ptr<engine::Scene>& s, engine::LoadSceneMode) {
        auto runner = s->GetRootGameObjects().at(1)->GetComponent<TplMover>();
        builtBeforeWake = runner->Light.Get() != nullptr && runner->SpeedAtAwake == 0.f;
    });
    auto task = player.Scenes().LoadSceneAsync("Level");
    player.RunFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(builtBeforeWake);
    auto level = task.Result();
    auto roots = level->GetRootGameObjects();
    // ASSERT, because the lines below index both roots.
    ASSERT_EQ(roots.size(), 2u);
    auto runner = roots[1]->GetComponent<TplMover>();
    EXPECT_TRUE(runner->RefsAtAwake);
    // The runner is the second root and its light sits on the first, so references in a scene can
    // cross from one root to another.
    EXPECT_EQ(runner->Light.Get(), roots[0]->GetComponent<TplLight>());
    EXPECT_EQ(runner->Hand.Get(), roots[1]->GetTransform()->Find("Arm"));
    EXPECT_EQ(roots[1]->GetTransform()->Position(), Vector3(1, 0, 0));

    // The missing "B" is found while the document is read, before there is any scene to fill.
    EXPECT_THROW(SceneTemplate::FromJson(Json::parse(R"({"Objects": [{"Name": "A", "Components": [{"$type": "TplMover", "Body": "B"}]}]})"), "s.json"),
                 ContentError);
    EXPECT_THROW(SceneTemplate::Load(database, "Level")->Fill(level), engine::InvalidOperationException); // already loaded
}

} // namespace
