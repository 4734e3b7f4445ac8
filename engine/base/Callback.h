/*
 * Hides a callable's type behind a static table of three functions: invoke, move and destroy. The
 * constructor picks the table that matches where the callable was put, inside the object or in a
 * block, and _ops points to it from then on. A null _ops means empty, and everything that touches
 * the storage checks it first. Moving hands over the callable and leaves the source empty.
 */
#pragma once
// engine::Callback<R(Args...)>: a move-only callable holder for callbacks set during play. Lambdas
// of up to InlineBytes (a few pointers and shared_ptrs) live inside it; bigger ones in a recycled
// block (Recycler.h). So, unlike std::function, which puts any shared_ptr capture on the heap,
// storing a typical callback allocates nothing. An empty std::function or null function pointer
// makes an empty Callback.
#include "engine/base/Recycler.h"

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// Left undefined, so only a function signature such as void(int) can be used.
template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    static constexpr std::size_t InlineBytes = 48;

    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}

    // Leaving out Callback itself keeps this template from taking over moves, and the second
    // condition refuses callables that do not fit the signature.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...>>>
    Callback(F&& f) {
        // These kinds can be null themselves; returning early leaves _ops null, so the Callback
        // tests as empty.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      std::is_same_v<D, std::function<R(Args...)>>) {
            if (!f) return;
        }
        if constexpr (FitsInline<D>) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
            _ops = &InlineOps<D>;
        } else {
            void* block = Recycler::Allocate(sizeof(D));
            try {
                ::new (block) D(std::forward<F>(f));
            } catch (...) {
                // The destructor does not run for an object whose constructor throws, so the block
                // has to be given back here.
                Recycler::Free(block, sizeof(D));
                throw;
            }
            *reinterpret_cast<void**>(_storage) = block;
            _ops = &OutOfLineOps<D>;
        }
    }

    Callback(Callback&& other) noexcept { TakeFrom(other); }
    Callback& operator=(Callback&& other) noexcept {
        // Without this test a self-move would destroy the callable and then find nothing to take.
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        // The cast lets a mutable lambda change its captures although the call operator is const.
        return _ops->Invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    // Each function gets the address of _storage, whether that holds the callable or a pointer to
    // its block. Move also ends the source's hold, so Destroy must not follow on it.
    struct Ops {
        R (*Invoke)(void* storage, Args&&... args);
        void (*Move)(void* from, void* to) noexcept;
        void (*Destroy)(void* storage) noexcept;
    };

    // Moves of a Callback are noexcept, so a callable whose own move may throw goes to a block,
    // where only the pointer moves. Where a shared_ptr takes 16 bytes, a lambda holding three fits
    // inside and one holding four does not.
    template <class D>
    static constexpr bool FitsInline = sizeof(D) <= InlineBytes && alignof(D) <= alignof(std::max_align_t) &&
                                       std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static constexpr Ops InlineOps{
        [](void* s, Args&&... args) -> R {
            return std::invoke(*std::launder(static_cast<D*>(s)), std::forward<Args>(args)...);
        },
        [](void* from, void* to) noexcept {
            D* source = std::launder(static_cast<D*>(from));
            ::new (to) D(std::move(*source));
            source->~D();
        },
        [](void* s) noexcept { std::launder(static_cast<D*>(s))->~D(); }};

    template <class D>
    static constexpr Ops OutOfLineOps{
        [](void* s, Args&&... args) -> R {
            return std::invoke(*static_cast<D*>(*static_cast<void**>(s)), std::forward<Args>(args)...);
        },
        [](void* from, void* to) noexcept { *static_cast<void**>(to) = *static_cast<void**>(from); },
        [](void* s) noexcept {
            D* target = static_cast<D*>(*static_cast<void**>(s));
            target->~D();
            // The size must match the one given to Allocate.
            Recycler::Free(target, sizeof(D));
        }};

    // Expects this object to be empty: it overwrites _storage without destroying what is there,
    // which is why assignment calls Reset first.
    void TakeFrom(Callback& other) noexcept {
        if (!other._ops) return;
        other._ops->Move(other._storage, _storage);
        _ops = other._ops;
        other._ops = nullptr;
    }
    void Reset() noexcept {
        if (!_ops) return;
        const Ops* ops = _ops;
        // Cleared before Destroy, so if the callable's destructor reaches this Callback again, it
        // finds it empty and nothing is destroyed twice.
        _ops = nullptr;
        ops->Destroy(_storage);
    }

    alignas(std::max_align_t) unsigned char _storage[InlineBytes];
    const Ops* _ops = nullptr;
};

} // namespace engine
