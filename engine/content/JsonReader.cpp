/*
 * Turns JSON text into a Json value by handing a builder to the library's SAX parser. The parser
 * calls the builder for every value, key and bracket, and the builder writes straight into the
 * root through a stack of open containers. A callback that returns false stops the parse, with the
 * problem and its path already recorded in the builder. Parse then throws them as a ContentError,
 * so the half-built root is never returned.
 */
#include "engine/content/JsonReader.h"

#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

namespace engine::content {

namespace {

// Builds the document through the SAX interface, so that nesting is bounded, duplicate members are
// refused and every failure knows the JSON path it happened at.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit DocumentBuilder(Json& root) : _root(root) {}

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool value) { return Put(Json(value)); }
    bool number_integer(number_integer_t value) { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Put(Json(value)); }
    bool string(string_t& value) { return Put(Json(std::move(value))); }
    // JSON text has no binary values, but the SAX interface requires the callback.
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        Level& level = _levels.back();
        // The ordered object is a vector of pairs underneath. Appending to that vector directly
        // avoids the search through all members that the object's own insertion makes, as
        // duplicates are checked here.
        auto& members = static_cast<Json::object_t::Container&>(level.Value->get_ref<Json::object_t&>());
        if (level.Names) {
            if (!level.Names->insert(name).second) return Refuse(name, "duplicate key");
        } else {
            for (const auto& member : members)
                if (member.first == name) return Refuse(name, "duplicate key");
            // Small objects are scanned. When the 17th key arrives, 16 members are present and the
            // set is built from them and the new name; from the 18th key on, the set alone
            // decides.
            if (members.size() >= SetThreshold) {
                level.Names = std::make_unique<std::unordered_set<std::string>>();
                for (const auto& member : members) level.Names->insert(member.first);
                level.Names->insert(name);
            }
        }
        // The name must be copied before the next line moves it away. The null added there is the
        // place that Slot hands out for the member's value.
        level.Key = name;
        members.emplace_back(std::move(name), nullptr);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        if (_problem.empty()) {
            _problem = error.what();
            // Cuts the library's prefix: "[json.exception.parse_error.101] parse error at ..."
            // becomes "parse error at ...".
            if (const auto colon = _problem.find("] "); _problem.starts_with("[json.exception.") && colon != std::string::npos)
                _problem.erase(0, colon + 2);
            _problem = "invalid JSON: " + _problem;
            _path = Path();
        }
        return false;
    }

    const std::string& Problem() const { return _problem; }
    const std::string& ProblemPath() const { return _path; }
    // Where the reader stands now (the last member or element it entered); with `container`, the
    // innermost object or array itself.
    std::string Path(bool container = false) const {
        std::string path = "$";
        // Each level contributes the step to its current child, so leaving out the last level
        // gives the path of the innermost container itself.
        const std::size_t levels = container && !_levels.empty() ? _levels.size() - 1 : _levels.size();
        for (std::size_t i = 0; i < levels; ++i) {
            const Level& level = _levels[i];
            if (level.Value->is_object()) {
                // An empty container has no child entered yet and adds nothing. For an array the
                // child is the last element, so the third one gives [2].
                if (!level.Value->empty()) path += JsonPath::MemberSegment(level.Key);
            } else if (!level.Value->empty()) {
                path += JsonPath::IndexSegment(level.Value->size() - 1);
            }
        }
        return path;
    }

private:
    static constexpr std::size_t SetThreshold = 16;

    struct Level {
        // Points into the parent container. It stays valid because the parent only grows again
        // after this level is closed.
        Json* Value;
        std::string Key;                                        // the member being read (objects)
        std::unique_ptr<std::unordered_set<std::string>> Names; // large objects only
    };

    // The slot the next value goes to.
    Json* Slot() {
        if (_levels.empty()) return &_root;
        Json& container = *_levels.back().Value;
        if (container.is_array()) {
            container.get_ref<Json::array_t&>().emplace_back();
            return &container.back();
        }
        // key() has just appended the member, so the last one is the one waiting for a value.
        return &static_cast<Json::object_t::Container&>(container.get_ref<Json::object_t&>()).back().second;
    }

    bool Put(Json value) {
        *Slot() = std::move(value);
        return true;
    }

    bool Open(Json value) {
        // 256 containers may be open at once; the 257th is refused before anything is stored for
        // it.
        if (_levels.size() >= JsonReader::MaxDepth) {
            _problem = "nested deeper than " + std::to_string(JsonReader::MaxDepth) + " levels";
            _path = Path();
            return false;
        }
        Json* slot = Slot();
        *slot = std::move(value);
        _levels.push_back(Level{slot, {}, nullptr});
        return true;
    }

    bool Close() {
        _levels.pop_back();
        return true;
    }

    bool Refuse(const std::string& name, const char* problem) {
        _problem = problem;
        // The refused member was not appended and the level's Key still names the previous one, so
        // the path is the container's plus the refused name.
        _path = Path(true) + JsonPath::MemberSegment(name);
        return false;
    }

    Json& _root;
    std::vector<Level> _levels;
    std::string _problem;
    std::string _path;
};

} // namespace

Json JsonReader::Parse(std::string_view text, const std::string& file) {
    Json root;
    DocumentBuilder builder(root);
    // The JSON lexer takes a NUL byte for the end of the text; the rest would be ignored.
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        // The part before the NUL is parsed only to learn the path, and its result is ignored. For
        // {"a": followed by a NUL, the offset is 5 and the path $.a.
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
        (void)Json::sax_parse(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), &builder,
                              Json::input_format_t::json, true, true);
        throw ContentError(file, builder.ProblemPath().empty() ? builder.Path() : builder.ProblemPath(),
                           "invalid JSON: a NUL byte at offset " + std::to_string(offset));
    }
    if (!Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true, true))
        throw ContentError(file, builder.ProblemPath(), builder.Problem().empty() ? "invalid JSON" : builder.Problem());
    return root;
}

} // namespace engine::content
