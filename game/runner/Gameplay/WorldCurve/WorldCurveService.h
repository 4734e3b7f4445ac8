#pragma once
// Drives the world bend: a level with a curve direction keeps one fixed sideways bend; otherwise
// each segment's curve type picks the bend (a random left or right one for a side segment,
// straight for the rest), eased through straight on the physics clock, or set at once for the
// level's first segment.
#include <memory>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "engine/random/SystemRandom.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/WorldCurve/Events/ChangeCurveEvent.h"
#include "game/runner/Gameplay/WorldCurve/IWorldCurveService.h"
#include "game/runner/Gameplay/WorldCurve/WorldCurveSettings.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"

namespace engine {
class Sequence;
class WorldBendController;
} // namespace engine
namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Level {
class ILevelService;
}

namespace Tumblewick::Gameplay::WorldCurve {

class WorldCurveService final : public IWorldCurveService,
                                public engine::di::IInitializable,
                                public engine::di::IDisposable,
                                public Hearthkit::EventBus::IEventListener<Events::ChangeCurveEvent>,
                                public Hearthkit::EventBus::IEventListener<Level::Events::LevelServiceInitializedEvent>,
                                public std::enable_shared_from_this<WorldCurveService> {
public:
    using Interfaces = engine::di::Types<IWorldCurveService, engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, Level::ILevelService, engine::WorldBendController,
                                    WorldCurveSettings>;

    WorldCurveService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Level::ILevelService> levelService,
                      std::shared_ptr<engine::WorldBendController> worldBendController,
                      std::shared_ptr<WorldCurveSettings> worldCurveSettings);

    void Initialize() override;
    void Dispose() override;

    engine::Task<> OnEvent(std::shared_ptr<Events::ChangeCurveEvent> eventInstance) override;
    engine::Task<> OnEvent(Level::Events::LevelServiceInitializedEvent eventInstance) override;

    // Reseeds the generator of the random side bends.
    void SeedRandom(int seed) { _random = engine::SystemRandom(seed); }

private:
    float BendSize() const;
    void SetBendSize(float size);
    float DrawSideBend();

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Level::ILevelService> _levelService;
    std::shared_ptr<engine::WorldBendController> _worldBendController;
    std::shared_ptr<WorldCurveSettings> _worldCurveSettings;
    // Every sequence started and not yet ended: an earlier one keeps running beside a later one.
    std::vector<std::shared_ptr<engine::Sequence>> _sequences;
    engine::SystemRandom _random;
};

} // namespace Tumblewick::Gameplay::WorldCurve
