#pragma once
// The JSON value type of authored content. Insertion-ordered, so objects keep their authored member
// order when read and fields come out in declared order when written (files diff cleanly).
#include <nlohmann/json.hpp>
#include <string>

namespace engine::content {

using Json = nlohmann::ordered_json;

// "null", "a boolean", "an integer", "a number", "a text", "an array", "an object": for error messages.
std::string JsonKind(const Json& value);

} // namespace engine::content
