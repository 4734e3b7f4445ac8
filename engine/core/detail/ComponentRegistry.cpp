/*
 * Keeps, for each frame hook, a list of components ordered by instance id that can change while it
 * is being walked. Add puts a component in a pending list, BeginWalk merges the pending ones in
 * and returns the length to walk, and Remove leaves a tombstone that Compact later squeezes out.
 * The component itself stores its slot and state for each hook, so removal needs no search.
 * Components waiting for their start are queued separately and handed out in batches.
 */
#include "engine/core/detail/ComponentRegistry.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine::detail {
namespace {
// The slot is an index into Items while Listed or Tombstoned, and into Pending while Pending; with
// None it means nothing.
enum SlotState : std::uint8_t { None, Listed, Tombstoned, Pending };

std::uintptr_t Bits(Component& c) { return reinterpret_cast<std::uintptr_t>(&c); }
// Alignment leaves the lowest bit of a component's address at 0, so setting it marks the entry
// dead while still telling whose it was.
std::uintptr_t Tomb(Component& c) { return Bits(c) | 1u; }
Component* Live(std::uintptr_t bits) { return (bits & 1u) ? nullptr : reinterpret_cast<Component*>(bits); }
bool ById(const Component* a, const Component* b) { return a->InstanceId() < b->InstanceId(); }
} // namespace

ComponentRegistry::~ComponentRegistry() { Clear(); }

// A tombstone does not count as entered. Clear unlinks just the live and pending entries, so a
// tombstoned component can still point to a registry that no longer exists, and callers must not
// follow that pointer.
bool ComponentRegistry::IsEntered(const Component& c) {
    for (std::size_t h = 0; h < FrameHookCount; ++h)
        if (c._slotStates[h] == Listed || c._slotStates[h] == Pending) return true;
    return false;
}

void ComponentRegistry::Add(Component& c) {
    if (c._registry != this) {
        // Only a registry that still lists the component is reached (a cleared one has let go).
        if (c._registry && IsEntered(c)) c._registry->Remove(c);
        for (auto& state : c._slotStates) state = None;
        c._registry = this;
    }
    // Bit h of the mask stands for hook h: a mask of 5 enters the component in lists 0 and 2.
    for (std::size_t h = 0; h < FrameHookCount; ++h)
        if (c._frameHooks & (1u << h)) AddTo(_lists[h], h, c);
}

void ComponentRegistry::Remove(Component& c) {
    if (c._registry != this) return;
    for (std::size_t h = 0; h < FrameHookCount; ++h) RemoveFrom(_lists[h], h, c);
}

void ComponentRegistry::RemoveFromItsRegistry(Component& c) {
    if (c._registry && IsEntered(c)) c._registry->Remove(c);
}

void ComponentRegistry::AddTo(List& list, std::size_t h, Component& c) {
    auto& state = c._slotStates[h];
    auto& slot = c._slots[h];
    if (state == Listed || state == Pending) return;
    // The slot may be stale after a compaction or merge, so the entry has to be this component's
    // own tombstone before it is revived.
    if (state == Tombstoned && slot < list.Items.size() && list.Items[slot] == Tomb(c)) {
        // Back before the list was compacted: its place in creation order is still here.
        list.Items[slot] = Bits(c);
        --list.Holes;
        state = Listed;
        return;
    }
    slot = static_cast<std::uint32_t>(list.Pending.size());
    list.Pending.push_back(&c);
    ++list.LivePending;
    state = Pending;
}

void ComponentRegistry::RemoveFrom(List& list, std::size_t h, Component& c) {
    auto& state = c._slotStates[h];
    auto slot = c._slots[h];
    if (state == Listed) {
        // Overwritten rather than erased, so the positions of the other entries hold during a
        // walk.
        list.Items[slot] = Tomb(c);
        ++list.Holes;
        state = Tombstoned;
    } else if (state == Pending) {
        // Nulled rather than erased, because later pending components have stored their indexes.
        list.Pending[slot] = nullptr;
        --list.LivePending;
        state = None;
    }
}

