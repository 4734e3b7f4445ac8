/*
 * Holds a level as authored data that its users can only read: Describe binds the private fields
 * to their content names, Validate refuses a level that is empty or could build too much, and the
 * accessors return the lists by reference, so those references live no longer than the level.
 */
#pragma once
// One level: its segment slots in track order and the segments that may fill them.
#include <memory>
#include <vector>

#include "game/data/Data/TumblewickDataAsset.h"
#include "game/runner/Level/Data/Enums.h"
#include "game/runner/Level/Data/LevelNodePrerequisites.h"
#include "game/runner/Level/Data/SegmentData.h"

namespace Tumblewick::Level::Data {

class LevelData : public ::Tumblewick::Data::TumblewickDataAsset {
public:
    LevelGoalType GoalType() const noexcept { return _goalType; }
    SegmentsSortMode SortMode() const noexcept { return _segmentsSortMode; }
    // The enum needs its Data:: prefix here because this method's name hides it inside the class.
    Data::CurveDirection CurveDirection() const noexcept { return _curveDirection; }
    const std::vector<LevelNodePrerequisites>& NodesPrerequisites() const noexcept { return _nodesPrerequisites; }
    int ReachEndTotalDistance() const noexcept { return _reachEndTotalDistance; }
    const std::vector<std::shared_ptr<SegmentData>>& SegmentsEligible() const noexcept { return _segmentsEligible; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<LevelData>& f);
    // Checks for empty segments come first, as the later obstacle and slot checks dereference each
    // one.
    void Validate(const engine::content::ReadContext& ctx) const;

    LevelGoalType _goalType = LevelGoalType::ReachEnd;
    SegmentsSortMode _segmentsSortMode = SegmentsSortMode::Default;
    Data::CurveDirection _curveDirection = Data::CurveDirection::None;
    std::vector<LevelNodePrerequisites> _nodesPrerequisites;
    int _reachEndTotalDistance = 0;
    std::vector<std::shared_ptr<SegmentData>> _segmentsEligible;
};

} // namespace Tumblewick::Level::Data
