#include "game/runner/Level/Data/CollectableData.h"

#include "engine/content/Serialization.h"
#include "engine/math/MathCodecs.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::Level::Data {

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
}

TW_REGISTER_TYPE(CollectableData);
TW_REGISTER_TYPE(CollectableDataContainer);

} // namespace Tumblewick::Level::Data
