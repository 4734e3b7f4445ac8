#include "engine/core/Routines.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Owned by the hook installed on a Player, so it expires with that Player's hooks: the runner then
// knows to install itself on the next Player (an address comparison could be fooled by a new Player
// allocated where the old one was).
struct Installation {};

struct RunnerState {
    // Stopped handles stay until the step that walks the list ends.
    std::vector<std::shared_ptr<RoutineHandle>> Running;
    std::size_t Live = 0;
    bool Stepping = false;
    const RoutineHandle* Current = nullptr; // the one taking its step
    std::weak_ptr<Installation> Installed;
};

RunnerState& State() {
    static RunnerState state;
    return state;
}

bool OwnerCanRun(const Handle<Component>& owner) {
    std::shared_ptr<Component> component = owner.Lock();
    if (!component) return false;
    try {
        std::shared_ptr<GameObject> gameObject = component->GetGameObject();
        return gameObject && gameObject->IsAlive() && gameObject->ActiveInHierarchy();
    } catch (const MissingReferenceException&) {
        return false;
    }
}

void Sweep(RunnerState& state) {
    std::erase_if(state.Running, [](const std::shared_ptr<RoutineHandle>& handle) { return !handle->IsRunning(); });
}

} // namespace

void IRoutine::Reset() { throw NotSupportedException("Specified method is not supported."); }


std::shared_ptr<RoutineHandle> RoutineRunner::Start(Component& owner, std::shared_ptr<IRoutine> routine) {
    if (!routine) throw ArgumentNullException("routine");
    std::shared_ptr<GameObject> gameObject = owner.GetGameObject();
    if (!owner.IsAlive() || !gameObject || !gameObject->IsAlive() || !gameObject->ActiveInHierarchy())
        throw InvalidOperationException("Routine couldn't be started because the game object '" + owner.Name() +
                                        "' is inactive or destroyed");
    EnsureInstalled();

    auto handle = std::make_shared<RoutineHandle>();
    handle->_routine = std::move(routine);
    handle->_owner = Handle<Component>(owner.SharedAs<Component>());
    handle->_startedInFrame = Time::FrameCount();

    bool wantsMore = false;
    try {
        wantsMore = handle->_routine->MoveNext();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    // The first step may have stopped the routine through its handle (not yet returned) or
    // deactivated its own object.
    if (wantsMore && handle->_running && OwnerCanRun(handle->_owner)) {
        State().Running.push_back(handle);
        ++State().Live;
    } else {
        handle->_running = false;
        handle->_routine.reset();
    }
    return handle;
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineHandle>& handle) {
    if (handle) Stop(*handle);
}

void RoutineRunner::Stop(RoutineHandle& handle) {
    if (!handle._running) return;
    RunnerState& state = State();
    handle._running = false;
    --state.Live;
    // A routine stopping itself keeps its object until its step returns.
    if (&handle != state.Current) handle._routine.reset();
    if (!state.Stepping) Sweep(state);
}

void RoutineRunner::StopAll(const Component& owner) {
    RunnerState& state = State();
    // By index: stopping during a step leaves the list in place, and outside one sweeps it after.
    bool stepping = state.Stepping;
    state.Stepping = true;
    for (std::size_t i = 0; i < state.Running.size(); ++i) {
        RoutineHandle& handle = *state.Running[i];
        if (handle._running && handle._owner.Lock().get() == &owner) Stop(handle);
    }
    state.Stepping = stepping;
    if (!stepping) Sweep(state);
}

std::size_t RoutineRunner::Count() { return State().Live; }

void RoutineRunner::DropStale() {
    RunnerState& state = State();
    if (state.Stepping) return;
    for (auto& handle : state.Running) {
        if (handle->_running && !OwnerCanRun(handle->_owner)) {
            handle->_running = false;
            handle->_routine.reset();
            --state.Live;
        }
    }
    Sweep(state);
}

void RoutineRunner::EnsureInstalled() {
    RunnerState& state = State();
    if (!state.Installed.expired()) return;
    Player* player = Player::Current();
    if (!player) return;
    // Routines left from an earlier Player belong to objects that are gone; those that were started
    // with no Player living keep running, from the new Player's first frame on.
    DropStale();
    for (auto& handle : state.Running)
        handle->_startedInFrame = std::min(handle->_startedInFrame, Time::FrameCount());
    auto installation = std::make_shared<Installation>();
    state.Installed = installation;
    player->AddHook(PlayerPhase::Tweens, [installation] { Step(); });
}

void RoutineRunner::Step() {
    RunnerState& state = State();
    const std::int64_t frame = Time::FrameCount();
    // In place: routines started meanwhile are appended (and wait for the next frame), stopped ones
    // are marked and swept at the end.
    state.Stepping = true;
    const std::size_t count = state.Running.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineHandle* handle = state.Running[i].get();
        if (!handle->_running || handle->_startedInFrame >= frame) continue;
        if (!OwnerCanRun(handle->_owner)) {
            Stop(*handle);
            continue;
        }
        state.Current = handle;
        bool wantsMore = false;
        try {
            wantsMore = handle->_routine->MoveNext();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        state.Current = nullptr;
        if (!handle->_running)
            handle->_routine.reset(); // it stopped itself
        else if (!wantsMore)
            Stop(*handle);
    }
    state.Stepping = false;
    Sweep(state);
}

std::shared_ptr<RoutineHandle> StartRoutine(Component& owner, std::shared_ptr<IRoutine> routine) {
    return RoutineRunner::Start(owner, std::move(routine));
}

void StopRoutine(const std::shared_ptr<RoutineHandle>& handle) { RoutineRunner::Stop(handle); }

void StopAllRoutines(const Component& owner) { RoutineRunner::StopAll(owner); }

} // namespace engine
