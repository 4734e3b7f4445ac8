#pragma once
// The level's listeners of CharacterReachedNewRow that matter only from some row on (obstacles that
// wake as the hero nears, the blocks' transition walls), filed by that row, so that a new row costs
// what is near the hero rather than one call per listener of the whole level.
//
// It listens on the bus itself while it holds anyone, registering as its first listener comes, so
// it sits on the bus where that listener would have sat; a listener that the bus gains meanwhile
// from elsewhere comes after all of these (in the game the others register before the level is
// built). Among themselves, listeners are called as the bus calls its own: in registration order,
// those registered when the row's delivery starts, those removed during it still called while they
// live. Of those, only the armed ones are called: the ones whose first row that matters the hero has
// reached in this build (or that answer a row before the first). Armed listeners stay armed until they
// stop listening, so a revive to an earlier row calls them again as the bus would.
//
// A listener that comes is filed at the next delivery (it is usually placed after it starts to
// listen); one that moves its first row (a speed change) is filed again at once, and when that arms
// it during a delivery that it was registered before, it is called later in that delivery as well.
// Filing is done with links inside the listeners: nothing is allocated once the level is built.
// (Sorting all listeners by first row in one array was the alternative: moving one costs a walk.)
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"

namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::Level::Runtime {
class RowListener;
}

namespace Tumblewick::Level {

class RowListeners final : public Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterReachedNewRow>,
                           public std::enable_shared_from_this<RowListeners> {
public:
    using Listener = Hearthkit::EventBus::IEventListener<Gameplay::Events::CharacterReachedNewRow>;

    explicit RowListeners(std::shared_ptr<Hearthkit::EventBus::IEventBus> bus);
    RowListeners(const RowListeners&) = delete;
    RowListeners& operator=(const RowListeners&) = delete;
    ~RowListeners() override;

    // A new build of `rows` rows: nothing armed, every listener filed again at the next delivery.
    void Reset(int rows);

    void Add(Runtime::RowListener& listener, std::weak_ptr<Listener> self);
    void Remove(Runtime::RowListener& listener);
    void Refile(Runtime::RowListener& listener);

    engine::Task<> OnEvent(Gameplay::Events::CharacterReachedNewRow eventInstance) override;

    std::size_t Count() const noexcept { return _count; }
    bool Holds(const Runtime::RowListener& listener) const noexcept;
    // Filed among those a row calls (its first row reached); one not yet filed is not.
    bool IsArmed(const Runtime::RowListener& listener) const noexcept;
    // Those that the next delivery calls (the ones waiting to be filed not counted).
    std::size_t ArmedCount() const noexcept;

private:
    struct List {
        Runtime::RowListener* First = nullptr;
        Runtime::RowListener* Last = nullptr;
    };
    struct Call {
        std::uint64_t Order;
        std::weak_ptr<Listener> Target;
    };
    // One delivery under way (deliveries nest when a listener reaches a row itself).
    struct Delivery {
        int Z;
        std::uint64_t Limit; // registered from this order on: after its start, not called
        std::vector<Call>* Calls;
        std::size_t Next;
        Delivery* Outer;
    };

    static void Append(List& list, Runtime::RowListener& listener);
    static void Unlink(List& list, Runtime::RowListener& listener);
    void AppendArmedInOrder(Runtime::RowListener& listener);
    List& ListOf(Runtime::RowListener& listener);
    void File(Runtime::RowListener& listener);
    void ArmThrough(int z);
    void CallLaterInDeliveries(Runtime::RowListener& listener);
    static engine::Task<> ContinueDelivery(std::vector<Call> rest, Gameplay::Events::CharacterReachedNewRow eventInstance,
                                           engine::Task<> pending);

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _bus;
    List _new;
    List _armed; // in registration order
    std::vector<List> _byRow; // waiting, by first row (later ones under the last row)
    int _armedThrough = -1;    // the rows up to here are armed
    std::uint64_t _nextOrder = 1;
    std::size_t _count = 0;
    bool _onBus = false;
    Delivery* _delivery = nullptr;
    std::vector<Call> _calls; // the outermost delivery's
};

} // namespace Tumblewick::Level
