/*
 * Turns a component class into a table entry of plain lambdas during static initialisation, so
 * that it can later be created, copied and searched for Refs by code that knows only its
 * std::type_index. The component macro registers the class with the content type registry, then
 * calls Register, which stores the entry and finally makes the class a Ref target as well.
 */
#pragma once
// Registering a component class for "$type" in templates and scenes, in one .cpp file at namespace
// scope (see engine/core/ComponentTypes.h):
//     TW_REGISTER_COMPONENT(HeroController);            // or (HeroController, "Tumblewick.Hero.HeroController")
//     TW_REGISTER_REF_TARGET(IFoo);                      // an interface that Ref fields name
#include <memory>
#include <utility>

#include "engine/base/SharedObjects.h"
#include "engine/content/Registration.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"

namespace engine {

template <class T>
int ComponentTypes::Register() {
    static_assert(std::is_base_of_v<Component, T>, "TW_REGISTER_COMPONENT needs a Component type");
    static_assert(std::is_default_constructible_v<T>, "a component made from content needs a default constructor");
    // The pair holds one object twice: the std::any keeps it as std::shared_ptr<T>, because
    // any_cast matches only the exact stored type.
    AddEntry(Entry{typeid(T), [] {
                       auto component = MakeShared<T>();
                       return std::pair<std::shared_ptr<Component>, std::any>(component, std::any(component));
                   },
                   [](const Component& prototype) -> std::shared_ptr<Component> {
                       // Asked before anything is built; the static_cast below is unchecked, so
                       // the prototype must really be a T.
                       if (!content::detail::Model<T>::Get().CopiesByValue()) return nullptr;
                       auto component = MakeShared<T>();
                       content::detail::Model<T>::Get().Copy(*component, static_cast<const T&>(prototype));
                       return component;
                   },
                   [](Component& component, const content::RefVisitor& visitor) {
                       T& self = static_cast<T&>(component);
                       // Enter gets the component's address first, and its Refs are visited only
                       // if it returns true.
                       if (visitor.Enter(&self)) content::detail::Model<T>::Get().Visit(self, visitor);
                   }});
    return RegisterRefTarget<T>();
}

} // namespace engine

// The static int exists only so that its initialiser runs Register; __COUNTER__ gives each use its
// own variable name.
#define TW_REGISTER_COMPONENT(Type, ...)                                                                      \
    TW_REGISTER_TYPE(Type, __VA_ARGS__);                                                                      \
    [[maybe_unused]] static const int TW_CONTENT_CONCAT(twRegisteredComponent_, __COUNTER__) =                \
        ::engine::ComponentTypes::Register<Type>()

#define TW_REGISTER_REF_TARGET(Type)                                                                          \
    [[maybe_unused]] static const int TW_CONTENT_CONCAT(twRegisteredRefTarget_, __COUNTER__) =                \
        ::engine::ComponentTypes::RegisterRefTarget<Type>()
