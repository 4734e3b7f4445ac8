/*
 * Starts a load-then-play sequence and returns at once, so the cutscene runs beside the action and
 * not inside it. The service is resolved in Initialize, which therefore has to run before the
 * first start.
 */
#include "game/runner/Level/Data/GameActionPlayCutscene.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "game/services/Cutscene/ICutsceneService.h"

namespace Tumblewick::Level::Data {

void GameActionPlayCutscene::Initialize() {
    GameAction::Initialize();
    _cutsceneService = Container->Resolve<Cutscene::ICutsceneService>();
}

void GameActionPlayCutscene::OnStart() {
    GameAction::OnStart();
    LoadAndPlay(_cutsceneService, _cutsceneName);
}

// Takes the service rather than this action, so the sequence does not depend on the action's life.
engine::Detached GameActionPlayCutscene::LoadAndPlay(std::shared_ptr<Cutscene::ICutsceneService> service,
                                                     Cutscene::CutsceneNames name) {
    // Play begins only once the load has completed. Both parameters are taken by value, so the
    // suspended coroutine holds its own reference to the service.
    auto load = service->LoadCutscene(name);
    co_await load;
    auto play = service->PlayCutscene(name, nullptr);
    co_await play;
}

void GameActionPlayCutscene::Describe(engine::content::Fields<GameActionPlayCutscene>& f) {
    f.Base<GameAction>();
    f.Field("CutsceneName", &GameActionPlayCutscene::_cutsceneName);
}

TW_REGISTER_TYPE(GameActionPlayCutscene);

} // namespace Tumblewick::Level::Data
