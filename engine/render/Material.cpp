/*
 * Reads floats and colours from two separate maps, so one name can hold both, and HasFloat or
 * HasColor tells a missing property from a stored default.
 */
#include "engine/render/Material.h"

#include "engine/content/Registration.h"

namespace engine {

float Material::GetFloat(std::string_view property) const {
    const float* value = _floats.Find(std::string(property));
    return value ? *value : 0.f;
}

Color Material::GetColor(std::string_view property) const {
    const Color* value = _colors.Find(std::string(property));
    return value ? *value : Color::Clear();
}

} // namespace engine

TW_REGISTER_TYPE(engine::Material);
