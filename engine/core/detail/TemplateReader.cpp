/*
 * Checks a document's declared type, splits object paths into names and sets a new object's local
 * placement.
 */
#include "engine/core/detail/TemplateReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/base/Exceptions.h"

namespace engine::detail {

void CheckDocumentType(const content::Json& json, std::string_view expected, content::ReadContext& ctx) {
    content::detail::ExpectKind(json.is_object(), "an object", json, ctx);
    auto type = json.find("$type");
    // A document without "$type" is accepted; one that has it must match exactly.
    if (type == json.end()) return;
    // Puts "$type" in the path that a failure reports.
    auto scope = ctx.Member("$type");
    if (!type->is_string() || type->get_ref<const std::string&>() != expected)
        ctx.Fail("expected a " + std::string(expected) + " document, got " + type->dump());
}

// The names are views into the text behind `path`, which must outlive them. Empty and "." parts
// are dropped, so "./Body//Hand" gives Body and Hand.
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

void ApplyPlacement(GameObject& go, const TemplatePlacement& placement) {
    const auto& t = go.GetTransform();
    t->SetLocalPosition(placement.Position);
    t->SetLocalRotation(placement.Rotation);
    t->SetLocalScale(placement.Scale);
}

} // namespace engine::detail
