/*
 * Checks how a container turns bindings into objects: which binding answers a request, how long
 * its instance lives, and what the error says when none fits. A class names its dependencies in an
 * Inject alias; the container passes them in that order as shared pointers, or as a vector for a
 * list, to the constructor, or to Construct when Inject is called on an existing object. The IFoo
 * samples return different numbers from Value, so a test can tell which one it was given. A
 * binding has to be fully configured before the first request uses it.
 */
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

using engine::di::All;
using engine::di::Container;
using engine::di::Deps;
using engine::di::Id;
using engine::di::InjectContext;
using engine::di::InjectionException;
using engine::di::Optional;
using engine::di::Types;

namespace Hearthkit::Foo {
// The namespaces are part of the expected error texts, where they appear with dots, as in
// Hearthkit.Foo.IFoo; renaming one breaks those tests.
class IFoo {
public:
    virtual ~IFoo() = default;
    virtual int Value() const = 0;
};
class IBar {
public:
    virtual ~IBar() = default;
};
class Foo : public IFoo {
public:
    // Without an Inject alias the container builds it with no arguments, so an injected one
    // answers 1.
    explicit Foo(int value = 1) : _value(value) {}
    int Value() const override { return _value; }

private:
    int _value;
};
class OtherFoo : public IFoo {
public:
    int Value() const override { return 2; }
};
// Two interfaces at different offsets: upcasts must adjust the pointer.
class FooBar : public IBar, public IFoo {
public:
    int Value() const override { return 3; }
};
} // namespace Hearthkit::Foo

namespace Hearthkit::Bar {
class BarService {
public:
    using Inject = Deps<Foo::IFoo>;
    explicit BarService(std::shared_ptr<Foo::IFoo> foo) : Foo(std::move(foo)) {}
    std::shared_ptr<Foo::IFoo> Foo;
};
// Needs BarService, which needs IFoo.
class BarClient {
public:
    using Inject = Deps<BarService>;
    explicit BarClient(std::shared_ptr<BarService> service) : Service(std::move(service)) {}
    std::shared_ptr<BarService> Service;
};
} // namespace Hearthkit::Bar

namespace {
using namespace Hearthkit::Foo;
using Hearthkit::Bar::BarService;

// Covers three kinds of dependency at once: one that may be missing, one picked by id, and a list.
// The constructor parameters must follow the order of the Inject entries.
struct Receivers {
    using Inject = Deps<Optional<IBar>, Id<"special", IFoo>, All<IFoo>>;
    Receivers(std::shared_ptr<IBar> bar, std::shared_ptr<IFoo> special, std::vector<std::shared_ptr<IFoo>> all)
        : Bar(std::move(bar)), Special(std::move(special)), AllFoos(std::move(all)) {}
    std::shared_ptr<IBar> Bar;
    std::shared_ptr<IFoo> Special;
    std::vector<std::shared_ptr<IFoo>> AllFoos;
};

// Optional makes an IFoo that does not reach this class show up as null instead of an exception.
struct Consumer {
    using Inject = Deps<Optional<IFoo>>;
    explicit Consumer(std::shared_ptr<IFoo> foo) : Foo(std::move(foo)) {}
    std::shared_ptr<IFoo> Foo;
};
// Inherits both the constructor and the Inject alias, so it differs from Bystander in type alone,
// which is what a receiver limit goes by.
struct SpecialConsumer : Consumer {
    using Consumer::Consumer;
};
struct Bystander : Consumer {
    using Consumer::Consumer;
};

// Turns a failure into text that can be compared. An action that does not throw gives a fixed
// phrase, so a missing error fails the comparison instead of passing unnoticed.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// Interfaces lists the types it is bound under and leaves out IInitializable, which the container
// has to find by itself for Start to call it.
struct Service : IBar, IFoo, engine::di::IInitializable {
    using Interfaces = Types<IFoo, IBar>;
    int Value() const override { return 7; }
    void Initialize() override { ++Initialized; }
    int Initialized = 0;
};

// Receives its dependencies after construction, through Construct, whose parameters match the
// Inject list. Even the int comes as a shared pointer.
struct MethodInjected {
    using Inject = Deps<IFoo, Optional<IBar>, int>;
    void Construct(std::shared_ptr<IFoo> foo, std::shared_ptr<IBar> bar, std::shared_ptr<int> number) {
        Foo = std::move(foo);
        Bar = std::move(bar);
        Number = std::move(number);
    }
    std::shared_ptr<IFoo> Foo;
    std::shared_ptr<IBar> Bar;
    std::shared_ptr<int> Number;
};

// Owning the container that owns it forms a cycle, which reference counting alone would not free.
struct Factory {
    using Inject = Deps<Container>;
    explicit Factory(std::shared_ptr<Container> c) : Owner(std::move(c)) {}
    std::shared_ptr<Container> Owner;
};

class DiContainer : public ::testing::Test {
protected:
    void TearDown() override { container->Dispose(); }
    std::shared_ptr<Container> container = Container::Create();
};

TEST_F(DiContainer, BindsInterfaceToClassAndClassToItselfAsSingleInstances) {
    container->Bind<IFoo>().To<Foo>().AsSingle();
    container->Bind<OtherFoo>().AsSingle();

    auto foo = container->Resolve<IFoo>();
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->Value(), 1);
    EXPECT_EQ(container->Resolve<IFoo>(), foo);
    EXPECT_EQ(container->Resolve<OtherFoo>(), container->Resolve<OtherFoo>());
    EXPECT_EQ(container->TryResolve<Foo>(), nullptr); // bound as IFoo only
}

