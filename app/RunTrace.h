#pragma once
// A run trace: one JSON object a line. The first line names the run ({"Seed", "Level", "Content"});
// then each run event heard on the bus is a line {"Step": physics step, "Event": class name, its
// described fields...}, in the order the bus delivers them. Floats are written in shortest
// round-trip form and assets by key, so two traces of one run compare byte for byte.
// The trace listens from its construction to its destruction; Step is read from the step source
// given (the application's physics step count) when each event arrives.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/content/WriteContext.h"

namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::App {

class RunTrace {
public:
    using StepSource = std::function<std::int64_t()>;

    RunTrace(std::shared_ptr<Hearthkit::EventBus::IEventBus> bus, std::ostream& out, StepSource step,
             engine::content::WriteContext context = engine::content::WriteContext());
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    void WriteHeader(int seed, int level, const std::string& content);
    // The header, written just before the first event line, or when the trace ends without one;
    // the level is read then.
    void WriteHeaderFirst(int seed, std::function<int()> level, const std::string& content);

    // One event line; used by the listeners, and open to tests.
    template <class E>
    void WriteEvent(E& eventInstance);

private:
    template <class E>
    class Listener;
    template <class E>
    void Listen();
    void WriteLine(const engine::content::Json& line);
    void WritePendingHeader();

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _bus;
    std::ostream& _out;
    StepSource _step;
    engine::content::WriteContext _context;
    std::vector<std::shared_ptr<void>> _listeners;
    std::vector<std::function<void()>> _removals;
    std::function<void()> _pendingHeader;
};

} // namespace Tumblewick::App

#include "app/detail/RunTraceEvents.h"
