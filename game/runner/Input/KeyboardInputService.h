#pragma once
// Keys for the same three events as the swipes: W or Up jumps, S or Down slides, A or Left and
// D or Right change lane, each when the key goes down. Bound by the application when the game
// runs with a keyboard (the window), beside the touch service.
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "engine/input/InputAction.h"
#include "game/runner/Input/BaseInputService.h"
#include "game/runner/Input/InputsMapping.h"

namespace Tumblewick::Input {

class KeyboardInputService final : public BaseInputService, public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus>;

    explicit KeyboardInputService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus) : BaseInputService(std::move(eventBus)) {}
    ~KeyboardInputService() override;

    void Initialize() override;
    void Dispose() override;

    void TriggerJumpEvent() { DispatchJumpEvent(); }
    void TriggerSlideEvent() { DispatchSlideEvent(); }
    void TriggerMoveLeftEvent() { DispatchMoveEvent(false); }
    void TriggerMoveRightEvent() { DispatchMoveEvent(true); }

private:
    struct Handler {
        engine::InputAction* Action;
        engine::InputAction::Callback::Token Token;
    };
    std::unique_ptr<InputsMapping> _inputsMapping;
    std::vector<Handler> _handlers;
};

} // namespace Tumblewick::Input
