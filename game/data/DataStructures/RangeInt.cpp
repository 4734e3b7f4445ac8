/*
 * Registers the inclusive integer range type with the content system.
 */
#include "game/data/DataStructures/RangeInt.h"

#include "engine/content/Registration.h"

TW_REGISTER_TYPE(Tumblewick::DataStructures::RangeInt);
