#include "engine/base/TypeName.h"

#include "engine/base/Exceptions.h"

namespace engine::detail {

std::string DottedTypeName(const std::type_info& type) {
    std::string name = Demangle(type.name());
    static constexpr std::string_view anonymous = "(anonymous namespace)::";
    for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous, at))
        name.erase(at, anonymous.size());
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string SimpleNameOf(std::string_view qualifiedName) {
    std::string_view head = qualifiedName.substr(0, qualifiedName.find('<'));
    auto dot = head.rfind('.');
    return std::string(dot == std::string_view::npos ? head : head.substr(dot + 1));
}

} // namespace engine::detail