TEST_F(DiContainer, StatementsBindingOneClassAsSingleShareItsInstance) {
    container->Bind<IFoo>().To<FooBar>().AsSingle();
    container->Bind<IBar>().To<FooBar>().AsSingle();
    container->Bind<IFoo>().WithId("own").FromInstance(std::make_shared<FooBar>());

    auto asFoo = container->Resolve<IFoo>();
    auto asBar = container->Resolve<IBar>();
    // The IFoo and IBar parts of one FooBar have different addresses, so both are cast back to the
    // whole object before comparing.
    EXPECT_EQ(dynamic_cast<FooBar*>(asFoo.get()), dynamic_cast<FooBar*>(asBar.get()));
    // Sharing applies to instances the container makes; a ready instance of the same class stays a
    // separate object.
    EXPECT_NE(container->ResolveId<IFoo>("own"), asFoo);
}

TEST_F(DiContainer, BindsUnderEveryDeclaredInterfaceAndUpcastsEach) {
    container->BindInterfacesTo<Service>().AsSingle();
    auto foo = container->Resolve<IFoo>();
    auto bar = container->Resolve<IBar>();
    EXPECT_EQ(foo->Value(), 7);
    auto* service = dynamic_cast<Service*>(bar.get());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(dynamic_cast<Service*>(foo.get()), service);
    EXPECT_EQ(container->TryResolve<Service>(), nullptr);

    container->Start(); // the hook interface was found without being listed
    EXPECT_EQ(service->Initialized, 1);

    auto other = Container::Create();
    other->BindInterfacesAndSelfTo<Service>().AsSingle();
    EXPECT_EQ(other->Resolve<Service>().get(), dynamic_cast<Service*>(other->Resolve<IFoo>().get()));
    // The fixture disposes just its own container, so this one is disposed by hand.
    other->Dispose();
}

TEST_F(DiContainer, ReadyInstanceIsHandedOutAsItIs) {
    auto foo = std::make_shared<Foo>(42);
    container->Bind<IFoo>().FromInstance(foo);
    auto made = std::make_shared<FooBar>();
    container->Bind<IFoo, IBar>().FromInstance(made); // concrete class taken from the instance
    // Two IFoo bindings exist by now, so a plain Resolve would be ambiguous; the list is read by
    // position instead.
    EXPECT_EQ(container->ResolveAll<IFoo>()[0], foo);
    EXPECT_EQ(container->Resolve<IBar>().get(), static_cast<IBar*>(made.get()));
    // A null instance is refused while binding, not later at the first request.
    EXPECT_THROW(container->Bind<IFoo>().FromInstance(std::shared_ptr<Foo>()), engine::ArgumentNullException);
}

