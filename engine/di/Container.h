#pragma once
// engine::di::Container: the dependency-injection container.
//
// Bindings are written by installers (see Binder.h), and resolved by type, by id, optionally or as a
// list. A class states its constructor's dependencies with `using Inject = Deps<...>` (Types.h);
// a component, which the engine creates, receives the same list through its Construct method.
//
// Lookup: this container's bindings first, then the parent's. A single request that matches several
// bindings in one container takes the one limited to its receiver (WhenInjectedInto) if exactly one
// is, else it is an error. Resolve requests without id never match bindings made WithId.
//
// Hooks: Start() creates the non-lazy bindings in binding order, then everything bound under a hook
// interface, then calls IInitializable::Initialize in binding order. Tick() and FixedTick() call the
// tickables found at Start in binding order; an exception there is logged and the next one runs.
// Dispose() disposes the live child containers (latest first), calls IDisposable::Dispose in reverse
// binding order on the instances that exist, then releases every instance, which also breaks the
// ownership cycle of a service that holds its own container.
//
// Objects are owned by std::shared_ptr and kept typed: a provider holds the concrete class and each
// contract upcasts it, so nothing passes through void pointers. Single-threaded: use a container from
// the main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/SharedObjects.h"
#include "engine/base/TypeName.h"
#include "engine/di/Binder.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IFixedTickable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/ImplementationRegistry.h"
#include "engine/di/InjectContext.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/di/InjectionException.h"
#include "engine/di/Installer.h"
#include "engine/di/Types.h"
#include "engine/di/detail/Binding.h"
#include "engine/di/detail/Contract.h"
#include "engine/di/detail/Dependencies.h"
#include "engine/di/detail/Provider.h"

namespace engine {
class Component;
class GameObject;
class ObjectTemplate;
class Transform;
} // namespace engine

namespace engine::di {

namespace detail {
// Attaches a component made by FromNewComponentOnRoot to the container's root object.
void AttachToRoot(Container& container, const std::shared_ptr<Component>& component, const std::string& typeName);
} // namespace detail

class Container final : public std::enable_shared_from_this<Container> {
    struct Key {};

public:
    explicit Container(Key, std::shared_ptr<Container> parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    static std::shared_ptr<Container> Create();
    // A child whose requests fall back to this container. It is disposed with this one at the latest.
    std::shared_ptr<Container> CreateSubContainer();
    const std::shared_ptr<Container>& Parent() const { return _parent; }

    // The object that FromNewComponentOnRoot adds components to (its context's object). Without one
    // of its own, a child uses its parent's.
    void SetRootObject(const std::shared_ptr<GameObject>& root);
    std::shared_ptr<GameObject> RootObject() const;

    // ---- Bindings ----

    // Bind<I...>() binds the types to a class: To<C>() or, without it, the first type itself.
    template <class First, class... Rest>
    Binder<First, Types<First, Rest...>> Bind() {
        auto& slot = AddSlot(detail::MakeBinding<First>(detail::MakersFor<First>(Types<First, Rest...>{})));
        return Binder<First, Types<First, Rest...>>(slot);
    }

    // C under every interface of C::Interfaces and every container hook it implements.
    template <class C>
    Binder<C, detail::DeclaredInterfaces> BindInterfacesTo() {
        auto makers = detail::DeclaredInterfaceMakers<C>();
        if (makers.empty())
            throw InjectionException("BindInterfacesTo<" + TypeName<C>() + ">: the class declares no interfaces");
        return Binder<C, detail::DeclaredInterfaces>(AddSlot(detail::MakeBinding<C>(std::move(makers))));
    }

    // As BindInterfacesTo, and under C itself.
    template <class C>
    Binder<C, detail::DeclaredInterfaces> BindInterfacesAndSelfTo() {
        std::vector<detail::ContractMaker> makers{detail::MakerFor<C, C>()};
        for (auto& maker : detail::DeclaredInterfaceMakers<C>()) makers.push_back(maker);
        return Binder<C, detail::DeclaredInterfaces>(AddSlot(detail::MakeBinding<C>(std::move(makers))));
    }

    // Every class announced with TW_DI_IMPLEMENTS(I, Class), sorted by qualified name, each under I
    // as a single instance of its own class.
    template <class I>
    ImplementationsBinder BindAllImplementations() {
        return BindAnnounced(typeid(I), false);
    }

    // The same classes, each bound to itself.
    template <class I>
    ImplementationsBinder BindAllImplementationsToSelf() {
        return BindAnnounced(typeid(I), true);
    }

    // Creates the plain installer T (with injection and the extra arguments) and runs it at once
    // with this container.
    template <class T, class... Extra>
    void Install(std::shared_ptr<Extra>... extra) {
        static_assert(std::is_base_of_v<Installer, T>, "Install<T>: T must derive from engine::di::Installer");
        auto installer = Instantiate<T>(std::move(extra)...);
        installer->InstallInto(*this);
    }

    // ---- Resolution ----

    template <class T>
    std::shared_ptr<T> Resolve() {
        return ResolveFor<T>(TopLevel(), nullptr, false);
    }
    // Empty when nothing is bound.
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return ResolveFor<T>(TopLevel(), nullptr, true);
    }
    template <class T>
    std::shared_ptr<T> ResolveId(const std::string& id) {
        return ResolveFor<T>(TopLevel(), &id, false);
    }
    template <class T>
    std::shared_ptr<T> TryResolveId(const std::string& id) {
        return ResolveFor<T>(TopLevel(), &id, true);
    }
    // Every binding of T without id: this container's in binding order, then the ancestors'.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        return ResolveAllFor<T>(TopLevel(), nullptr);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAllId(const std::string& id) {
        return ResolveAllFor<T>(TopLevel(), &id);
    }