void ComponentRegistry::Merge(List& list, std::size_t h) {
    // Whatever is left in the pending list is null here, from components removed before they were
    // merged.
    if (list.LivePending == 0) {
        list.Pending.clear();
        return;
    }
    auto& pending = list.Pending;
    pending.erase(std::remove(pending.begin(), pending.end(), nullptr), pending.end());
    if (!std::is_sorted(pending.begin(), pending.end(), ById)) std::sort(pending.begin(), pending.end(), ById);

    // Example: with LastId 40, pending ids 41 and 45 are appended, while a pending id 12 sends the
    // whole batch through the merge below.
    if (list.Items.empty() || pending.front()->InstanceId() > list.LastId) {
        // The usual case: components newer than every listed one go at the end.
        for (Component* c : pending) {
            c->_slots[h] = static_cast<std::uint32_t>(list.Items.size());
            c->_slotStates[h] = Listed;
            list.Items.push_back(Bits(*c));
        }
    } else {
        // Re-enabled older components: merge by id, dropping the tombstones on the way.
        auto& merged = list.Scratch;
        merged.clear();
        merged.reserve(list.Items.size() - list.Holes + pending.size());
        std::size_t next = 0;
        auto place = [&](Component* c) {
            c->_slots[h] = static_cast<std::uint32_t>(merged.size());
            c->_slotStates[h] = Listed;
            merged.push_back(Bits(*c));
        };
        // Example: entries 3, a tombstone and 9 with 7 pending become 3, 7, 9. Each placed
        // component gets its new slot at once.
        for (std::uintptr_t bits : list.Items) {
            Component* c = Live(bits);
            if (!c) continue;
            while (next < pending.size() && pending[next]->InstanceId() < c->InstanceId()) place(pending[next++]);
            place(c);
        }
        while (next < pending.size()) place(pending[next++]);
        // Swapping leaves the old storage in Scratch for the next merge to reuse.
        list.Items.swap(merged);
        merged.clear();
        list.Holes = 0;
    }
    // The last entry is live on both paths: either just appended or placed by the merge.
    list.LastId = Live(list.Items.back())->InstanceId();
    pending.clear();
    list.LivePending = 0;
}

void ComponentRegistry::CompactList(List& list, std::size_t h) {
    // Moving entries during a walk would make it skip some or run past the end, so the holes wait.
    if (list.Holes == 0 || list.Walking) return;
    std::size_t kept = 0;
    for (std::uintptr_t bits : list.Items) {
        Component* c = Live(bits);
        if (!c) continue;
        c->_slots[h] = static_cast<std::uint32_t>(kept);
        list.Items[kept++] = bits;
    }
    list.Items.resize(kept);
    list.Holes = 0;
    // Emptied lists take any id again; otherwise the last entry's id stands (its entry is live).
    list.LastId = kept ? Live(list.Items.back())->InstanceId() : 0;
}

// Components added after this call go to the pending list and stay out of the current walk, unless
// they get back a tombstoned place.
std::size_t ComponentRegistry::BeginWalk(FrameHook hook) {
    auto h = static_cast<std::size_t>(hook);
    auto& list = _lists[h];
    Merge(list, h);
    list.Walking = true;
    return list.Items.size();
}

void ComponentRegistry::Compact() {
    for (std::size_t h = 0; h < FrameHookCount; ++h) CompactList(_lists[h], h);
}

void ComponentRegistry::QueueStart(const std::shared_ptr<Component>& component) { _startQueue.push_back(component); }

std::vector<std::shared_ptr<Component>>& ComponentRegistry::TakeStartQueue() {
    // The returned reference is good until the next call, which clears the batch. A component
    // queued while the batch is being handled lands in the other vector and waits for the next
    // one.
    _startBatch.clear();
    _startBatch.swap(_startQueue);
    return _startBatch;
}

std::size_t ComponentRegistry::Count(FrameHook hook) const {
    const auto& list = _lists[static_cast<std::size_t>(hook)];
    // Counts live entries, merged or not, so a component is included as soon as it is added.
    return list.Items.size() - list.Holes + list.LivePending;
}

void ComponentRegistry::Clear() {
    // Entries still live here belong to components that outlive their scenes; unlink them so that
    // they never reach back into a registry that is gone.
    for (std::size_t h = 0; h < FrameHookCount; ++h) {
        auto& list = _lists[h];
        auto unlink = [h](Component* c) {
            if (!c) return;
            c->_registry = nullptr;
            c->_slotStates[h] = None;
        };
        for (std::uintptr_t bits : list.Items) unlink(Live(bits));
        for (Component* c : list.Pending) unlink(c);
        list = List{};
    }
    _startQueue.clear();
    _startBatch.clear();
}

} // namespace engine::detail
