/*
 * Keeps the current position as a stack of already formatted segments. Member, Index and Key push
 * one and return a Scope whose destructor pops the last, so scopes must end in the reverse order
 * of their creation; ToString joins whatever is on the stack.
 */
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

std::string JsonPath::MemberSegment(std::string_view name) {
    std::string segment;
    // Delay becomes .Delay, while a name with a space, a dash or no characters takes the bracket
    // form.
    if (IsIdentifier(name)) {
        segment.reserve(name.size() + 1);
        segment.push_back('.');
        segment.append(name);
    } else {
        segment.reserve(name.size() + 4);
        segment.append("[\"").append(name).append("\"]");
    }
    return segment;
}

std::string JsonPath::IndexSegment(std::size_t index) {
    std::string segment = "[";
    segment.append(std::to_string(index)).push_back(']');
    return segment;
}

JsonPath::Scope JsonPath::Member(std::string_view name) {
    _segments.push_back(MemberSegment(name));
    // The Scope is built directly in the caller's variable; a copy would pop a second segment.
    return Scope(*this);
}

JsonPath::Scope JsonPath::Index(std::size_t index) {
    _segments.push_back(IndexSegment(index));
    return Scope(*this);
}

JsonPath::Scope JsonPath::Key(std::string_view key) { return Member(key); }

std::string JsonPath::ToString() const {
    std::string text = "$";
    for (const auto& segment : _segments) text += segment;
    return text;
}

} // namespace engine::content
