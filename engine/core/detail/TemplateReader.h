#pragma once
// Reads the objects of a template or scene document. An object is
//   {"Name": "Hero", "Active": true,
//    "Transform": {"Position": [x, y, z], "Rotation": [x, y, z] (Euler degrees) or [x, y, z, w], "Scale": [x, y, z]},
//    "Components": [{"$type": "HeroController", ...its authored fields}],
//    "Children": [...objects]}
// with every member optional (Name "GameObject", active, identity placement, none). The reader walks
// the JSON and hands each object and component to a sink (a TemplatePrototype's reader); component
// fields are read as each component is made, and the Refs among them are resolved by the caller
// once every object exists.
#include "engine/content/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/math/MathCodecs.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::detail {

struct TemplatePlacement {
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale = Vector3::One();
};

// A component made from content, with what its Refs need to be resolved later.
struct TemplateComponent {
    std::shared_ptr<Component> Instance;
    const content::TypeInfo* Info = nullptr;
    std::any Self;
    std::string JsonPath;
    const ComponentTypes::Entry* Factory = nullptr;
    const content::Json* Source = nullptr; // the component's JSON object
};

// Objects nested deeper than this below a document's roots are refused.
inline constexpr std::size_t MaxTemplateDepth = 100;

// Checks a document's optional top-level "$type" against the expected kind; skips "$key".
void CheckDocumentType(const content::Json& json, std::string_view expected, content::ReadContext& ctx);

// Sink: struct with
//   using Node = ...;
//   Node Object(const Node* parent, const std::string& name, bool active, const TemplatePlacement& placement);
//   void Add(Node& node, TemplateComponent component);
template <class Sink>
typename Sink::Node ReadTemplateObject(const content::Json& json, content::ReadContext& ctx, Sink& sink,
                                       const typename Sink::Node* parent, bool isDocumentRoot = false,
                                       std::size_t depth = 0) {
    using content::Codec;
    content::detail::ExpectKind(json.is_object(), "an object", json, ctx);
    if (depth > MaxTemplateDepth) ctx.Fail("objects nested deeper than " + std::to_string(MaxTemplateDepth) + " levels");
    std::string name = "GameObject";
    bool active = true;
    TemplatePlacement placement;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (isDocumentRoot && (key == "$type" || key == "$key")) continue;
        auto scope = ctx.Member(key);
        if (key == "Name") {
            Codec<std::string>::Read(name, it.value(), ctx);
        } else if (key == "Active") {
            Codec<bool>::Read(active, it.value(), ctx);
        } else if (key == "Transform") {
            content::detail::ExpectKind(it.value().is_object(), "an object", it.value(), ctx);
            for (auto t = it.value().begin(); t != it.value().end(); ++t) {
                auto member = ctx.Member(t.key());
                if (t.key() == "Position")
                    Codec<Vector3>::Read(placement.Position, t.value(), ctx);
                else if (t.key() == "Rotation")
                    Codec<Quaternion>::Read(placement.Rotation, t.value(), ctx);
                else if (t.key() == "Scale")
                    Codec<Vector3>::Read(placement.Scale, t.value(), ctx);
                else
                    ctx.Fail("unknown field");
            }
        } else if (key != "Components" && key != "Children") {
            ctx.Fail("unknown field");
        }
    }

    typename Sink::Node node = sink.Object(parent, name, active, placement);

    if (auto components = json.find("Components"); components != json.end()) {
        auto scope = ctx.Member("Components");
        content::detail::ExpectKind(components->is_array(), "an array", *components, ctx);
        for (std::size_t i = 0; i < components->size(); ++i) {
            auto item = ctx.Index(i);
            const content::Json& entry = (*components)[i];
            content::detail::ExpectKind(entry.is_object(), "an object", entry, ctx);
            auto type = entry.find("$type");
            if (type == entry.end()) ctx.Fail("missing $type");
            const content::TypeInfo* info = nullptr;
            {
                auto typeScope = ctx.Member("$type");
                content::detail::ExpectKind(type->is_string(), "a type name", *type, ctx);
                info = &ctx.Registry().Resolve(type->get_ref<const std::string&>(), ctx);
            }
            const ComponentTypes::Entry* factory = ComponentTypes::Find(info->Type());
            if (!factory) ctx.Fail("type '" + info->SimpleName() + "' is not a registered component");
            auto [instance, self] = factory->Create();
            info->ReadSelf(self, entry, ctx);
            sink.Add(node, TemplateComponent{std::move(instance), info, std::move(self), ctx.Path(), factory, &entry});
        }
    }
    if (auto children = json.find("Children"); children != json.end()) {
        auto scope = ctx.Member("Children");
        content::detail::ExpectKind(children->is_array(), "an array", *children, ctx);
        for (std::size_t i = 0; i < children->size(); ++i) {
            auto item = ctx.Index(i);
            ReadTemplateObject((*children)[i], ctx, sink, &node, false, depth + 1);
        }
    }
    return node;
}

// Splits "Body/Hand" into its names; "." (or an empty path) is the starting object itself.
std::vector<std::string_view> SplitTemplatePath(std::string_view path);

// Gives a new object its authored local placement.
void ApplyPlacement(GameObject& go, const TemplatePlacement& placement);

} // namespace engine::detail
