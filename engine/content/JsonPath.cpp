#include "engine/content/JsonPath.h"

#include <cctype>

namespace engine::content {

namespace {
bool IsIdentifier(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$')) return false;
    return true;
}
} // namespace

JsonPath::Scope JsonPath::Member(std::string_view name) {
    _segments.push_back(IsIdentifier(name) ? "." + std::string(name) : "[\"" + std::string(name) + "\"]");
    return Scope(*this);
}

JsonPath::Scope JsonPath::Index(std::size_t index) {
    _segments.push_back("[" + std::to_string(index) + "]");
    return Scope(*this);
}

JsonPath::Scope JsonPath::Key(std::string_view key) { return Member(key); }

std::string JsonPath::ToString() const {
    std::string text = "$";
    for (const auto& segment : _segments) text += segment;
    return text;
}

} // namespace engine::content
