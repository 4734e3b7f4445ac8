#pragma once
// The type lists through which classes talk to the container.
//
//   using Interfaces = engine::di::Types<IFoo, engine::di::IInitializable>;   // read by BindInterfacesTo<C>
//   using Inject = engine::di::Deps<IFoo, engine::di::Optional<IBar>, engine::di::Id<"x", IBaz>,
//                                   engine::di::All<IBootAction>>;
//
// Each entry of Deps becomes one parameter, in order: a plain type T and Id<"x", T> give
// std::shared_ptr<T> (an error when nothing is bound), Optional<...> gives an empty pointer instead of
// the error, All<T> and All<Id<"x", T>> give std::vector<std::shared_ptr<T>>.
#include <algorithm>
#include <cstddef>
#include <string_view>

namespace engine::di {

template <class... T>
struct Types {};

template <class... T>
struct Deps {};

template <class T>
struct Optional {};

template <class T>
struct All {};

// A string literal usable as a template argument: Id<"LocalUserDataAdapter", IUserDataAdapter>.
template <std::size_t N>
struct FixedString {
    char Chars[N]{};
    constexpr FixedString(const char (&text)[N]) { std::copy_n(text, N, Chars); }
    constexpr std::string_view View() const { return {Chars, N - 1}; }
};

template <FixedString Name, class T>
struct Id {};

} // namespace engine::di
