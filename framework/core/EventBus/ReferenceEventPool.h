#pragma once
// Reference events for a sender that dispatches one often (each physics step): an object that no
// listener holds any more is refilled and sent again, so every dispatch still hands its listeners an
// object of its own while the sender stops allocating once the pool has grown to what is held at
// once. Main thread only, like the sender. A pool made with events ready does not allocate at the
// first dispatches either, which may come long after its sender is made.
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/EventBus/IReferenceEvent.h"

namespace Hearthkit::EventBus {

template <class T>
class ReferenceEventPool {
public:
    // `ready` events made now (default-constructed), for the first dispatches.
    explicit ReferenceEventPool(std::size_t ready = 0) {
        _items.reserve(ready);
        for (std::size_t i = 0; i < ready; ++i) _items.push_back(std::make_shared<T>());
    }

    // A free event filled from `args`, or a new one.
    template <class... A>
    std::shared_ptr<T> Get(A&&... args) {
        for (auto& item : _items)
            if (item.use_count() == 1) {
                *item = T(std::forward<A>(args)...);
                return item;
            }
        _items.push_back(std::make_shared<T>(std::forward<A>(args)...));
        return _items.back();
    }

    std::size_t Size() const noexcept { return _items.size(); }

private:
    std::vector<std::shared_ptr<T>> _items;
};

} // namespace Hearthkit::EventBus
