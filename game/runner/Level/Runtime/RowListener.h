#pragma once
// Something of the level that reacts to the hero reaching a new row only from some row on (an
// obstacle that wakes as he nears, a block's transition wall). It listens through the level's
// RowListeners, which calls it only once the hero has come to that row, in the order the bus would
// have called it; with no RowListeners (a part tested alone) it listens on the bus itself.
#include <cstdint>
#include <memory>

#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"

namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::Level {
class RowListeners;
}

namespace Tumblewick::Level::Runtime {

class RowListener : public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterReachedNewRow> {
public:
    using Listener = Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterReachedNewRow>;

    RowListener() = default;
    RowListener(const RowListener&) = delete;
    RowListener& operator=(const RowListener&) = delete;
    ~RowListener() override;

    // The first row at which a new row can make it act. Earlier is allowed (it is then called and
    // does nothing), later never.
    virtual int FirstRowThatMatters() const = 0;

protected:
    // Registers after every current registration, as a bus registration does; a second call while
    // listening does nothing.
    void ListenForRows(const std::shared_ptr<RowListeners>& rows, const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus,
                       const std::shared_ptr<Listener>& self);
    void StopListeningForRows(const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus, const std::shared_ptr<Listener>& self);
    // To call when FirstRowThatMatters changes while listening.
    void RowThatMattersChanged();
    bool IsListeningForRows() const noexcept { return _rows != nullptr || _onBus; }

private:
    friend class Level::RowListeners;
    enum class Place : std::uint8_t { None, New, Filed, Armed };

    // Kept by RowListeners while it holds this one (intrusive links, so that filing allocates nothing).
    Level::RowListeners* _rows = nullptr;
    RowListener* _previous = nullptr;
    RowListener* _next = nullptr;
    std::weak_ptr<Listener> _self;
    std::uint64_t _order = 0;
    int _filedRow = 0;
    Place _place = Place::None;
    bool _onBus = false;
};

} // namespace Tumblewick::Level::Runtime
