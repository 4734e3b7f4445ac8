#include "engine/content/TextAsset.h"

#include "engine/content/Serialization.h"

TW_REGISTER_TYPE(engine::TextAsset);
