#pragma once
// One heap block for a task coroutine's frame and its shared result, so that calling a task
// coroutine costs one allocation instead of two. Internals of engine::Task.
//
// The block comes from the Recycler, so a task coroutine called in play reuses a freed frame's
// memory once the run is warm.
//
// Layout: [header][result control block][frame]. The frame and the result's control block each
// own the block; the last of the two to go frees it. So a finished coroutine's bytes stay until
// the last Task handle of it goes (its locals are long destroyed by then). Two separate blocks
// were the alternative: each call would pay a second allocation, for every task coroutine.
//
// The promise finds its block by comparing its frame's address with the one this thread's last
// frame allocation returned; if something came between (a parameter's copy that started another
// task coroutine), the result is allocated on its own instead, which is merely slower.
#include "engine/base/Recycler.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>

namespace engine::detail {

struct FrameBlockHeader {
    std::atomic<int> Owners;
    std::size_t Bytes;
};

inline constexpr std::size_t FrameBlockAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
inline constexpr std::size_t RoundToBlockAlign(std::size_t n) {
    return (n + FrameBlockAlign - 1) / FrameBlockAlign * FrameBlockAlign;
}
inline constexpr std::size_t FrameHeaderBytes = RoundToBlockAlign(sizeof(FrameBlockHeader));

inline thread_local void* t_lastFrame = nullptr;

inline void ReleaseFrameBlock(FrameBlockHeader* header) noexcept {
    // acq_rel: the last owner sees everything the other did with the block before freeing it.
    if (header->Owners.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    std::size_t bytes = header->Bytes;
    header->~FrameBlockHeader();
    Recycler::Free(static_cast<void*>(header), bytes);
}

// ResultBytes: room reserved for the result's control block.
template <std::size_t ResultBytes>
struct FrameBlock {
    static constexpr std::size_t ResultRoom = RoundToBlockAlign(ResultBytes);
    static constexpr std::size_t FrameOffset = FrameHeaderBytes + ResultRoom;

    static void* AllocateFrame(std::size_t frameBytes) {
        std::size_t bytes = FrameOffset + frameBytes;
        void* raw = Recycler::Allocate(bytes);
        new (raw) FrameBlockHeader{{1}, bytes};
        void* frame = static_cast<char*>(raw) + FrameOffset;
        t_lastFrame = frame;
        return frame;
    }
    static void ReleaseFrame(void* frame) noexcept { ReleaseFrameBlock(HeaderOf(frame)); }
    static FrameBlockHeader* HeaderOf(void* frame) noexcept {
        return reinterpret_cast<FrameBlockHeader*>(static_cast<char*>(frame) - FrameOffset);
    }
    // True once, for the frame this thread allocated last.
    static bool TakeIfLast(void* frame) noexcept {
        if (t_lastFrame != frame) return false;
        t_lastFrame = nullptr;
        return true;
    }
};

// Hands allocate_shared the result room of one frame block, taking a share of the block.
template <class U, std::size_t ResultBytes>
struct InFrameAllocator {
    using value_type = U;
    template <class V>
    struct rebind {
        using other = InFrameAllocator<V, ResultBytes>;
    };

    explicit InFrameAllocator(FrameBlockHeader* block) noexcept : Block(block) {}
    template <class V>
    InFrameAllocator(const InFrameAllocator<V, ResultBytes>& other) noexcept : Block(other.Block) {}

    U* allocate(std::size_t n) {
        static_assert(sizeof(U) <= FrameBlock<ResultBytes>::ResultRoom, "result room too small");
        static_assert(alignof(U) <= FrameBlockAlign, "over-aligned result");
        if (n != 1) throw std::bad_alloc();
        Block->Owners.fetch_add(1, std::memory_order_relaxed);
        return reinterpret_cast<U*>(reinterpret_cast<char*>(Block) + FrameHeaderBytes);
    }
    void deallocate(U*, std::size_t) noexcept { ReleaseFrameBlock(Block); }

    template <class V>
    bool operator==(const InFrameAllocator<V, ResultBytes>& other) const noexcept {
        return Block == other.Block;
    }

    FrameBlockHeader* Block;
};

} // namespace engine::detail
