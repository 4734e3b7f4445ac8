#pragma once
// A dictionary that enumerates the way the system's dictionaries do: in insertion order while nothing
// has been removed. A removed entry frees its slot and the next insertion reuses the most recently
// freed slot (so it enumerates where the removed entry stood); Clear starts over. Several behaviours
// depend on that order, which is why hash-map iteration order is never used for them.
//
// Entries live in a slot vector (enumeration order) with a hash index from key to slot. Pointers and
// references to values stay valid until the entry is removed or the map grows.
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {

namespace detail {
template <class K>
std::string DescribeKey(const K& key) {
    if constexpr (requires(std::ostream& out) { out << key; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return "(key)";
    }
}
} // namespace detail

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;

private:
    using Slots = std::vector<std::optional<value_type>>;

    template <bool Const>
    class Iter {
        using SlotIt = std::conditional_t<Const, typename Slots::const_iterator, typename Slots::iterator>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iter() = default;
        Iter(SlotIt at, SlotIt end) : _at(at), _end(end) { Skip(); }
        template <bool C = Const, class = std::enable_if_t<C>>
        Iter(const Iter<false>& other) : _at(other._at), _end(other._end) {}

        reference operator*() const { return **_at; }
        pointer operator->() const { return &**_at; }
        Iter& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        Iter operator++(int) {
            Iter copy = *this;
            ++*this;
            return copy;
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a._at == b._at; }

    private:
        friend class OrderedMap;
        template <bool>
        friend class Iter;
        void Skip() {
            while (_at != _end && !_at->has_value()) ++_at;
        }
        SlotIt _at{};
        SlotIt _end{};
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    // The slots hold pair<const K, V>, which cannot be assigned element-wise: copy, then take the buffer.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
        for (auto& entry : entries) Add(entry.first, entry.second);
    }

    size_type Count() const noexcept { return _index.size(); }
    size_type size() const noexcept { return _index.size(); }
    bool IsEmpty() const noexcept { return _index.empty(); }
    bool empty() const noexcept { return _index.empty(); }

    // Adds a new entry; an existing key is an ArgumentException, as in the system.
    V& Add(K key, V value) {
        if (_index.contains(key))
            throw ArgumentException("An item with the same key has already been added. Key: " + detail::DescribeKey(key),
                                    "key");
        return Insert(std::move(key), std::move(value));
    }

    bool TryAdd(K key, V value) {
        if (_index.contains(key)) return false;
        Insert(std::move(key), std::move(value));
        return true;
    }

    // Sets the entry for the key: an existing entry keeps its place and takes the new value.
    V& Set(K key, V value) {
        if (auto found = _index.find(key); found != _index.end()) {
            V& slot = _slots[found->second]->second;
            slot = std::move(value);
            return slot;
        }
        return Insert(std::move(key), std::move(value));
    }

    // Like std::map: inserts a value-initialised entry when the key is absent.
    V& operator[](const K& key) {
        if (auto found = _index.find(key); found != _index.end()) return _slots[found->second]->second;
        return Insert(K(key), V{});
    }

    V& At(const K& key) { return const_cast<V&>(std::as_const(*this).At(key)); }
    const V& At(const K& key) const {
        auto found = _index.find(key);
        if (found == _index.end())
            throw KeyNotFoundException("The given key '" + detail::DescribeKey(key) + "' was not present in the dictionary.");
        return _slots[found->second]->second;
    }

    V* Find(const K& key) {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_slots[found->second]->second;
    }
    const V* Find(const K& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_slots[found->second]->second;
    }

    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (!found) return false;
        value = *found;
        return true;
    }

    bool ContainsKey(const K& key) const { return _index.contains(key); }
    bool contains(const K& key) const { return _index.contains(key); }

    bool Remove(const K& key) {
        auto found = _index.find(key);
        if (found == _index.end()) return false;
        std::size_t slot = found->second;
        _index.erase(found);
        _slots[slot].reset();
        _free.push_back(slot);
        return true;
    }

    void Clear() noexcept {
        _slots.clear();
        _free.clear();
        _index.clear();
    }
    void clear() noexcept { Clear(); }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(Count());
        for (const auto& entry : *this) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(Count());
        for (const auto& entry : *this) values.push_back(entry.second);
        return values;
    }

    iterator begin() { return iterator(_slots.begin(), _slots.end()); }
    iterator end() { return iterator(_slots.end(), _slots.end()); }
    const_iterator begin() const { return const_iterator(_slots.begin(), _slots.end()); }
    const_iterator end() const { return const_iterator(_slots.end(), _slots.end()); }

    // Same entries, whatever their order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.Count() != b.Count()) return false;
        for (const auto& [key, value] : a) {
            const V* other = b.Find(key);
            if (!other || !(*other == value)) return false;
        }
        return true;
    }

private:
    V& Insert(K key, V value) {
        std::size_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
            _slots[slot].emplace(key, std::move(value));
        } else {
            slot = _slots.size();
            if (_slots.size() == _slots.capacity()) Grow();
            _slots.emplace_back(std::in_place, key, std::move(value));
        }
        try {
            _index.emplace(std::move(key), slot);
        } catch (...) {
            _slots[slot].reset();
            _free.push_back(slot);
            throw;
        }
        return _slots[slot]->second;
    }

    // Doubles the slots, moving the values: the vector's own growth would copy them, since the const
    // keys make an entry's move throwing (a container value would lose its room and cost a copy).
    // A key copy that throws moves the values back.
    void Grow() {
        if constexpr (std::is_nothrow_move_constructible_v<V> && std::is_nothrow_move_assignable_v<V>) {
            Slots grown;
            grown.reserve(_slots.empty() ? 4 : 2 * _slots.size());
            std::size_t moved = 0;
            try {
                for (; moved < _slots.size(); ++moved) {
                    auto& old = _slots[moved];
                    if (old)
                        grown.emplace_back(std::in_place, std::piecewise_construct, std::forward_as_tuple(old->first),
                                           std::forward_as_tuple(std::move(old->second)));
                    else
                        grown.emplace_back();
                }
            } catch (...) {
                for (std::size_t i = 0; i < moved; ++i)
                    if (grown[i]) _slots[i]->second = std::move(grown[i]->second);
                throw;
            }
            _slots = std::move(grown);
        }
    }

    Slots _slots;
    std::vector<std::size_t> _free; // most recently freed last
    std::unordered_map<K, std::size_t, Hash, KeyEqual> _index;
};

} // namespace engine
