#pragma once
// Errors of authored content. A ContentError names the file and the JSON path of the problem:
// "Installers/Logger.json: $.Settings.LogLevl: unknown field".
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"

namespace engine::content {

class ContentError : public engine::Exception {
public:
    ContentError(std::string file, std::string jsonPath, std::string problem);
    explicit ContentError(const std::string& message);

    const std::string& File() const noexcept { return _file; }
    const std::string& JsonPath() const noexcept { return _jsonPath; }
    const std::string& Problem() const noexcept { return _problem; }

private:
    std::string _file;
    std::string _jsonPath;
    std::string _problem;
};

// An asset key that is not in the content index: "Asset 'X' not found".
class ContentNotFound : public ContentError {
public:
    explicit ContentNotFound(std::string_view key);
    const std::string& Key() const noexcept { return _key; }

private:
    std::string _key;
};

} // namespace engine::content
