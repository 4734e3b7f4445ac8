/*
 * Turns a type's runtime name into a dotted name, and cuts the last segment out of such a name.
 * DottedTypeName first lets DottedPlainName decode the mangled text directly, and falls back to
 * Demangle and text replacement when that declines. Callers cannot tell which route ran, so both
 * have to spell a class the same way.
 */
#include "engine/base/TypeName.h"

#include "engine/base/Exceptions.h"

namespace engine::detail {

namespace {

// The dotted name of a plain class name mangled as <length><name> or N(<length><name>)+E, without
// the demangler; false for anything else (templates, the std namespace, anonymous namespaces, ...).
bool DottedPlainName(std::string_view mangled, std::string& dotted) {
    const bool nested = mangled.starts_with('N');
    if (nested) {
        if (!mangled.ends_with('E')) return false;
        mangled = mangled.substr(1, mangled.size() - 2);
    }
    // Each turn takes one <length><name> pair: "N6engine4base3FooE" is cut to "6engine4base3Foo"
    // above and ends as "engine.base.Foo".
    while (!mangled.empty()) {
        std::size_t length = 0;
        std::size_t digits = 0;
        for (; digits < mangled.size() && mangled[digits] >= '0' && mangled[digits] <= '9'; ++digits) {
            length = length * 10 + static_cast<std::size_t>(mangled[digits] - '0');
            // Giving up as soon as the length exceeds the text keeps a long run of digits from
            // overflowing it.
            if (length > mangled.size()) return false;
        }
        if (digits == 0 || mangled[0] == '0' || length > mangled.size() - digits) return false;
        const std::string_view name = mangled.substr(digits, length);
        if (name.starts_with("_GLOBAL_")) return false;
        for (const char c : name)
            if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
        if (!dotted.empty()) dotted += '.';
        dotted += name;
        mangled.remove_prefix(digits + length);
        if (!nested && !mangled.empty()) return false;
    }
    return !dotted.empty();
}

} // namespace

std::string DottedTypeName(const std::type_info& type) {
    // A failed attempt can leave some segments in this string, so it is scoped to the if and
    // dropped.
    if (std::string dotted; DottedPlainName(type.name(), dotted)) return dotted;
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
    // Cutting at '<' first keeps dots inside template arguments out of the search: "A.B<C.D>"
    // gives "B".
    std::string_view head = qualifiedName.substr(0, qualifiedName.find('<'));
    auto dot = head.rfind('.');
    return std::string(dot == std::string_view::npos ? head : head.substr(dot + 1));
}

} // namespace engine::detail
