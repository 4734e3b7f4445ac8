#pragma once
// The consent tests' content: the built-in content, whose boot asks for consent; and a JSON file read whole.
#include "engine/content/Json.h"

#include <filesystem>
#include <fstream>

namespace tests {

inline engine::content::Json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return engine::content::Json::parse(in);
}

inline std::filesystem::path ConsentContent() { return std::filesystem::path(TW_SOURCE_DIR) / "content"; }

} // namespace tests
