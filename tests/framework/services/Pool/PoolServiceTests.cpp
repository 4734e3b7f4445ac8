// Lending and returning pooled objects: stacks by template object name under the kept root.
#include "engine/content/TextAsset.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/services/Pool/IPoolService.h"
#include "framework/services/Pool/PoolMember.h"
#include "framework/services/Pool/PoolModel.h"
#include "framework/services/Pool/PoolService.h"
#include "tests/framework/services/ServicesFixture.h"

namespace {

using Hearthkit::AssetCatalog::AssetAddress;
using Hearthkit::Pool::IPoolService;
using servicestest::PoolProbe;
using Strings = std::vector<std::string>;

// Adds the pool service to the shared fixture, with helpers to lend an object and to name its
// parent.
class PoolTest : public servicestest::ServicesTest {
protected:
    // The flag has to go to the base constructor, because the provider is bound there before the
    // container starts. By the time this body runs, the service can be resolved.
    explicit PoolTest(bool withProvider = false) : ServicesTest(withProvider) { pools = container->Resolve<IPoolService>(); }

    // Expects the lend to be finished on return, without a frame being run. A failed lend is
    // recorded with its message and gives null, so Result is not read from a faulted task.
    std::shared_ptr<engine::GameObject> LendNow(engine::Task<IPoolService::GameObjectPtr> lend) {
        EXPECT_TRUE(lend.IsCompletedSuccessfully()) << FailureOf(lend);
        return lend.IsCompletedSuccessfully() ? lend.Result() : nullptr;
    }
    std::shared_ptr<engine::GameObject> Holder(const std::string& name) { return base->CreateGameObject(name); }
    // Gives "-" for an object without a parent, the same mark the probe writes to the journal.
    static std::string ParentOf(const std::shared_ptr<engine::GameObject>& object) {
        auto parent = object->GetTransform()->Parent();
        return parent ? parent->GetGameObject()->Name() : "-";
    }

    std::shared_ptr<IPoolService> pools;
};

// The test framework builds fixtures without arguments, so the variant with a provider needs a
// class of its own.
class PoolWithProviderTest : public PoolTest {
protected:
    PoolWithProviderTest() : PoolTest(true) {}
};

TEST_F(PoolTest, AReturnedObjectIsLentAgainActivatedUnderTheRootBeforeItMovesToItsParent) {
    auto first = Holder("First");
    auto coin = LendNow(pools->GetPooledObjectAsync(std::string("Coin"), first->GetTransform()));
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->GetComponent<PoolProbe>()->Bus, nullptr); // made with injection
    EXPECT_EQ(ParentOf(coin), "First");
    EXPECT_EQ(TakeJournal(), Strings{"enable Coin under -"}); // a new one starts where the container made it
    // A position other than the default, so the check after the second lend can tell kept local
    // values from reset ones.
    coin->GetTransform()->SetLocalPosition({1, 2, 3});

    pools->ReturnPooledObject(coin);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(ParentOf(coin), "PoolServiceParent");
    // The root lives in the scene that outlasts scene switches, so returned objects are moved out
    // of the scene they were lent into.
    EXPECT_EQ(coin->GetScene(), player.Scenes().DontDestroyOnLoadScene());

    auto second = Holder("Second");
    auto again = LendNow(pools->GetPooledObjectAsync(AssetAddress("Coin"), second->GetTransform())); // by address: same pool
    EXPECT_EQ(again, coin);
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_EQ(ParentOf(again), "Second");
    // Had the object moved to its new parent before being activated, the second entry would read
    // "under Second". OnEnable therefore sees the pool root as parent on a repeated lend, but no
    // parent on the first.
    EXPECT_EQ(TakeJournal(), (Strings{"disable Coin", "enable Coin under PoolServiceParent"}));
    EXPECT_EQ(again->GetTransform()->LocalPosition().Y, 2.f); // local values kept
    EXPECT_EQ(assets.LoadCount("Coin"), 1);                  // the template came from the catalog's cache
}

