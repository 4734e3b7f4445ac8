// Component lookups on an object and through its hierarchy.
#include "tests/engine/core/CoreTestSupport.h"

namespace {
using namespace coretest;
using engine::GameObject;

// Deliberately not derived from Component, so that lookups by a plain interface are covered as
// well.
struct IMarker {
    virtual ~IMarker() = default;
};
class Marker : public engine::Component, public IMarker {
public:
    explicit Marker(std::string tag = {}) : Tag(std::move(tag)) {}
    std::string Tag;
};
class Other : public engine::Component {};

class ComponentLookup : public CoreTest {
protected:
    // Root(M root) ─ Off(inactive, M off) ─ Deep(M deep)
    //              └ On(M on)
    void SetUp() override {
        root = scene->CreateGameObject("Root");
        auto off = GameObject::Create("Off", root->GetTransform());
        auto deep = GameObject::Create("Deep", off->GetTransform());
        on = GameObject::Create("On", root->GetTransform());
        // Only Off is switched off. Deep keeps its own active flag, yet counts as inactive because
        // of its parent, which the lookups below depend on.
        off->SetActive(false);
        deep->AddComponent<Marker>("deep");
        off->AddComponent<Marker>("off");
        on->AddComponent<Marker>("on");
    }
    static std::string Tags(const std::vector<std::shared_ptr<Marker>>& found) {
        std::string text;
        for (auto& m : found) text += m->Tag + " ";
        return text;
    }
    std::shared_ptr<GameObject> root, on;
};

TEST_F(ComponentLookup, InChildrenIsDepthFirstAndSkipsInactiveUnlessAsked) {
    // Off comes before On among the children, but it and Deep are skipped as inactive, so the
    // first match is On.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->Tag, "on");
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->Tag, "off");
    // Deep precedes On because a child's whole subtree is searched before its next sibling; a
    // level-by-level search would give "off on deep".
    EXPECT_EQ(Tags(root->GetComponentsInChildren<Marker>(true)), "off deep on ");
    EXPECT_EQ(Tags(root->GetComponentsInChildren<Marker>()), "on ");

    root->AddComponent<Marker>("root"); // the object itself comes first
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->Tag, "root");
    // An inactive root makes the whole tree inactive, so the plain lookup finds nothing, not even
    // On.
    root->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->Tag, "root");
}

TEST_F(ComponentLookup, OnTheObjectByClassOrInterface) {
    auto second = on->AddComponent<Marker>("second");
    // With two Markers on one object, the one added first wins.
    EXPECT_EQ(on->GetComponent<Marker>()->Tag, "on");
    EXPECT_EQ(on->GetComponents<IMarker>().size(), 2u);
    EXPECT_EQ(on->GetComponent<Other>(), nullptr);
    std::shared_ptr<IMarker> marker;
    EXPECT_TRUE(on->TryGetComponent(marker));
    EXPECT_EQ(on->GetComponent<engine::Transform>(), on->GetTransform());
    EXPECT_EQ(second->GetComponent<Marker>()->Tag, "on"); // from a component, its object's first

    engine::Destroy(on->GetComponent<Marker>());
    // No frame has run since the destroy: a dead component drops out of lookups at once, and the
    // next Marker takes its place.
    EXPECT_EQ(on->GetComponent<Marker>(), second);
}

TEST_F(ComponentLookup, InParentWalksUpward) {
    // Find takes a path of names and also reaches inactive objects.
    auto deep = root->GetTransform()->Find("Off/Deep")->GetGameObject();
    EXPECT_EQ(deep->GetComponentInParent<Marker>(), nullptr); // inactive chain
    EXPECT_EQ(deep->GetComponentInParent<Marker>(true)->Tag, "deep");
    engine::Destroy(deep->GetComponent<Marker>());
    // Deep has no live Marker left, so the search moves up to Off.
    EXPECT_EQ(deep->GetComponentInParent<Marker>(true)->Tag, "off");
    auto leaf = GameObject::Create("Leaf", on->GetTransform());
    EXPECT_EQ(leaf->GetComponentInParent<IMarker>(), std::shared_ptr<IMarker>(on->GetComponent<Marker>()));
}

TEST_F(ComponentLookup, AttachingAComponentMadeElsewhere) {
    auto made = std::make_shared<Marker>("made");
    on->AddComponent(made);
    EXPECT_EQ(made->GetGameObject(), on);
    // A component belongs to one object; attaching it to a second throws instead of moving it.
    EXPECT_THROW(root->AddComponent(made), engine::InvalidOperationException);
    EXPECT_THROW(root->AddComponent(std::shared_ptr<engine::Component>()), engine::ArgumentNullException);
}

} // namespace
