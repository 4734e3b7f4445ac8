#include "engine/render/WorldBend.h"

#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"

namespace engine {

void WorldBendController::Describe(content::Fields<WorldBendController>& fields) {
    fields.Field("HorizontalBendSize", &WorldBendController::_horizontalBendSize);
}

} // namespace engine

TW_REGISTER_COMPONENT(engine::WorldBendController);
