#pragma once
// The scenery of one block: lays the street tiles along it, sets up the booster-pipe visuals and
// opens the block's transition wall when the hero reaches the block.
#include <memory>

#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/services/AssetCatalog/AssetAddress.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Level/Runtime/RowListener.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Hearthkit::Pool {
class IPoolService;
}
namespace Tumblewick::Level {
class RowListeners;
}
namespace Tumblewick::Level::Data {
class BlockData;
}

namespace Tumblewick::Level::Runtime {

class Environment : public engine::Component, public RowListener {
public:
    // Rows between two street tiles.
    static constexpr int StreetTileSpacing = 2;

    void Initialize(int offset, const std::shared_ptr<Data::BlockData>& blockData, std::shared_ptr<Hearthkit::Pool::IPoolService> poolService,
                    std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<RowListeners> rowListeners = nullptr);
    engine::Task<> OnEvent(Gameplay::Events::CharacterReachedNewRow eventInstance) override;
    // The block's first row.
    int FirstRowThatMatters() const override { return _zOffset; }

    const Hearthkit::AssetCatalog::AssetAddress& StreetAssetAddress() const noexcept { return _streetAssetAddress; }
    // The street tiles are laid one after another; this completes when the last is placed.
    const engine::Task<>& StreetLaid() const noexcept { return _streetLaid; }

    static void Describe(engine::content::Fields<Environment>& fields);

protected:
    void OnDisable() override;

private:
    void SetupPipe(const Data::BlockData& blockData);
    static engine::Task<> LayStreet(std::weak_ptr<Environment> self, int length);

    Hearthkit::AssetCatalog::AssetAddress _streetAssetAddress;
    engine::content::Ref<engine::Renderer> _pipeMeshRenderer;
    engine::content::Ref<engine::GameObject> _transitionWall;
    engine::content::Ref<engine::ParticleSystem> _transitionParticleSystem;
    // Weak: the pools hold this object while it is returned.
    std::weak_ptr<Hearthkit::Pool::IPoolService> _poolService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    int _zOffset = 0;
    bool _listening = false;
    engine::Task<> _streetLaid = engine::Task<>::Completed();
};

// Marks the street tile template.
class Street : public engine::Component {
public:
    static void Describe(engine::content::Fields<Street>& fields);
};

} // namespace Tumblewick::Level::Runtime
