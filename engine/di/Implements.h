/*
 * Turns one macro line into a registry entry: a constant's initialiser calls Announce, which
 * checks the two types at compile time and adds the class name with two function pointers. Those
 * pointers keep the types fixed, so the registry can bind later knowing only the container.
 */
#pragma once
// TW_DI_IMPLEMENTS(Interface, Class): announces Class as an implementation of Interface for
// Container::BindAllImplementations<Interface>(). Write it once, at namespace scope, in the class's
// .cpp file.
#include <type_traits>

#include "engine/base/TypeName.h"
#include "engine/di/Container.h"
#include "engine/di/ImplementationRegistry.h"

namespace engine::di::detail {

template <class I, class C>
BindingSlot* BindAnnouncedToInterface(Container& container) {
    // The template keyword is needed because Bind's result depends on I; without it the < would
    // parse as less-than.
    return &container.Bind<I>().template To<C>().Slot();
}

template <class C>
BindingSlot* BindAnnouncedToSelf(Container& container) {
    return &container.Bind<C>().Slot();
}

template <class I, class C>
bool Announce() {
    static_assert(std::is_base_of_v<I, C> && !std::is_same_v<I, C>, "TW_DI_IMPLEMENTS: the class must derive from the interface");
    static_assert(!std::is_abstract_v<C>, "TW_DI_IMPLEMENTS: only concrete classes can be announced");
    ImplementationRegistry::Add(typeid(I), {TypeName<C>(), &BindAnnouncedToInterface<I, C>, &BindAnnouncedToSelf<C>});
    return true;
}

} // namespace engine::di::detail

#define TW_DI_CONCAT_INNER(a, b) a##b
// The extra step expands __COUNTER__ before pasting, giving twDiAnnounced_3 for a count of 3, so
// several announcements in one .cpp don't clash.
#define TW_DI_CONCAT(a, b) TW_DI_CONCAT_INNER(a, b)
#define TW_DI_IMPLEMENTS(Interface, Class)                                                   \
    namespace {                                                                              \
    [[maybe_unused]] const bool TW_DI_CONCAT(twDiAnnounced_, __COUNTER__) =                  \
        ::engine::di::detail::Announce<Interface, Class>();                                  \
    }                                                                                        \
    static_assert(true, "")
