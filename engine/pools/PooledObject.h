#pragma once
// A lease on one pooled collection: hands it back to its pool (cleared) when the lease ends, also
// when the code using it throws.
#include <memory>
#include <utility>

namespace engine {

template <class C>
class CollectionPool;

template <class C>
class PooledObject {
public:
    PooledObject() = default;
    explicit PooledObject(std::unique_ptr<C> item) : _item(std::move(item)) {}
    PooledObject(PooledObject&&) noexcept = default;
    PooledObject& operator=(PooledObject&& other) noexcept {
        if (this != &other) {
            Release();
            _item = std::move(other._item);
        }
        return *this;
    }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    ~PooledObject() { Release(); }

    C& operator*() const { return *_item; }
    C* operator->() const { return _item.get(); }
    C* Get() const { return _item.get(); }
    explicit operator bool() const { return _item != nullptr; }

    // Hands the collection back now; the lease is empty afterwards.
    void Release() {
        if (_item) CollectionPool<C>::Release(std::move(_item));
    }

private:
    std::unique_ptr<C> _item;
};

} // namespace engine