    // ---- Creation ----

    // A new T built through its constructor from T::Inject (none: the default constructor). The
    // extra arguments are taken, by type, before the container is asked; each must be used.
    template <class T, class... Extra>
    std::shared_ptr<T> Instantiate(std::shared_ptr<Extra>... extra) {
        detail::ExtraArgs<Extra...> extras(std::move(extra)...);
        InjectContext self = InjectContext::For<T>(this);
        detail::BuildChain chain(self.ObjectTypeName);
        auto made = Construct<T>(self, extras);
        extras.CheckAllUsed(self.ObjectTypeName);
        return made;
    }

    // Method injection: calls object->Construct(...) with T::Inject. Nothing for a class without it.
    template <class T>
    void Inject(const std::shared_ptr<T>& object) {
        if (!object) throw ArgumentNullException("object");
        InjectContext self = InjectContext::For<T>(this);
        detail::BuildChain chain(self.ObjectTypeName);
        detail::NoExtraArgs none;
        CallConstruct(*object, self, none);
    }

    // Method injection into every component of the object and its descendants (inactive ones
    // included), through the classes announced with TW_DI_INJECTABLE. Call it before the objects
    // wake, as the contexts and template instantiation do.
    void InjectGameObject(const GameObject& root);

    // A new instance of the template (under `parent`, or at the root of the active scene), every
    // component injected before any of them wakes.
    std::shared_ptr<GameObject> InstantiatePrefab(const ObjectTemplate& prefab, const std::shared_ptr<Transform>& parent = nullptr);

    // ---- Hooks ----

    void Start();
    void Tick();
    void FixedTick();
    void Dispose();
    bool IsStarted() const { return _started; }
    bool IsDisposed() const { return _disposed; }

    // ---- Used by the binding and dependency helpers ----

    template <class T>
    std::shared_ptr<T> ResolveFor(const InjectContext& receiver, const std::string* id, bool optional);
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAllFor(const InjectContext& receiver, const std::string* id);
    template <class T, class Extras>
    std::shared_ptr<T> Construct(const InjectContext& self, Extras& extras);
    template <class T, class Extras>
    void CallConstruct(T& object, const InjectContext& self, Extras& extras);
    void FinalizeBinding(detail::Binding& binding, std::size_t order);

private:
    template <class T, class Extras, class... Ds>
    static std::shared_ptr<T> ConstructWith(Container& container, const InjectContext& self, Extras& extras, Deps<Ds...>);
    template <class T, class Extras, class... Ds>
    static void CallConstructWith(T& object, Container& container, const InjectContext& self, Extras& extras, Deps<Ds...>);

    InjectContext TopLevel() {
        InjectContext context;
        context.Container = this;
        return context;
    }
    detail::BindingSlot& AddSlot(std::unique_ptr<detail::Binding> binding);
    ImplementationsBinder BindAnnounced(std::type_index interfaceType, bool toSelf);
    void ThrowIfDisposed() const;
    // Finalizes the statements written since the last call, here and in the ancestors.
    void Flush();
    void AddContract(std::type_index type, std::unique_ptr<detail::ContractBase> contract);
    std::shared_ptr<detail::Provider> SharedSingle(std::type_index concreteType) const;
    void SetSharedSingle(std::type_index concreteType, std::shared_ptr<detail::Provider> provider);
    // The one contract that answers a single request (nearest container first), or null.
    detail::ContractBase* FindSingle(std::type_index type, std::string_view typeName, const std::string* id,
                                     const InjectContext& receiver);
    // Every contract that answers a list request, this container's first.
    std::vector<detail::ContractBase*> FindAll(std::type_index type, const std::string* id, const InjectContext& receiver,
                                               bool localOnly);
    [[noreturn]] static void ThrowUnresolved(std::string_view typeName, const std::string* id, const InjectContext& receiver);
    template <class H>
    std::vector<std::shared_ptr<H>> LocalHooks();

    std::shared_ptr<Container> _parent;
    std::weak_ptr<GameObject> _root;
    std::vector<std::weak_ptr<Container>> _children;
    std::vector<std::unique_ptr<detail::BindingSlot>> _slots;
    std::size_t _flushed = 0;
    std::unordered_map<std::type_index, std::vector<std::unique_ptr<detail::ContractBase>>> _contracts;
    std::unordered_map<std::type_index, std::shared_ptr<detail::Provider>> _sharedSingles;
    std::vector<std::shared_ptr<detail::ProviderBase>> _providers; // in binding order
    std::vector<std::shared_ptr<ITickable>> _tickables;
    std::vector<std::shared_ptr<IFixedTickable>> _fixedTickables;
    bool _started = false;
    bool _disposed = false;
};

