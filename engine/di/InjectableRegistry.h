#pragma once
// Method injection into components that the engine made (scene and template objects), which the
// container only sees as engine::Component. A component class with `using Inject = Deps<...>` and a
// Construct method announces itself once, at namespace scope in its .cpp:
//
//   TW_DI_INJECTABLE(Tumblewick::Ui::GameUiView);
//
// A component is injected through the entry of its own class or, when that class has none, through
// the most derived announced class it derives from (a view subclass without dependencies of its
// own still gets its base's). Components of classes without an entry are left alone.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/base/TypeName.h"
#include "engine/di/InjectContext.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace engine::di {

class Container;

class InjectableRegistry {
public:
    struct Entry {
        std::type_index Type = typeid(void);
        std::string TypeName;
        // Calls Construct on the component, which is of this entry's class.
        void (*Inject)(Container&, const std::shared_ptr<Component>&) = nullptr;
        bool (*Matches)(const Component&) = nullptr;
        // Throws a null pointer of the entry's class; Catches tests "derives from" with it.
        void (*Throw)() = nullptr;
        bool (*Catches)(void (*thrower)()) = nullptr;
    };

    static void Add(Entry entry);
    // The entry that injects a component of the given dynamic class, or null.
    static const Entry* Find(const Component& component);

    // Injects one component; false when its class has no entry.
    static bool Inject(Container& container, const std::shared_ptr<Component>& component);
    // Injects every component of the object and its descendants (inactive ones included), depth
    // first, the object itself first, in component order.
    static void InjectHierarchy(Container& container, const GameObject& root);
};

namespace detail {

template <class T>
bool CatchesAs(void (*thrower)()) {
    try {
        thrower();
    } catch (const T*) {
        return true;
    } catch (...) {
    }
    return false;
}

template <class T>
bool AnnounceInjectable();

} // namespace detail

} // namespace engine::di

#define TW_DI_INJECTABLE_CONCAT_INNER(a, b) a##b
#define TW_DI_INJECTABLE_CONCAT(a, b) TW_DI_INJECTABLE_CONCAT_INNER(a, b)
// Needs "engine/di/Container.h" and the component's class.
#define TW_DI_INJECTABLE(Class)                                                               \
    namespace {                                                                               \
    [[maybe_unused]] const bool TW_DI_INJECTABLE_CONCAT(twDiInjectable_, __COUNTER__) =       \
        ::engine::di::detail::AnnounceInjectable<Class>();                                    \
    }                                                                                         \
    static_assert(true, "")
