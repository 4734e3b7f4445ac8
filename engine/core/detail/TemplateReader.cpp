#include "engine/core/detail/TemplateReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/base/Exceptions.h"

namespace engine::detail {

void CheckDocumentType(const content::Json& json, std::string_view expected, content::ReadContext& ctx) {
    content::detail::ExpectKind(json.is_object(), "an object", json, ctx);
    auto type = json.find("$type");
    if (type == json.end()) return;
    auto scope = ctx.Member("$type");
    if (!type->is_string() || type->get_ref<const std::string&>() != expected)
        ctx.Fail("expected a " + std::string(expected) + " document, got " + type->dump());
}

std::vector<std::string_view> SplitTemplatePath(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!name.empty() && name != ".") names.push_back(name);
    }
    return names;
}

namespace {
class Resolver final : public content::ReferenceResolver {
public:
    explicit Resolver(const std::function<std::any(std::string_view, std::type_index)>& find) : _find(find) {}
    std::any Resolve(std::string_view path, std::type_index type) const override { return _find(path, type); }

private:
    const std::function<std::any(std::string_view, std::type_index)>& _find;
};
} // namespace

void ResolveTemplateRefs(const std::vector<TemplateComponent>& components, const std::string& file,
                         const std::function<std::any(std::string_view path, std::type_index type)>& find) {
    Resolver resolver(find);
    for (const auto& component : components) {
        component.Info->ForEachRefSelf(component.Self, content::RefVisitor([&](content::RefBase& ref) {
            if (!ref.Resolve(resolver))
                throw content::ContentError(file, component.JsonPath,
                                            "no " + Demangle(ref.TargetType().name()) + " at '" + ref.Path() + "'");
        }));
    }
}

void ApplyPlacement(GameObject& go, const TemplatePlacement& placement) {
    const auto& t = go.GetTransform();
    t->SetLocalPosition(placement.Position);
    t->SetLocalRotation(placement.Rotation);
    t->SetLocalScale(placement.Scale);
}

void ComponentAttacher::Add(std::shared_ptr<GameObject>& node, TemplateComponent component) {
    node->AddComponent(component.Instance);
    Components.push_back(std::move(component));
}

std::shared_ptr<CheckNode> CheckNode::Child(std::string_view name) const {
    for (const auto& child : Children)
        if (child->NodeName == name) return child;
    return nullptr;
}

CheckSink::Node CheckSink::Object(const Node* parent, const std::string& name, bool, const TemplatePlacement&) {
    auto node = std::make_shared<CheckNode>();
    node->NodeName = name;
    (parent ? (*parent)->Children : Roots).push_back(node);
    return node;
}

void CheckSink::Add(Node& node, TemplateComponent component) {
    node->Components.push_back(component.Instance);
    Components.push_back(std::move(component));
}

} // namespace engine::detail
