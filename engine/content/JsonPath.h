#pragma once
// The position inside a JSON document while it is read or written, as "$.Installers[2].Settings".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

class JsonPath {
public:
    // Pops its segment when it ends.
    class Scope {
    public:
        explicit Scope(JsonPath& path) : _path(&path) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { _path->_segments.pop_back(); }

    private:
        JsonPath* _path;
    };

    [[nodiscard]] Scope Member(std::string_view name);
    [[nodiscard]] Scope Index(std::size_t index);
    // A dictionary key: written like a member when it is a plain identifier, else as ["key"].
    [[nodiscard]] Scope Key(std::string_view key);

    bool AtRoot() const noexcept { return _segments.empty(); }
    std::size_t Depth() const noexcept { return _segments.size(); }
    std::string ToString() const;

    // One segment as ToString writes it: ".Name", "[\"odd key\"]", "[3]".
    static std::string MemberSegment(std::string_view name);
    static std::string IndexSegment(std::size_t index);

private:
    std::vector<std::string> _segments;
};

} // namespace engine::content
