#pragma once
// Replays the authored actions from the start of each run: after StartGameEvent it counts physics
// steps (the container's fixed tick, before the components' steps) and sends each action's event
// when the count reaches its delay, then counts again from 0 for the next. A delay of 0 or less is
// never reached, so the replay stops there; the first such delay is warned about once, when the
// service is initialised.
#include <cstddef>
#include <memory>
#include <optional>

#include "engine/di/IDisposable.h"
#include "engine/di/IFixedTickable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Input/BaseInputService.h"
#include "game/runner/Input/ScriptedInputSettings.h"

namespace Tumblewick::Input {

class ScriptedInputService final : public BaseInputService,
                                   public engine::di::IInitializable,
                                   public engine::di::IDisposable,
                                   public engine::di::IFixedTickable,
                                   public Hearthkit::EventBus::IEventListener<Gameplay::Events::StartGameEvent>,
                                   public std::enable_shared_from_this<ScriptedInputService> {
public:
    using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable, engine::di::IFixedTickable>;
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, ScriptedInputSettings>;

    ScriptedInputService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<ScriptedInputSettings> inputSettings);

    void Initialize() override;
    void Dispose() override;
    void FixedTick() override;
    engine::Task<> OnEvent(Gameplay::Events::StartGameEvent eventInstance) override;

private:
    std::shared_ptr<ScriptedInputSettings> _inputSettings;
    std::size_t _currentActionIndex = 0;
    int _currentAmountFixedCalls = 0;
    bool _isGameRunning = false;
    std::optional<ScriptedInputAction> _nextAction;
};

} // namespace Tumblewick::Input
