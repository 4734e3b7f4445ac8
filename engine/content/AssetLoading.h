#pragma once
// The typed loads, ContentDatabase::Load<T> and AssetRef<T>::Load: they build T's model (its fields'
// codecs), so a file that calls them includes this rather than the light ContentDatabase.h alone.
#include "engine/content/ContentDatabase.h"
#include "engine/content/detail/Model.h"
