/*
 * Binding statements wait here as slots in _slots, and the first lookup after they are written
 * turns them into providers, which make and hold objects, and contracts, which expose a provider
 * under one bound type. Both lookups call Flush first, so a statement can be finished before it is
 * read and no request misses one already written. Start creates the non-lazy and hook objects and
 * fills the lists that the tick methods walk. Dispose takes everything down in reverse, after
 * which the container refuses new bindings and requests.
 */
#include "engine/di/Container.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine::di {

// The child owns its parent, while the parent keeps only weak pointers to its children, so the two
// do not keep each other alive.
Container::Container(Key, std::shared_ptr<Container> parent) : _parent(std::move(parent)) {}

Container::~Container() {
    // Normally disposed by its owner; a container dropped without Dispose still disposes its services.
    Dispose();
}

// make_shared needs a public constructor, and the private Key type marks it as meant for these
// factories. The container must be owned by a shared_ptr because CreateSubContainer calls
// shared_from_this.
std::shared_ptr<Container> Container::Create() { return std::make_shared<Container>(Key{}, nullptr); }

std::shared_ptr<Container> Container::CreateSubContainer() {
    ThrowIfDisposed();
    auto child = std::make_shared<Container>(Key{}, shared_from_this());
    // Children that were already dropped are pruned here, so a long-lived parent that makes many
    // short-lived children does not gather dead entries.
    std::erase_if(_children, [](const std::weak_ptr<Container>& c) { return c.expired(); });
    _children.push_back(child);
    return child;
}

void Container::SetRootObject(const std::shared_ptr<GameObject>& root) { _root = root; }

// The root is held weakly, so a child whose own root object is gone also falls back to its
// parent's.
std::shared_ptr<GameObject> Container::RootObject() const {
    if (auto root = _root.lock()) return root;
    return _parent ? _parent->RootObject() : nullptr;
}

void Container::InjectGameObject(const GameObject& root) {
    ThrowIfDisposed();
    InjectableRegistry::InjectHierarchy(*this, root);
}

void detail::AttachToRoot(Container& container, const std::shared_ptr<Component>& component, const std::string& typeName) {
    auto root = container.RootObject();
    if (!root || !root->IsAlive())
        throw InjectionException("Cannot add '" + typeName + "' to the container's root object: the container has none");
    root->AddComponent(component);
}

// Each slot is allocated on its own, so the reference given to a binder stays valid when _slots
// grows. To<> relies on this when it swaps the binding inside the slot.
detail::BindingSlot& Container::AddSlot(std::unique_ptr<detail::Binding> binding) {
    ThrowIfDisposed();
    auto slot = std::make_unique<detail::BindingSlot>();
    slot->Binding = std::move(binding);
    _slots.push_back(std::move(slot));
    return *_slots.back();
}

ImplementationsBinder Container::BindAnnounced(std::type_index interfaceType, bool toSelf) {
    std::vector<detail::BindingSlot*> slots;
    for (const auto& entry : ImplementationRegistry::EntriesOf(interfaceType)) {
        auto* slot = toSelf ? entry.BindToSelf(*this) : entry.BindToInterface(*this);
        // The scope is preset because FinalizeBinding rejects a binding without one; AsTransient
        // on the returned binder can still change it.
        slot->Binding->Settings.Lifetime = detail::Scope::Single;
        slots.push_back(slot);
    }
    return ImplementationsBinder(std::move(slots));
}

void Container::ThrowIfDisposed() const {
    if (_disposed) throw InvalidOperationException("The container has been disposed");
}

void Container::Flush() {
    // Ancestors go first, so their bindings are ready when a lookup climbs to them.
    if (_parent) _parent->Flush();
    // _flushed counts the finished statements: with 5 slots and _flushed at 3, only slots 3 and 4
    // are handled. It advances after success, so a statement that fails its checks is tried again,
    // and throws again, at the next lookup.
    while (_flushed < _slots.size()) {
        auto& binding = *_slots[_flushed]->Binding;
        binding.Finalize(*this, _flushed);
        binding.Finalized = true;
        ++_flushed;
    }
}

// Statements are finalized in the order written, so appending keeps each list in binding order,
// which FindAll and the hooks depend on.
void Container::AddContract(std::type_index type, std::unique_ptr<detail::ContractBase> contract) {
    _contracts[type].push_back(std::move(contract));
}

std::shared_ptr<detail::Provider> Container::SharedSingle(std::type_index concreteType) const {
    auto found = _sharedSingles.find(concreteType);
    return found == _sharedSingles.end() ? nullptr : found->second;
}

void Container::SetSharedSingle(std::type_index concreteType, std::shared_ptr<detail::Provider> provider) {
    _sharedSingles[concreteType] = std::move(provider);
}

// Defined here because it needs the complete Container class, whose header itself includes
// Binding.h.
void detail::Binding::Finalize(Container& container, std::size_t order) { container.FinalizeBinding(*this, order); }

void detail::Binding::SetId(std::string id) { Settings.Id = std::move(id); }

