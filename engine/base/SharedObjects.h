#pragma once
// Shared objects that are never destroyed while a thread may be calling them, without a reference
// count touched per call.
//
// MakeShared<T>(args...) makes an object owned by shared_ptr, as std::make_shared does, whose last
// release goes through a SharedGuard (the deleter, kept in the control block while any shared or
// weak reference lives) rather than straight to the destructor:
// - the guard is marked released first: code that reaches the object through a plain pointer
//   checks Released() inside a ReadSection and leaves the object alone from then on;
// - released while the releasing thread is inside a read section (it may be calling the object:
//   a listener that drops its last owner in its own call), it is destroyed when the thread's
//   outermost section ends;
// - while another thread is inside a read section that began before the release, it is destroyed
//   once that section has ended, on the thread that notices first (the end of a section, another
//   release);
// - otherwise it is destroyed at once on the releasing thread, as with make_shared.
//
// Read sections cost their thread a store on entry and one on exit, with no read-modify-write:
// the other side of the handshake, taking a ReadTicket, pays for it with a process-wide memory
// barrier, and only while another thread has sections of its own. (Under ThreadSanitizer, or where
// the kernel has no such barrier, sections use sequentially consistent stores instead.) Sections
// nest and must not span a suspension.
#include "engine/base/Recycler.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct Waiting {
    void* Object;
    void (*Destroy)(void*) noexcept;
};
struct ThreadRecord {
    std::atomic<std::uint64_t> State{0}; // odd while a section is open: the section's number
    std::uint64_t Number = 1;           // the current or last section's number (odd)
    std::uint32_t Depth = 0;
    bool Draining = false;              // DestroyWaiting is running
    std::vector<Waiting> Released;      // released in this thread's section, destroyed at its end
    ThreadRecord* Next = nullptr;
    std::atomic<bool> InUse{false};
};
extern constinit thread_local ThreadRecord* t_record;
extern std::atomic<bool> g_asymmetric;        // readers use plain stores; writers use the barrier
extern std::atomic<std::size_t> g_deferred;   // releases waiting for sections to end, any thread's
ThreadRecord* AttachThread();
// Destroys what is waiting and may be destroyed now: this thread's own releases once it is out of
// every section, and those whose tickets have passed.
void ReclaimDeferred() noexcept;

// Opens and closes this thread's read section; sections nest.
inline ThreadRecord* EnterReadSection() noexcept {
    ThreadRecord* record = t_record;
    if (!record) [[unlikely]]
        record = AttachThread();
    if (record->Depth++ != 0) [[unlikely]] // a delivery inside another's listener
        return record;
    record->Number += 2;
    if (g_asymmetric.load(std::memory_order_relaxed)) {
        record->State.store(record->Number, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
    } else {
        record->State.store(record->Number, std::memory_order_seq_cst);
    }
    return record;
}

inline void ExitReadSection(ThreadRecord* record) noexcept {
    if (--record->Depth != 0) return;
    if (g_asymmetric.load(std::memory_order_relaxed)) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        record->State.store(record->Number + 1, std::memory_order_release);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (g_deferred.load(std::memory_order_relaxed) != 0) [[unlikely]]
            ReclaimDeferred();
    } else {
        record->State.store(record->Number + 1, std::memory_order_seq_cst);
        if (g_deferred.load(std::memory_order_seq_cst) != 0) [[unlikely]]
            ReclaimDeferred();
    }
}
} // namespace detail

// Whether this thread is inside a read section.
inline bool InReadSection() noexcept { return detail::t_record && detail::t_record->Depth != 0; }

// This thread's read section, from construction to destruction.
class ReadSection {
public:
    ReadSection() noexcept : _record(detail::EnterReadSection()) {}
    ~ReadSection() { detail::ExitReadSection(_record); }
    ReadSection(const ReadSection&) = delete;
    ReadSection& operator=(const ReadSection&) = delete;

private:
    detail::ThreadRecord* _record;
};

// The read sections open when it was taken, to tell when all of them have ended. Take it after
// publishing a change (a new pointer, a released mark): a section that began later sees the change.
class ReadTicket {
public:
    // includeThisThread: whether this thread's own open section counts.
    static ReadTicket Take(bool includeThisThread);

    bool Empty() const noexcept { return _count == 0 && _overflow.empty(); }
    // Every section it saw has ended.
    bool Passed() const noexcept;
    // A barrier against the threads it saw, for a writer that has just published a mark that their
    // sections read as they end (a retired array, a deferred release): after it, either they see the
    // mark or Passed() sees their end.
    void Fence() const noexcept;
    // Whether another thread than the one that took it was seen in use.
    bool SeesOtherThreads() const noexcept { return _othersSeen; }

private:
    struct Seen {
        const detail::ThreadRecord* Record;
        std::uint64_t State;
    };
    static constexpr std::size_t Inline = 6;
    void Add(Seen seen);

    Seen _seen[Inline]{};
    std::size_t _count = 0;
    std::vector<Seen> _overflow; // more than Inline threads in sections at once
    bool _othersSeen = false;
};

// Runs run(argument) once every section in the ticket has ended: at once if it is empty or passed.
void DeferUntilPassed(ReadTicket ticket, void (*run)(void*) noexcept, void* argument);

// The deleter of objects made by MakeShared.
class SharedGuard {
public:
    using Destroy = void (*)(void*) noexcept;
    explicit SharedGuard(Destroy destroy) noexcept : _destroy(destroy) {}
    SharedGuard(SharedGuard&& other) noexcept : _destroy(other._destroy), _released(other._released.load()) {}
    SharedGuard& operator=(SharedGuard&&) = delete;

    // True once the last owner let go; the object may be alive still (see the header comment). The
    // guard lives with the control block: read it only while a shared or weak reference lives.
    bool Released() const noexcept { return _released.load(std::memory_order_seq_cst); }

    template <class U>
    void operator()(U* object) noexcept {
        Release(static_cast<void*>(object));
    }

private:
    void Release(void* object) noexcept;
    // The guard may be gone by then (with the control block): only the object and its destroyer are used.
    static void DestroyWhenUnread(void* object, Destroy destroy) noexcept;

    Destroy _destroy;
    std::atomic<bool> _released{false};
};

// The guard of an object made by MakeShared; null for any other.
template <class T>
const SharedGuard* GuardOf(const std::shared_ptr<T>& object) noexcept {
    return std::get_deleter<SharedGuard>(object);
}

template <class T, class... Args>
std::shared_ptr<T> MakeShared(Args&&... args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...),
                              SharedGuard([](void* made) noexcept { delete static_cast<T*>(made); }));
}

// MakeShared with the object and its control block from the Recycler (engine/base/Recycler.h), as
// MakeRecycled does for make_shared: for objects made and dropped all through play.
template <class T, class... Args>
std::shared_ptr<T> MakeSharedRecycled(Args&&... args) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned type");
    void* block = Recycler::Allocate(sizeof(T));
    T* object = nullptr;
    try {
        object = ::new (block) T(std::forward<Args>(args)...);
    } catch (...) {
        Recycler::Free(block, sizeof(T));
        throw;
    }
    return std::shared_ptr<T>(object, SharedGuard([](void* made) noexcept {
                                  static_cast<T*>(made)->~T();
                                  Recycler::Free(made, sizeof(T));
                              }),
                              RecyclingAllocator<T>{});
}

} // namespace engine
