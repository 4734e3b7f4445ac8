/*
 * Enabling and disabling maintain the shared list; IsShown adds the renderer check at draw time.
 */
#include "engine/render/Visual.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {
// Removal here keeps the list from holding a pointer to a visual destroyed while still listed.
Visual::~Visual() { Listed::Remove(*this); }

bool Visual::IsShown() const {
    if (!IsActiveAndEnabled()) return false;
    auto renderer = GetComponent<Renderer>();
    return !renderer || renderer->Enabled();
}

std::span<Visual* const> Visual::Active() { return Listed::All(); }

void Visual::OnEnable() { Listed::Add(*this); }
void Visual::OnDisable() { Listed::Remove(*this); }

} // namespace engine

TW_REGISTER_COMPONENT(engine::Visual);
