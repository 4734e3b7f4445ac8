/*
 * Turns a class's list of dependency types into constructor arguments. Each list entry selects a
 * Dependency specialisation that names the argument's type and fetches it: plain and optional
 * entries without an id try the extra arguments first and then the container, while entries with
 * an id or for a whole list go straight to the container. The constructibility check reads the
 * same value types, so it tests the constructor against exactly what resolution delivers.
 */
#pragma once
// How each entry of a class's Deps list is resolved, and the extra arguments that Instantiate
// matches by type before it asks the container.
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/di/InjectContext.h"
#include "engine/di/InjectionException.h"
#include "engine/di/Types.h"

namespace engine::di::detail {

template <class T>
concept DeclaresInject = requires { typename T::Inject; };

// A class without an Inject list gets an empty one, so it counts as constructible only if it has a
// default constructor.
template <class T>
struct DepsOf {
    using Type = Deps<>;
};
template <DeclaresInject T>
struct DepsOf<T> {
    using Type = typename T::Inject;
};

// Only declared here, because the definition needs every Dependency specialisation below it.
template <class T, class D>
struct ConstructibleFrom;
template <class T, class... Ds>
struct ConstructibleFrom<T, Deps<Ds...>>;

// Extra arguments handed to Instantiate: each is used at most once, by the first plain or optional
// dependency whose type it converts to; one left over is an error.
template <class... E>
class ExtraArgs {
public:
    explicit ExtraArgs(std::shared_ptr<E>... values) : _values(std::move(values)...) {}

    template <class D>
    bool Take(std::shared_ptr<D>& out) {
        return TakeAt<D>(out, std::index_sequence_for<E...>{});
    }

    void CheckAllUsed(std::string_view objectTypeName) const {
        for (bool used : _used)
            if (!used)
                throw InjectionException("Passed an argument that no dependency of '" + std::string(objectTypeName) +
                                         "' takes");
    }

private:
    template <class D, std::size_t... I>
    bool TakeAt(std::shared_ptr<D>& out, std::index_sequence<I...>) {
        // The fold stops at the first argument taken. With two arguments of the same type, the
        // first matching dependency gets the first and the next one gets the second; with no
        // arguments the fold is false.
        return (TakeOne<I, D>(out) || ...);
    }

    template <std::size_t I, class D>
    bool TakeOne(std::shared_ptr<D>& out) {
        using Value = std::tuple_element_t<I, std::tuple<E...>>;
        // Chosen at compile time, so the assignment below is not compiled for unrelated types. An
        // argument of a derived class also serves a dependency on its base.
        if constexpr (std::is_convertible_v<Value*, D*>) {
            if (_used[I]) return false;
            // Marked as used even when the pointer is empty; the caller decides what an empty
            // argument means.
            _used[I] = true;
            out = std::get<I>(_values);
            return true;
        } else {
            return false;
        }
    }

    std::tuple<std::shared_ptr<E>...> _values;
    std::array<bool, sizeof...(E)> _used{};
};

using NoExtraArgs = ExtraArgs<>;

// Resolve(container, receiver, extras) for one Deps entry. The container type is a template
// parameter only so that this header does not need the container's definition.
template <class D>
struct Dependency {
    using Value = std::shared_ptr<D>;
    template <class Ctr, class Extras>
    static Value Resolve(Ctr& container, const InjectContext& receiver, Extras& extras) {
        Value value;
        if (extras.Take(value)) {
            // An empty argument has been taken all the same, so it is an error here and does not
            // fall back to the container.
            if (!value)
                throw InjectionException("The argument passed for '" + TypeName<D>() + "' while building '" +
                                         std::string(receiver.ObjectTypeName) + "' is empty");
            return value;
        }
        return container.template ResolveFor<D>(receiver, nullptr, false);
    }
};

template <class D>
struct Dependency<Optional<D>> {
    using Value = std::shared_ptr<D>;
    template <class Ctr, class Extras>
    static Value Resolve(Ctr& container, const InjectContext& receiver, Extras& extras) {
        Value value;
        // An empty argument is returned as it is, so passing one gives the class no object even if
        // the container has a binding.
        if (extras.Take(value)) return value;
        return container.template ResolveFor<D>(receiver, nullptr, true);
    }
};

template <FixedString Name, class D>
struct Dependency<Id<Name, D>> {
    using Value = std::shared_ptr<D>;
    template <class Ctr, class Extras>
    static Value Resolve(Ctr& container, const InjectContext& receiver, Extras&) {
        // Built once per instantiation and then passed by address. View leaves out the literal's
        // terminator: "x" is stored as two characters and gives an id of length 1.
        static const std::string id(Name.View());
        return container.template ResolveFor<D>(receiver, &id, false);
    }
};

template <FixedString Name, class D>
struct Dependency<Optional<Id<Name, D>>> {
    using Value = std::shared_ptr<D>;
    template <class Ctr, class Extras>
    static Value Resolve(Ctr& container, const InjectContext& receiver, Extras&) {
        static const std::string id(Name.View());
        return container.template ResolveFor<D>(receiver, &id, true);
    }
};

template <class D>
struct Dependency<All<D>> {
    using Value = std::vector<std::shared_ptr<D>>;
    template <class Ctr, class Extras>
    static Value Resolve(Ctr& container, const InjectContext& receiver, Extras&) {
        // The extra arguments are not looked at: one of type D is not added to the list, and
        // CheckAllUsed reports it unless another entry takes it.
        return container.template ResolveAllFor<D>(receiver, nullptr);
    }
};

template <FixedString Name, class D>
struct Dependency<All<Id<Name, D>>> {
    using Value = std::vector<std::shared_ptr<D>>;
    template <class Ctr, class Extras>
    static Value Resolve(Ctr& container, const InjectContext& receiver, Extras&) {
        static const std::string id(Name.View());
        return container.template ResolveAllFor<D>(receiver, &id);
    }
};

// The value types expand in list order: Deps<IFoo, All<IBar>> needs a constructor that accepts a
// shared_ptr<IFoo> followed by a vector of shared_ptr<IBar>.
template <class T, class... Ds>
struct ConstructibleFrom<T, Deps<Ds...>>
    : std::bool_constant<!std::is_abstract_v<T> && std::is_constructible_v<T, typename Dependency<Ds>::Value...>> {};

// Whether the container can build T through its constructor from T::Inject.
template <class T>
inline constexpr bool ConstructibleFromInject = ConstructibleFrom<T, typename DepsOf<T>::Type>::value;

} // namespace engine::di::detail
