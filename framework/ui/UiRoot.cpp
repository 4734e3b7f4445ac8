#include "framework/ui/UiRoot.h"

#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"
#include "framework/ui/UiSettings.h"

namespace Hearthkit::Ui {
TW_REGISTER_COMPONENT(UiRoot);
TW_REGISTER_TYPE(UiSettings);
TW_REGISTER_TYPE(Definitions::UiLayerDefinition);
} // namespace Hearthkit::Ui
