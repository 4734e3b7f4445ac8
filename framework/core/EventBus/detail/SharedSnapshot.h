#pragma once
// A shared_ptr that several threads read and replace: readers take a copy (a snapshot), writers
// publish a new value or swap one in if nobody changed it meanwhile.
//
// Not std::atomic<std::shared_ptr>: GCC 12's load releases its internal lock bit with relaxed
// order, so on a weakly ordered CPU (ARM) a reader's reference-count increment may land after a
// writer has swapped the value and dropped the old one's last reference. The lock here is held for
// a pointer copy only; values are built and old values released outside it.
#include <memory>
#include <mutex>
#include <utility>

namespace Hearthkit::EventBus::detail {

template <class T>
class SharedSnapshot {
public:
    explicit SharedSnapshot(std::shared_ptr<T> value = nullptr) : _value(std::move(value)) {}
    SharedSnapshot(const SharedSnapshot&) = delete;
    SharedSnapshot& operator=(const SharedSnapshot&) = delete;

    std::shared_ptr<T> Load() const {
        std::lock_guard lock(_mutex);
        return _value;
    }

    void Store(std::shared_ptr<T> value) {
        {
            std::lock_guard lock(_mutex);
            _value.swap(value);
        }
        // the old value goes here, outside the lock
    }

    // Publishes desired if the value is still expected; else loads the current value into expected.
    bool CompareExchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        std::shared_ptr<T> old;
        {
            std::lock_guard lock(_mutex);
            if (_value != expected) {
                old = std::exchange(expected, _value);
                return false;
            }
            old = std::exchange(_value, std::move(desired));
        }
        return true;
    }

private:
    mutable std::mutex _mutex;
    std::shared_ptr<T> _value;
};

} // namespace Hearthkit::EventBus::detail
