#include "engine/core/detail/TemplateReader.h"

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

} // namespace engine::detail
