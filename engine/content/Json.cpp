/*
 * Turns a JSON value's stored type into the words that error messages use for it.
 */
#include "engine/content/Json.h"

namespace engine::content {

std::string JsonKind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        // Both integer storages read alike to an author: 3 and -3 are integers, while 3.0 is
        // stored as a float.
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "a binary value";
    }
}

} // namespace engine::content