TEST_F(PoolTest, TemplatesOfOneObjectNameShareAStackAndALendWithoutParentStaysUnderTheRoot) {
    auto coin = LendNow(pools->GetPooledObjectAsync(std::string("Coin")));
    pools->ReturnPooledObject(coin);
    auto variant = LendNow(pools->GetPooledObjectAsync(std::string("CoinVariant")));
    // Two different asset keys give the same object, so the stack is chosen by the name of the
    // template object and not by the key asked for.
    EXPECT_EQ(variant, coin);
    EXPECT_TRUE(variant->ActiveSelf());
    EXPECT_EQ(ParentOf(variant), "PoolServiceParent");
}

TEST_F(PoolTest, ReturnAllSendsDeeperAndLaterObjectsBackFirstAndLeavesAnUnpooledContainer) {
    auto container = Holder("Row");
    // The new names tell the objects apart in the journal. They do not affect pooling: after the
    // return, a lend of Coin still finds the object now called A.
    for (const char* name : {"A", "B", "C"}) LendNow(pools->GetPooledObjectAsync(std::string("Coin"), container->GetTransform()))->SetName(name);
    auto nested = container->GetTransform()->GetChild(0)->GetGameObject(); // A
    LendNow(pools->GetPooledObjectAsync(std::string("CoinVariant"), nested->GetTransform()))->SetName("A1");
    TakeJournal();

    pools->ReturnAllPooledChildren(container);
    // Row holds A, B and C, and A holds A1. Siblings go back from last to first, and A1 goes
    // before A, so a parent does not enter the pool with a pooled child still under it.
    EXPECT_EQ(TakeJournal(), (Strings{"disable C", "disable B", "disable A1", "disable A"}));
    EXPECT_EQ(ParentOf(container), "-");
    EXPECT_TRUE(container->ActiveSelf());
    // The stack gives the last returned first.
    EXPECT_EQ(LendNow(pools->GetPooledObjectAsync(std::string("Coin")))->Name(), "A");
    // A null container is accepted and ignored.
    pools->ReturnAllPooledChildren(nullptr);
}

TEST_F(PoolTest, ReturnByObjectTakesTheFirstPooledObjectOnItOrBelowIt) {
    auto plain = Holder("Plain");
    pools->ReturnPooledObject(plain); // no PoolMember anywhere: nothing
    pools->ReturnPooledObject(nullptr);
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_EQ(ParentOf(plain), "-");

    auto coin = LendNow(pools->GetPooledObjectAsync(std::string("Coin"), plain->GetTransform()));
    coin->SetActive(false); // inactive members are found too
    // The holder is passed, not the coin. The search goes down to the coin and only the coin moves
    // to the root, while the holder stays where it was.
    pools->ReturnPooledObject(plain);
    EXPECT_EQ(ParentOf(coin), "PoolServiceParent");
    EXPECT_EQ(ParentOf(plain), "-");
}

TEST_F(PoolTest, AnObjectReturnedTwiceIsTakenBackOnceAndDestroyedObjectsAreNeverLent) {
    auto coin = LendNow(pools->GetPooledObjectAsync(std::string("Coin")));
    pools->ReturnPooledObject(coin);
    pools->ReturnPooledObject(coin);
    // The second return only logs a warning. If it were put on the stack again, the next two lends
    // would both hand out this coin.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    auto first = LendNow(pools->GetPooledObjectAsync(std::string("Coin")));
    auto second = LendNow(pools->GetPooledObjectAsync(std::string("Coin")));
    EXPECT_EQ(first, coin);
    EXPECT_NE(second, coin); // not lent to two callers

    pools->ReturnPooledObject(first);
    // The object is destroyed while it lies on the stack, so the next lend has to pass over the
    // dead entry and make a new one.
    engine::Destroy(first);
    auto fresh = LendNow(pools->GetPooledObjectAsync(std::string("Coin")));
    EXPECT_NE(fresh, first);
    EXPECT_TRUE(fresh->IsAlive());
}

