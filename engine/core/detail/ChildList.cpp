/*
 * Keeps shared references in sibling order and mirrors each position in the object's
 * _siblingIndex, which lets Remove find its entry without a search. Removal leaves a null entry,
 * and Compact later closes the gaps and renumbers.
 */
#include "engine/core/detail/ChildList.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine::detail {

void ChildList::Add(std::shared_ptr<GameObject> go) {
    // Squeezing here keeps the list at most twice its count when it is never read in order.
    if (_holes > 8 && _holes * 2 > _items.size()) Compact();
    // Holes count here: with three entries, one of them a hole, the new index is 3 until Compact
    // makes it 2.
    go->_siblingIndex = _items.size();
    _items.push_back(std::move(go));
}

void ChildList::Insert(std::size_t index, std::shared_ptr<GameObject> go) {
    if (_holes) Compact();
    index = std::min(index, _items.size());
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(go));
    for (std::size_t i = index; i < _items.size(); ++i) _items[i]->_siblingIndex = i;
}

std::shared_ptr<GameObject> ChildList::Remove(GameObject& go) {
    std::size_t at = go._siblingIndex;
    // The index alone proves nothing, as it may belong to another list; the entry must point back
    // at this object.
    if (at >= _items.size() || _items[at].get() != &go) return nullptr;
    go._siblingIndex = NoIndex;
    ++_holes;
    return std::move(_items[at]);
}

void ChildList::TakeAll(std::vector<std::shared_ptr<GameObject>>& out) {
    for (auto& go : _items) {
        if (!go) continue;
        go->_siblingIndex = NoIndex;
        out.push_back(std::move(go));
    }
    _items.clear();
    _holes = 0;
}

std::size_t ChildList::IndexOf(const GameObject& go) const {
    if (_holes) Compact();
    std::size_t at = go._siblingIndex;
    return at < _items.size() && _items[at].get() == &go ? at : NoIndex;
}

void ChildList::Compact() const {
    std::size_t kept = 0;
    for (auto& go : _items) {
        if (!go) continue;
        // Written before the move below, which empties go.
        go->_siblingIndex = kept;
        if (&_items[kept] != &go) _items[kept] = std::move(go);
        ++kept;
    }
    _items.resize(kept);
    _holes = 0;
}

} // namespace engine::detail
