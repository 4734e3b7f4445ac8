#pragma once
// Feeds the unscaled clock to materials: each frame it sets the float "_UnscaledTime" of every
// material in Materials, in order, to the real seconds since start, which keep running while the
// time scale is 0 (pause). Empty entries are skipped.
#include <memory>
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Tumblewick::Utils {

class UnscaledTimeWrapper final : public engine::Component {
public:
    static constexpr const char* PropertyName = "_UnscaledTime";

    const std::vector<std::shared_ptr<engine::Material>>& Materials() const noexcept { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<engine::Material>> materials) { _materials = std::move(materials); }

protected:
    void Update() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<UnscaledTimeWrapper>& f) {
        f.Base<engine::Component>();
        f.Field("Materials", &UnscaledTimeWrapper::_materials);
    }

    std::vector<std::shared_ptr<engine::Material>> _materials;
};

} // namespace Tumblewick::Utils
