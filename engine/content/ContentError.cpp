/*
 * Builds the message of a content failure, either from file, JSON path and problem or from one
 * finished text, which leaves file and path empty.
 */
#include "engine/content/ContentError.h"

namespace engine::content {

ContentError::ContentError(std::string file, std::string jsonPath, std::string problem)
    : engine::Exception(file + ": " + jsonPath + ": " + problem),
      _file(std::move(file)),
      _jsonPath(std::move(jsonPath)),
      _problem(std::move(problem)) {}

ContentError::ContentError(const std::string& message) : engine::Exception(message), _problem(message) {}

ContentNotFound::ContentNotFound(std::string_view key)
    : ContentError("Asset '" + std::string(key) + "' not found"), _key(key) {}

} // namespace engine::content
