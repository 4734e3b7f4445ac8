/*
 * Adds a visible ending to collection: the visual goes off and the effect plays at once, while the
 * object itself stays active until a delayed coroutine gives it back. The lend number taken at
 * collection ties that coroutine to one placement.
 */
#include "game/runner/Level/Runtime/CollectableBasic.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Delay.h"
#include "framework/services/Pool/IPoolService.h"

namespace Tumblewick::Level::Runtime {

void CollectableBasic::Initialize(const std::shared_ptr<Data::CollectableDataContainer>& container) {
    Collectable::Initialize(container);
    // The previous collection switched the visual off, so a reused object would otherwise stay
    // invisible.
    if (auto visual = _visual.Get()) visual->SetActive(true);
}

engine::Task<> CollectableBasic::ReturnToPool() {
    if (auto visual = _visual.Get()) visual->SetActive(false);
    if (auto pfx = _pfxCollected.Get()) pfx->Play(true);
    // Seconds become whole milliseconds, so 1.5 gives 1500. _lend is passed by value to keep the
    // number of this placement.
    return ReturnAfterDelay(SharedAs<CollectableBasic>(), _lend, engine::Mathf::TruncateToInt(_delayUntilPooled * 1000.f));
}

// Static with a weak pointer, so the wait doesn't keep the object alive; it is locked only after
// the delay.
engine::Task<> CollectableBasic::ReturnAfterDelay(std::weak_ptr<CollectableBasic> self, unsigned lend, int milliseconds) {
    auto delay = engine::Delay(milliseconds);
    co_await delay;
    auto collectable = self.lock();
    // Gone with its scene, returned already, or returned and placed again meanwhile: nothing to return.
    if (!collectable || !collectable->IsAlive() || collectable->_lend != lend) co_return;
    auto pool = collectable->_pool.lock();
    auto go = collectable->GetGameObject();
    if (!pool || !go || !go->ActiveSelf()) co_return;
    pool->ReturnPooledObject(go);
}

void CollectableBasic::Describe(engine::content::Fields<CollectableBasic>& fields) {
    fields.Base<Collectable>();
    fields.Field("Visual", &CollectableBasic::_visual);
    fields.Field("DelayUntilPooled", &CollectableBasic::_delayUntilPooled);
    fields.Field("PfxCollected", &CollectableBasic::_pfxCollected);
}

TW_REGISTER_COMPONENT(CollectableBasic);
TW_REGISTER_COMPONENT(CollectableCoin);
TW_REGISTER_COMPONENT(CollectablePunchOMatic);
TW_REGISTER_COMPONENT(CollectableRocket);

} // namespace Tumblewick::Level::Runtime
