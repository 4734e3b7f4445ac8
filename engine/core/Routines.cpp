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
    std::vector<std::shared_ptr<RoutineHandle>> Running;
    std::weak_ptr<Installation> Installed;
};

RunnerState& State() {
    static RunnerState state;
    return state;
}

bool OwnerCanRun(const Handle<Component>& owner) {
    std::shared_ptr<Component> component = owner.Lock();
    if (!component) return false;
    std::shared_ptr<GameObject> gameObject = component->GetGameObject();
    return gameObject && gameObject->IsAlive() && gameObject->ActiveInHierarchy();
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
    } else {
        handle->_running = false;
        handle->_routine.reset();
    }
    return handle;
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineHandle>& handle) {
    if (!handle || !handle->_running) return;
    handle->_running = false;
    handle->_routine.reset();
    auto& running = State().Running;
    running.erase(std::remove(running.begin(), running.end(), handle), running.end());
}

void RoutineRunner::StopAll(const Component& owner) {
    auto& running = State().Running;
    std::vector<std::shared_ptr<RoutineHandle>> mine;
    for (const auto& handle : running)
        if (std::shared_ptr<Component> target = handle->_owner.Lock(); target.get() == &owner) mine.push_back(handle);
    for (const auto& handle : mine) Stop(handle);
}

std::size_t RoutineRunner::Count() { return State().Running.size(); }

void RoutineRunner::EnsureInstalled() {
    RunnerState& state = State();
    if (!state.Installed.expired()) return;
    Player* player = Player::Current();
    if (!player) return;
    // Routines left from an earlier Player belong to objects that are gone; those that were started
    // with no Player living keep running, from the new Player's first frame on.
    std::vector<std::shared_ptr<RoutineHandle>> kept;
    for (auto& handle : state.Running) {
        if (OwnerCanRun(handle->_owner)) {
            handle->_startedInFrame = std::min(handle->_startedInFrame, Time::FrameCount());
            kept.push_back(std::move(handle));
        } else {
            handle->_running = false;
            handle->_routine.reset();
        }
    }
    state.Running = std::move(kept);
    auto installation = std::make_shared<Installation>();
    state.Installed = installation;
    player->AddHook(PlayerPhase::Tweens, [installation] { Step(); });
}

void RoutineRunner::Step() {
    RunnerState& state = State();
    const std::int64_t frame = Time::FrameCount();
    // Over a copy: steps may start and stop routines.
    const std::vector<std::shared_ptr<RoutineHandle>> snapshot = state.Running;
    for (const auto& handle : snapshot) {
        if (!handle->_running || handle->_startedInFrame >= frame) continue;
        if (!OwnerCanRun(handle->_owner)) {
            Stop(handle);
            continue;
        }
        std::shared_ptr<IRoutine> routine = handle->_routine; // kept alive through its own step
        bool wantsMore = false;
        try {
            wantsMore = routine->MoveNext();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        if (!wantsMore) Stop(handle);
    }
}

std::shared_ptr<RoutineHandle> StartRoutine(Component& owner, std::shared_ptr<IRoutine> routine) {
    return RoutineRunner::Start(owner, std::move(routine));
}

void StopRoutine(const std::shared_ptr<RoutineHandle>& handle) { RoutineRunner::Stop(handle); }

void StopAllRoutines(const Component& owner) { RoutineRunner::StopAll(owner); }

} // namespace engine
