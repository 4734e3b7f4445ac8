/*
 * Takes the controller from an authored reference and binds that single instance, so the scene's
 * hero is shared by everything that resolves it.
 */
#include "game/runner/CharacterMovement/CharacterSceneInstaller.h"

#include "engine/base/Exceptions.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "game/runner/CharacterMovement/CharacterController.h"

namespace Tumblewick::CharacterMovement {

void CharacterSceneInstaller::InstallBindings() {
    auto controller = _characterController.Get();
    // Stops the install here, before a null controller could be bound.
    if (!controller) throw engine::InvalidOperationException("CharacterSceneInstaller has no character controller");
    // Resolving either type gives the same object.
    GetContainer().Bind<CharacterController, ILaneChangeCharacter>().FromInstance(controller);
}

void CharacterSceneInstaller::Describe(engine::content::Fields<CharacterSceneInstaller>& fields) {
    fields.Field("CharacterController", &CharacterSceneInstaller::_characterController);
}

TW_REGISTER_COMPONENT(CharacterSceneInstaller);

} // namespace Tumblewick::CharacterMovement
