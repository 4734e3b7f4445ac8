#pragma once
// A run of blocks with a difficulty, an accepted speed range, a path type and a curve type.
// Segments are told apart by their asset name, the content key they were loaded from.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/runner/Level/Data/BlockData.h"
#include "game/runner/Level/Data/Enums.h"
#include "game/runner/Level/Data/LevelNode.h"

namespace Tumblewick::Level::Data {

class SegmentData : public LevelNode {
public:
    std::string NodeType() const override { return "segment"; }

    const std::vector<std::shared_ptr<BlockData>>& BlocksData() const noexcept { return _blocksData; }
    int BlocksCount() const noexcept { return static_cast<int>(_blocksData.size()); }
    int Difficulty() const noexcept { return _difficulty; }
    float MaxSpeed() const noexcept { return _maxSpeed; }
    float MinSpeed() const noexcept { return _minSpeed; }
    Data::PathTypes PathType() const noexcept { return _pathType; }
    Data::CurveTypes CurveType() const noexcept { return _curveType; }

    // The content key it was loaded from; for a segment written inline, its file and JSON path.
    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Rows of all its blocks (a loaded segment has at most LevelBounds::MaxRows).
    std::int64_t Length() const;
    // Whether it may fill a slot of this difficulty and speed (the used-name test aside).
    bool Fits(int difficulty, float speed) const { return _difficulty == difficulty && _minSpeed <= speed && speed <= _maxSpeed; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<SegmentData>& f);
    void Validate(const engine::content::ReadContext& ctx) const;

    std::vector<std::shared_ptr<BlockData>> _blocksData;
    int _difficulty = 0;
    float _maxSpeed = 0.f;
    float _minSpeed = 0.f;
    Data::PathTypes _pathType = Data::PathTypes::Main;
    Data::CurveTypes _curveType = Data::CurveTypes::None;
    mutable std::string _name;
};

} // namespace Tumblewick::Level::Data
