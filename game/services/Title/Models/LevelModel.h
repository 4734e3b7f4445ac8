/*
 * Holds the level count, which stays 0 until a value is read.
 */
#pragma once
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "game/services/Title/Models/IModel.h"

namespace Tumblewick::Title::Models {

// How many levels the game has.
struct LevelModel : IModel {
    // Serves as both the title data key and the cache key in TitleService.
    static constexpr const char* ModelName = "LevelModel";
    int AmountLevels = 0;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<LevelModel>& f) { f.Field("AmountLevels", &LevelModel::AmountLevels); }
};

} // namespace Tumblewick::Title::Models
