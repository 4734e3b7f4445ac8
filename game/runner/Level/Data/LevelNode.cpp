/*
 * Binds a node's fields and answers IsSegment here, where SegmentData is a complete type as the
 * cast needs.
 */
#include "game/runner/Level/Data/LevelNode.h"

#include "engine/content/Registration.h"
#include "game/runner/Level/Data/SegmentData.h"

namespace Tumblewick::Level::Data {

// Also true for a class derived from SegmentData.
bool LevelNode::IsSegment() const { return dynamic_cast<const SegmentData*>(this) != nullptr; }

void LevelNode::Describe(engine::content::Fields<LevelNode>& f) {
    f.Base<::Tumblewick::Data::TumblewickDataAsset>();
    f.Field("Id", &LevelNode::_id);
    f.Field("WorldTheme", &LevelNode::_worldTheme);
}

TW_REGISTER_TYPE(LevelNode);

} // namespace Tumblewick::Level::Data
