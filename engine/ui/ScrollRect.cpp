/*
 * Registers ScrollRect as a component; its fields are described in the header.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/ComponentRegistration.h"

namespace engine {
TW_REGISTER_COMPONENT(ScrollRect);
} // namespace engine
