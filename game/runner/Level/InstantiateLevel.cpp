/*
 * Keeps the two injected services and uses them when the object starts, so injection must come
 * before Start.
 */
#include "game/runner/Level/InstantiateLevel.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "game/runner/Level/ILevelService.h"
#include "game/services/Cutscene/ICutsceneService.h"

namespace Tumblewick::Level {

void InstantiateLevel::Construct(std::shared_ptr<ILevelService> levelService, std::shared_ptr<Cutscene::ICutsceneService> cutsceneService) {
    _levelService = std::move(levelService);
    _cutsceneService = std::move(cutsceneService);
}

void InstantiateLevel::Start() {
    // Construct returns at once, so the cutscene starts loading while the level may still be
    // building.
    _levelService->Construct(GetGameObject());
    engine::Forget(_cutsceneService->LoadCutscene(Cutscene::CutsceneNames::Intro));
}

// Nothing to read from content: both members are injected.
void InstantiateLevel::Describe(engine::content::Fields<InstantiateLevel>&) {}

TW_REGISTER_COMPONENT(InstantiateLevel);
TW_DI_INJECTABLE(InstantiateLevel);

} // namespace Tumblewick::Level
