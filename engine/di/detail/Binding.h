#pragma once
// One binding statement as it is being written (Bind<...>().To<...>().AsSingle()...), kept in the
// container until the container first needs it; then Finalize turns it into a provider and its
// contracts.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IFixedTickable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Types.h"
#include "engine/di/detail/Contract.h"
#include "engine/di/detail/Dependencies.h"
#include "engine/di/detail/Provider.h"

namespace engine::di {
class Container;
}

namespace engine::di::detail {

enum class Source { Construct, Instance, Method, NewComponentOnRoot };

// Whether the container can build the concrete class through its constructor.
enum class Construction { Possible, Abstract, NoInjectConstructor };

struct ContractMaker {
    std::type_index Type;
    const std::string* TypeName;
    // Empty when the concrete class does not derive from the contract type (a multi-type Bind without To<>).
    std::unique_ptr<ContractBase> (*Make)(std::shared_ptr<Provider>, const BindingSettings&, std::size_t);
};

template <class I, class C>
std::unique_ptr<ContractBase> MakeContract(std::shared_ptr<Provider> provider, const BindingSettings& settings,
                                           std::size_t order) {
    return std::make_unique<Contract<I>>(std::move(provider), settings, order, &UpcastTo<I, C>);
}

template <class C, class I>
ContractMaker MakerFor() {
    if constexpr (std::is_convertible_v<C*, I*>)
        return {typeid(I), &TypeName<I>(), &MakeContract<I, C>};
    else
        return {typeid(I), &TypeName<I>(), nullptr};
}

template <class C, class... Is>
std::vector<ContractMaker> MakersFor(Types<Is...>) {
    return {MakerFor<C, Is>()...};
}

template <class C>
concept DeclaresInterfaces = requires { typename C::Interfaces; };

template <class C, class I>
void AddMakerOnce(std::vector<ContractMaker>& makers) {
    for (const auto& maker : makers)
        if (maker.Type == typeid(I)) return;
    makers.push_back(MakerFor<C, I>());
}

template <class C, class... Is>
void AddMakersOnce(std::vector<ContractMaker>& makers, Types<Is...>) {
    (AddMakerOnce<C, Is>(makers), ...);
}

template <class C, class... Is>
constexpr bool DerivesFromAll(Types<Is...>) {
    return (std::is_convertible_v<C*, Is*> && ...);
}

// Every interface that C declares in C::Interfaces, then every container hook it implements that
// the list leaves out.
template <class C>
std::vector<ContractMaker> DeclaredInterfaceMakers() {
    std::vector<ContractMaker> makers;
    if constexpr (DeclaresInterfaces<C>) {
        static_assert(DerivesFromAll<C>(typename C::Interfaces{}), "C::Interfaces lists a type that C does not derive from");
        AddMakersOnce<C>(makers, typename C::Interfaces{});
    }
    if constexpr (std::is_base_of_v<IInitializable, C>) AddMakerOnce<C, IInitializable>(makers);
    if constexpr (std::is_base_of_v<ITickable, C>) AddMakerOnce<C, ITickable>(makers);
    if constexpr (std::is_base_of_v<IFixedTickable, C>) AddMakerOnce<C, IFixedTickable>(makers);
    if constexpr (std::is_base_of_v<IDisposable, C>) AddMakerOnce<C, IDisposable>(makers);
    return makers;
}

// Builds a C through the container (defined with the container, engine/di/Container.h).
template <class C>
std::shared_ptr<void> ConstructThrough(InjectContext& context);

// One statement, for the concrete class it names. Only what the statement needs of that class is
// typed, and it is fixed when the statement is made (MakeBinding<C>); the rest, and turning the
// statement into a provider and its contracts, is the same code for every class.
class Binding {
public:
    using Factory = Provider::Factory;
    using Callback = Provider::Callback;

    Binding(std::type_index concreteType, const std::string& concreteName, Provider::ContextMaker context,
            std::vector<ContractMaker> contracts)
        : ConcreteType(concreteType), Context(context), Contracts(std::move(contracts)), _concreteName(&concreteName) {}

    void Finalize(Container& container, std::size_t order);
    // True once the statement holds something typed by its concrete class (which To<> would lose).
    bool HasTypedParts() const { return From != Source::Construct || Instance || Method || !Callbacks.empty(); }
    // The provider after Finalize.
    ProviderBase* GetProvider() const { return Made.get(); }
    const std::string& ConcreteName() const { return *_concreteName; }
    // Out of line: inlined into a statement with a literal id, GCC 12 warns of a bounds fault that is not there.
    void SetId(std::string id);

    BindingSettings Settings;
    bool Finalized = false;

    std::type_index ConcreteType;
    Provider::ContextMaker Context;
    Construction CanConstruct = Construction::Possible;
    std::shared_ptr<void> (*Construct)(InjectContext&) = nullptr; // when CanConstruct is Possible
    std::vector<ContractMaker> Contracts;
    Source From = Source::Construct;
    std::shared_ptr<void> Instance; // points to a C
    Factory Method;                 // makes a C
    std::vector<Callback> Callbacks;
    // The provider, after Finalize.
    std::shared_ptr<Provider> Made;

private:
    const std::string* _concreteName;
};

template <class C>
std::unique_ptr<Binding> MakeBinding(std::vector<ContractMaker> contracts) {
    auto binding = std::make_unique<Binding>(typeid(C), TypeName<C>(), &InjectContext::For<C>, std::move(contracts));
    if constexpr (std::is_abstract_v<C>) {
        binding->CanConstruct = Construction::Abstract;
    } else if constexpr (!ConstructibleFromInject<C>) {
        binding->CanConstruct = Construction::NoInjectConstructor;
    } else {
        binding->Construct = &ConstructThrough<C>;
    }
    return binding;
}

// Keeps a statement at a stable address while To<> replaces it by one of another concrete class.
struct BindingSlot {
    std::unique_ptr<detail::Binding> Binding;
};

} // namespace engine::di::detail
