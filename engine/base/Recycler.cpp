#include "engine/base/Recycler.h"

#include <array>

namespace engine {
namespace {

// Under AddressSanitizer every block goes to the heap, so a use after free is caught (GCC names the
// sanitizer with a macro, clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define TW_RECYCLER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_RECYCLER_ASAN 1
#endif
#endif

#if defined(TW_RECYCLER_ASAN)
constexpr bool Recycling = false;
#else
constexpr bool Recycling = true;
#endif

constexpr std::size_t Classes = Recycler::MaxBytes / Recycler::Granule;

struct FreeBlock {
    FreeBlock* Next;
};

struct Lists {
    std::array<FreeBlock*, Classes> Head{};
    std::array<std::size_t, Classes> Count{};
    ~Lists();
};

// This thread's lists: made on first use; once they are destroyed (thread or program exit),
// blocks come from and go straight to the heap.
enum class ListState : unsigned char { None, Alive, Gone };
thread_local ListState t_state = ListState::None;

Lists* ThreadLists() {
    if (t_state == ListState::Gone) return nullptr;
    thread_local Lists lists;
    t_state = ListState::Alive;
    return &lists;
}

Lists::~Lists() {
    t_state = ListState::Gone;
    for (std::size_t c = 0; c < Classes; ++c)
        while (FreeBlock* block = Head[c]) {
            Head[c] = block->Next;
            ::operator delete(static_cast<void*>(block), (c + 1) * Recycler::Granule);
        }
}

// The class of a block of `bytes` (1..MaxBytes); its blocks are (class + 1) * Granule long.
std::size_t ClassOf(std::size_t bytes) noexcept { return bytes == 0 ? 0 : (bytes - 1) / Recycler::Granule; }

bool Recycled(std::size_t bytes) noexcept { return Recycling && bytes <= Recycler::MaxBytes; }

} // namespace

void* Recycler::Allocate(std::size_t bytes) {
    if (!Recycled(bytes)) return ::operator new(bytes);
    std::size_t c = ClassOf(bytes);
    Lists* lists = ThreadLists();
    if (lists && lists->Head[c]) {
        FreeBlock* block = lists->Head[c];
        lists->Head[c] = block->Next;
        --lists->Count[c];
        return block;
    }
    return ::operator new((c + 1) * Granule);
}

void Recycler::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!Recycled(bytes)) {
        ::operator delete(block, bytes);
        return;
    }
    std::size_t c = ClassOf(bytes);
    Lists* lists = ThreadLists();
    if (!lists || lists->Count[c] >= MaxIdle) {
        ::operator delete(block, (c + 1) * Granule);
        return;
    }
    lists->Head[c] = ::new (block) FreeBlock{lists->Head[c]};
    ++lists->Count[c];
}

void Recycler::Reserve(std::size_t bytes, std::size_t count) {
    if (!Recycled(bytes)) return;
    std::size_t c = ClassOf(bytes);
    Lists* lists = ThreadLists();
    if (!lists) return;
    if (count > MaxIdle) count = MaxIdle;
    while (lists->Count[c] < count) {
        lists->Head[c] = ::new (::operator new((c + 1) * Granule)) FreeBlock{lists->Head[c]};
        ++lists->Count[c];
    }
}

std::size_t Recycler::Idle(std::size_t bytes) noexcept {
    if (!Recycled(bytes) || t_state != ListState::Alive) return 0;
    return ThreadLists()->Count[ClassOf(bytes)];
}

bool Recycler::Enabled() noexcept { return Recycling; }

} // namespace engine