// ---- Template definitions ----

template <class T>
std::shared_ptr<T> Container::ResolveFor(const InjectContext& receiver, const std::string* id, bool optional) {
    if constexpr (std::is_same_v<T, Container>) {
        // The container that builds the receiver (for a direct request: this one).
        ThrowIfDisposed();
        return receiver.Container ? receiver.Container->shared_from_this() : shared_from_this();
    } else {
        ThrowIfDisposed();
        detail::ContractBase* found = FindSingle(typeid(T), TypeName<T>(), id, receiver);
        if (!found) {
            if (optional) return nullptr;
            ThrowUnresolved(TypeName<T>(), id, receiver);
        }
        return static_cast<detail::Contract<T>*>(found)->Get();
    }
}

template <class T>
std::vector<std::shared_ptr<T>> Container::ResolveAllFor(const InjectContext& receiver, const std::string* id) {
    ThrowIfDisposed();
    std::vector<std::shared_ptr<T>> all;
    for (auto* contract : FindAll(typeid(T), id, receiver, false))
        all.push_back(static_cast<detail::Contract<T>*>(contract)->Get());
    return all;
}

template <class T, class Extras>
std::shared_ptr<T> Container::Construct(const InjectContext& self, Extras& extras) {
    ThrowIfDisposed();
    return ConstructWith<T>(*this, self, extras, typename detail::DepsOf<T>::Type{});
}

template <class T, class Extras, class... Ds>
std::shared_ptr<T> Container::ConstructWith(Container& container, const InjectContext& self, Extras& extras, Deps<Ds...>) {
    static_assert(std::is_constructible_v<T, typename detail::Dependency<Ds>::Value...>,
                  "the constructor does not take the shared_ptrs that the class's Inject list gives");
    // A braced list evaluates left to right, so dependencies are resolved (and created) in list order.
    std::tuple<typename detail::Dependency<Ds>::Value...> values{
        detail::Dependency<Ds>::Resolve(container, self, extras)...};
    return std::apply([](auto&... value) { return ::engine::MakeShared<T>(std::move(value)...); }, values);
}

template <class T, class Extras>
void Container::CallConstruct(T& object, const InjectContext& self, Extras& extras) {
    ThrowIfDisposed();
    if constexpr (detail::DeclaresInject<T>) CallConstructWith<T>(object, *this, self, extras, typename T::Inject{});
}

template <class T, class Extras, class... Ds>
void Container::CallConstructWith(T& object, Container& container, const InjectContext& self, Extras& extras, Deps<Ds...>) {
    std::tuple<typename detail::Dependency<Ds>::Value...> values{
        detail::Dependency<Ds>::Resolve(container, self, extras)...};
    std::apply([&object](auto&... value) { object.Construct(std::move(value)...); }, values);
}

template <class H>
std::vector<std::shared_ptr<H>> Container::LocalHooks() {
    std::vector<std::shared_ptr<H>> hooks;
    for (auto* contract : FindAll(typeid(H), nullptr, TopLevel(), true)) {
        auto hook = static_cast<detail::Contract<H>*>(contract)->Get();
        bool seen = false;
        for (const auto& known : hooks) seen = seen || known == hook;
        if (!seen) hooks.push_back(std::move(hook));
    }
    return hooks;
}

template <class C, class Contracts>
Binder<C, Contracts> Binder<C, Contracts>::FromNewComponentOnRoot() {
    static_assert(std::is_base_of_v<Component, C>, "FromNewComponentOnRoot needs a component class");
    auto& binding = Current();
    binding.From = detail::Source::NewComponentOnRoot;
    // Made and injected before it is attached, so Construct always runs before Awake.
    binding.Method = [](InjectContext& context) -> std::shared_ptr<void> {
        auto component = ::engine::MakeShared<C>();
        context.Container->Inject(component);
        detail::AttachToRoot(*context.Container, component, TypeName<C>());
        return component;
    };
    return *this;
}

namespace detail {
template <class T>
bool AnnounceInjectable() {
    static_assert(std::is_base_of_v<Component, T>, "TW_DI_INJECTABLE: only components are injected this way");
    static_assert(DeclaresInject<T>, "TW_DI_INJECTABLE: the class declares no Inject list");
    InjectableRegistry::Entry entry;
    entry.Type = typeid(T);
    entry.TypeName = TypeName<T>();
    entry.Inject = [](Container& container, const std::shared_ptr<Component>& component) {
        container.Inject(std::dynamic_pointer_cast<T>(component));
    };
    entry.Matches = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
    entry.Throw = &ThrowTypedNull<T>;
    entry.Catches = &CatchesAs<T>;
    InjectableRegistry::Add(std::move(entry));
    return true;
}

template <class C>
std::shared_ptr<void> ConstructThrough(InjectContext& context) {
    NoExtraArgs none;
    return context.Container->Construct<C>(context, none);
}
} // namespace detail

} // namespace engine::di