TEST_F(PoolTest, TheDoubleReturnCheckFollowsEachObjectThroughLendsAndReturns) {
    std::vector<std::shared_ptr<engine::GameObject>> coins;
    // Nothing is returned between these lends, so four separate objects are made.
    for (int i = 0; i < 4; ++i) coins.push_back(LendNow(pools->GetPooledObjectAsync(std::string("Coin"))));
    // Returned out of their making order; then each a second time: none is taken back twice.
    for (int i : {2, 0, 3, 1}) pools->ReturnPooledObject(coins[i]);
    // The first returns ran in the order 2, 0, 3, 1, which leaves coins[1] on top of the stack.
    // This pass returns all four again and adds one warning for each.
    for (const auto& coin : coins) pools->ReturnPooledObject(coin);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 4u);

    // Lent again (the last returned first), a lent one may come back, a pooled one still may not.
    auto lent = LendNow(pools->GetPooledObjectAsync(std::string("Coin")));
    EXPECT_EQ(lent, coins[1]);
    // coins[3] is still in the pool, so this is the fifth warning. Returning the lent coins[1]
    // afterwards is legal and leaves the count at 5.
    pools->ReturnPooledObject(coins[3]);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 5u);
    pools->ReturnPooledObject(lent);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 5u);

    std::vector<std::shared_ptr<engine::GameObject>> again;
    // The pool holds four, so five lends give coins[1] first, then the other three, then one that
    // was not among them.
    for (int i = 0; i < 5; ++i) again.push_back(LendNow(pools->GetPooledObjectAsync(std::string("Coin"))));
    EXPECT_EQ(again[0], coins[1]);
    for (int i = 1; i < 4; ++i) EXPECT_NE(std::find(coins.begin(), coins.end(), again[i]), coins.end());
    EXPECT_EQ(std::find(coins.begin(), coins.end(), again[4]), coins.end()) << "the pool was empty: a new one";
}

TEST_F(PoolTest, PooledObjectsLiveThroughASceneSwitch) {
    auto coin = LendNow(pools->GetPooledObjectAsync(std::string("Coin")));
    pools->ReturnPooledObject(coin);
    player.Scenes().LoadScene("Level", engine::LoadSceneMode::Single);
    player.RunFrames(2);
    // Makes sure the first scene is really gone, since otherwise the survival of the coin would
    // prove nothing.
    ASSERT_EQ(player.Scenes().GetSceneByName("Base"), nullptr);
    EXPECT_TRUE(coin->IsAlive());
    EXPECT_EQ(LendNow(pools->GetPooledObjectAsync(std::string("Coin"))), coin);
}

TEST_F(PoolTest, RoomIsReservedForTheLiveObjectsSoLentObjectsDestroyedWithTheirSceneDoNotGrowIt) {
    // A service of its own, to read its model.
    auto model = std::make_shared<Hearthkit::Pool::PoolModel>();
    // Uses the container's factory and catalog but a model the test can read. The container did
    // not build this service, so Initialize is called by hand.
    auto own = std::make_shared<Hearthkit::Pool::PoolService>(model, container->Resolve<Hearthkit::Pool::Factory::IPoolFactory>(), catalog);
    own->Initialize();
    // Three rounds of four make twelve objects that all die with their row. The four made
    // afterwards bring the total to sixteen, of which only four exist at once.
    for (int build = 0; build < 3; ++build) { // each a level built, then its scene gone with the lent objects
        auto row = Holder("Row");
        for (int i = 0; i < 4; ++i) ASSERT_NE(LendNow(own->GetPooledObjectAsync(std::string("Coin"), row->GetTransform())), nullptr);
        EXPECT_EQ(model->LiveCount, 4u);
        engine::Destroy(row);
        // The count is read only after a frame has run following the destruction.
        player.RunFrames(1);
        EXPECT_EQ(model->LiveCount, 0u);
    }
    auto row = Holder("Row");
    for (int i = 0; i < 4; ++i) LendNow(own->GetPooledObjectAsync(std::string("Coin"), row->GetTransform()));
    own->ReturnAllPooledChildren(row);
    EXPECT_EQ(model->PoolsByAssetName["Coin"].size(), 4u);
    EXPECT_EQ(model->PoolsByAssetName["Coin"].capacity(), 4u) << "room for the four that exist, not for all sixteen made";
    // Live means existing, lent or not: all four are back on the stack here and still count.
    EXPECT_EQ(*model->LiveByAssetName.Find("Coin"), 4u);
}

