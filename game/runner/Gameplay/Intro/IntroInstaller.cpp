/*
 * Makes the intro and outro service available to the container and registers the installer's type
 * with the content system.
 */
#include "game/runner/Gameplay/Intro/IntroInstaller.h"

#include "engine/content/FieldCodecs.h"
#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Gameplay/ICoinCollectedService.h"
#include "game/runner/Gameplay/Intro/IntroService.h"
#include "game/runner/Level/ILevelService.h"
#include "game/services/Cutscene/ICutsceneService.h"
#include "game/services/Player/IUserService.h"

namespace Tumblewick::Gameplay::Intro {

// The single instance matters because ShouldSkipIntro is kept in the service itself.
void IntroInstaller::InstallBindings() { GetContainer().BindInterfacesTo<IntroService>().AsSingle(); }

// Describes only the base's fields, having none of its own.
void IntroInstaller::Describe(engine::content::Fields<IntroInstaller>& fields) { fields.Base<engine::di::DataAssetInstaller>(); }

TW_REGISTER_TYPE(IntroInstaller);

} // namespace Tumblewick::Gameplay::Intro
