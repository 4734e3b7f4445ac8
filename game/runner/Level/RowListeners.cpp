/*
 * Passes a reached row on to only those listeners whose first row has been reached. A held
 * listener sits in one intrusive list at a time (new, waiting under a row, or armed), and its
 * _place says which. OnEvent files the new ones, arms rows up to the event's, copies the armed
 * list and calls that copy in order, handing the rest to ContinueDelivery once a task is still
 * pending. Listeners may be added, removed or refiled during those calls, so running deliveries
 * are chained through _delivery. The lists keep raw pointers, so a held listener has to be removed
 * before it is destroyed.
 */
#include "game/runner/Level/RowListeners.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/base/Exceptions.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Level/Runtime/RowListener.h"

namespace Tumblewick::Level {

using Gameplay::Events::CharacterReachedNewRow;
using Runtime::RowListener;

namespace {

// Room for the listeners one row calls; more than the busiest stretch arms at once.
constexpr std::size_t CallRoom = 64;

} // namespace

RowListeners::RowListeners(std::shared_ptr<Hearthkit::EventBus::IEventBus> bus) : _bus(std::move(bus)) { _calls.reserve(CallRoom); }

// Listeners can outlive this object, so each is detached completely; a _rows left set would point
// at freed memory. The next link is read before it is cleared, or the walk would stop at the first
// listener.
RowListeners::~RowListeners() {
    auto release = [](List& list) {
        for (RowListener* listener = list.First; listener;) {
            RowListener* next = listener->_next;
            listener->_rows = nullptr;
            listener->_previous = listener->_next = nullptr;
            listener->_place = RowListener::Place::None;
            listener->_self.reset();
            listener = next;
        }
        list = {};
    };
    release(_new);
    release(_armed);
    for (List& row : _byRow) release(row);
    // The bus holds this weakly and drops the expired registration itself.
}

void RowListeners::Append(List& list, RowListener& listener) {
    listener._previous = list.Last;
    listener._next = nullptr;
    if (list.Last)
        list.Last->_next = &listener;
    else
        list.First = &listener;
    list.Last = &listener;
}

// The listener must really be in this list: a missing neighbour is taken to mean that it is the
// list's first or last, and that end is then overwritten. _place is left alone for the caller to
// set.
void RowListeners::Unlink(List& list, RowListener& listener) {
    if (listener._previous)
        listener._previous->_next = listener._next;
    else
        list.First = listener._next;
    if (listener._next)
        listener._next->_previous = listener._previous;
    else
        list.Last = listener._previous;
    listener._previous = listener._next = nullptr;
}

// Keeps _armed sorted by _order whatever the order of arming. With 2, 5 and 9 armed, 7 steps back
// past 9, stops at 5 and is linked between them; 1 finds no smaller order and becomes the first.
void RowListeners::AppendArmedInOrder(RowListener& listener) {
    listener._place = RowListener::Place::Armed;
    // From the end: the latest registered are armed the most often.
    RowListener* after = _armed.Last;
    while (after && after->_order > listener._order) after = after->_previous;
    if (!after) {
        listener._previous = nullptr;
        listener._next = _armed.First;
        if (_armed.First)
            _armed.First->_previous = &listener;
        else
            _armed.Last = &listener;
        _armed.First = &listener;
        return;
    }
    listener._previous = after;
    listener._next = after->_next;
    if (after->_next)
        after->_next->_previous = &listener;
    else
        _armed.Last = &listener;
    after->_next = &listener;
}

RowListeners::List& RowListeners::ListOf(RowListener& listener) {
    switch (listener._place) {
    case RowListener::Place::New: return _new;
    case RowListener::Place::Armed: return _armed;
    case RowListener::Place::Filed: return _byRow[static_cast<std::size_t>(listener._filedRow)];
    case RowListener::Place::None: break;
    }
    throw engine::InvalidOperationException("A row listener that is not held was looked for");
}

// Expects an unlinked listener. With 10 rows and _armedThrough 3, a first row of 3 is armed at
// once, 5 waits under row 5 and 25 under row 9. Before any Reset there are no rows, so everyone is
// armed. The index can't be negative, as _armedThrough is at least -1 and smaller rows were armed
// above.
void RowListeners::File(RowListener& listener) {
    const int row = listener.FirstRowThatMatters();
    if (_byRow.empty() || row <= _armedThrough) {
        AppendArmedInOrder(listener);
        return;
    }
    const int last = static_cast<int>(_byRow.size()) - 1;
    listener._filedRow = std::min(row, last);
    listener._place = RowListener::Place::Filed;
    Append(_byRow[static_cast<std::size_t>(listener._filedRow)], listener);
}

// With _armedThrough at 9, reaching row 12 arms rows 10, 11 and 12. An earlier row runs no loop,
// and the max below keeps the mark from moving back.
void RowListeners::ArmThrough(int z) {
    const int last = std::min(z, static_cast<int>(_byRow.size()) - 1);
    // Rows passed in one go (a fast hero, a revive further on) are armed together.
    for (int row = _armedThrough + 1; row <= last; ++row) {
        List& waiting = _byRow[static_cast<std::size_t>(row)];
        while (RowListener* listener = waiting.First) {
            Unlink(waiting, *listener);
            AppendArmedInOrder(*listener);
        }
    }
    _armedThrough = std::max(_armedThrough, last);
}

void RowListeners::Reset(int rows) {
    // Whoever is still held is filed again against the new rows.
    auto gather = [this](List& list) {
        while (RowListener* listener = list.First) {
            Unlink(list, *listener);
            listener->_place = RowListener::Place::New;
            Append(_new, *listener);
        }
    };
    // The lists have to be emptied before _byRow is replaced, or the waiting listeners would stay
    // linked to lists that are gone. They may join _new out of registration order;
    // AppendArmedInOrder restores it on arming.
    gather(_armed);
    for (List& row : _byRow) gather(row);
    _byRow.assign(static_cast<std::size_t>(std::max(rows, 0)), List{});
    _armedThrough = -1;
}

// A listener already held, here or by another instance, is left as it is. The order given here is
// at or above the Limit of any delivery under way, which therefore won't call the newcomer. This
// object must be owned by a shared_ptr, as shared_from_this needs one.
void RowListeners::Add(RowListener& listener, std::weak_ptr<Listener> self) {
    if (listener._rows) return;
    listener._rows = this;
    listener._self = std::move(self);
    listener._order = _nextOrder++;
    listener._place = RowListener::Place::New;
    Append(_new, listener);
    ++_count;
    if (!_onBus && _bus) {
        _onBus = true;
        _bus->AddListener<CharacterReachedNewRow>(shared_from_this());
    }
}

void RowListeners::Remove(RowListener& listener) {
    if (listener._rows != this) return;
    // ListOf reads _place, so the unlinking comes before the place is cleared. Copies held by
    // running deliveries are not touched.
    Unlink(ListOf(listener), listener);
    listener._rows = nullptr;
    listener._place = RowListener::Place::None;
    listener._self.reset();
    --_count;
    // Off the bus while empty, so that the next listener takes its place at the end as its own
    // registration would.
    if (_count == 0 && _onBus) {
        _onBus = false;
        _bus->RemoveListener<CharacterReachedNewRow>(shared_from_this());
    }
}

// New listeners are skipped because the next delivery asks for their first row anyway. Unlinking
// comes first, since File overwrites the _place and _filedRow by which ListOf finds the current
// list.
void RowListeners::Refile(RowListener& listener) {
    if (listener._rows != this || listener._place == RowListener::Place::New) return;
    const bool wasArmed = listener._place == RowListener::Place::Armed;
    Unlink(ListOf(listener), listener);
    File(listener);
    if (!wasArmed && listener._place == RowListener::Place::Armed) CallLaterInDeliveries(listener);
}

// Say a delivery's calls are 2, 5 and 9 and Next is 2, so 2 and 5 have been called. Order 7 is
// inserted before 9, order 4 is passed over because 5 was already reached, and 9 is not added
// twice. Each enclosing delivery is checked in the same way, with its own Limit and Next.
void RowListeners::CallLaterInDeliveries(RowListener& listener) {
    for (Delivery* delivery = _delivery; delivery; delivery = delivery->Outer) {
        if (listener._order >= delivery->Limit) continue;
        std::vector<Call>& calls = *delivery->Calls;
        // Already passed by this delivery: the bus would not call it again either.
        if (delivery->Next > 0 && calls[delivery->Next - 1].Order >= listener._order) continue;
        auto at = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(delivery->Next), calls.end(),
                               [&](const Call& call) { return call.Order >= listener._order; });
        if (at != calls.end() && at->Order == listener._order) continue;
        calls.insert(at, Call{listener._order, listener._self});
    }
}

