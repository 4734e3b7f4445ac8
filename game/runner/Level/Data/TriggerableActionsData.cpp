/*
 * Maps the conditions and actions of a block to content fields and refuses lists with empty
 * entries, so that code walking them later can dereference each one.
 */
#include "game/runner/Level/Data/TriggerableActionsData.h"

#include "engine/content/Registration.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Data/LevelBounds.h"
#include "game/runner/Level/Data/TriggerData.h"

namespace Tumblewick::Level::Data {

void TriggerableActionsData::Describe(engine::content::Fields<TriggerableActionsData>& f) {
    f.Field("StartConditions", &TriggerableActionsData::_startConditions);
    f.Field("GameAction", &TriggerableActionsData::_gameAction);
}

void TriggerableActionsData::Validate(const engine::content::ReadContext& ctx) const {
    // Only row conditions have a further check, found by the cast. Negative rows are accepted, so
    // a condition may name a row before its block; the limit bounds what TriggerDataZ::Validate
    // adds to the block's row. The path given for a bad row ends in .Z, to point at the field
    // itself.
    for (std::size_t i = 0; i < _startConditions.size(); ++i)
        if (!_startConditions[i]) ContentChecks::Fail(ctx, ContentChecks::IndexPath("StartConditions", i), "a start condition is empty");
        else if (const auto* row = dynamic_cast<const TriggerDataZ*>(_startConditions[i].get()))
            ContentChecks::CheckRange(ctx, ContentChecks::IndexPath("StartConditions", i) + ".Z", "a trigger's row", row->Z(),
                                      -LevelBounds::MaxRows, LevelBounds::MaxRows);
    for (std::size_t i = 0; i < _gameAction.size(); ++i)
        if (!_gameAction[i]) ContentChecks::Fail(ctx, ContentChecks::IndexPath("GameAction", i), "a triggered action is empty");
}

TW_REGISTER_TYPE(TriggerableActionsData);

} // namespace Tumblewick::Level::Data
