// World and local placement, reparenting and sibling order.
#include "tests/engine/core/CoreTestSupport.h"

#include <functional>

namespace {
using namespace coretest;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Compares within 1e-4, because rotations go through floating-point arithmetic and an exact match
// would fail on rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, 1e-4f)) << actual.ToString() << " vs " << expected.ToString();
}

// Two tests share a parent that scales by 2, then turns, then moves by (1, 0, 0), so a skipped or
// swapped step changes the world values.
class TransformTest : public CoreTest {
protected:
    // A parent at (1, 0, 0), turned 90 degrees about y, scaled 2.
    std::shared_ptr<GameObject> MakeParent() {
        auto parent = scene->CreateGameObject("Parent");
        auto t = parent->GetTransform();
        t->SetLocalPosition({1, 0, 0});
        t->SetLocalEulerAngles({0, 90, 0});
        t->SetLocalScale({2, 2, 2});
        return parent;
    }
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    auto parent = MakeParent();
    auto child = GameObject::Create("Child", parent->GetTransform());
    auto t = child->GetTransform();
    t->SetLocalPosition({0, 0, 1});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the parent's (1,
    // 0, 0).
    ExpectNear(t->Position(), {3, 0, 0}); // forward turned to right, twice as far
    ExpectNear(t->Forward(), Vector3::Right());
    ExpectNear(t->LossyScale(), {2, 2, 2});

    // Writing a world position undoes the parent: (1, 4, 0) less (1, 0, 0) is (0, 4, 0), the turn
    // about y leaves that alone, and halving gives (0, 2, 0).
    t->SetPosition({1, 4, 0});
    ExpectNear(t->LocalPosition(), {0, 2, 0});
    // To reach world identity the child must cancel the parent's 90 degrees, so its local yaw is
    // -90, which reads back as 270.
    t->SetRotation(Quaternion::Identity());
    ExpectNear(t->LocalEulerAngles(), {0, 270, 0});
    ExpectNear(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})), {1, 2, 3});
    // A direction is turned but not scaled, so its length stays 1; a vector is scaled as well and
    // comes out with length 2.
    ExpectNear(parent->GetTransform()->TransformDirection(Vector3::Forward()), Vector3::Right());
    ExpectNear(parent->GetTransform()->TransformVector(Vector3::Forward()), {2, 0, 0});
}

// World values are kept between reads: every change anywhere up the chain must show in the next read.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
    auto top = scene->CreateGameObject("Top");
    auto middle = GameObject::Create("Middle", top->GetTransform());
    auto leaf = GameObject::Create("Leaf", middle->GetTransform());
    auto t = leaf->GetTransform();
    t->SetLocalPosition({0, 0, 1});
    ExpectNear(t->Position(), {0, 0, 1});
    // Rows build on one another: nothing is reset in between, so they can't be reordered. When the
    // top scales, the leaf's x is 5 + 2 * 1 = 7. In the last row the leaf keeps local (0, 1, 2),
    // which scale 2 and the top at (9, 9, 9) turn into (9, 11, 13).
    const struct {
        const char* change;
        std::function<void()> apply;
        Vector3 position;
        Vector3 forward;
    } cases[] = {
        {"top moves", [&] { top->GetTransform()->SetLocalPosition({5, 0, 0}); }, {5, 0, 1}, Vector3::Forward()},
        {"middle turns", [&] { middle->GetTransform()->SetLocalEulerAngles({0, 90, 0}); }, {6, 0, 0}, Vector3::Right()},
        {"top scales", [&] { top->GetTransform()->SetLocalScale({2, 2, 2}); }, {7, 0, 0}, Vector3::Right()},
        {"top placed in the world", [&] { top->GetTransform()->SetPosition({0, 1, 0}); }, {2, 1, 0}, Vector3::Right()},
        {"middle turns on itself", [&] { middle->GetTransform()->Rotate({0, -90, 0}); }, {0, 1, 2}, Vector3::Forward()},
        {"leaf leaves the chain, keeping its world placement", [&] { t->SetParent(nullptr); }, {0, 1, 2}, Vector3::Forward()},
        {"moving the old chain moves it no more", [&] { top->GetTransform()->SetLocalPosition({9, 9, 9}); }, {0, 1, 2}, Vector3::Forward()},
        {"under the middle again, keeping its local values", [&] { t->SetParent(middle->GetTransform(), false); }, {9, 11, 13}, Vector3::Forward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        (void)t->Position(); // a kept value that the change must replace
        (void)t->Rotation();
        c.apply();
        ExpectNear(t->Position(), c.position);
        ExpectNear(t->Forward(), c.forward);
    }
}