void Container::FinalizeBinding(detail::Binding& binding, std::size_t order) {
    auto& settings = binding.Settings;
    // Bind<A, B>() starts with A as its class and a later To<> may replace it, so whether the
    // class fits both types is known only now.
    for (const auto& maker : binding.Contracts)
        if (!maker.Make)
            throw InjectionException("'" + binding.ConcreteName() + "' does not derive from '" + *maker.TypeName +
                                     "': bind it To<> a class that implements every bound type");
    if (settings.Lifetime == detail::Scope::Unset)
        throw InjectionException("The binding of '" + binding.ConcreteName() +
                                 "' has no scope: call AsSingle() or AsTransient()");

    std::shared_ptr<detail::Provider> provider;
    // Two statements that bind Foo AsSingle under IA and IB meet here: the first creates the
    // provider, the second finds it and only adds its own contract. Transient, instance and method
    // bindings skip the lookup and get their own provider.
    const bool shareable = binding.From == detail::Source::Construct && settings.Lifetime == detail::Scope::Single;
    if (shareable) provider = SharedSingle(binding.ConcreteType);
    if (!provider) {
        detail::Provider::Factory factory;
        switch (binding.From) {
        case detail::Source::Construct:
            // Checked only for Construct, since an abstract class is a valid target when an
            // instance or a factory supplies the object.
            if (binding.CanConstruct == detail::Construction::Abstract)
                throw InjectionException("Cannot create '" + binding.ConcreteName() + "': it is abstract; bind it To<> a class");
            if (binding.CanConstruct == detail::Construction::NoInjectConstructor)
                throw InjectionException("Cannot create '" + binding.ConcreteName() +
                                         "': its constructor does not take its Inject list (a component is bound "
                                         "FromNewComponentOnRoot)");
            factory = binding.Construct;
            break;
        case detail::Source::Instance:
            // The capture holds its own shared_ptr, so the object survives the reset of
            // binding.Instance below. Each call returns that same object, even under a transient
            // scope.
            factory = [instance = binding.Instance](InjectContext&) { return instance; };
            break;
        case detail::Source::Method:
        case detail::Source::NewComponentOnRoot:
            factory = binding.Method;
            break;
        }
        provider = std::make_shared<detail::Provider>(this, binding.ConcreteName(), settings.Lifetime, binding.Context,
                                                      std::move(factory));
        // Only a new provider is listed, so a shared one is released once, at the place of the
        // first statement that needed it.
        _providers.push_back(provider);
        if (shareable) SetSharedSingle(binding.ConcreteType, provider);
    }
    // This also runs for a provider found by SharedSingle, so a later statement's callbacks are
    // not lost.
    provider->AddCallbacks(binding.Callbacks);
    binding.Made = provider;
    for (const auto& maker : binding.Contracts) AddContract(maker.Type, maker.Make(provider, settings, order));
    // The statement's typed parts now live in the provider.
    binding.Instance.reset();
    binding.Method = nullptr;
    binding.Callbacks.clear();
}

namespace {
// Ids must agree both ways: a request with an id does not fall back to a binding without one. A
// null pointer, not an empty string, means no id.
bool IdMatches(const detail::ContractBase& contract, const std::string* id) {
    return id ? contract.Id() && *contract.Id() == *id : !contract.Id();
}
} // namespace

detail::ContractBase* Container::FindSingle(std::type_index type, std::string_view typeName, const std::string* id,
                                            const InjectContext& receiver) {
    Flush();
    // A match in a nearer container hides those further up, and the parent is searched only when
    // nothing here fits. Ambiguity throws even for TryResolve, because only a null result counts
    // as unbound.
    for (Container* container = this; container; container = container->_parent.get()) {
        auto found = container->_contracts.find(type);
        if (found == container->_contracts.end()) continue;
        detail::ContractBase* match = nullptr;
        detail::ContractBase* limitedMatch = nullptr;
        int matches = 0;
        int limitedMatches = 0;
        for (const auto& contract : found->second) {
            if (!IdMatches(*contract, id) || !contract->Accepts(receiver)) continue;
            ++matches;
            match = contract.get();
            if (contract->HasCondition()) {
                ++limitedMatches;
                limitedMatch = contract.get();
            }
        }
        if (matches == 1) return match;
        if (matches > 1) {
            // With one general and one limited binding that both accept the receiver, matches is 2
            // and limitedMatches is 1, so the limited one wins. Two limited ones give 2 and 2,
            // which is an error.
            if (limitedMatches == 1) return limitedMatch;
            std::string message = "Found " + std::to_string(matches) + " bindings of '" + std::string(typeName) + "'";
            if (id) message += " with id '" + *id + "'";
            if (receiver.HasObject()) message += " while building '" + std::string(receiver.ObjectTypeName) + "'";
            throw InjectionException(message + " where one was expected");
        }
    }
    return nullptr;
}

