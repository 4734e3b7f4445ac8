/*
 * Answers whether a condition holds by comparing one authored value with one part of the
 * TriggerValidationData record passed in. The conditions keep no run-time state and change
 * nothing, so one object can be tested for many placements; what differs between placements, the
 * block's row and the active time, comes with the record.
 */
#include "game/runner/Level/Data/TriggerData.h"

#include "engine/content/Registration.h"

namespace Tumblewick::Level::Data {

// Equality, not at-or-past: with the block at row 40 and Z 5 it holds at row 45 and no longer at
// 46.
bool TriggerDataZ::Validate(const TriggerValidationData& data) const {
    return data.BlockPositionZ + _z == data.CharacterReachedNewRow.Z;
}

bool TriggerDataLane::Validate(const TriggerValidationData& data) const {
    // With no lane event the switch gets -1 and falls to the default, so the condition fails
    // whatever lanes are set.
    switch (data.CharacterMovedLanes ? data.CharacterMovedLanes->NewLane : -1) {
    case 0: return _laneLeft;
    case 1: return _laneCenter;
    case 2: return _laneRight;
    default: return false;
    }
}

bool TriggerDataY::Validate(const TriggerValidationData& data) const {
    const int layer = data.CharacterMovedYLevel.NewYLevel;
    return _yLevel.Min() <= layer && layer <= _yLevel.Max();
}

// At or past, since a time that grows in steps may never equal _time exactly.
bool TriggerDataActiveTimer::Validate(const TriggerValidationData& data) const { return data.ActiveTime >= _time; }

void TriggerDataZ::Describe(engine::content::Fields<TriggerDataZ>& f) {
    f.Base<TriggerData>();
    f.Field("Z", &TriggerDataZ::_z);
}
void TriggerDataLane::Describe(engine::content::Fields<TriggerDataLane>& f) {
    f.Base<TriggerData>();
    f.Field("LaneLeft", &TriggerDataLane::_laneLeft);
    f.Field("LaneCenter", &TriggerDataLane::_laneCenter);
    f.Field("LaneRight", &TriggerDataLane::_laneRight);
}
void TriggerDataY::Describe(engine::content::Fields<TriggerDataY>& f) {
    f.Base<TriggerData>();
    f.Field("YLevel", &TriggerDataY::_yLevel);
}
void TriggerDataActiveTimer::Describe(engine::content::Fields<TriggerDataActiveTimer>& f) {
    f.Base<TriggerData>();
    f.Field("Time", &TriggerDataActiveTimer::_time);
}

TW_REGISTER_TYPE(TriggerData);
TW_REGISTER_TYPE(TriggerDataZ);
TW_REGISTER_TYPE(TriggerDataLane);
TW_REGISTER_TYPE(TriggerDataY);
TW_REGISTER_TYPE(TriggerDataActiveTimer);

} // namespace Tumblewick::Level::Data
