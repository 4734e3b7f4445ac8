#pragma once
// Reuse of small heap blocks. Objects made and dropped all through play (tweens, sequences,
// coroutine frames, callbacks too big to sit inline) take their memory from per-thread free lists,
// one per 16-byte size class up to MaxBytes, so that once a run is warm they cost no heap
// allocation. A list that is empty asks the heap for one block; a freed block goes back to the
// list of the thread that frees it (at most MaxIdle a class; beyond that it goes to the heap).
//
// Under AddressSanitizer every call goes to the heap, so use after free is still caught.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

class Recycler {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t MaxBytes = 1024;
    // Enough for a large hierarchy of objects destroyed at once (its objects, Transforms and
    // components each keep a class busy); idle blocks never exceed what was once live together.
    static constexpr std::size_t MaxIdle = 16384;

    Recycler() = delete;

    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;
    // Puts blocks of `bytes` aside on this thread until `count` are idle (at most MaxIdle).
    static void Reserve(std::size_t bytes, std::size_t count);
    // Idle blocks of the size class of `bytes` on this thread.
    static std::size_t Idle(std::size_t bytes) noexcept;
    // False when every call goes to the heap (AddressSanitizer builds).
    static bool Enabled() noexcept;
};

// A standard allocator over the Recycler, for containers and allocate_shared.
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned type");
        return static_cast<T*>(Recycler::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { Recycler::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

// make_shared with the object and its control block in one recycled block.
template <class T, class... Args>
std::shared_ptr<T> MakeRecycled(Args&&... args) {
    return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

} // namespace engine
