#pragma once
// The title data's power-ups: what each costs and lasts per level.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/Durations.h"
#include "engine/content/Fields.h"
#include "game/services/Title/Models/IModel.h"
#include "game/services/Title/ValueObjects/PowerupVO.h"

namespace Tumblewick::Title::Models {

class PowerupModel {
public:
    // Costs[i]: coins for the upgrade from level i+1 to i+2.
    std::vector<int> Costs;
    // Durations[i]: seconds at level i+1.
    std::vector<int> Durations;
    std::string Id;
    // The player's record, filled from the user data by the power-up service.
    std::shared_ptr<ValueObjects::PowerupVO> PowerupVo;
    // The player's current level from which the power-up is unlocked.
    int UnlockLevel = 0;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PowerupModel>& f) {
        f.Field("Costs", &PowerupModel::Costs);
        f.Field("Durations", &PowerupModel::Durations);
        f.Field("Id", &PowerupModel::Id);
        f.Field("PowerupVo", &PowerupModel::PowerupVo);
        f.Field("UnlockLevel", &PowerupModel::UnlockLevel);
    }
    // Checked wherever the model is read, whichever service reads it.
    void Validate(const engine::content::ReadContext& ctx) const {
        for (std::size_t i = 0; i < Durations.size(); ++i) engine::content::CheckDurationAt(ctx, "Durations", i, Durations[i]);
    }
};

// The upgradable power-ups, in the order the screens list them. The title service refuses a
// MaxLevel below 1 and two power-ups with one id.
class PowerupsModel : public IModel {
public:
    static constexpr const char* ModelName = "PowerupsModel";
    // The highest level of every power-up.
    int MaxLevel = 0;
    std::vector<std::shared_ptr<PowerupModel>> Powerups;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PowerupsModel>& f) {
        f.Field("MaxLevel", &PowerupsModel::MaxLevel);
        f.Field("Powerups", &PowerupsModel::Powerups);
    }
};

} // namespace Tumblewick::Title::Models
