#include "engine/tasks/MainThreadContext.h"

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
std::mutex g_mainMutex;
std::shared_ptr<MainThreadContext> g_main;

// Takes out of a timer map every entry whose key is at most `now`, in key order.
template <class Key>
std::vector<TaskCompletionSource<>> TakeDue(std::multimap<Key, TaskCompletionSource<>>& map, Key now) {
    std::vector<TaskCompletionSource<>> due;
    auto end = map.upper_bound(now);
    for (auto it = map.begin(); it != end; ++it) due.push_back(std::move(it->second));
    map.erase(map.begin(), end);
    return due;
}
} // namespace

std::shared_ptr<MainThreadContext> MainThreadContext::Install() {
    std::shared_ptr<MainThreadContext> context(new MainThreadContext());
    SynchronizationContext::SetCurrent(context);
    std::lock_guard lock(g_mainMutex);
    g_main = context;
    return context;
}

std::shared_ptr<MainThreadContext> MainThreadContext::Main() {
    std::lock_guard lock(g_mainMutex);
    return g_main;
}

MainThreadContext::~MainThreadContext() {
    for (auto& work : _posted) Release(work);
}

void MainThreadContext::Release(Work& work) {
    if (auto* handle = std::get_if<std::coroutine_handle<>>(&work)) {
        if (*handle) handle->destroy();
        *handle = nullptr;
    }
}

void MainThreadContext::Execute(Work& work) {
    if (auto* handle = std::get_if<std::coroutine_handle<>>(&work)) {
        auto h = *handle;
        *handle = nullptr;
        h.resume();
    } else {
        std::get<std::function<void()>>(work)();
    }
}

void MainThreadContext::Post(std::coroutine_handle<> continuation) {
    {
        std::lock_guard lock(_mutex);
        if (!_shutDown) {
            _posted.emplace_back(continuation);
            return;
        }
    }
    continuation.destroy();
}

void MainThreadContext::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    if (!_shutDown) _posted.emplace_back(std::move(work));
}

void MainThreadContext::RunPosted() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_posted);
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            Execute(batch[i]);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

void MainThreadContext::RunFrame() {
    {
        std::lock_guard lock(_mutex);
        ++_frame;
    }
    RunPosted();
    std::vector<TaskCompletionSource<>> due;
    {
        std::lock_guard lock(_mutex);
        due = TakeDue(_timers, Clock::NowNanoseconds());
        auto frames = TakeDue(_frameWaits, _frame);
        auto scaled = TakeDue(_scaledWaits, Time::ScaledTime());
        for (auto& t : frames) due.push_back(std::move(t));
        for (auto& t : scaled) due.push_back(std::move(t));
    }
    for (auto& t : due) t.TrySetResult();
}

void MainThreadContext::Shutdown() {
    std::vector<Work> posted;
    std::multimap<std::int64_t, TaskCompletionSource<>> timers, frames;
    std::multimap<float, TaskCompletionSource<>> scaled;
    {
        std::lock_guard lock(_mutex);
        _shutDown = true;
        posted.swap(_posted);
        timers.swap(_timers);
        frames.swap(_frameWaits);
        scaled.swap(_scaledWaits);
    }
    for (auto& work : posted) Release(work);
    // The completion sources die here, outside the lock: their waiters are released.
}

bool MainThreadContext::IsShutDown() const {
    std::lock_guard lock(_mutex);
    return _shutDown;
}

std::int64_t MainThreadContext::Frame() const {
    std::lock_guard lock(_mutex);
    return _frame;
}

std::size_t MainThreadContext::PendingWork() const {
    std::lock_guard lock(_mutex);
    return _posted.size() + _timers.size() + _frameWaits.size() + _scaledWaits.size();
}

Task<> MainThreadContext::DelayUntil(std::int64_t dueNanoseconds) {
    TaskCompletionSource<> source;
    auto task = source.GetTask();
    std::lock_guard lock(_mutex);
    if (!_shutDown) _timers.emplace(dueNanoseconds, std::move(source));
    return task;
}

Task<> MainThreadContext::DelayFrames(int frames) {
    TaskCompletionSource<> source;
    auto task = source.GetTask();
    std::lock_guard lock(_mutex);
    if (!_shutDown) _frameWaits.emplace(_frame + frames, std::move(source));
    return task;
}

Task<> MainThreadContext::DelayUntilScaled(float scaledTime) {
    TaskCompletionSource<> source;
    auto task = source.GetTask();
    std::lock_guard lock(_mutex);
    if (!_shutDown) _scaledWaits.emplace(scaledTime, std::move(source));
    return task;
}

} // namespace engine
