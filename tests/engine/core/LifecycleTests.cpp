// Hook order and the activation rules.
#include "tests/engine/core/CoreTestSupport.h"

#include <stdexcept>

namespace {
using namespace coretest;
using engine::GameObject;

class Lifecycle : public CoreTest {};

TEST_F(Lifecycle, AddingToAnActiveObjectWakesAtOnceAndStartsBeforeTheFirstUpdate) {
    auto go = scene->CreateGameObject("Hero");
    // With true as the third argument the recorder also journals FixedUpdate, Update and
    // LateUpdate. Without it those hooks go unrecorded, so other tests here see only Start from a
    // frame.
    Record(go, "A", true);
    // Take returns the entries gathered since the last Take and empties the journal, so each check
    // covers just the steps before it.
    EXPECT_EQ(journal->Take(), "A.Awake A.OnEnable");
    player.RunFrame();
    EXPECT_EQ(journal->Take(), "A.Start A.FixedUpdate A.Update A.LateUpdate");
    player.RunFrame();
    EXPECT_EQ(journal->Take(), "A.FixedUpdate A.Update A.LateUpdate");
}

TEST_F(Lifecycle, InactiveObjectsAndDisabledComponentsWaitForActivation) {
    auto go = scene->CreateGameObject("Menu");
    go->SetActive(false);
    auto a = Record(go, "A");
    auto b = Record(go, "B");
    // B has not woken yet, so this only clears its flag and no OnDisable follows.
    b->SetEnabled(false);
    player.RunFrame();
    EXPECT_EQ(journal->Take(), "");

    go->SetActive(true); // Awake and OnEnable per component; a disabled one only wakes
    EXPECT_EQ(journal->Take(), "A.Awake A.OnEnable B.Awake");
    player.RunFrame();
    // B woke but is disabled, so its Start stays owed until it is enabled.
    EXPECT_EQ(journal->Take(), "A.Start");

    b->SetEnabled(true);
    player.RunFrame();
    EXPECT_EQ(journal->Take(), "B.OnEnable B.Start");

    // Start runs once, however often the component is switched off and on.
    b->SetEnabled(false);
    b->SetEnabled(true);
    player.RunFrame();
    EXPECT_EQ(journal->Take(), "B.OnDisable B.OnEnable");
}

TEST_F(Lifecycle, DeactivatingAParentReachesTheWholeHierarchyDepthFirst) {
    auto root = scene->CreateGameObject("Root");
    auto child = GameObject::Create("Child", root->GetTransform());
    auto grandchild = GameObject::Create("Grandchild", child->GetTransform());
    auto sibling = GameObject::Create("Sibling", root->GetTransform());
    Record(root, "R");
    Record(child, "C");
    Record(grandchild, "G");
    Record(sibling, "S");
    journal->Take();

    root->SetActive(false);
    // G comes before S because a child's whole subtree is finished before the next sibling.
    EXPECT_EQ(journal->Take(), "R.OnDisable C.OnDisable G.OnDisable S.OnDisable");
    // SetActive on the root leaves the flags below it alone: the grandchild is still on by itself,
    // but off in the hierarchy through its ancestor.
    EXPECT_TRUE(grandchild->ActiveSelf());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());

    // A child switched off on its own stays off when its parent comes back.
    child->SetActive(false);
    // The child was already off through its root, so only its own flag changes and no hook runs.
    EXPECT_EQ(journal->Take(), "");
    root->SetActive(true);
    EXPECT_EQ(journal->Take(), "R.OnEnable S.OnEnable");
    child->SetActive(true);
    EXPECT_EQ(journal->Take(), "C.OnEnable G.OnEnable");
}

TEST_F(Lifecycle, ActivatingAHierarchyForTheFirstTimeWakesParentsBeforeChildren) {
    auto root = scene->CreateGameObject("Root");
    root->SetActive(false);
    auto child = GameObject::Create("Child", root->GetTransform());
    // The child's recorder is added first, so the expected order can only come from the hierarchy.
    // Within one object, components go in the order they were added, each finishing Awake and
    // OnEnable before the next.
    Record(child, "C");
    Record(root, "R1");
    Record(root, "R2");
    root->SetActive(true);
    EXPECT_EQ(journal->Take(), "R1.Awake R1.OnEnable R2.Awake R2.OnEnable C.Awake C.OnEnable");
}