// The child is destroyed along with its parent, but the test's shared pointers keep it and its
// transform readable.
TEST_F(TransformTest, AChildThatOutlivesItsParentIsARoot) {
    auto parent = scene->CreateGameObject("Parent");
    parent->GetTransform()->SetLocalPosition({4, 0, 0});
    auto child = GameObject::Create("Child", parent->GetTransform());
    auto childTransform = child->GetTransform();
    childTransform->SetLocalPosition({0, 1, 0});
    ExpectNear(childTransform->Position(), {4, 1, 0});
    engine::Destroy(parent);
    // The test's own reference has to go too, or the parent object would stay in memory after the
    // flush and the child would not outlive it.
    parent.reset();
    player.Scenes().FlushDestroyed();
    EXPECT_EQ(childTransform->Parent(), nullptr);
    ExpectNear(childTransform->Position(), {0, 1, 0});
    EXPECT_FALSE(child->IsAlive());
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValues) {
    auto parent = MakeParent();
    auto kept = scene->CreateGameObject("KeepsWorld");
    kept->GetTransform()->SetLocalPosition({3, 0, 0});
    kept->GetTransform()->SetParent(parent->GetTransform());
    ExpectNear(kept->GetTransform()->Position(), {3, 0, 0});
    // World (3, 0, 0) is (2, 0, 0) away from the parent; turned back by 90 degrees that is (0, 0,
    // 2), and halved (0, 0, 1). The local scale becomes 1 / 2 to cancel the parent's 2.
    ExpectNear(kept->GetTransform()->LocalPosition(), {0, 0, 1});
    ExpectNear(kept->GetTransform()->LocalScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(Quaternion::Approximately(kept->GetTransform()->Rotation(), Quaternion::Identity()));

    auto local = scene->CreateGameObject("KeepsLocal");
    local->GetTransform()->SetLocalPosition({3, 0, 0});
    local->GetTransform()->SetParent(parent->GetTransform(), false);
    ExpectNear(local->GetTransform()->LocalPosition(), {3, 0, 0});
    // Local (3, 0, 0) grows to (6, 0, 0), the turn takes right to backward, (0, 0, -6), and the
    // parent's offset adds 1 on x.
    ExpectNear(local->GetTransform()->Position(), {1, 0, -6});

    // Back to the root keeps the world placement too.
    kept->GetTransform()->SetParent(nullptr);
    ExpectNear(kept->GetTransform()->LocalPosition(), {3, 0, 0});
    // Parent and KeepsWorld are the roots; KeepsLocal sits under Parent and is not counted.
    EXPECT_EQ(scene->RootCount(), 2);
}

TEST_F(TransformTest, ReparentingRunsActivationAndMovesBetweenScenes) {
    auto hidden = scene->CreateGameObject("Hidden");
    hidden->SetActive(false);
    auto go = scene->CreateGameObject("Item");
    Record(go, "I");
    // Throws away the entries from setting up, so the next Take shows what the reparenting alone
    // did.
    journal->Take();
    go->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_EQ(journal->Take(), "I.OnDisable");
    go->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(journal->Take(), "I.OnEnable");

    auto other = player.Scenes().CreateScene("Other");
    auto holder = other->CreateGameObject("Holder");
    // Parenting across scenes moves the object into the parent's scene, which leaves Hidden as the
    // one root here.
    go->GetTransform()->SetParent(holder->GetTransform());
    EXPECT_EQ(go->GetScene(), other);
    EXPECT_EQ(scene->RootCount(), 1);
}

// A descendant or the object itself is refused as parent, since a walk up such a chain would not
// end. The existing link survives the throw.
TEST_F(TransformTest, CyclesAreRefused) {
    auto root = scene->CreateGameObject("Root");
    auto child = GameObject::Create("Child", root->GetTransform());
    EXPECT_THROW(root->GetTransform()->SetParent(child->GetTransform()), engine::InvalidOperationException);
    EXPECT_THROW(root->GetTransform()->SetParent(root->GetTransform()), engine::InvalidOperationException);
    EXPECT_EQ(child->GetTransform()->Parent(), root->GetTransform());
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    auto root = scene->CreateGameObject("Root");
    auto body = GameObject::Create("Body", root->GetTransform());
    auto hand = GameObject::Create("Hand", body->GetTransform());
    auto a = GameObject::Create("A", root->GetTransform());
    auto b = GameObject::Create("B", root->GetTransform());
    // Lists direct children in sibling order; Hand is missing because it sits one level deeper.
    auto names = [&] {
        std::string text;
        for (int i = 0; i < root->GetTransform()->ChildCount(); ++i) text += root->GetTransform()->GetChild(i)->Name() + " ";
        return text;
    };
    EXPECT_EQ(names(), "Body A B ");
    b->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "B Body A ");
    body->GetTransform()->SetSiblingIndex(99); // clamped
    EXPECT_EQ(names(), "B A Body ");
    EXPECT_EQ(body->GetTransform()->GetSiblingIndex(), 2);
    // Unlike SetSiblingIndex, GetChild does not clamp: three children give indexes 0 to 2, so 3
    // throws.
    EXPECT_THROW(root->GetTransform()->GetChild(3), engine::ArgumentOutOfRangeException);

    // Root objects keep an order too.
    auto second = scene->CreateGameObject("Second");
    second->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(scene->GetRootGameObjects().front(), second);

    EXPECT_EQ(root->GetTransform()->Find("Body/Hand"), hand->GetTransform());
    EXPECT_EQ(root->GetTransform()->Find("Body/Foot"), nullptr);
    EXPECT_EQ(root->GetTransform()->Find("Hand"), nullptr); // direct children only at each step
    EXPECT_TRUE(hand->GetTransform()->IsChildOf(*root->GetTransform()));
    EXPECT_EQ(hand->GetTransform()->Root(), root->GetTransform());
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    auto go = scene->CreateGameObject("Spinner");
    auto t = go->GetTransform();
    t->SetPosition({1, 0, 5});
    // The offset from the pivot, (1, 0, 0), turns about z to (0, 1, 0), which puts the object at
    // (0, 1, 5). Its own axes turn too, so up becomes left.
    t->RotateAround({0, 0, 5}, Vector3::Forward(), 90);
    ExpectNear(t->Position(), {0, 1, 5});
    ExpectNear(t->Up(), Vector3::Left());
    t->Translate({0, 1, 0}); // along its own up
    ExpectNear(t->Position(), {-1, 1, 5});
}

} // namespace
