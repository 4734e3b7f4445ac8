/*
 * Supplies what cutscene components share: registration with the service, starting the sequence
 * and turning its duration into a first wait. Awake hands the service a shared reference to this
 * component under the authored name. PlayCutscene here is only a fallback that logs and completes;
 * a subclass overrides it and can build on the protected helpers.
 */
#include "game/screens/Cutscene/CutsceneController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/content/EnumNames.h"
#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/render/SequencePlayer.h"
#include "framework/core/Logger/HKLogger.h"
#include "game/screens/Cutscene/CutsceneConfiguration.h"

namespace Tumblewick::Cutscene {

void CutsceneController::Awake() {
    if (_cutsceneService) _cutsceneService->RegisterCutsceneController(_cutsceneName, SharedAs<ICutsceneController>());
}

std::string CutsceneController::NameText(CutsceneNames name) {
    const std::string* text = DescribeEnum(name).NameOf(name);
    // A value outside the named members is shown as its number, so log messages still identify it.
    return text ? *text : std::to_string(static_cast<int>(name));
}

double CutsceneController::StartSequence() const {
    auto sequence = _sequencePlayer.Get();
    // A duration of 0 passes through FirstWaitMilliseconds as a wait of 0 without a warning.
    if (!sequence) return 0.0;
    sequence->Play();
    return sequence->Duration();
}

int CutsceneController::FirstWaitMilliseconds(double seconds) const {
    // Whole seconds first, then milliseconds: 2.9 s waits 2000 ms. Saturating, as the load checks
    // keep durations to a day.
    const double whole = std::isfinite(seconds) ? std::trunc(seconds) : 0.0;
    // Converting a double outside int's range is undefined, so the limit comes before the cast:
    // 3,000,000 s would be 3,000,000,000 ms and becomes 2,147,483,647.
    const double milliseconds = std::clamp(whole * 1000.0, static_cast<double>(std::numeric_limits<int>::min()),
                                           static_cast<double>(std::numeric_limits<int>::max()));
    // Truncation decides who gets the warning: -0.5 s becomes zero and passes here, while -1.5 s
    // becomes -1000 ms and is reported. Infinite and NaN durations were already turned into 0.
    if (milliseconds >= 0.0) return static_cast<int>(milliseconds);
    Hearthkit::Logger::HKLogger::Warning(fmt::format("Cutscene {0}: its sequence is too short for its first wait ({1} ms); it waits 0 ms.",
                                                     NameText(_cutsceneName), static_cast<int>(milliseconds)));
    return 0;
}

engine::Task<> CutsceneController::PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData) {
    // The name only serves the warning; without a configuration the component's own authored name
    // is used.
    const CutsceneNames name = configuration ? configuration->Name : _cutsceneName;
    Hearthkit::Logger::HKLogger::Warning(fmt::format("Cutscene {0} does not override PlayCutscene, so it will do nothing!", NameText(name)));
    // The task is already complete, so a caller awaiting it goes on instead of hanging.
    return engine::Task<>::Completed();
}

void CutsceneController::Describe(engine::content::Fields<CutsceneController>& f) {
    f.Base<engine::Component>();
    f.Field("CutsceneName", &CutsceneController::_cutsceneName);
    f.Field("SequencePlayer", &CutsceneController::_sequencePlayer);
}

} // namespace Tumblewick::Cutscene

TW_REGISTER_COMPONENT(Tumblewick::Cutscene::CutsceneController);
TW_DI_INJECTABLE(Tumblewick::Cutscene::CutsceneController);
