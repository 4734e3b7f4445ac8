/*
 * Reads the clock once per update and writes that one value to the materials, so they agree within
 * a frame.
 */
#include "game/data/Utils/UnscaledTimeWrapper.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/time/Time.h"

namespace Tumblewick::Utils {

void UnscaledTimeWrapper::Update() {
    const float now = engine::Time::UnscaledTime();
    for (const auto& material : _materials)
        if (material) material->SetFloat(PropertyName, now);
}

} // namespace Tumblewick::Utils

TW_REGISTER_COMPONENT(Tumblewick::Utils::UnscaledTimeWrapper);
