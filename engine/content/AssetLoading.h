#pragma once
// The typed loads, ContentDatabase::Load<T> and AssetRef<T>::Load: they build T's model, so a file
// that calls them includes this rather than the light ContentDatabase.h alone (no JSON library).
#include "engine/content/ContentDatabase.h"
#include "engine/content/detail/Model.h"
