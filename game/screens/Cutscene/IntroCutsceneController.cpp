/*
 * Runs the intro from its first frame to the start of the game. PlayCutscene passes its arguments
 * to the coroutine Play, which reads the skip flag, starts the sequence and its music, waits, and
 * then swaps the scene out behind a cover before it announces the start. The services it needs
 * arrive through Construct, which has to run first.
 */
#include "game/screens/Cutscene/IntroCutsceneController.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Exceptions.h"
#include "engine/content/Registration.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/tasks/Delay.h"
#include "framework/core/EventBus/IEventBus.h"
#include "framework/services/Scene/ISceneService.h"
#include "framework/ui/Game/UiLayerConstants.h"
#include "framework/ui/IUiService.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/screens/Cutscene/detail/CutsceneSteps.h"
#include "game/services/Audio/AudioConstants.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick::Cutscene {
namespace {

// "True" or "False" in any case, around spaces; anything else is refused.
bool ParseBoolean(const std::string& original) {
    // The copy is trimmed and lowered, while the untouched original is kept for the error message.
    std::string text = original;
    // The unsigned char parameter matters: std::isspace and std::tolower are undefined for
    // negative char values.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // The reverse search stops at the last character that is not blank, and base() gives the
    // position just after it. " True " is "True " after the line above and "True" after this one.
    // Text of blanks alone becomes empty and is refused.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") return true;
    if (text == "false") return false;
    throw engine::ArgumentException("String '" + original + "' was not recognized as a valid Boolean.");
}

} // namespace

void IntroCutsceneController::Construct(std::shared_ptr<ICutsceneService> cutsceneService,
                                        std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                                        std::shared_ptr<Audio::IAudioService> audioService,
                                        std::shared_ptr<Hearthkit::Scene::ISceneService> sceneService,
                                        std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus) {
    CutsceneController::Construct(std::move(cutsceneService));
    _uiService = std::move(uiService);
    _audioService = std::move(audioService);
    _sceneService = std::move(sceneService);
    _eventBus = std::move(eventBus);
}

engine::Task<> IntroCutsceneController::PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData extraData) {
    // SharedAs gives the coroutine an owning pointer, so the members stay usable after the unload
    // has taken the controller's own scene away.
    return Play(SharedAs<IntroCutsceneController>(), std::move(configuration), std::move(extraData));
}

engine::Task<> IntroCutsceneController::Play(std::shared_ptr<IntroCutsceneController> self,
                                             std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData extraData) {
    // Read before anything starts, so a value that is no boolean throws before the sequence or the
    // music begins. Missing extra data or a missing key means false.
    const bool skip = extraData && extraData->count(SkipIntroKey) ? ParseBoolean(detail::ExtraText(extraData, SkipIntroKey)) : false;
    const double seconds = self->StartSequence();
    self->_audioService->PlayMusic(Audio::AudioConstants::MusicIntro);
    // A sequence of 10 s passes 8.0 here, so the cover opens while its last two seconds are still
    // to come. A skipped intro ignores the length, though the sequence has been started all the
    // same.
    const int firstWait = skip ? SkippedWaitMilliseconds : self->FirstWaitMilliseconds(seconds - 2.0);
    auto sequence = engine::Delay(firstWait);
    co_await sequence;
    auto cover = detail::OpenCover(self->_uiService, UiLayerConstants::Popups());
    co_await cover;
    self->_audioService->PlayMusic(Audio::AudioConstants::MusicGameplay);
    // The cover must be fully awaited before this point, or the scene would be seen disappearing.
    auto unloaded = detail::UnloadBehindCover(self->_sceneService, configuration, 400);
    co_await unloaded;
    detail::CloseCover(self->_uiService, UiLayerConstants::Popups());
    auto started = self->_eventBus->Dispatch(Gameplay::Events::StartGameEvent{});
    co_await started;
}

} // namespace Tumblewick::Cutscene

TW_REGISTER_COMPONENT(Tumblewick::Cutscene::IntroCutsceneController);
// The Inject list in the header names the dependencies in the order of Construct's parameters; a
// change to one needs the same change in the other.
TW_DI_INJECTABLE(Tumblewick::Cutscene::IntroCutsceneController);
