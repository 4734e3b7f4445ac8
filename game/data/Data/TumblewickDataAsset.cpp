/*
 * Registers the empty data asset base type with the content system.
 */
#include "game/data/Data/TumblewickDataAsset.h"

#include "engine/content/Registration.h"

TW_REGISTER_TYPE(Tumblewick::Data::TumblewickDataAsset);
