#pragma once
// A material: named float and colour properties that shaders read. Setting a property the material
// does not have yet adds it; reading one it does not have gives 0 (or a clear colour).
#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/MathCodecs.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const noexcept { return _name; }

    void SetFloat(std::string_view property, float value) { _floats.Set(std::string(property), value); }
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const { return _floats.ContainsKey(std::string(property)); }

    void SetColor(std::string_view property, Color value) { _colors.Set(std::string(property), value); }
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const { return _colors.ContainsKey(std::string(property)); }

private:
    friend struct engine::content::Access;
    // Authored as {"Name": ..., "Floats": {"_Glossiness": 0.5}, "Colors": {"_Tint": "#FF8000"}}.
    static void Describe(engine::content::Fields<Material>& f) {
        f.Field("Name", &Material::_name);
        f.Field("Floats", &Material::_floats);
        f.Field("Colors", &Material::_colors);
    }

    std::string _name;
    OrderedMap<std::string, float> _floats;
    OrderedMap<std::string, Color> _colors;
};

} // namespace engine
