#pragma once
// The JSON library behind authored content (engine/content/JsonFwd.h declares the value type).
#include <nlohmann/json.hpp>

#include "engine/content/JsonFwd.h"
