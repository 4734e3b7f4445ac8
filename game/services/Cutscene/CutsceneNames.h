#pragma once
#include "engine/content/EnumNames.h"

namespace Tumblewick::Cutscene {

// The cutscenes; a value's member name is the name of its scene definition.
enum class CutsceneNames { Intro = 0, Revive = 1, Ferret = 2, Bike = 3, EndCity = 4, EndHighway = 5 };
TW_ENUM(CutsceneNames, Intro, Revive, Ferret, Bike, EndCity, EndHighway);

} // namespace Tumblewick::Cutscene
