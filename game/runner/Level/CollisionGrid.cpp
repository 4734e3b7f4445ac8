/*
 * Maps a lane, layer index and row to one slot of a flat array and keeps a weak obstacle reference
 * there.
 */
#include "game/runner/Level/CollisionGrid.h"

#include <string>

#include "framework/core/Logger/HKLogger.h"

namespace Tumblewick::Level {

// Negative sizes become 0, which leaves a grid without cells. Rows are adjacent: with 4 layers and
// 100 rows, cell (1, 2, 5) is slot (1 * 4 + 2) * 100 + 5 = 605.
CollisionGrid::CollisionGrid(int lanes, int layers, int rows)
    : _lanes(lanes > 0 ? lanes : 0), _layers(layers > 0 ? layers : 0), _rows(rows > 0 ? rows : 0),
      _cells(static_cast<std::size_t>(_lanes) * _layers * _rows) {}

std::shared_ptr<Runtime::Obstacle> CollisionGrid::Get(int lane, int layerIndex, int row) const {
    if (!Contains(lane, layerIndex, row)) return nullptr;
    return _cells[IndexOf(lane, layerIndex, row)].Ref.lock();
}

bool CollisionGrid::Set(int lane, int layerIndex, int row, const std::shared_ptr<Runtime::Obstacle>& obstacle) {
    if (!Contains(lane, layerIndex, row)) {
        Hearthkit::Logger::HKLogger::Error("Collision grid cell (" + std::to_string(lane) + ", " + std::to_string(layerIndex) + ", " +
                                           std::to_string(row) + ") is outside the grid; the write is refused");
        return false;
    }
    // Both halves are replaced together, because Find returns the raw pointer on the word of the
    // weak one. A null obstacle empties the cell.
    _cells[IndexOf(lane, layerIndex, row)] = Cell{obstacle, obstacle.get()};
    return true;
}

} // namespace Tumblewick::Level
