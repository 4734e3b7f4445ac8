#pragma once
// Strong references to listeners taken for a delivery's synchronous calls, released together
// when the batch is full or the calls are over. Releasing each one right after its call was the
// alternative: the release reads the control block's two counts at once right after the lock
// wrote one of them, which stalls the load and doubled the cost of a call. A listener whose owner
// let go of it during the delivery is therefore destroyed when its batch is released, on the
// dispatching thread, rather than right after its own call.
#include <cstddef>
#include <memory>
#include <new>

namespace Hearthkit::EventBus::detail {

template <class L>
class PinBatch {
public:
    static constexpr std::size_t Capacity = 8;

    PinBatch() noexcept = default;
    PinBatch(const PinBatch&) = delete;
    PinBatch& operator=(const PinBatch&) = delete;
    ~PinBatch() { ReleaseAll(); }

    // The listener held until the batch is released, or null when it is gone.
    L* Pin(const std::weak_ptr<L>& target) noexcept {
        if (_count == Capacity) ReleaseAll();
        auto* slot = new (Slot(_count)) std::shared_ptr<L>(target.lock());
        L* listener = slot->get();
        if (!listener) {
            slot->~shared_ptr();
            return nullptr;
        }
        ++_count;
        return listener;
    }

    void ReleaseAll() noexcept {
        for (std::size_t i = 0; i < _count; ++i) std::launder(reinterpret_cast<std::shared_ptr<L>*>(Slot(i)))->~shared_ptr();
        _count = 0;
    }

private:
    void* Slot(std::size_t i) noexcept { return _slots + i * sizeof(std::shared_ptr<L>); }

    alignas(std::shared_ptr<L>) std::byte _slots[Capacity * sizeof(std::shared_ptr<L>)];
    std::size_t _count = 0;
};

} // namespace Hearthkit::EventBus::detail
