#pragma once
// The JSON value type of authored content, declared only: for headers that pass values by reference
// or declare functions returning them. Files that build, read or inspect values include Json.h.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine::content {

// Insertion-ordered, so objects keep their authored member order when read and fields come out in
// declared order when written (files diff cleanly).
using Json = nlohmann::ordered_json;

// "null", "a boolean", "an integer", "a number", "a text", "an array", "an object": for error messages.
std::string JsonKind(const Json& value);

} // namespace engine::content
