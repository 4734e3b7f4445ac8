/*
 * Keeps one row registration per object, either with the level's RowListeners or directly on the
 * event bus, and remembers which, so that stopping undoes the right one.
 */
#include "game/runner/Level/Runtime/RowListener.h"

#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Level/RowListeners.h"

namespace Tumblewick::Level::Runtime {

using Gameplay::Events::CharacterReachedNewRow;

RowListener::~RowListener() {
    // RowListeners links to this object by raw pointer, so the link must go before the object
    // does.
    if (_rows) _rows->Remove(*this);
}

void RowListener::ListenForRows(const std::shared_ptr<RowListeners>& rows, const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus,
                                const std::shared_ptr<Listener>& self) {
    if (IsListeningForRows() || !self) return;
    // The bus is only the fallback; with neither, the object stays unregistered and may try again
    // later.
    if (rows) {
        rows->Add(*this, self);
    } else if (bus) {
        bus->AddListener<CharacterReachedNewRow>(self);
        _onBus = true;
    }
}

void RowListener::StopListeningForRows(const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus, const std::shared_ptr<Listener>& self) {
    if (_rows) {
        _rows->Remove(*this);
    } else if (_onBus) {
        _onBus = false;
        if (bus && self) bus->RemoveListener<CharacterReachedNewRow>(self);
    }
}

void RowListener::RowThatMattersChanged() {
    // A bus registration is not filed by row, so it needs no update.
    if (_rows) _rows->Refile(*this);
}

} // namespace Tumblewick::Level::Runtime
