#include "game/runner/Level/Data/CollectableData.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/content/Registration.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Mathf.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/GameAction.h"
#include "game/runner/Level/Data/TrackGrid.h"

namespace Tumblewick::Level::Data {
namespace {

// The smallest radius with which a collectable placed at `position` is collected by a hero in
// another lane (infinity on a path of one lane). The collection test takes the point of the
// collectable's sphere nearest the hero's point (his lane, his level, his row) and asks whether
// his box (lane +- 0.5, level to level + 1, faces included) holds it. A hero in the next lane,
// dx away, comes nearest at the level just below the collectable (f above it) and at its row:
// the point then lies inside his box once the radius reaches sqrt(dx^2 + f^2) (1 - 0.5 / dx).
float NextLaneReach(engine::Vector3 position) {
    const int own = engine::Mathf::RoundToInt(position.X);
    float dx = engine::Mathf::Infinity;
    for (const int lane : {own - 1, own + 1})
        if (TrackGrid::IsLane(lane)) dx = std::min(dx, std::fabs(position.X - static_cast<float>(lane)));
    if (dx == engine::Mathf::Infinity) return dx;
    if (dx <= 0.5f) return 0.f;
    const float f = position.Y - std::floor(position.Y);
    return std::sqrt(dx * dx + f * f) * (1.f - 0.5f / dx);
}

} // namespace

void CollectableData::Describe(engine::content::Fields<CollectableData>& f) {
    f.Base<RunObjectData>();
    f.Field("EditorColor", &CollectableData::_editorColor);
    f.Field("ColliderRadius", &CollectableData::_colliderRadius);
    f.Field("GameAction", &CollectableData::_gameAction);
}

void CollectableData::Validate(const engine::content::ReadContext& ctx) const {
    if (!_gameAction) ContentChecks::Fail(ctx, ".GameAction", "a collectable needs its action");
    if (!_assetAddress.RuntimeKeyIsValid()) ContentChecks::Fail(ctx, ".AssetAddress", "a collectable needs the template it places");
}

void CollectableDataContainer::Describe(engine::content::Fields<CollectableDataContainer>& f) {
    f.Field("CollectableData", &CollectableDataContainer::_collectableData);
    f.Field("LocalPosition", &CollectableDataContainer::_localPosition);
}

void CollectableDataContainer::Validate(const engine::content::ReadContext& ctx) const {
    if (!_collectableData) ContentChecks::Fail(ctx, ".CollectableData", "a collectable placement needs its data");
    const float reach = NextLaneReach(_localPosition);
    const float radius = _collectableData->ColliderRadius();
    if (radius >= reach)
        ContentChecks::Warn(ctx, ".CollectableData",
                            fmt::format("the radius {} of '{}' reaches into the next lane at height {}: a hero there collects it "
                                        "(below {:.3f} it keeps to its own lane)",
                                        radius, _collectableData->Id(), _localPosition.Y, reach));
}

TW_REGISTER_TYPE(CollectableData);
TW_REGISTER_TYPE(CollectableDataContainer);

} // namespace Tumblewick::Level::Data
