/*
 * Sets the names and C++ type that every type description carries.
 */
#include "engine/content/TypeInfo.h"

#include "engine/base/TypeName.h"

namespace engine::content {

// The simple name is cut from the member, as the parameter is moved from by then; _qualifiedName
// must stay declared first.
TypeInfo::TypeInfo(std::string qualifiedName, std::type_index type)
    : _qualifiedName(std::move(qualifiedName)), _simpleName(engine::detail::SimpleNameOf(_qualifiedName)), _type(type) {}

} // namespace engine::content
