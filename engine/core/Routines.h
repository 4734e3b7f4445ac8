#pragma once
// Routines: step functions run once per frame on behalf of a component, like the common engines'
// coroutines over enumerators.
//
// StartRoutine performs the routine's first step at once. While a step returns true the routine
// waits one frame: it is stepped again in the routine phase of each later frame, after Update and
// before LateUpdate. A routine started during a frame (in Update, say) takes its second step in the
// next frame, never in the same one. It stops when a step returns false, when StopRoutine is
// called, when a step throws (the exception goes to the engine log), and when its component is
// destroyed or the component's object stops being active in its hierarchy. Those last two are seen
// at the routine phase: an object deactivated and reactivated within one frame keeps its routines.
// Disabling the component alone does not stop them.
//
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class Player;

class IRoutine {
public:
    virtual ~IRoutine() = default;
    // One step; true to be stepped again next frame.
    virtual bool MoveNext() = 0;
    // Routines cannot start over unless they say so: NotSupportedException.
    virtual void Reset();
};

// A started routine; StopRoutine(handle) ends it early.
class RoutineHandle {
public:
    // Not yet finished or stopped.
    bool IsRunning() const noexcept { return _running; }
    Handle<Component> Owner() const { return _owner; }

private:
    friend class RoutineRunner;

    std::shared_ptr<IRoutine> _routine;
    Handle<Component> _owner;
    std::int64_t _startedInFrame = 0;
    bool _running = true;
};

// Keeps the running routines and steps them in the Tweens phase of the current Player (the first
// phase after Update), on which it installs itself when a routine starts. Routines started while no
// Player lives wait for the next one.
class RoutineRunner {
public:
    static std::shared_ptr<RoutineHandle> Start(Component& owner, std::shared_ptr<IRoutine> routine);
    static void Stop(const std::shared_ptr<RoutineHandle>& handle);
    // Stops every routine of the component.
    static void StopAll(const Component& owner);
    // Routines still running, of every component.
    static std::size_t Count();

private:
    friend class Player;
    static void EnsureInstalled();
    static void Step();
    static void Stop(RoutineHandle& handle);
    // Ends the routines whose owners can no longer run (a Player starting or shutting down).
    static void DropStale();
};

// ArgumentNullException for a null routine. A component that is destroyed, or whose object is not
// active in its hierarchy, cannot start routines: InvalidOperationException, as in the common engines.
std::shared_ptr<RoutineHandle> StartRoutine(Component& owner, std::shared_ptr<IRoutine> routine);
// A null or finished handle is ignored.
void StopRoutine(const std::shared_ptr<RoutineHandle>& handle);
void StopAllRoutines(const Component& owner);

} // namespace engine
