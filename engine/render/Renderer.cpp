/*
 * Registers the component with no authored fields, leaving its property block empty at first.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ComponentRegistration.h"

namespace engine {

void Renderer::Describe(content::Fields<Renderer>&) {}

} // namespace engine

TW_REGISTER_COMPONENT(engine::Renderer);
