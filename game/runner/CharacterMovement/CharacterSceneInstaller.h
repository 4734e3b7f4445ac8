#pragma once
// On the hero's object in the game scene: binds its controller as itself and as its interfaces.
#include "engine/content/Ref.h"
#include "engine/di/ComponentInstaller.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::CharacterMovement {

class CharacterController;

class CharacterSceneInstaller : public engine::di::ComponentInstaller {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<CharacterSceneInstaller>& fields);

private:
    engine::content::Ref<CharacterController> _characterController;
};

} // namespace Tumblewick::CharacterMovement
