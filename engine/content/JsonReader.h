#pragma once
// Reading authored objects from JSON text or values.
//   auto settings = JsonReader::Read<LoggerSettings>(json, "settings.json");
//   std::shared_ptr<BaseInstaller> any = JsonReader::Read<std::shared_ptr<BaseInstaller>>(json);  // by "$type"
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/content/Codec.h"
#include "engine/content/ReadContext.h"

namespace engine::content {

class JsonReader {
public:
    // Containers nested deeper than this are refused.
    static constexpr std::size_t MaxDepth = 256;

    // ContentError "file: $.Path: invalid JSON: ..." when the text is not JSON, holds a NUL byte or
    // a number beyond double range; also for a key given twice in one object and for nesting beyond
    // MaxDepth. Comments are allowed.
    static Json Parse(std::string_view text, const std::string& file = "<text>");

    template <class T>
    static void ReadInto(T& value, const Json& json, ReadContext& ctx) {
        Codec<T>::Read(value, json, ctx);
    }

    template <class T>
    static T Read(const Json& json, ReadContext& ctx) {
        T value{};
        Codec<T>::Read(value, json, ctx);
        return value;
    }

    template <class T>
    static T Read(const Json& json, std::string file = "<memory>") {
        ReadContext ctx(std::move(file));
        return Read<T>(json, ctx);
    }

    template <class T>
    static T ReadText(std::string_view text, std::string file = "<text>") {
        Json json = Parse(text, file);
        return Read<T>(json, std::move(file));
    }
};

} // namespace engine::content