std::vector<detail::ContractBase*> Container::FindAll(std::type_index type, const std::string* id,
                                                      const InjectContext& receiver, bool localOnly) {
    Flush();
    // Contracts are collected before the caller asks them for objects, so a factory that adds
    // bindings meanwhile does not disturb this walk.
    std::vector<detail::ContractBase*> all;
    for (Container* container = this; container; container = localOnly ? nullptr : container->_parent.get()) {
        auto found = container->_contracts.find(type);
        if (found == container->_contracts.end()) continue;
        for (const auto& contract : found->second)
            if (IdMatches(*contract, id) && contract->Accepts(receiver)) all.push_back(contract.get());
    }
    return all;
}

// ResolveFor uses its lookup result right after this call, so it must leave by throwing.
void Container::ThrowUnresolved(std::string_view typeName, const std::string* id, const InjectContext& receiver) {
    std::string message = "Unable to resolve '" + std::string(typeName) + "'";
    if (id) message += " with id '" + *id + "'";
    // The whole chain of objects being built, outermost first.
    std::string chain = detail::BuildChain::Describe();
    if (!chain.empty())
        message += " while building " + chain;
    else if (receiver.HasObject())
        message += " while building '" + std::string(receiver.ObjectTypeName) + "'";
    throw InjectionException(message);
}

void Container::Start() {
    ThrowIfDisposed();
    if (_started) throw InvalidOperationException("The container has already started");
    // Set before any work, so a Start that throws halfway cannot be run again.
    _started = true;
    Flush();
    for (auto& slot : _slots)
        if (slot->Binding->Settings.NonLazy) slot->Binding->GetProvider()->Create();
    // All hook objects are gathered before the first Initialize, so they exist by the time it
    // runs. The IDisposable result is dropped because the lookup matters only for creating those
    // objects. Hooks bound with an id are not found here.
    auto initializables = LocalHooks<IInitializable>();
    _tickables = LocalHooks<ITickable>();
    _fixedTickables = LocalHooks<IFixedTickable>();
    (void)LocalHooks<IDisposable>();
    // Unlike in the tick methods, an exception here is not caught: it leaves Start and the
    // remaining ones are not initialized.
    for (const auto& initializable : initializables) initializable->Initialize();
}

// By index, stopping if a tick disposes the container (which empties the list).
void Container::Tick() {
    for (std::size_t i = 0; i < _tickables.size() && !_disposed; ++i) {
        try {
            _tickables[i]->Tick();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

// Before Start the list is empty and this does nothing; a hook bound after Start is not added to
// it.
void Container::FixedTick() {
    for (std::size_t i = 0; i < _fixedTickables.size() && !_disposed; ++i) {
        try {
            _fixedTickables[i]->FixedTick();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

void Container::Dispose() {
    if (_disposed) return;
    // Children are disposed before the flag is set, so their services can still use this container
    // while they shut down.
    for (auto child = _children.rbegin(); child != _children.rend(); ++child)
        if (auto alive = child->lock()) alive->Dispose();
    _children.clear();

    // Statements written since the last request are not finalized; they cannot have made anything.
    _disposed = true;

    std::vector<std::shared_ptr<IDisposable>> disposed;
    auto found = _contracts.find(typeid(IDisposable));
    if (found != _contracts.end()) {
        for (auto contract = found->second.rbegin(); contract != found->second.rend(); ++contract) {
            // HasInstance comes before Get, which would otherwise build an unused lazy service
            // just to dispose it.
            if ((*contract)->Id() || !(*contract)->Provider().HasInstance()) continue;
            auto disposable = static_cast<detail::Contract<IDisposable>*>(contract->get())->Get();
            // A class bound by two shared single statements has two contracts here but one object,
            // so the pointer comparison keeps its Dispose to one call, at the place of the later
            // binding.
            if (std::find(disposed.begin(), disposed.end(), disposable) != disposed.end()) continue;
            disposed.push_back(disposable);
            try {
                disposable->Dispose();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    }
    // These references, and those in the tick lists, must go before the providers release theirs,
    // or they would keep objects alive past their turn in the order below.
    disposed.clear();

    _tickables.clear();
    _fixedTickables.clear();
    _contracts.clear();
    _sharedSingles.clear();
    // Later bindings first, so objects go in the reverse of the order they were bound.
    for (auto provider = _providers.rbegin(); provider != _providers.rend(); ++provider) (*provider)->Release();
    _providers.clear();
    _slots.clear();
    // Released last, so the parent stays alive while the instances that may use its services are
    // destroyed.
    _parent.reset();
}

} // namespace engine::di

namespace engine::di {

std::shared_ptr<GameObject> Container::InstantiatePrefab(const ObjectTemplate& prefab, const std::shared_ptr<Transform>& parent) {
    auto inject = [this](const std::shared_ptr<GameObject>& root) { InjectGameObject(*root); };
    if (parent) return prefab.Instantiate(parent, inject);
    // The typed empty pointer selects the scene overload, where a bare nullptr would not say which
    // one is meant.
    return prefab.Instantiate(std::shared_ptr<Scene>(), inject);
}

} // namespace engine::di
