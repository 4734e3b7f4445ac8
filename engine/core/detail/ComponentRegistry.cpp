#include "engine/core/detail/ComponentRegistry.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine::detail {
namespace {
bool ById(const std::shared_ptr<Component>& a, std::uint64_t id) { return a->InstanceId() < id; }
} // namespace

void ComponentRegistry::Add(const std::shared_ptr<Component>& component) {
    auto it = std::lower_bound(_enabled.begin(), _enabled.end(), component->InstanceId(), ById);
    if (it != _enabled.end() && it->get() == component.get()) return;
    _enabled.insert(it, component);
}

void ComponentRegistry::Remove(const Component& component) {
    auto it = std::lower_bound(_enabled.begin(), _enabled.end(), component.InstanceId(), ById);
    if (it != _enabled.end() && it->get() == &component) _enabled.erase(it);
}

void ComponentRegistry::QueueStart(const std::shared_ptr<Component>& component) { _startQueue.push_back(component); }

void ComponentRegistry::Clear() {
    _enabled.clear();
    _startQueue.clear();
}

const std::vector<std::shared_ptr<Component>>& ComponentRegistry::BeginSnapshot() {
    if (_depth == _snapshots.size()) _snapshots.emplace_back();
    auto& buffer = _snapshots[_depth++];
    buffer.assign(_enabled.begin(), _enabled.end());
    return buffer;
}

void ComponentRegistry::EndSnapshot() {
    if (_depth == 0) return;
    _snapshots[--_depth].clear(); // keeps the capacity, drops the references
}

std::vector<std::shared_ptr<Component>> ComponentRegistry::TakeStartQueue() {
    std::vector<std::shared_ptr<Component>> batch;
    batch.swap(_startQueue);
    return batch;
}

} // namespace engine::detail
