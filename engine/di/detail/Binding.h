#pragma once
// One binding statement as it is being written (Bind<...>().To<...>().AsSingle()...), kept in the
// container until the container first needs it; then Finalize turns it into a provider and its
// contracts. The statement is typed by its concrete class C so that instances, factories and
// callbacks stay typed.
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
#include "engine/di/detail/Provider.h"

namespace engine::di {
class Container;
}

namespace engine::di::detail {

enum class Source { Construct, Instance, Method, NewComponentOnRoot };

class BindingBase {
public:
    virtual ~BindingBase() = default;
    virtual void Finalize(Container& container, std::size_t order) = 0;
    // True once the statement holds something typed by its concrete class (which To<> would lose).
    virtual bool HasTypedParts() const = 0;
    // The provider after Finalize.
    virtual ProviderBase* GetProvider() const = 0;
    virtual const std::string& ConcreteName() const = 0;

    BindingSettings Settings;
    bool Finalized = false;
};

template <class C>
struct ContractMaker {
    std::type_index Type;
    const std::string* TypeName;
    // Empty when C does not derive from the contract type (a multi-type Bind without To<>).
    std::unique_ptr<ContractBase> (*Make)(const std::shared_ptr<Provider<C>>&, const BindingSettings&, std::size_t);
};

template <class I, class C>
std::unique_ptr<ContractBase> MakeContract(const std::shared_ptr<Provider<C>>& provider, const BindingSettings& settings,
                                           std::size_t order) {
    return std::make_unique<TypedContract<I, C>>(provider, settings, order);
}

template <class C, class I>
ContractMaker<C> MakerFor() {
    if constexpr (std::is_convertible_v<C*, I*>)
        return {typeid(I), &TypeName<I>(), &MakeContract<I, C>};
    else
        return {typeid(I), &TypeName<I>(), nullptr};
}

template <class C, class... Is>
std::vector<ContractMaker<C>> MakersFor(Types<Is...>) {
    return {MakerFor<C, Is>()...};
}

template <class C>
concept DeclaresInterfaces = requires { typename C::Interfaces; };

template <class C, class I>
void AddMakerOnce(std::vector<ContractMaker<C>>& makers) {
    for (const auto& maker : makers)
        if (maker.Type == typeid(I)) return;
    makers.push_back(MakerFor<C, I>());
}

template <class C, class... Is>
void AddMakersOnce(std::vector<ContractMaker<C>>& makers, Types<Is...>) {
    (AddMakerOnce<C, Is>(makers), ...);
}

template <class C, class... Is>
constexpr bool DerivesFromAll(Types<Is...>) {
    return (std::is_convertible_v<C*, Is*> && ...);
}

// Every interface that C declares in C::Interfaces, then every container hook it implements that
// the list leaves out.
template <class C>
std::vector<ContractMaker<C>> DeclaredInterfaceMakers() {
    std::vector<ContractMaker<C>> makers;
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

template <class C>
class Binding final : public BindingBase {
public:
    using Factory = typename Provider<C>::Factory;
    using Callback = typename Provider<C>::Callback;

    explicit Binding(std::vector<ContractMaker<C>> contracts) : Contracts(std::move(contracts)) {}

    void Finalize(Container& container, std::size_t order) override;
    bool HasTypedParts() const override { return From != Source::Construct || Instance || Method || !Callbacks.empty(); }
    ProviderBase* GetProvider() const override { return Made.get(); }
    const std::string& ConcreteName() const override { return TypeName<C>(); }

    std::vector<ContractMaker<C>> Contracts;
    Source From = Source::Construct;
    std::shared_ptr<C> Instance;
    Factory Method;
    std::vector<Callback> Callbacks;
    // The provider, after Finalize.
    std::shared_ptr<Provider<C>> Made;
};

// Keeps a statement at a stable address while To<> replaces it by one of another concrete class.
struct BindingSlot {
    std::unique_ptr<BindingBase> Binding;
};

} // namespace engine::di::detail
