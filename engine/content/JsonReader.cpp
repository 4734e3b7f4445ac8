#include "engine/content/JsonReader.h"

namespace engine::content {

Json JsonReader::Parse(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::parse_error& error) {
        throw ContentError(file, "$", std::string("invalid JSON: ") + error.what());
    }
}

} // namespace engine::content
