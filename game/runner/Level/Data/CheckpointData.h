#pragma once
// A revive position: lane, layer and row (within its block, or absolute once placed).
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/math/Vector3Int.h"

namespace Tumblewick::Level::Data {

class CheckpointData {
public:
    engine::Vector3Int Position;

    CheckpointData() = default;
    CheckpointData(int lane, int layer, int row) : Position(lane, layer, row) {}
    explicit CheckpointData(engine::Vector3Int position) : Position(position) {}

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CheckpointData>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
};

} // namespace Tumblewick::Level::Data
