#pragma once
// "Every class that implements I": classes announce themselves with TW_DI_IMPLEMENTS(I, Class)
// (engine/di/Implements.h) at namespace scope in their .cpp, and Container::BindAllImplementations<I>
// binds every announced class, sorted by qualified type name. Registration runs during static
// initialisation, which is why every module is an OBJECT library (objects of a static library
// that nothing references would be dropped with their registrations).
#include <string>
#include <typeindex>
#include <vector>

namespace engine::di {

class Container;

namespace detail {
struct BindingSlot;
}

class ImplementationRegistry {
public:
    using BindFunction = detail::BindingSlot* (*)(Container&);

    struct Entry {
        std::string TypeName;
        BindFunction BindToInterface; // Bind<I>().To<Class>()
        BindFunction BindToSelf;      // Bind<Class>()
    };

    static void Add(std::type_index interfaceType, Entry entry);
    // The classes announced for the interface, sorted by qualified type name (ordinal).
    static std::vector<Entry> EntriesOf(std::type_index interfaceType);
    static std::vector<std::string> TypeNamesOf(std::type_index interfaceType);
};

} // namespace engine::di
