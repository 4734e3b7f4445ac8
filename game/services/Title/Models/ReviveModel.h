#pragma once
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "game/services/Title/Models/IModel.h"

namespace Tumblewick::Title::Models {

// The revive popup's wait and the levels that get a free revive.
struct ReviveModel : IModel {
    static constexpr const char* ModelName = "ReviveModel";
    // Seconds the revive popup waits.
    int ReviveTime = 0;
    // The highest current level at which the free revive is offered.
    int FreeReviveMaxLevel = 0;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ReviveModel>& f) {
        f.Field("ReviveTime", &ReviveModel::ReviveTime);
        f.Field("FreeReviveMaxLevel", &ReviveModel::FreeReviveMaxLevel);
    }
};

} // namespace Tumblewick::Title::Models