TEST_F(DiContainer, FactoryMethodRunsOnceForSingleAndEachTimeForTransient) {
    int calls = 0;
    Container* seen = nullptr;
    container->Bind<IFoo>().FromMethod([&](InjectContext& context) {
        ++calls;
        seen = context.Container;
        return std::make_shared<Foo>(5);
    }).AsSingle();
    container->Bind<Foo>().AsTransient();

    EXPECT_EQ(container->Resolve<IFoo>()->Value(), 5);
    EXPECT_EQ(container->Resolve<IFoo>()->Value(), 5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, container.get());
    // Both temporaries live until the comparison is done, so a freed address cannot be reused and
    // look like the same object.
    EXPECT_NE(container->Resolve<Foo>(), container->Resolve<Foo>());
}

TEST_F(DiContainer, ABindingWithoutScopeIsAnError) {
    // Bind accepts the statement, since a scope could still follow; the error comes with the
    // request.
    container->Bind<IFoo>().To<Foo>();
    EXPECT_NE(ErrorOf([&] { container->Resolve<IFoo>(); }).find("has no scope"), std::string::npos);
}

TEST_F(DiContainer, IdBindingsAnswerOnlyRequestsWithThatId) {
    container->Bind<IFoo>().WithId("special").To<OtherFoo>().AsSingle();
    EXPECT_EQ(container->ResolveId<IFoo>("special")->Value(), 2);
    // The Try forms answer null where Resolve and ResolveId throw; a plain request does not see a
    // binding that has an id.
    EXPECT_EQ(container->TryResolve<IFoo>(), nullptr);
    EXPECT_EQ(container->TryResolveId<IFoo>("other"), nullptr);
    EXPECT_EQ(ErrorOf([&] { container->ResolveId<IFoo>("other"); }),
              "Unable to resolve 'Hearthkit.Foo.IFoo' with id 'other'");
}

TEST_F(DiContainer, ResolvesOptionalIdAndListDependencies) {
    container->Bind<IFoo>().WithId("special").To<OtherFoo>().AsSingle();
    container->Bind<IFoo>().To<Foo>().AsSingle();
    container->Bind<IFoo>().To<FooBar>().AsSingle();

    auto receivers = container->Instantiate<Receivers>();
    EXPECT_EQ(receivers->Bar, nullptr); // optional and unbound: empty
    EXPECT_EQ(receivers->Special->Value(), 2);
    ASSERT_EQ(receivers->AllFoos.size(), 2u); // binding order, without the id binding
    EXPECT_EQ(receivers->AllFoos[0]->Value(), 1);
    EXPECT_EQ(receivers->AllFoos[1]->Value(), 3);
    // An empty list is a valid answer, so asking for all of something unbound is no error.
    EXPECT_TRUE(container->ResolveAll<IBar>().empty());
}

TEST_F(DiContainer, MissingBindingNamesTheTypeAndWhoAsked) {
    EXPECT_EQ(ErrorOf([&] { container->Instantiate<BarService>(); }),
              "Unable to resolve 'Hearthkit.Foo.IFoo' while building 'Hearthkit.Bar.BarService'");
    EXPECT_EQ(ErrorOf([&] { container->Resolve<IFoo>(); }), "Unable to resolve 'Hearthkit.Foo.IFoo'");
    EXPECT_THROW(container->Resolve<IFoo>(), InjectionException);

    container->Bind<BarService>().AsSingle();
    EXPECT_EQ(ErrorOf([&] { container->Resolve<BarService>(); }),
              "Unable to resolve 'Hearthkit.Foo.IFoo' while building 'Hearthkit.Bar.BarService'");

    // Deeper down, the whole chain, outermost first; a failed build leaves no trace for the next.
    const std::string chain = "Unable to resolve 'Hearthkit.Foo.IFoo' while building 'Hearthkit.Bar.BarClient' -> "
                              "'Hearthkit.Bar.BarService'";
    EXPECT_EQ(ErrorOf([&] { container->Instantiate<Hearthkit::Bar::BarClient>(); }), chain);
    container->Bind<Hearthkit::Bar::BarClient>().AsTransient();
    EXPECT_EQ(ErrorOf([&] { container->Resolve<Hearthkit::Bar::BarClient>(); }), chain);
    // The failures above threw in the middle of a build; a chain left over from them would show up
    // in this message.
    EXPECT_EQ(ErrorOf([&] { container->Resolve<IFoo>(); }), "Unable to resolve 'Hearthkit.Foo.IFoo'");
}

