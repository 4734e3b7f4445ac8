#pragma once
// The fluent side of a binding statement:
//
//   container.Bind<IFoo>().To<Foo>().AsSingle();
//   container.Bind<Settings>().FromInstance(settings).OnInstantiated(&Configure).NonLazy();
//   container.BindInterfacesTo<GameplayService>().AsSingle();
//   container.Bind<IAdapter>().WithId("LocalAdapter").To<FileAdapter>().AsSingle();
//
// A binder is a handle on the statement held by its container; use it within the statement that
// made it. Every binding needs a scope (AsSingle or AsTransient) unless it is FromInstance, which is
// one instance by nature. Two statements that bind the same class AsSingle, built by the container,
// share one instance (per container); FromInstance and FromMethod bindings each have their own.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/di/InjectContext.h"
#include "engine/di/Types.h"
#include "engine/di/detail/Binding.h"

namespace engine::di {

namespace detail {
// Contracts fixed by the concrete class (BindInterfacesTo and friends): To<> is not offered.
struct DeclaredInterfaces {};

template <class C, class Contracts>
struct FitsContracts : std::true_type {};
template <class C, class... Is>
struct FitsContracts<C, Types<Is...>> : std::bool_constant<(std::is_convertible_v<C*, Is*> && ...)> {};
} // namespace detail

template <class C, class Contracts>
class Binder {
public:
    explicit Binder(detail::BindingSlot& slot) : _slot(&slot) {}

    // The class that the container builds for the bound contracts.
    template <class D>
    Binder<D, Contracts> To() {
        static_assert(!std::is_same_v<Contracts, detail::DeclaredInterfaces>,
                      "BindInterfacesTo fixes its class; To<> applies to Bind<...>()");
        static_assert(detail::FitsContracts<D, Contracts>::value, "To<D>: D does not derive from every bound type");
        auto& old = Current();
        if (old.HasTypedParts())
            throw InvalidOperationException("To<" + TypeName<D>() + "> must come before FromInstance, FromMethod and OnInstantiated");
        auto fresh = detail::MakeBinding<D>(detail::MakersFor<D>(Contracts{}));
        fresh->Settings = std::move(old.Settings);
        _slot->Binding = std::move(fresh);
        return Binder<D, Contracts>(*_slot);
    }

    Binder WithId(std::string id) {
        Current().SetId(std::move(id));
        return *this;
    }

    Binder AsSingle() {
        Current().Settings.Lifetime = detail::Scope::Single;
        return *this;
    }

    // A new instance for every request.
    Binder AsTransient() {
        Current().Settings.Lifetime = detail::Scope::Transient;
        return *this;
    }

    // Created when the container starts, in binding order, even if nobody asks for it.
    Binder NonLazy() {
        Current().Settings.NonLazy = true;
        return *this;
    }

    // Only a class X, or one derived from it, receives this binding.
    template <class X>
    Binder WhenInjectedInto() {
        auto& settings = Current().Settings;
        settings.Condition = [](const InjectContext& receiver) { return receiver.ObjectIs<X>(); };
        settings.ConditionName = TypeName<X>();
        return *this;
    }

    // callback(InjectContext&, std::shared_ptr<C>) runs each time the binding makes or first hands
    // out its object: once for a single instance, on every request for a transient one.
    template <class F>
        requires std::invocable<F&, InjectContext&, const std::shared_ptr<C>&>
    Binder OnInstantiated(F callback) {
        Current().Callbacks.emplace_back([callback](InjectContext& context, const std::shared_ptr<void>& made) mutable {
            callback(context, std::static_pointer_cast<C>(made));
        });
        return *this;
    }

    // The ready object. It is one instance whatever the scope.
    template <class D>
    auto FromInstance(std::shared_ptr<D> instance) {
        if (!instance) throw ArgumentNullException("instance");
        if constexpr (std::is_convertible_v<D*, C*> && detail::FitsContracts<C, Contracts>::value) {
            auto& binding = Current();
            binding.From = detail::Source::Instance;
            std::shared_ptr<C> typed = std::move(instance);
            binding.Instance = std::move(typed);
            if (binding.Settings.Lifetime == detail::Scope::Unset) binding.Settings.Lifetime = detail::Scope::Single;
            return *this;
        } else {
            return To<D>().FromInstance(std::move(instance));
        }
    }

    // factory(InjectContext&) -> std::shared_ptr<D>, run by the container in place of construction.
    template <class F>
        requires std::invocable<F&, InjectContext&>
    auto FromMethod(F factory) {
        using Made = std::invoke_result_t<F&, InjectContext&>;
        using D = typename Made::element_type;
        static_assert(std::is_same_v<Made, std::shared_ptr<D>>, "FromMethod: the factory must return a std::shared_ptr");
        if constexpr (std::is_convertible_v<D*, C*> && detail::FitsContracts<C, Contracts>::value) {
            auto& binding = Current();
            binding.From = detail::Source::Method;
            binding.Method = [factory](InjectContext& context) mutable -> std::shared_ptr<void> {
                std::shared_ptr<C> made = factory(context);
                return made;
            };
            return *this;
        } else {
            return To<D>().FromMethod(std::move(factory));
        }
    }

    // A new component of class C added to the container's root object, injected before it wakes.
    Binder FromNewComponentOnRoot();

    // The statement this binder writes (for the convention helpers).
    detail::BindingSlot& Slot() const { return *_slot; }

private:
    detail::Binding& Current() {
        auto* binding = _slot->Binding.get();
        if (binding->Finalized)
            throw InvalidOperationException("The binding of '" + TypeName<C>() +
                                            "' is already in use; configure a binding within one statement");
        return *binding;
    }

    detail::BindingSlot* _slot;
};

// The bindings made by BindAllImplementations: one per announced class, configured together.
// They are single instances unless AsTransient is called.
class ImplementationsBinder {
public:
    explicit ImplementationsBinder(std::vector<detail::BindingSlot*> slots) : _slots(std::move(slots)) {}

    ImplementationsBinder AsSingle() { return Set([](auto& s) { s.Lifetime = detail::Scope::Single; }); }
    ImplementationsBinder AsTransient() { return Set([](auto& s) { s.Lifetime = detail::Scope::Transient; }); }
    ImplementationsBinder NonLazy() { return Set([](auto& s) { s.NonLazy = true; }); }

    template <class X>
    ImplementationsBinder WhenInjectedInto() {
        return Set([](auto& s) {
            s.Condition = [](const InjectContext& receiver) { return receiver.ObjectIs<X>(); };
            s.ConditionName = TypeName<X>();
        });
    }

    std::size_t Count() const { return _slots.size(); }

private:
    template <class F>
    ImplementationsBinder Set(F change) {
        for (auto* slot : _slots) {
            if (slot->Binding->Finalized)
                throw InvalidOperationException("The binding of '" + slot->Binding->ConcreteName() + "' is already in use");
            change(slot->Binding->Settings);
        }
        return *this;
    }

    std::vector<detail::BindingSlot*> _slots;
};

} // namespace engine::di
