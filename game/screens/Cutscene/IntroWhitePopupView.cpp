/*
 * Registers the cover view as a component; it adds no behaviour to UiView.
 */
#include "game/screens/Cutscene/IntroWhitePopupView.h"

#include "engine/content/Registration.h"
#include "engine/core/ComponentRegistration.h"

TW_REGISTER_COMPONENT(Tumblewick::Cutscene::IntroWhitePopupView);