TEST_F(DiContainer, TwoBindingsForOneRequestAreAnError) {
    container->Bind<IFoo>().To<Foo>().AsSingle();
    container->Bind<IFoo>().To<OtherFoo>().AsSingle();
    // Both statements are accepted, because a list request could use them; asking for a single one
    // is what fails.
    EXPECT_EQ(ErrorOf([&] { container->Resolve<IFoo>(); }),
              "Found 2 bindings of 'Hearthkit.Foo.IFoo' where one was expected");
}

TEST_F(DiContainer, BindingLimitedToAReceiverReachesOnlyItAndItsSubclasses) {
    container->Bind<IFoo>().To<OtherFoo>().AsSingle().WhenInjectedInto<SpecialConsumer>();
    EXPECT_NE(container->Instantiate<SpecialConsumer>()->Foo, nullptr);
    EXPECT_EQ(container->Instantiate<Bystander>()->Foo, nullptr);
    // A direct request has no receiver, so the limited binding does not match.
    EXPECT_EQ(container->TryResolve<IFoo>(), nullptr);

    struct Derived : SpecialConsumer {
        using SpecialConsumer::SpecialConsumer;
    };
    EXPECT_NE(container->Instantiate<Derived>()->Foo, nullptr);

    // Beside an open binding, the limited one wins for its receiver.
    container->Bind<IFoo>().To<Foo>().AsSingle();
    // Two bindings now fit SpecialConsumer, yet the result is 2 and no ambiguity error; Bystander
    // sees just the open one and gets 1.
    EXPECT_EQ(container->Instantiate<SpecialConsumer>()->Foo->Value(), 2);
    EXPECT_EQ(container->Instantiate<Bystander>()->Foo->Value(), 1);
}

TEST_F(DiContainer, ChildFallsBackToParentAndItsOwnBindingsComeFirst) {
    container->Bind<IFoo>().To<Foo>().AsSingle();
    container->Bind<IBar>().To<FooBar>().AsSingle();
    auto child = container->CreateSubContainer();
    child->Bind<IFoo>().To<OtherFoo>().AsSingle();

    EXPECT_EQ(child->Resolve<IFoo>()->Value(), 2);
    // A single instance belongs to the container that holds the binding, so parent and child get
    // the same object.
    EXPECT_EQ(child->Resolve<IBar>(), container->Resolve<IBar>());
    auto all = child->ResolveAll<IFoo>();
    // A list joins both levels, the child's 2 ahead of the parent's 1, whereas the single request
    // above stopped at the child.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Value(), 2);
    EXPECT_EQ(all[1]->Value(), 1);
    EXPECT_EQ(container->Resolve<IFoo>()->Value(), 1);
}

// BarService is bound in the parent and could be shared by several children, so the child's IFoo
// must not leak into it: Value is 1, not 2.
TEST_F(DiContainer, ParentBindingIsBuiltWithTheParentsBindings) {
    container->Bind<IFoo>().To<Foo>().AsSingle();
    container->Bind<BarService>().AsSingle();
    auto child = container->CreateSubContainer();
    child->Bind<IFoo>().To<OtherFoo>().AsSingle();
    EXPECT_EQ(child->Resolve<BarService>()->Foo->Value(), 1);
}

// Egg and Chicken need each other; naming a type in Deps or shared_ptr takes no more than a
// declaration, so this line lets Egg come first.
struct Chicken;
struct Egg {
    using Inject = Deps<Chicken>;
    explicit Egg(std::shared_ptr<Chicken>) {}
};
struct Chicken {
    using Inject = Deps<Egg>;
    explicit Chicken(std::shared_ptr<Egg>) {}
};

