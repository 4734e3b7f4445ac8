#pragma once
// The components that receive per-frame hooks, in creation order, and the ones waiting for Start.
// Owned by the SceneManager; filled and emptied by the Lifecycle as OnEnable and OnDisable are
// delivered, read by the Player's phases.
#include <deque>
#include <memory>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

class ComponentRegistry {
public:
    void Add(const std::shared_ptr<Component>& component);
    void Remove(const Component& component);
    void QueueStart(const std::shared_ptr<Component>& component);
    void Clear();

    std::size_t Count() const { return _enabled.size(); }
    bool HasQueuedStarts() const { return !_startQueue.empty(); }

    // The enabled components at this moment, in creation order. The returned list stays valid until
    // the matching EndSnapshot; phases never nest, but a nested call gets its own copy.
    const std::vector<std::shared_ptr<Component>>& BeginSnapshot();
    void EndSnapshot();
    // Takes the queued components (in queue order), leaving the queue empty.
    std::vector<std::shared_ptr<Component>> TakeStartQueue();

private:
    std::vector<std::shared_ptr<Component>> _enabled; // sorted by InstanceId
    std::vector<std::shared_ptr<Component>> _startQueue;
    // Reused buffers, one per nesting depth; a deque keeps outer ones in place as it grows.
    std::deque<std::vector<std::shared_ptr<Component>>> _snapshots;
    std::size_t _depth = 0;
};

} // namespace engine::detail
