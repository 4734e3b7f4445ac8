#pragma once
// The owned, ordered list of a parent's children (or a scene's root objects). Each object keeps its
// index in the list it sits in, so taking it out is O(1): its entry becomes a hole, and holes are
// squeezed out before the list is next read in order (or once half the list is holes).
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::detail {

class ChildList {
public:
    // The index of an object in no list.
    static constexpr std::size_t NoIndex = std::numeric_limits<std::size_t>::max();

    std::size_t Count() const { return _items.size() - _holes; }
    bool Empty() const { return Count() == 0; }

    // At the end.
    void Add(std::shared_ptr<GameObject> go);
    // Room for `count` entries, holes included.
    void Reserve(std::size_t count) { _items.reserve(count); }
    // At `index` (clamped to the end), moving the later ones up.
    void Insert(std::size_t index, std::shared_ptr<GameObject> go);
    // Takes `go` out if it is in this list, returning the list's reference to it.
    std::shared_ptr<GameObject> Remove(GameObject& go);
    // Moves every object into `out` (in order) and leaves them in no list.
    void TakeAll(std::vector<std::shared_ptr<GameObject>>& out);

    // The objects in order, without holes.
    const std::vector<std::shared_ptr<GameObject>>& Items() const {
        if (_holes) Compact();
        return _items;
    }
    // The position of `go` in Items().
    std::size_t IndexOf(const GameObject& go) const;

private:
    void Compact() const;

    mutable std::vector<std::shared_ptr<GameObject>> _items;
    mutable std::size_t _holes = 0;
};

} // namespace engine::detail
