/*
 * Lays children and callbacks on one time line and moves them itself. Calls that place an item go
 * through Add, which records its start and stretches the duration. In play, ApplyProgress handles
 * a change of loop and Seek puts each child at its own local time. _local keeps the last position,
 * which tells Seek the direction and the callbacks just passed.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void Sequence::Add(float start, std::shared_ptr<Tween> child, Callback<void()> callback) {
    if (child) {
        if (child->_inSequence) throw std::invalid_argument("a tween can be in one sequence only");
        // An endless child has an infinite FullDuration, which would make the time line infinite
        // too.
        if (child->_loops < 0) throw std::invalid_argument("a sequence cannot hold an endless tween");
        child->_inSequence = true;
        child->_playing = false;
    }
    float end = start + (child ? child->FullDuration() : 0.f);
    _items.push_back(Item{start, std::move(child), std::move(callback)});
    if (end > Duration()) SetDurationInternal(end);
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    _lastAppendStart = Duration();
    Add(_lastAppendStart, tween, nullptr);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Add(_lastAppendStart, tween, nullptr);
    return *this;
}

Sequence& Sequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
    Add(time > 0.f ? time : 0.f, tween, nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap needs no item: after a 1 s tween and a 0.5 s interval, the next Append starts at 1.5.
    if (seconds > 0.f) SetDurationInternal(Duration() + seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback<void()> callback) {
    Add(Duration(), nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback<void()> callback) {
    Add(time > 0.f ? time : 0.f, nullptr, std::move(callback));
    return *this;
}

void Sequence::ApplyProgress(float t, int loop) {
    float duration = Duration();
    float local = t * duration;
    if (loop != _loop) {
        // A new loop: finish the old one, then start again from the beginning.
        if (loop > _loop) Seek(duration);
        _loop = loop;
        // Below 0, so that the coming Seek counts as forward and a callback at time 0 fires again
        // in the new loop.
        _local = -1.f;
        for (auto& item : _items)
            if (item.Child) item.Child->Goto(0.f);
    }
    Seek(local);
}

void Sequence::Seek(float local) {
    bool forward = local >= _local;
    float previous = _local;
    _local = local;
    for (auto& item : _items) {
        if (item.Child) {
            Tween& child = *item.Child;
            float childLocal = local - item.Start;
            float full = child.FullDuration();
            bool wasComplete = child._complete;
            // A child that has not been reached yet stays untouched going forward.
            if (childLocal < 0.f && forward && !child._started) continue;
            // A finished child leaves its value alone while the play moves on past it.
            if (forward && wasComplete && childLocal >= full) continue;
            child.Goto(std::clamp(childLocal, 0.f, full));
            if (child._onUpdate) child._onUpdate();
            if (forward && childLocal >= full && !wasComplete) child.Finish();
        } else if (item.Callback && forward && item.Start > previous && item.Start <= local) {
            // The range is open at previous and closed at local, so a callback at 0.5 fires on the
            // step from 0.4 to 0.5 and not again on the next.
            item.Callback();
        }
    }
}

} // namespace engine
