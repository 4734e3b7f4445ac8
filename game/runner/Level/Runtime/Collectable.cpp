/*
 * Carries a pooled pickup through one placement: Initialize makes it collectable, HandleCollection
 * tests it against the hero's position, and Collect starts the action and sends it back.
 * _alreadyCollected lets a placement be collected through HandleCollection only once, until the
 * next Initialize. ReturnToPool is virtual, so a derived class can put off the return while
 * Collect stays the same.
 */
#include "game/runner/Level/Runtime/Collectable.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Pool/IPoolService.h"
#include "game/data/DataStructures/OffsettedGridPositionExtensions.h"
#include "game/runner/Gameplay/Events/CollectableDestroyedEvent.h"
#include "game/runner/Gameplay/IGameActionService.h"
#include "game/runner/Level/Data/CollectableData.h"

namespace Tumblewick::Level::Runtime {

using DataStructures::OffsettedGridPositionExtensions;

void Collectable::Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                            std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                            std::shared_ptr<Gameplay::IGameActionService> gameActionService) {
    _eventBus = std::move(eventBus);
    _pool = poolService;
    _gameActionService = std::move(gameActionService);
}

void Collectable::Initialize(const std::shared_ptr<Data::CollectableDataContainer>& container) {
    _collectableDataContainer = container;
    _alreadyCollected = false;
    ++_lend;
}

void Collectable::Collect() {
    // Set before the action starts, so a further test returns false even while the object is still
    // active, as it is during a delayed return.
    _alreadyCollected = true;
    if (_gameActionService && _collectableDataContainer)
        _gameActionService->StartCollectableActions(_collectableDataContainer->CollectableData());
    engine::Forget(ReturnToPool());
}

engine::Task<> Collectable::ReturnToPool() {
    if (auto pool = _pool.lock()) pool->ReturnPooledObject(GetGameObject());
    return engine::Task<>::Completed();
}

// Moves from the centre p towards the hero's point h by the radius and tests that point. With p at
// z 5, h at z 3 and radius 0.5, q lies at z 4.5.
bool Collectable::HandleCollection(DataStructures::OffsettedGridPosition characterPosition) {
    if (_alreadyCollected || !IsActiveAndEnabled() || !_collectableDataContainer) return false;
    const engine::Vector3 p = GetTransform()->Position();
    const engine::Vector3 h = OffsettedGridPositionExtensions::ToVector3(characterPosition);
    const engine::Vector3 offset = h - p;
    // When the two points coincide there is no direction to normalize; zero leaves q at the
    // centre.
    const engine::Vector3 dir = offset.Magnitude() <= 0.00001f ? engine::Vector3::Zero() : offset.Normalized();
    const float radius = _collectableDataContainer->CollectableData() ? _collectableDataContainer->CollectableData()->ColliderRadius() : 0.5f;
    const engine::Vector3 q = p + dir * radius;
    if (!OffsettedGridPositionExtensions::Contains(characterPosition, q)) return false;
    Collect();
    return true;
}

void Collectable::OnDestroy() {
    if (_eventBus)
        engine::Forget(_eventBus->Dispatch(Gameplay::Events::CollectableDestroyedEvent(SharedAs<Collectable>())));
}

void Collectable::Describe(engine::content::Fields<Collectable>&) {}

TW_REGISTER_COMPONENT(Collectable);
TW_DI_INJECTABLE(Collectable);

} // namespace Tumblewick::Level::Runtime
