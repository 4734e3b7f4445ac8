#pragma once
// One obstacle placement in a block. A cell that names a group resolves it once and keeps the pick
// on the authored cell until ResetObstacleData, so every reader and every placement of the block in
// one build sees the same member.
#include <memory>
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/math/Vector3Int.h"

namespace Tumblewick::Level::Data {

class ObstacleData;

class ObstacleDataCell {
public:
    ObstacleDataCell() = default;
    ObstacleDataCell(engine::Vector3Int gridPosition, std::shared_ptr<Data::ObstacleData> data, float zOffset)
        : _zOffset(zOffset), _gridPosition(gridPosition), _obstacleData(std::move(data)) {}
    // A copy of the placement and of its attached list; the resolved pick is not copied.
    ObstacleDataCell(const ObstacleDataCell& other)
        : _zOffset(other._zOffset), _gridPosition(other._gridPosition), _obstacleData(other._obstacleData),
          _attachedCollectables(other._attachedCollectables) {}
    ObstacleDataCell& operator=(const ObstacleDataCell&) = delete;

    // Shift along the track, in units of the data's Size.
    float ZOffset() const noexcept { return _zOffset; }
    // Lane, layer and row of the first cell within the block.
    engine::Vector3Int SegmentGridPosition() const noexcept { return _gridPosition; }
    // As authored (possibly a group).
    const std::shared_ptr<Data::ObstacleData>& AuthoredObstacleData() const noexcept { return _obstacleData; }
    // Indexes into the block's collectables of those riding on this obstacle.
    const std::vector<int>& AttachedCollectables() const noexcept { return _attachedCollectables; }

    // The resolved data: the cached pick, else the authored data with a group replaced by one
    // weighted member (none when the draw falls past the weights), then cached.
    const std::shared_ptr<Data::ObstacleData>& ObstacleData();
    void ResetObstacleData() { _runObstacleData.reset(); _resolved = false; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ObstacleDataCell>& f);
    void Validate(const engine::content::ReadContext& ctx) const;

    float _zOffset = 0.f;
    engine::Vector3Int _gridPosition;
    std::shared_ptr<Data::ObstacleData> _obstacleData;
    std::shared_ptr<Data::ObstacleData> _runObstacleData;
    bool _resolved = false;
    std::vector<int> _attachedCollectables;
};

} // namespace Tumblewick::Level::Data
