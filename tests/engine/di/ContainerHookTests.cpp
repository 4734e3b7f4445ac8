/*
 * Checks when a container creates, initializes, ticks and disposes the objects bound in it. Hook
 * classes append the call and their name to one global journal; a test binds some of them, drives
 * the container and compares the whole journal, so a missing or extra call fails as well as a
 * wrong order. Start may run once, while Dispose may be repeated, which lets the fixture dispose
 * the container after a test that has already done so.
 */
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"

using engine::di::Container;
using engine::di::Deps;
using engine::di::InjectContext;

namespace {

std::vector<std::string> journal;

// Records a call before it may throw, so a failing hook still shows in the journal. The throw
// switches stay off until a test sets them on a resolved instance.
class Hooked : public engine::di::IInitializable,
               public engine::di::ITickable,
               public engine::di::IFixedTickable,
               public engine::di::IDisposable {
public:
    explicit Hooked(std::string name) : _name(std::move(name)) { journal.push_back("new " + _name); }
    void Initialize() override { journal.push_back("init " + _name); }
    void Tick() override {
        journal.push_back("tick " + _name);
        if (ThrowOnTick) throw std::runtime_error("tick failed");
    }
    void FixedTick() override { journal.push_back("fixed " + _name); }
    void Dispose() override {
        journal.push_back("dispose " + _name);
        if (ThrowOnDispose) throw std::runtime_error("dispose failed");
    }
    bool ThrowOnTick = false;
    bool ThrowOnDispose = false;

private:
    std::string _name;
};

struct HookA : Hooked {
    HookA() : Hooked("A") {}
};
struct HookB : Hooked {
    HookB() : Hooked("B") {}
};
struct HookD : Hooked {
    HookD() : Hooked("D") {}
};
struct Eager {
    Eager() { journal.push_back("new Eager"); }
};
struct Lazy {
    Lazy() { journal.push_back("new Lazy"); }
};

struct Settings {
    int Level = 3;
};
struct Bus {};

using Journal = std::vector<std::string>;

class DiHooks : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void TearDown() override { container->Dispose(); }
    std::shared_ptr<Container> container = Container::Create();
};

TEST_F(DiHooks, StartCreatesNonLazyThenHookedBindingsThenInitializesInBindingOrder) {
    container->BindInterfacesTo<HookA>().AsSingle();
    container->Bind<Eager>().AsSingle().NonLazy();
    container->Bind<Lazy>().AsSingle();
    container->BindInterfacesTo<HookB>().AsSingle();
    EXPECT_TRUE(journal.empty());

    // Eager comes first although it was bound after A, because non-lazy bindings are created ahead
    // of hooked ones. Lazy is neither, so it leaves no entry.
    container->Start();
    EXPECT_EQ(journal, (Journal{"new Eager", "new A", "new B", "init A", "init B"}));
    EXPECT_THROW(container->Start(), engine::InvalidOperationException);

    journal.clear();
    container->FixedTick();
    container->Tick();
    EXPECT_EQ(journal, (Journal{"fixed A", "fixed B", "tick A", "tick B"}));

    journal.clear();
    container->Dispose();
    // Disposal runs backwards, so an object goes before those bound earlier.
    EXPECT_EQ(journal, (Journal{"dispose B", "dispose A"}));
    container->Dispose(); // once only
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(DiHooks, DisposingAParentDisposesItsChildrenFirst) {
    container->BindInterfacesTo<HookA>().AsSingle();
    container->Start();
    auto child = container->CreateSubContainer();
    child->BindInterfacesTo<HookD>().AsSingle();
    child->Start();
    EXPECT_EQ(journal, (Journal{"new A", "init A", "new D", "init D"})); // the child starts only its own

    journal.clear();
    // A tick stays in its own container: the started child adds no entry.
    container->Tick();
    EXPECT_EQ(journal, (Journal{"tick A"}));

    journal.clear();
    container->Dispose();
    EXPECT_EQ(journal, (Journal{"dispose D", "dispose A"}));
    EXPECT_TRUE(child->IsDisposed());
}

TEST_F(DiHooks, DisposeTouchesOnlyInstancesThatExist) {
    container->BindInterfacesAndSelfTo<HookA>().AsSingle();
    container->BindInterfacesTo<HookB>().AsSingle();
    container->Resolve<HookA>(); // never started: only A exists
    journal.clear();
    // Dispose does not create B merely to dispose it.
    container->Dispose();
    EXPECT_EQ(journal, (Journal{"dispose A"}));
}

TEST_F(DiHooks, FailingTickOrDisposeIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    container->BindInterfacesTo<HookA>().AsSingle();
    container->BindInterfacesTo<HookB>().AsSingle();
    container->Start();
    // ResolveAll answers in binding order, so index 0 is A and index 1 is B.
    auto a = std::dynamic_pointer_cast<Hooked>(container->ResolveAll<engine::di::ITickable>()[0]);
    auto b = std::dynamic_pointer_cast<Hooked>(container->ResolveAll<engine::di::ITickable>()[1]);
    // Each failure sits in the object that runs first: A leads the ticks and B leads the
    // disposals, so the other one's entry proves that the loop went on.
    a->ThrowOnTick = true;
    b->ThrowOnDispose = true;

    journal.clear();
    container->Tick();
    container->Dispose();
    EXPECT_EQ(journal, (Journal{"tick A", "tick B", "dispose B", "dispose A"}));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 2u);
    EXPECT_TRUE(log.Contains("tick failed"));
    EXPECT_TRUE(log.Contains("dispose failed"));
}

// The hooked objects are created before the first Initialize, hence new A; the exception then
// leaves Start before A's turn, hence no init A.
TEST_F(DiHooks, FailingInitializeStopsTheStart) {
    struct Failing : engine::di::IInitializable {
        void Initialize() override { throw std::runtime_error("init failed"); }
    };
    container->BindInterfacesTo<Failing>().AsSingle();
    container->BindInterfacesTo<HookA>().AsSingle();
    EXPECT_THROW(container->Start(), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"new A"}));
}

// The logger's pattern: a ready instance, handed out once at start, configures something with a
// service taken from the container.
TEST_F(DiHooks, NonLazyInstanceWithCallbackRunsOnceAtStart) {
    static int configured;
    static std::shared_ptr<Bus> busSeen;
    // Statics outlast the test, so they are reset in case it is repeated in the same process.
    configured = 0;
    busSeen = nullptr;
    container->Bind<Bus>().AsSingle();
    container->Bind<Settings>()
        .FromInstance(std::make_shared<Settings>())
        .OnInstantiated([](InjectContext& context, std::shared_ptr<Settings> settings) {
            // Adding instead of assigning exposes a second call: it would give 6, not 3.
            configured += settings->Level;
            busSeen = context.Container->Resolve<Bus>();
        })
        .NonLazy();
    EXPECT_EQ(configured, 0);
    container->Start();
    EXPECT_EQ(configured, 3);
    EXPECT_EQ(busSeen, container->Resolve<Bus>());
    container->Resolve<Settings>();
    EXPECT_EQ(configured, 3);
    // Lets go of the Bus, which the static would otherwise keep alive past the container.
    busSeen = nullptr;
}

} // namespace
