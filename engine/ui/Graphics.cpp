/*
 * Registers Image and Text as components and Graphic as a reference target.
 */
#include "engine/ui/Graphics.h"

#include "engine/core/ComponentRegistration.h"

namespace engine {
TW_REGISTER_COMPONENT(Image);
TW_REGISTER_COMPONENT(Text);
TW_REGISTER_REF_TARGET(Graphic);
} // namespace engine
