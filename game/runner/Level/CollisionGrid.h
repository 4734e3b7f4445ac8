#pragma once
// The level's collision grid: obstacle references indexed [lane, layer + 1, row]; layer index 0 is
// the hole level. Reads outside the grid find nothing; writes outside it are refused with an error
// line. Cells hold obstacles weakly (the scene owns them).
#include <cstddef>
#include <memory>
#include <vector>

namespace Tumblewick::Level::Runtime {
class Obstacle;
}

namespace Tumblewick::Level {

class CollisionGrid {
public:
    CollisionGrid() = default;
    CollisionGrid(int lanes, int layers, int rows);

    int Lanes() const noexcept { return _lanes; }
    // Layer indexes, the hole level included.
    int Layers() const noexcept { return _layers; }
    int Rows() const noexcept { return _rows; }
    bool Contains(int lane, int layerIndex, int row) const noexcept {
        // One unsigned compare per axis: a negative index wraps past every size.
        return static_cast<unsigned>(lane) < static_cast<unsigned>(_lanes) &&
               static_cast<unsigned>(layerIndex) < static_cast<unsigned>(_layers) &&
               static_cast<unsigned>(row) < static_cast<unsigned>(_rows);
    }

    // By layer index (layer + 1).
    std::shared_ptr<Runtime::Obstacle> Get(int lane, int layerIndex, int row) const;
    // The same obstacle without taking a reference, for the probes of a step (the scene owns it).
    [[gnu::always_inline]] Runtime::Obstacle* Find(int lane, int layerIndex, int row) const noexcept {
        if (!Contains(lane, layerIndex, row)) return nullptr;
        const Cell& cell = _cells[IndexOf(lane, layerIndex, row)];
        return cell.Ref.expired() ? nullptr : cell.Raw;
    }
    // False, with an error line, outside the grid.
    bool Set(int lane, int layerIndex, int row, const std::shared_ptr<Runtime::Obstacle>& obstacle);

private:
    std::size_t IndexOf(int lane, int layerIndex, int row) const {
        return (static_cast<std::size_t>(lane) * _layers + layerIndex) * _rows + row;
    }

    int _lanes = 0;
    int _layers = 0;
    int _rows = 0;
    struct Cell {
        std::weak_ptr<Runtime::Obstacle> Ref;
        Runtime::Obstacle* Raw = nullptr; // the object of Ref while it lives
    };
    std::vector<Cell> _cells;
};

} // namespace Tumblewick::Level
