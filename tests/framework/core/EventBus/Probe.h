#pragma once
// Test listeners for the bus: a probe that records its calls and runs an optional action, and an
// allocator that tells when a listener's memory (object and control block) is finally released.
#include "engine/base/SharedObjects.h"
#include "engine/tasks/Task.h"
#include "framework/core/EventBus/IEventListener.h"
#include "framework/core/EventBus/IReferenceEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace busprobe {

struct Ping : Hearthkit::EventBus::IEvent {
    int Value = 0;
};
struct Pong : Hearthkit::EventBus::IEvent {};
struct Swipe : Hearthkit::EventBus::IReferenceEvent {
    bool Blocked = false;
};

using Trace = std::vector<std::string>;

template <class T>
class Probe : public Hearthkit::EventBus::IEventListener<T> {
public:
    using Argument = Hearthkit::EventBus::EventArgument<T>;
    using Action = std::function<engine::Task<>(Argument&)>;

    Probe(std::string name, Trace* trace, Action action = {})
        : Name(std::move(name)), _trace(trace), _action(std::move(action)) {}

    engine::Task<> OnEvent(Argument eventInstance) override {
        if (_trace) _trace->push_back(Name);
        ++Calls;
        if (_action) return _action(eventInstance);
        return engine::Task<>::Completed();
    }

    std::string Name;
    int Calls = 0;

private:
    Trace* _trace;
    Action _action;
};

// Sets *released when the single block holding a listener and its control block is freed, that
// is when the last shared and weak reference (a bus registration included) is gone.
template <class U>
struct ReleaseSpy {
    using value_type = U;
    bool* Released;
    explicit ReleaseSpy(bool* released) : Released(released) {}
    template <class V>
    ReleaseSpy(const ReleaseSpy<V>& other) : Released(other.Released) {}
    U* allocate(std::size_t n) { return std::allocator<U>().allocate(n); }
    void deallocate(U* p, std::size_t n) {
        *Released = true;
        std::allocator<U>().deallocate(p, n);
    }
    template <class V>
    bool operator==(const ReleaseSpy<V>& other) const { return Released == other.Released; }
};

// guarded: made as engine::MakeShared makes objects (its guard as deleter), the spy then telling
// when the control block is freed.
template <class T>
std::shared_ptr<Probe<T>> MakeTrackedProbe(bool* released, std::string name, Trace* trace, bool guarded = false) {
    if (!guarded) return std::allocate_shared<Probe<T>>(ReleaseSpy<Probe<T>>(released), std::move(name), trace);
    return std::shared_ptr<Probe<T>>(new Probe<T>(std::move(name), trace),
                                     engine::SharedGuard([](void* made) noexcept { delete static_cast<Probe<T>*>(made); }),
                                     ReleaseSpy<Probe<T>>(released));
}

} // namespace busprobe
