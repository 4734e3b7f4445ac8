#pragma once
// Event type identity and the type-independent form of an event. Internals of the bus and its
// listener containers.
#include "framework/core/EventBus/IEvent.h"
#include "framework/core/EventBus/IReferenceEvent.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace Hearthkit::EventBus {

template <class T>
concept Event = std::is_class_v<T> && !std::is_const_v<T> && std::is_base_of_v<IEvent, T>;
template <class T>
concept ReferenceEvent = Event<T> && std::is_base_of_v<IReferenceEvent, T>;
template <class T>
concept ValueEvent = Event<T> && !ReferenceEvent<T> && std::copy_constructible<T>;

// What a listener of T receives: its own copy of a value event, the shared object of a reference event.
template <Event T>
using EventArgument = std::conditional_t<ReferenceEvent<T>, std::shared_ptr<T>, T>;

namespace detail {

// A dense index per event type, handed out on first use (not RTTI names: cheap to compare and to
// index by, and the same for a type whichever module asks).
using EventTypeId = std::uint32_t;
EventTypeId NextEventTypeId() noexcept;

template <Event T>
EventTypeId EventTypeOf() noexcept {
    static const EventTypeId id = NextEventTypeId();
    return id;
}

} // namespace detail

// An event as the type-independent container call receives it: its type and a pointer to the
// EventArgument<T> the dispatch holds (null for a missing event). Valid for the length of the call.
struct EventInstance {
    detail::EventTypeId Type = 0;
    const void* Argument = nullptr;

    template <ValueEvent T>
    static EventInstance Of(const T& value) noexcept {
        return {detail::EventTypeOf<T>(), &value};
    }
    template <ReferenceEvent T>
    static EventInstance Of(const std::shared_ptr<T>& object) noexcept {
        return {detail::EventTypeOf<T>(), object ? &object : nullptr};
    }
};

} // namespace Hearthkit::EventBus
