#pragma once
// The built-in content with the consent installer among the framework installers of the boot, as
// the shipped boot will have it, copied into a test folder.
#include "engine/content/Json.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

namespace tests {

inline engine::content::Json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return engine::content::Json::parse(in);
}

inline std::filesystem::path ConsentContent(const TempDir& dir) {
    const std::filesystem::path content = dir.Path / "content";
    std::filesystem::copy(std::filesystem::path(TW_SOURCE_DIR) / "content", content, std::filesystem::copy_options::recursive);
    const std::filesystem::path global = content / "Installers" / "GlobalHKInstaller.json";
    auto json = ReadJsonFile(global);
    json["BaseInstallers"].push_back("UserConsentInstaller");
    std::ofstream(global, std::ios::trunc) << json.dump(2);
    return content;
}

} // namespace tests
