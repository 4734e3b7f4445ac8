/*
 * Registers the UI root component and the UI's authored data types with the engine.
 */
#include "framework/ui/UiRoot.h"

#include "engine/core/ComponentRegistration.h"
#include "framework/ui/UiSettings.h"

namespace Hearthkit::Ui {
TW_REGISTER_COMPONENT(UiRoot);
TW_REGISTER_TYPE(UiSettings);
TW_REGISTER_TYPE(Definitions::UiLayerDefinition);
} // namespace Hearthkit::Ui
