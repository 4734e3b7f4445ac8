/*
 * Each call makes its own event and hands the dispatch task to Forget. Listeners can set Blocked
 * on the shared object, so reusing one event would carry a block over to the next input.
 */
#include "game/runner/Input/BaseInputService.h"

#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Input/Events/InputJumpEvent.h"
#include "game/runner/Input/Events/InputMovedEvent.h"
#include "game/runner/Input/Events/InputSlideEvent.h"

namespace Tumblewick::Input {

void BaseInputService::DispatchJumpEvent() { engine::Forget(_eventBus->Dispatch(std::make_shared<Events::InputJumpEvent>())); }

void BaseInputService::DispatchMoveEvent(bool isMovingRight) {
    engine::Forget(_eventBus->Dispatch(std::make_shared<Events::InputMovedEvent>(isMovingRight)));
}

void BaseInputService::DispatchSlideEvent() { engine::Forget(_eventBus->Dispatch(std::make_shared<Events::InputSlideEvent>())); }

} // namespace Tumblewick::Input
