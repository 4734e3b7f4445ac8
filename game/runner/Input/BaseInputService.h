#pragma once
// What every input service shares: sending the three input events, each a new object per input,
// dispatched without waiting.
#include <memory>

namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::Input {

class BaseInputService {
public:
    explicit BaseInputService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus) : _eventBus(std::move(eventBus)) {}
    virtual ~BaseInputService() = default;

    void DispatchJumpEvent();
    void DispatchMoveEvent(bool isMovingRight);
    void DispatchSlideEvent();

protected:
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
};

} // namespace Tumblewick::Input
