/*
 * Switches the companion's objects on and off in answer to four power-up events from the bus. The
 * glove events swap the idle and punching objects, while the rocket events touch only the jetpack,
 * so both power-ups can show together. Each handler finishes its work before returning an already
 * completed task. JetpackRotation is a separate component that shares no state with the
 * controller.
 */
#include "game/runner/Level/Runtime/DribbinController.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/math/Quaternion.h"
#include "game/runner/Level/Runtime/EventSubscription.h"

namespace Tumblewick::Level::Runtime {

using namespace Gameplay::Events;

// A reference that resolves to nothing is skipped, so a template may leave out any of the three
// objects.
void DribbinController::SetShown(const engine::content::Ref<engine::GameObject>& object, bool shown) {
    if (auto go = object.Get()) go->SetActive(shown);
}

// Sets both objects, as does ShowPunchOMathic, so the result doesn't depend on what was shown
// before and repeated events do no harm.
void DribbinController::ShowIdle() {
    SetShown(_dribbinIdle, true);
    SetShown(_dribbinPunch, false);
}

void DribbinController::ShowPunchOMathic() {
    SetShown(_dribbinIdle, false);
    SetShown(_dribbinPunch, true);
}

engine::Task<> DribbinController::OnEvent(PunchOMaticCollectedEvent) {
    ShowPunchOMathic();
    return engine::Task<>::Completed();
}
engine::Task<> DribbinController::OnEvent(PunchOMaticStoppedEvent) {
    ShowIdle();
    return engine::Task<>::Completed();
}
engine::Task<> DribbinController::OnEvent(RocketCollectedEvent) {
    SetShown(_jetPack, true);
    return engine::Task<>::Completed();
}
engine::Task<> DribbinController::OnEvent(RocketStoppedEvent) {
    SetShown(_jetPack, false);
    return engine::Task<>::Completed();
}

// Must name the same four events as OnDisable; one missing there would leave a disabled component
// listening.
void DribbinController::OnEnable() {
    ListenTo<PunchOMaticCollectedEvent>(_eventBus, *this);
    ListenTo<PunchOMaticStoppedEvent>(_eventBus, *this);
    ListenTo<RocketCollectedEvent>(_eventBus, *this);
    ListenTo<RocketStoppedEvent>(_eventBus, *this);
}

void DribbinController::OnDisable() {
    StopListeningTo<PunchOMaticCollectedEvent>(_eventBus, *this);
    StopListeningTo<PunchOMaticStoppedEvent>(_eventBus, *this);
    StopListeningTo<RocketCollectedEvent>(_eventBus, *this);
    StopListeningTo<RocketStoppedEvent>(_eventBus, *this);
}

void DribbinController::Describe(engine::content::Fields<DribbinController>& fields) {
    fields.Field("DribbinIdle", &DribbinController::_dribbinIdle);
    fields.Field("DribbinPunch", &DribbinController::_dribbinPunch);
    fields.Field("JetPack", &DribbinController::_jetPack);
}

// Writes the whole rotation on each update instead of adding to it, so nothing accumulates.
void JetpackRotation::Update() { GetTransform()->SetRotation(engine::Quaternion::Euler({-90.f, 0.f, 0.f})); }

void JetpackRotation::Describe(engine::content::Fields<JetpackRotation>&) {}

TW_REGISTER_COMPONENT(DribbinController);
TW_DI_INJECTABLE(DribbinController);
TW_REGISTER_COMPONENT(JetpackRotation);

} // namespace Tumblewick::Level::Runtime
