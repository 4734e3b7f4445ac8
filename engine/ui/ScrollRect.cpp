#include "engine/ui/ScrollRect.h"

#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"

namespace engine {
TW_REGISTER_COMPONENT(ScrollRect);
} // namespace engine