bool RowListeners::Holds(const RowListener& listener) const noexcept { return listener._rows == this; }

bool RowListeners::IsArmed(const RowListener& listener) const noexcept {
    return listener._rows == this && listener._place == RowListener::Place::Armed;
}

std::size_t RowListeners::ArmedCount() const noexcept {
    std::size_t count = 0;
    for (const RowListener* listener = _armed.First; listener; listener = listener->_next) ++count;
    return count;
}

engine::Task<> RowListeners::OnEvent(CharacterReachedNewRow eventInstance) {
    while (RowListener* listener = _new.First) {
        Unlink(_new, *listener);
        File(*listener);
    }
    ArmThrough(eventInstance.Z);

    std::vector<Call> nested;
    // A nested delivery gets its own vector because the outer one is still stepping through
    // _calls. The outermost reuses _calls, whose capacity survives clear().
    Delivery delivery{eventInstance.Z, _nextOrder, _delivery ? &nested : &_calls, 0, _delivery};
    std::vector<Call>& calls = *delivery.Calls;
    calls.clear();
    for (const RowListener* listener = _armed.First; listener; listener = listener->_next)
        calls.push_back(Call{listener->_order, listener->_self});
    _delivery = &delivery;
    // Takes this delivery off the chain on every way out, exceptions included; otherwise _delivery
    // would point at a dead stack object.
    struct Leave {
        RowListeners& Owner;
        Delivery& Current;
        ~Leave() {
            Owner._delivery = Current.Outer;
            Current.Calls->clear();
        }
    } leave{*this, delivery};
    try {
        // Indexed and measured anew on each pass, since a listener's call may insert into this
        // vector and invalidate iterators.
        while (delivery.Next < calls.size()) {
            std::shared_ptr<Listener> target = calls[delivery.Next].Target.lock();
            // Advanced before the call, so that anything inserted during it lands after the
            // current entry.
            ++delivery.Next;
            if (!target) continue;
            engine::Task<> task = target->OnEvent(eventInstance);
            if (!task.IsValid()) throw engine::InvalidOperationException("An event listener returned an empty task");
            // The remaining calls are copied before Leave clears the vector. From then on the
            // delivery is off the chain, so a later Refile adds nothing to it.
            if (!task.IsCompleted())
                return ContinueDelivery(std::vector<Call>(calls.begin() + static_cast<std::ptrdiff_t>(delivery.Next), calls.end()),
                                        eventInstance, std::move(task));
            // A fault ends the delivery: the listeners after this one are not called.
            if (task.IsFaulted()) return engine::Task<>::FromException(task.Exception());
        }
    } catch (...) {
        return engine::Task<>::FromException(std::current_exception());
    }
    return engine::Task<>::Completed();
}

// Takes its arguments by value because the coroutine outlives the OnEvent call that started it.
// Targets are locked only at their turn, so those destroyed during the wait are skipped.
engine::Task<> RowListeners::ContinueDelivery(std::vector<Call> rest, CharacterReachedNewRow eventInstance, engine::Task<> pending) {
    co_await pending;
    for (const Call& call : rest) {
        std::shared_ptr<Listener> target = call.Target.lock();
        if (!target) continue;
        engine::Task<> task = target->OnEvent(eventInstance);
        target.reset();
        co_await task;
    }
}

} // namespace Tumblewick::Level