TEST_F(DiContainer, CircularDependencyIsAClearError) {
    container->Bind<Egg>().AsSingle();
    container->Bind<Chicken>().AsSingle();
    // Binding a cycle is accepted; it is found while resolving, and the message shows the path.
    std::string error = ErrorOf([&] { container->Resolve<Egg>(); });
    EXPECT_NE(error.find("Circular dependency"), std::string::npos) << error;
    EXPECT_NE(error.find("Egg -> ") , std::string::npos) << error;
    // Nothing was left half built: the error repeats instead of handing out a broken object.
    EXPECT_THROW(container->Resolve<Chicken>(), InjectionException);
}

TEST_F(DiContainer, InstantiateTakesExtraArgumentsByTypeFirst) {
    container->Bind<IFoo>().To<Foo>().AsSingle();
    auto mine = std::make_shared<OtherFoo>();
    // The argument fits the IFoo dependency and goes ahead of the binding, so the bound Foo is not
    // used.
    EXPECT_EQ(container->Instantiate<BarService>(mine)->Foo, mine);
    EXPECT_EQ(container->Instantiate<BarService>()->Foo->Value(), 1);
    // There is one IFoo dependency and the first argument fills it, so the FooBar is left over,
    // which is an error and not ignored.
    EXPECT_NE(ErrorOf([&] { container->Instantiate<BarService>(mine, std::make_shared<FooBar>()); })
                  .find("that no dependency of 'Hearthkit.Bar.BarService' takes"),
              std::string::npos);
}

TEST_F(DiContainer, InjectCallsConstructWithTheDeclaredDependencies) {
    container->Bind<IFoo>().To<Foo>().AsSingle();
    container->Bind<int>().FromInstance(std::make_shared<int>(9));
    auto component = std::make_shared<MethodInjected>();
    container->Inject(component);
    EXPECT_EQ(component->Foo, container->Resolve<IFoo>());
    EXPECT_EQ(component->Bar, nullptr);
    EXPECT_EQ(*component->Number, 9);
}

TEST_F(DiContainer, ServiceReceivesTheContainerThatBuildsItAndIsReleasedOnDispose) {
    container->Bind<Factory>().AsSingle();
    auto child = container->CreateSubContainer();
    // Kept as a weak pointer so that the test adds no lasting owner; otherwise it could not expire
    // below.
    std::weak_ptr<Factory> factory = child->Resolve<Factory>();
    // Asked for through the child, but the binding is the parent's, so the parent builds it and
    // passes itself in.
    EXPECT_EQ(factory.lock()->Owner, container);

    container->Dispose();
    EXPECT_TRUE(factory.expired()); // the cycle service -> container -> service is broken
    EXPECT_TRUE(child->IsDisposed());
    EXPECT_THROW(container->Resolve<Factory>(), engine::InvalidOperationException);
}

// A ready instance exists before its binding does, so the callback is tied to the first hand-out
// and not to creation.
TEST_F(DiContainer, OnInstantiatedRunsOnceWhenTheInstanceIsFirstHandedOut) {
    std::vector<int> seen;
    Container* from = nullptr;
    auto foo = std::make_shared<Foo>(11);
    container->Bind<Foo>().FromInstance(foo).OnInstantiated([&](InjectContext& context, std::shared_ptr<Foo> made) {
        seen.push_back(made->Value());
        from = context.Container;
    });
    EXPECT_TRUE(seen.empty());
    container->Resolve<Foo>();
    container->Resolve<Foo>();
    EXPECT_EQ(seen, std::vector<int>{11});
    EXPECT_EQ(from, container.get());
}

TEST_F(DiContainer, ConfiguringABindingAfterItIsInUseIsRefused) {
    // The binder is kept to try a change after the first request, when the instance already exists
    // and the setting would come too late.
    auto binder = container->Bind<Foo>().AsSingle();
    container->Resolve<Foo>();
    EXPECT_THROW(binder.NonLazy(), engine::InvalidOperationException);
}

} // namespace
