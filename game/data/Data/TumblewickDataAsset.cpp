#include "game/data/Data/TumblewickDataAsset.h"

#include "engine/content/Serialization.h"

TW_REGISTER_TYPE(Tumblewick::Data::TumblewickDataAsset);
