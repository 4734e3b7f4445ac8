#pragma once
// Component classes that templates and scenes can name in "$type". A class registers once, in a
// .cpp file at namespace scope, with engine/core/ComponentRegistration.h:
//     TW_REGISTER_COMPONENT(HeroController);            // or (HeroController, "Tumblewick.Hero.HeroController")
// which registers it with the content type registry (its authored fields come from its Describe,
// see engine/content/Fields.h) and here, so a template can create it and a Ref<HeroController> in
// another component can point at it. An interface that Ref fields name registers with
// TW_REGISTER_REF_TARGET(IFoo).
#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine::content {
class RefVisitor;
}

namespace engine {

class Component;
class GameObject;

class ComponentTypes {
public:
    struct Entry {
        std::type_index Type;
        // A new component, and the same object as std::shared_ptr<Self> for the serializer.
        std::function<std::pair<std::shared_ptr<Component>, std::any>()> Create;
        // A new component with the authored fields of `prototype` (one of this type), as if read from
        // the same JSON; null when the type's fields do not copy by value (content::detail::CopiesByValue).
        std::shared_ptr<Component> (*Copy)(const Component& prototype) = nullptr;
        // Visits the Refs in a component of this type.
        void (*VisitRefs)(Component& component, const content::RefVisitor& visitor) = nullptr;
    };

    // Defined in engine/core/ComponentRegistration.h (TW_REGISTER_COMPONENT). Both run once, from
    // static initialisers: cold, as TypeRegistry::Register.
    template <class T>
    [[gnu::cold]] static int Register();

    template <class T>
    [[gnu::cold]] static int RegisterRefTarget() {
        AddCaster(typeid(T), [](const std::shared_ptr<Component>& c) -> std::any {
            if (auto target = std::dynamic_pointer_cast<T>(c)) return target;
            return {};
        });
        return 0;
    }

    static const Entry* Find(std::type_index type);

    // What a Ref of `type` finds on an object: the object itself (GameObject), its Transform, or its
    // first live component that is a `type`, as std::shared_ptr<type>; empty when nothing fits or
    // the type is not registered.
    static std::any FindOn(const GameObject& go, std::type_index type);
    // The same over loose components (the object's name and transform stand in as null targets).
    static std::any FindAmong(const std::vector<std::shared_ptr<Component>>& components, std::type_index type);

private:
    using Caster = std::function<std::any(const std::shared_ptr<Component>&)>;
    static void AddEntry(Entry entry);
    static void AddCaster(std::type_index type, Caster caster);
};

} // namespace engine
