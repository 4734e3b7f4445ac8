#pragma once
// The live members of one component class that are active and enabled, for back ends that visit
// them every frame without walking the scenes (visuals, cameras). A member enters in OnEnable and
// leaves in OnDisable and in its destructor; leaving swaps the last member into its place, so both
// are O(1) and the order is unspecified.
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

struct ActiveSlot {
    std::size_t Index = 0;
    bool Listed = false;
};

template <class T, ActiveSlot T::*Slot>
class ActiveList {
public:
    static void Add(T& member) {
        ActiveSlot& slot = member.*Slot;
        if (slot.Listed) return;
        slot.Index = Items().size();
        slot.Listed = true;
        Items().push_back(&member);
    }
    static void Remove(T& member) {
        ActiveSlot& slot = member.*Slot;
        if (!slot.Listed) return;
        auto& items = Items();
        T* last = items.back();
        items[slot.Index] = last;
        (last->*Slot).Index = slot.Index;
        items.pop_back();
        slot.Listed = false;
    }
    static std::span<T* const> All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace engine
