#pragma once
// The definitions behind Fields (Field, Written, Base) and the codecs they use, for a .cpp file that
// defines a Describe out of line; a registration (engine/content/Registration.h) or a reader brings
// them too.
#include "engine/content/detail/Model.h"
