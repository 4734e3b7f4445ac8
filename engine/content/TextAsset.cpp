/*
 * Registers the text asset class during static initialisation, so "$type" can name it.
 */
#include "engine/content/TextAsset.h"

#include "engine/content/Registration.h"

TW_REGISTER_TYPE(engine::TextAsset);
