#include "game/data/DataStructures/RangeInt.h"

#include "engine/content/Serialization.h"

TW_REGISTER_TYPE(Tumblewick::DataStructures::RangeInt);
