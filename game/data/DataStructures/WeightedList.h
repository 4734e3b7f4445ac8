#pragma once
// An authored list of items with weights and a weighted random pick over the global random source.
//
// Each weight is the width of its item's slice of [0, 1], laid end to end in authored order;
// weights are not normalised. A draw on the boundary between two slices picks the earlier item, and
// a draw beyond the last slice (weights summing to less than 1, or a sum that falls just short of 1
// in float) picks no item.
//
// Authored as {"Items": [{"Item": ..., "Weight": 0.5}, ...]}; a list without "Items" has no array.
// Content that names these types in "$type" registers the instantiation it uses.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/random/Random.h"

namespace Tumblewick::DataStructures {

template <class T>
class WeightedItem {
public:
    T Item{};
    float Weight = 0.f;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<WeightedItem>& f) {
        f.Field("Item", &WeightedItem::Item);
        f.Field("Weight", &WeightedItem::Weight);
    }
};

template <class T>
class WeightedList {
public:
    // No array until one is assigned or authored.
    std::optional<std::vector<WeightedItem<T>>> Items;

    // 0 when there is no array.
    int Count() const noexcept { return Items ? static_cast<int>(Items->size()) : 0; }

    // The item (not the weighted item) at the index.
    const T& operator[](int index) const {
        const auto& items = RequireItems();
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            throw engine::ArgumentOutOfRangeException(
                "index", std::to_string(index), "Index was outside the bounds of the array.");
        return items[static_cast<std::size_t>(index)].Item;
    }

    // Draws r from [0, 1] (before the list is looked at) and returns ItemAt(r).
    T GetRandomItem() const {
        const float r = engine::Random::Range(0.f, 1.f);
        return ItemAt(r);
    }

    // The item whose slice holds r: the first whose running range [a, a + Weight] contains it, the
    // sum kept in float; the empty value of T when none does.
    T ItemAt(float r) const {
        const auto& items = RequireItems();
        float a = 0.f;
        for (const WeightedItem<T>& item : items) {
            const float b = a + item.Weight;
            if (a <= r && r <= b) return item.Item;
            a = b;
        }
        return T{};
    }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<WeightedList>& f) { f.Field("Items", &WeightedList::Items); }

    const std::vector<WeightedItem<T>>& RequireItems() const {
        if (!Items) throw engine::InvalidOperationException("WeightedList has no Items array.");
        return *Items;
    }
};

} // namespace Tumblewick::DataStructures
