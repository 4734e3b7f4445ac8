/*
 * Keeps a list of the enabled controllers for Active() to hand out; destruction leaves the list
 * too, so no pointer to a dead controller stays in it.
 */
#include "engine/render/WorldBend.h"

#include "engine/core/ComponentRegistration.h"

namespace engine {

WorldBendController::~WorldBendController() { Listed::Remove(*this); }
std::span<WorldBendController* const> WorldBendController::Active() { return Listed::All(); }
void WorldBendController::OnEnable() { Listed::Add(*this); }
void WorldBendController::OnDisable() { Listed::Remove(*this); }

void WorldBendController::Describe(content::Fields<WorldBendController>& fields) {
    fields.Field("HorizontalBendSize", &WorldBendController::_horizontalBendSize);
}

} // namespace engine

TW_REGISTER_COMPONENT(engine::WorldBendController);
