#pragma once
// Pointer entries on an element: each entry has an event type and callbacks. Send runs the
// callbacks of every entry of that type, in entry order; the driver sends only what a pointer
// could reach.
#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4,
};

class EventTrigger final : public Component {
public:
    struct Entry {
        EventTriggerType EventId;
        std::vector<std::function<void()>> Callbacks;
    };
    std::vector<Entry> Triggers;

    void Add(EventTriggerType type, std::function<void()> callback) {
        Triggers.push_back(Entry{type, {std::move(callback)}});
    }
    // Runs the entries of `type`; returns how many callbacks ran.
    int Send(EventTriggerType type);

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<EventTrigger>& f) { f.Base<Component>(); }
};

} // namespace engine
