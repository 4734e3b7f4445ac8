#pragma once
// The components that receive per-frame hooks, and the ones waiting for Start. Owned by the
// SceneManager; filled and emptied by the Lifecycle as OnEnable and OnDisable are delivered, read by
// the Player's phases.
//
// One list per frame hook, holding only components whose class overrides that hook, in creation
// order. Each component keeps its slot in each list, so adding and removing are O(1): a removal
// leaves a tombstone (refilled in place if the component comes back before the list is compacted),
// an addition waits in a pending list that is merged in creation order when the next phase begins.
// A phase walks its list by index over raw pointers: nothing it walks is freed before the end of the
// frame, and the list itself does not move while it is walked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t FrameHookCount = 3;

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Enters `component` in the lists of the hooks its class overrides (moving it from another
    // registry if it is in one); Remove takes it out of them. Both are idempotent.
    void Add(Component& component);
    void Remove(Component& component);
    // Remove from whichever registry lists the component, if any.
    static void RemoveFromItsRegistry(Component& component);
    void QueueStart(const std::shared_ptr<Component>& component);
    // Forgets every entry; the components must be out of the lists already (their scenes unloaded).
    void Clear();

    // Components in the hook's list (pending additions included).
    std::size_t Count(FrameHook hook) const;
    bool HasQueuedStarts() const { return !_startQueue.empty(); }

    // A phase's walk: BeginWalk merges the pending additions and gives the number of entries; At(i)
    // is the component at i, or null for one removed since; additions during the walk wait for the
    // next one. Walks of one hook do not nest.
    std::size_t BeginWalk(FrameHook hook);
    Component* At(FrameHook hook, std::size_t index) const {
        std::uintptr_t bits = _lists[static_cast<std::size_t>(hook)].Items[index];
        return (bits & 1u) ? nullptr : reinterpret_cast<Component*>(bits);
    }
    void EndWalk(FrameHook hook) { _lists[static_cast<std::size_t>(hook)].Walking = false; }
    // The queued components, in queue order, as a batch that stays valid until the next call
    // (what is queued meanwhile waits for it).
    std::vector<std::shared_ptr<Component>>& TakeStartQueue();
    // Drops the tombstones of every list (the Player calls it once per frame).
    void Compact();

private:
    struct List {
        // Component* in creation order; an odd value is a tombstone (the pointer with its low bit set).
        std::vector<std::uintptr_t> Items;
        std::vector<Component*> Pending; // null: cancelled
        std::vector<std::uintptr_t> Scratch;
        std::size_t Holes = 0;
        std::size_t LivePending = 0;
        std::uint64_t LastId = 0; // id of the last entry of Items
        bool Walking = false;
    };

    static bool IsEntered(const Component& component);
    void AddTo(List& list, std::size_t hook, Component& component);
    void RemoveFrom(List& list, std::size_t hook, Component& component);
    void Merge(List& list, std::size_t hook);
    void CompactList(List& list, std::size_t hook);

    List _lists[FrameHookCount];
    std::vector<std::shared_ptr<Component>> _startQueue;
    std::vector<std::shared_ptr<Component>> _startBatch;
};

} // namespace engine::detail
