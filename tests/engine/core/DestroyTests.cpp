// Deferred destroy and liveness through handles.
#include "engine/core/Handle.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace {
using namespace coretest;
using engine::GameObject;
using engine::Handle;

class Destroying : public CoreTest {};

struct IDamageable {
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};
class Crate : public engine::Component, public IDamageable {
public:
    int Health() const override { return 3; }
};

TEST_F(Destroying, MarksDeadAtOnceAndFreesAtTheEndOfTheFrame) {
    auto root = scene->CreateGameObject("Root");
    auto child = GameObject::Create("Child", root->GetTransform());
    auto crate = child->AddComponent<Crate>();
    Handle<GameObject> rootHandle = root;
    Handle<IDamageable> damageable = std::shared_ptr<IDamageable>(crate);
    // Watches the child's memory without owning it. The two resets below drop the test's own
    // references, which would otherwise keep the child from expiring.
    std::weak_ptr<GameObject> childMemory = child;
    child.reset();
    crate.reset();

    engine::Destroy(root);
    // The test still owns root, so its memory is valid; being alive is a separate state that
    // Destroy ends at once.
    EXPECT_FALSE(root->IsAlive());
    EXPECT_FALSE(rootHandle.IsAlive());
    EXPECT_FALSE(damageable.IsAlive()); // through an interface too
    EXPECT_EQ(damageable.Lock(), nullptr);
    EXPECT_EQ(scene->RootCount(), 0);
    EXPECT_FALSE(childMemory.expired()); // still in memory for the rest of the frame

    // Lets go of the test's last reference, so that the end of the frame can free the whole tree.
    root.reset();
    player.RunFrame();
    EXPECT_TRUE(childMemory.expired());
}

TEST_F(Destroying, AComponentAloneLeavesItsObject) {
    auto go = scene->CreateGameObject("Box");
    auto crate = go->AddComponent<Crate>();
    auto recorder = Record(go, "R");
    // Drops the entries from attaching, so that only those of the destroy remain.
    journal->Take();
    engine::Destroy(recorder);
    engine::Destroy(recorder); // twice is harmless
    // Both hooks ran inside Destroy, with no frame in between, and the second call added nothing.
    EXPECT_EQ(journal->Take(), "R.OnDisable R.OnDestroy");
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<IDamageable>(), crate);
    EXPECT_EQ(go->Components().size(), 2u); // Transform and Crate

    // An object can't lose its Transform on its own.
    EXPECT_THROW(engine::Destroy(go->GetTransform()), engine::InvalidOperationException);
}

TEST_F(Destroying, UsingADeadObjectThrowsAndDeadOnesAreSkipped) {
    auto go = scene->CreateGameObject("Gone");
    engine::Destroy(go);
    EXPECT_THROW(go->SetActive(false), engine::MissingReferenceException);
    EXPECT_THROW(go->AddComponent<Crate>(), engine::MissingReferenceException);
    // A dead parent is refused both when creating a child under it and when moving a live object
    // there.
    EXPECT_THROW(GameObject::Create("Orphan", go->GetTransform()), engine::MissingReferenceException);
    auto other = scene->CreateGameObject("Other");
    EXPECT_THROW(other->GetTransform()->SetParent(go->GetTransform()), engine::MissingReferenceException);
}

TEST_F(Destroying, AnObjectDestroyedInAPhaseMissesTheRestOfIt) {
    auto first = scene->CreateGameObject("First");
    auto second = scene->CreateGameObject("Second");
    auto killer = Record(first, "K");
    auto victim = Record(second, "V", true);
    // K records no frame hooks, so this action runs in its Update without leaving a "K.Update"
    // entry.
    killer->Then["Update"] = [second](Recorder&) { engine::Destroy(second); };
    player.RunFrame();
    // V gets its FixedUpdate, which comes before Update in the frame. K was made first, so its
    // Update destroys V before V's turn, and V.Update and V.LateUpdate never appear.
    EXPECT_EQ(journal->Take(), "K.Awake K.OnEnable V.Awake V.OnEnable K.Start V.Start V.FixedUpdate V.OnDisable V.OnDestroy");
}

} // namespace
