#pragma once
// The definitions behind Fields (Field, Written, Base), for a .cpp file that defines a Describe out
// of line; a registration (engine/content/Registration.h) brings them too. No JSON library: the
// fields are recorded as shapes that engine/content/Model.cpp reads and writes.
#include "engine/content/detail/Model.h"
