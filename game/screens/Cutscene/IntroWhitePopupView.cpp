#include "game/screens/Cutscene/IntroWhitePopupView.h"

#include "engine/content/Serialization.h"
#include "engine/core/ComponentTypes.h"

TW_REGISTER_COMPONENT(Tumblewick::Cutscene::IntroWhitePopupView);
