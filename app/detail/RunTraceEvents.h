/*
 * Subscribes the run trace to event types and writes one JSON line for each event received. Listen
 * creates a typed listener and adds it to the bus, and the listener passes events to WriteEvent,
 * which writes any pending header before the event's own line.
 */
#pragma once
// RunTrace's template definitions.
#include "app/RunTrace.h"
#include "engine/base/SharedObjects.h"
#include "engine/base/TypeName.h"
#include "engine/content/JsonWriter.h"
#include "framework/core/EventBus/IEventBus.h"

namespace Tumblewick::App {

template <class E>
class RunTrace::Listener final : public Hearthkit::EventBus::IEventListener<E> {
public:
    explicit Listener(RunTrace& trace) : _trace(trace) {}
    engine::Task<> OnEvent(Hearthkit::EventBus::EventArgument<E> eventInstance) override {
        // Reference events arrive as pointers and a null one is not traced; other events arrive as
        // the object itself.
        if constexpr (Hearthkit::EventBus::ReferenceEvent<E>) {
            if (eventInstance) _trace.WriteEvent(*eventInstance);
        } else {
            _trace.WriteEvent(eventInstance);
        }
        return engine::Task<>::Completed();
    }

private:
    RunTrace& _trace;
};

template <class E>
void RunTrace::WriteEvent(E& eventInstance) {
    WritePendingHeader();
    engine::content::Json line = engine::content::Json::object();
    line["Step"] = _step ? _step() : 0;
    line["Event"] = engine::SimpleTypeName<E>();
    // Types without reflection still get a line, holding only the step and the event name.
    if constexpr (engine::content::Reflected<E>) {
        engine::content::Json fields = engine::content::JsonWriter::Write(eventInstance, _context);
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = std::move(it.value());
    }
    WriteLine(line);
}

template <class E>
void RunTrace::Listen() {
    auto listener = engine::MakeShared<Listener<E>>(*this);
    std::shared_ptr<Hearthkit::EventBus::IEventListener<E>> asListener = listener;
    _bus->AddListener<E>(asListener);
    _listeners.push_back(listener);
    // Captures the bus and the typed pointer by value, so the listener can be removed later
    // without knowing E.
    _removals.push_back([bus = _bus, asListener] { bus->RemoveListener<E>(asListener); });
}

} // namespace Tumblewick::App