TEST_F(Lifecycle, DestroyRunsOnDisableThenOnDestroyOnlyForWhatWoke) {
    auto root = scene->CreateGameObject("Root");
    auto child = GameObject::Create("Child", root->GetTransform());
    auto sleeping = GameObject::Create("Sleeping", root->GetTransform());
    sleeping->SetActive(false);
    Record(root, "R");
    // C wakes on the active child and hears OnDisable right here; the Take below drops those
    // entries. Destroy therefore owes it no second OnDisable, only OnDestroy.
    Record(child, "C")->SetEnabled(false);
    Record(sleeping, "Z"); // never awoken: hears nothing at all
    journal->Take();

    engine::Destroy(root);
    EXPECT_EQ(journal->Take(), "R.OnDisable R.OnDestroy C.OnDestroy");
}

TEST_F(Lifecycle, HooksMayChangeStateWhileTheyRun) {
    auto go = scene->CreateGameObject("Self-destructing");
    auto a = std::make_shared<Recorder>(journal, "A");
    // Must be set before AddComponent, which runs Awake at once on an active object.
    a->Then["Awake"] = [](Recorder& self) { engine::Destroy(self.GetGameObject()); };
    go->AddComponent(a);
    // The destroy takes effect inside Awake, so OnEnable is never reached and there is no
    // OnDisable to pair with it.
    EXPECT_EQ(journal->Take(), "A.Awake A.OnDestroy");
    EXPECT_FALSE(go->IsAlive());

    // OnEnable switching its own object off is followed by OnDisable, and the second component,
    // reached afterwards, sees an inactive object and does not wake.
    auto host = scene->CreateGameObject("Host");
    host->SetActive(false);
    // The host is inactive, so Record does not wake B and the callback can still be attached in
    // time.
    Record(host, "B")->Then["OnEnable"] = [](Recorder& self) { self.GetGameObject()->SetActive(false); };
    Record(host, "C");
    host->SetActive(true);
    EXPECT_EQ(journal->Take(), "B.Awake B.OnEnable B.OnDisable");
}

TEST_F(Lifecycle, ComponentsCreatedDuringUpdateStartNextFrame) {
    auto go = scene->CreateGameObject("Spawner");
    auto spawner = Record(go, "Spawner");
    spawner->Then["Update"] = [this](Recorder& self) {
        // The size check makes this spawn once: in the second frame the object has two recorders
        // and nothing is added.
        if (self.GetComponents<Recorder>().size() == 1) Record(self.GetGameObject(), "New", true);
    };
    player.RunFrame();
    EXPECT_EQ(journal->Take(), "Spawner.Awake Spawner.OnEnable Spawner.Start New.Awake New.OnEnable");
    player.RunFrame();
    EXPECT_EQ(journal->Take(), "New.Start New.FixedUpdate New.Update New.LateUpdate");
}

TEST_F(Lifecycle, EveryHookExceptionIsLoggedAndTheRestCarriesOn) {
    auto go = scene->CreateGameObject("Faulty");
    auto faulty = std::make_shared<Recorder>(journal, "F", true);
    // The callback captures hook by value because the loop variable is gone when it runs. The
    // pointer stays valid, as it points to a string literal.
    for (const char* hook : {"Awake", "Start", "Update"})
        faulty->Then[hook] = [hook](Recorder&) { throw std::runtime_error(std::string("boom in ") + hook); };
    go->AddComponent(faulty);
    Record(go, "OK", true);
    player.RunFrame();
    player.RunFrame();
    EXPECT_EQ(journal->Take(),
              "F.Awake F.OnEnable OK.Awake OK.OnEnable F.Start OK.Start F.FixedUpdate OK.FixedUpdate F.Update "
              "OK.Update F.LateUpdate OK.LateUpdate F.FixedUpdate OK.FixedUpdate F.Update OK.Update F.LateUpdate "
              "OK.LateUpdate");
    auto exceptions = log.Conditions(engine::LogType::Exception);
    // One throw from Awake, one from Start and one from Update in each of the two frames: 1 + 1 +
    // 2 = 4. F.OnEnable still follows the Awake that threw.
    ASSERT_EQ(exceptions.size(), 4u);
    EXPECT_NE(exceptions[0].find("boom in Awake"), std::string::npos);
    EXPECT_NE(exceptions[1].find("boom in Start"), std::string::npos);
    EXPECT_NE(exceptions[3].find("boom in Update"), std::string::npos);
}

} // namespace