// A pooled component that holds the pool service, as a pooled level object holding a service
// that leads back to the pool would.
struct PoolHolder : engine::Component {
    // A strong reference back to the pool. With the object lying in the pool, each can reach the
    // other, so reference counts alone may not free them.
    std::shared_ptr<IPoolService> Pool;
};

TEST(PoolLifetime, ReturnedObjectsHoldingThePoolAreFreedWithTheirScenes) {
    // Weak pointers let the test watch the objects after the block without keeping them alive.
    std::weak_ptr<IPoolService> pool;
    std::weak_ptr<engine::GameObject> returned, lent;
    {
        // The fixture is built and destroyed by hand inside the block, because the checks must run
        // after its teardown. TestBody is overridden only because the base class leaves it
        // abstract.
        struct Run : PoolTest {
            void TestBody() override {}
            void Go(std::weak_ptr<IPoolService>& pool, std::weak_ptr<engine::GameObject>& returned,
                    std::weak_ptr<engine::GameObject>& lent) {
                auto coin = LendNow(pools->GetPooledObjectAsync(std::string("Coin")));
                // This one stays lent under a holder in the base scene, while the first is
                // returned to the kept root, so both places are covered.
                auto other = LendNow(pools->GetPooledObjectAsync(std::string("Coin"), Holder("Row")->GetTransform()));
                coin->AddComponent<PoolHolder>()->Pool = pools;
                other->AddComponent<PoolHolder>()->Pool = pools;
                pools->ReturnPooledObject(coin);
                // Only weak copies leave this method. The strong locals end with it, so they
                // cannot hide a leak.
                pool = pools;
                returned = coin;
                lent = other;
            }
        } run;
        run.Go(pool, returned, lent);
    } // the container is disposed, then the player closes its scenes
    EXPECT_TRUE(returned.expired());
    EXPECT_TRUE(lent.expired());
    EXPECT_TRUE(pool.expired());
}

TEST_F(PoolTest, LendsFailWithoutAProviderOrATemplate) {
    EXPECT_EQ(FailureOf(pools->GetPooledComponentAsync<PoolProbe>()),
              "GetPooledComponentAsync should only be called if a PoolDefinitionProvider is implemented!");
    EXPECT_EQ(FailureOf(pools->GetPooledObjectAsync<PoolProbe>()),
              "GetPooledObjectAsync should only be called if a PoolDefinitionProvider is implemented!");
    // A failed asset load reaches the caller through the lend task with its own message.
    EXPECT_EQ(FailureOf(pools->GetPooledObjectAsync(std::string("Nope"))), "Failed to load asset Nope");
    (void)catalog->LoadAssetAsync<engine::TextAsset>(std::string("Note")); // cached as another type
    EXPECT_EQ(FailureOf(pools->GetPooledObjectAsync(std::string("Note"))), "The pooled asset is not an object template");
    // None of the failed lends got as far as enabling an object.
    EXPECT_EQ(TakeJournal(), Strings{});
}

TEST_F(PoolWithProviderTest, ComponentFormsLendThroughTheProvidersDefinitionOfTheClass) {
    auto holder = Holder("Hud");
    auto probe = pools->GetPooledComponentAsync<PoolProbe>(holder->GetTransform());
    ASSERT_TRUE(probe.IsCompletedSuccessfully()) << FailureOf(probe);
    EXPECT_EQ(ParentOf(probe.Result()->GetGameObject()), "Hud");
    // No key is given here: the class alone leads through its definition to the Coin template.
    EXPECT_EQ(LendNow(pools->GetPooledObjectAsync<PoolProbe>())->Name(), "Coin");

    // The provider has no definition for this local class. The lookup happens before a task
    // exists, so the error is thrown at the call and cannot be read from a task.
    struct Unknown : engine::Component {};
    EXPECT_THROW((void)pools->GetPooledComponentAsync<Unknown>(), engine::KeyNotFoundException); // at the call

    // A lent object without the component gives nothing and stays lent.
    auto missing = pools->GetPooledComponentAsync<PoolProbe>(std::string("Plain"), holder->GetTransform());
    ASSERT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_EQ(missing.Result(), nullptr);
    // The two children are the probe lent at the start and the Plain object. The lend without a
    // parent is not among them.
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 2);
}

} // namespace
