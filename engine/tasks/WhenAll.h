#pragma once
// WhenAll waits for every task; when any failed it fails with the first failure in list order
// (every failure counts as observed). It completes synchronously when all tasks already have.
#include "engine/tasks/Task.h"

#include <vector>

namespace engine {

namespace detail {
inline Task<> AsVoid(Task<> task) { return task; }
template <class T>
Task<> AsVoid(Task<T> task) {
    [[maybe_unused]] auto value = co_await task;
}

// Completes once every task has, whatever their outcome (failures stay in the tasks).
template <class T>
Task<> AwaitEach(std::vector<Task<T>> tasks) {
    for (const auto& t : tasks) {
        if (t.IsCompleted()) continue;
        try {
            [[maybe_unused]] auto awaited = detail::AsVoid(t);
            co_await awaited;
        } catch (...) {
        }
    }
}

template <class T>
std::exception_ptr FirstFailure(const std::vector<Task<T>>& tasks) {
    std::exception_ptr first;
    for (const auto& t : tasks) {
        auto e = t.Exception();
        if (e && !first) first = e;
    }
    return first;
}
} // namespace detail

inline Task<> WhenAll(std::vector<Task<>> tasks) {
    auto all = detail::AwaitEach(tasks);
    co_await all;
    auto failure = detail::FirstFailure(tasks);
    if (failure) std::rethrow_exception(failure);
}

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    auto all = detail::AwaitEach(tasks);
    co_await all;
    auto failure = detail::FirstFailure(tasks);
    if (failure) std::rethrow_exception(failure);
    std::vector<T> results;
    results.reserve(tasks.size());
    for (const auto& t : tasks) results.push_back(t.Result());
    co_return results;
}

template <class... Ts>
Task<> WhenAll(Task<Ts>... tasks) {
    std::vector<Task<>> all;
    (all.push_back(detail::AsVoid(tasks)), ...);
    return WhenAll(std::move(all));
}

} // namespace engine
