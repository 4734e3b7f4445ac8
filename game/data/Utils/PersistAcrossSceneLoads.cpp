/*
 * Hands the whole game object, not just this component, to the engine's keep-alive call on waking.
 */
#include "game/data/Utils/PersistAcrossSceneLoads.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"

namespace Tumblewick::Utils {

void PersistAcrossSceneLoads::Awake() { engine::DontDestroyOnLoad(GetGameObject()); }

} // namespace Tumblewick::Utils

TW_REGISTER_COMPONENT(Tumblewick::Utils::PersistAcrossSceneLoads);
