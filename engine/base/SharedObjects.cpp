#include "engine/base/SharedObjects.h"

#include <mutex>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine::detail {

namespace {

std::atomic<ThreadRecord*> g_records{nullptr}; // never freed: a record outlives its thread for reuse
// Releases a thread's sections can hold back without allocating: a delivery whose listeners drop
// many objects at once (a scene torn down from an event) grows it once.
constexpr std::size_t ReleasedRoom = 64;

struct Deferred {
    ReadTicket Ticket;
    void (*Run)(void*) noexcept;
    void* Argument;
};

std::mutex& DeferredMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<Deferred>& DeferredList() { // under DeferredMutex
    static auto* list = [] {
        auto* made = new std::vector<Deferred>(); // never destroyed: releases may come during exit
        made->reserve(64);
        return made;
    }();
    return *list;
}

#if defined(__linux__) && !defined(__SANITIZE_THREAD__)
bool RegisterBarrier() {
    const long commands = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    if (commands < 0 || !(commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED)) return false;
    return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
}
#else
bool RegisterBarrier() { return false; }
#endif

// Every thread that is running has passed a full barrier when this returns. Without the barrier
// readers use sequentially consistent stores and loads, as writers do, so nothing is needed.
void HeavyFence() noexcept {
#if defined(__linux__)
    if (g_asymmetric.load(std::memory_order_relaxed)) syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
#endif
}

#if defined(__linux__)
pthread_key_t g_detachKey;
void DetachThread(void* value) {
    auto* record = static_cast<ThreadRecord*>(value);
    ReclaimDeferred();
    if (t_record == record) t_record = nullptr;
    record->InUse.store(false);
}
const bool g_keyMade = pthread_key_create(&g_detachKey, &DetachThread) == 0;
#endif

} // namespace

constinit thread_local ThreadRecord* t_record = nullptr;
constinit std::atomic<bool> g_asymmetric{false};
constinit std::atomic<std::size_t> g_deferred{0};

namespace {
// Decided before main, while no second thread can have a section open.
[[maybe_unused]] const bool g_barrierRegistered = [] {
    const bool registered = RegisterBarrier();
    g_asymmetric.store(registered);
    return registered;
}();
} // namespace

ThreadRecord* AttachThread() {
    ThreadRecord* record = nullptr;
    for (ThreadRecord* r = g_records.load(); r && !record; r = r->Next) {
        bool idle = false;
        if (r->InUse.compare_exchange_strong(idle, true)) record = r;
    }
    if (!record) {
        record = new ThreadRecord();
        record->InUse.store(true);
        ThreadRecord* head = g_records.load();
        do {
            record->Next = head;
        } while (!g_records.compare_exchange_weak(head, record));
    }
    if (record->Released.capacity() == 0) record->Released.reserve(ReleasedRoom);
    t_record = record;
#if defined(__linux__)
    if (g_keyMade) pthread_setspecific(g_detachKey, record);
#endif
    return record;
}

// This thread's releases made inside its sections, once it is out of them all: destroyed now, or
// when other threads' sections that may still reach them have ended.
static void DestroyWaiting(ThreadRecord* record) noexcept {
    // A destructor may open a section and release more inside it: those join this walk.
    if (record->Draining) return;
    record->Draining = true;
    std::size_t i = 0;
    for (; i < record->Released.size(); ++i) {
        const Waiting waiting = record->Released[i];
        DeferUntilPassed(ReadTicket::Take(false), waiting.Destroy, waiting.Object);
    }
    record->Released.clear();
    g_deferred.fetch_sub(i);
    record->Draining = false;
}

void ReclaimDeferred() noexcept {
    if (ThreadRecord* record = t_record; record && record->Depth == 0 && !record->Released.empty()) DestroyWaiting(record);
    std::vector<Deferred> ready; // allocates only when something is ready, which needs other threads
    {
        std::lock_guard lock(DeferredMutex());
        auto& list = DeferredList();
        std::size_t kept = 0;
        for (auto& item : list) {
            if (item.Ticket.Passed()) {
                ready.push_back(std::move(item));
            } else {
                if (&list[kept] != &item) list[kept] = std::move(item);
                ++kept;
            }
        }
        g_deferred.fetch_sub(list.size() - kept);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    }
    // Outside the lock: a destructor may release further objects.
    for (auto& item : ready) item.Run(item.Argument);
}

} // namespace engine::detail

namespace engine {

using detail::ThreadRecord;

void ReadTicket::Add(Seen seen) {
    if (_count < Inline)
        _seen[_count++] = seen;
    else
        _overflow.push_back(seen);
}

ReadTicket ReadTicket::Take(bool includeThisThread) {
    ReadTicket ticket;
    const ThreadRecord* self = detail::t_record;
    ThreadRecord* head = detail::g_records.load();
    for (const ThreadRecord* r = head; r; r = r->Next)
        if (r != self && r->InUse.load()) ticket._othersSeen = true;
    if (ticket._othersSeen) detail::HeavyFence();
    for (const ThreadRecord* r = head; r; r = r->Next) {
        if (r == self && !includeThisThread) continue;
        const std::uint64_t state = r->State.load();
        if (state & 1) ticket.Add(Seen{r, state});
    }
    return ticket;
}

bool ReadTicket::Passed() const noexcept {
    for (std::size_t i = 0; i < _count; ++i)
        if (_seen[i].Record->State.load(std::memory_order_acquire) == _seen[i].State) return false;
    for (const Seen& seen : _overflow)
        if (seen.Record->State.load(std::memory_order_acquire) == seen.State) return false;
    return true;
}

void ReadTicket::Fence() const noexcept {
    if (_othersSeen) detail::HeavyFence();
}

void DeferUntilPassed(ReadTicket ticket, void (*run)(void*) noexcept, void* argument) {
    if (ticket.Empty()) {
        run(argument);
        return;
    }

    {
        std::lock_guard lock(detail::DeferredMutex());
        auto& list = detail::DeferredList();
        list.push_back(detail::Deferred{std::move(ticket), run, argument});
        detail::g_deferred.fetch_add(1);
        list.back().Ticket.Fence();
    }
    // A section that ended before the count was published may not have seen it: look again.
    detail::ReclaimDeferred();
}

void SharedGuard::Release(void* object) noexcept {
    _released.store(true, std::memory_order_seq_cst);
    ThreadRecord* record = detail::t_record;
    if (record && record->Depth != 0) {
        // Room is kept (see AttachThread). Out of memory to note it, the object is left alive: it may
        // be under a call of this thread.
        try {
            record->Released.push_back(detail::Waiting{object, _destroy});
            detail::g_deferred.fetch_add(1); // the section's end looks for it
        } catch (...) {
        }
        return;
    }
    DestroyWhenUnread(object, _destroy);
}

void SharedGuard::DestroyWhenUnread(void* object, Destroy destroy) noexcept {
    // This thread's own sections never call a released object: only other threads' count.
    DeferUntilPassed(ReadTicket::Take(false), destroy, object);
}

} // namespace engine
