#pragma once
// A collectable with a visual: collected, it hides the visual, plays its effect and returns to its
// pool after a delay of real time (so it returns while the game is paused too).
#include <memory>

#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/runner/Level/Runtime/Collectable.h"

namespace Tumblewick::Level::Runtime {

class CollectableBasic : public Collectable {
public:
    void Initialize(const std::shared_ptr<Data::CollectableDataContainer>& container) override;
    engine::Task<> ReturnToPool() override;

    static void Describe(engine::content::Fields<CollectableBasic>& fields);

protected:
    engine::content::Ref<engine::GameObject> _visual;
    float _delayUntilPooled = 0.f;
    engine::content::Ref<engine::ParticleSystem> _pfxCollected;

private:
    static engine::Task<> ReturnAfterDelay(std::weak_ptr<CollectableBasic> self, unsigned lend, int milliseconds);
};

// The kinds of template; what a pickup does is its data's action.
class CollectableCoin : public CollectableBasic {
public:
    static void Describe(engine::content::Fields<CollectableCoin>& fields) { fields.Base<CollectableBasic>(); }
};
class CollectablePunchOMatic : public CollectableBasic {
public:
    static void Describe(engine::content::Fields<CollectablePunchOMatic>& fields) { fields.Base<CollectableBasic>(); }
};
class CollectableRocket : public CollectableBasic {
public:
    static void Describe(engine::content::Fields<CollectableRocket>& fields) { fields.Base<CollectableBasic>(); }
};

} // namespace Tumblewick::Level::Runtime
