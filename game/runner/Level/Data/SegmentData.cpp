/*
 * Sums a segment's length from its blocks, bounds it, and gives an unnamed segment a name that
 * error messages can show. The blocks must be known to be present before the length is taken.
 */
#include "game/runner/Level/Data/SegmentData.h"

#include "engine/content/ContentDatabase.h"
#include "engine/content/Registration.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/LevelBounds.h"

namespace Tumblewick::Level::Data {

namespace {

// The key of the asset file being read when the object is its root, else the file and JSON path.
std::string AssetNameAt(const engine::content::ReadContext& ctx) {
    // The file's key names only its root object, so a nested segment, or a file not found in the
    // index, falls through to the file and path.
    if (ctx.AtRoot() && ctx.Database())
        if (const auto* entry = ctx.Database()->Index().FindFile(ctx.File())) return entry->Key;
    return ctx.File() + ":" + ctx.Path();
}

} // namespace

// Summed afresh on each call, in 64 bits so that many long blocks cannot overflow before the range
// check. Blocks of 40, 40 and 30 rows give 110.
std::int64_t SegmentData::Length() const {
    std::int64_t length = 0;
    for (const auto& block : _blocksData) length += block->Length();
    return length;
}

void SegmentData::Describe(engine::content::Fields<SegmentData>& f) {
    f.Base<LevelNode>();
    f.Field("BlocksData", &SegmentData::_blocksData);
    f.Field("Difficulty", &SegmentData::_difficulty);
    f.Field("MaxSpeed", &SegmentData::_maxSpeed);
    f.Field("MinSpeed", &SegmentData::_minSpeed);
    f.Field("PathType", &SegmentData::_pathType);
    f.Field("CurveType", &SegmentData::_curveType);
}

void SegmentData::Validate(const engine::content::ReadContext& ctx) const {
    if (_blocksData.empty()) ContentChecks::Fail(ctx, ".BlocksData", "a segment needs at least one block");
    for (std::size_t i = 0; i < _blocksData.size(); ++i)
        if (!_blocksData[i]) ContentChecks::Fail(ctx, ContentChecks::IndexPath("BlocksData", i), "a block is empty");
    // Has to follow the loop above, since Length dereferences each block.
    ContentChecks::CheckRange(ctx, ".BlocksData", "a segment's length in rows", Length(), 1, LevelBounds::MaxRows);
    // An authored name is kept. Validate is const, so this assignment relies on _name being
    // mutable.
    if (_name.empty()) _name = AssetNameAt(ctx);
}

TW_REGISTER_TYPE(SegmentData);

} // namespace Tumblewick::Level::Data
