/*
 * Writes run events from the bus as JSON lines on an output stream. The constructor subscribes to
 * a fixed list of event types, and the destructor undoes that through the stored removal
 * functions. A header given early with WriteHeaderFirst waits as a closure in _pendingHeader until
 * WritePendingHeader runs it, so the level number is not read before it is needed. The output
 * stream is held by reference and must outlive the trace, since the destructor still uses it.
 */
#include "app/RunTrace.h"

#include "game/runner/GameActions/Acceleration/AccelerationStartedEvent.h"
#include "game/runner/GameActions/Blinking/BlinkingOnIntervalStartedEvent.h"
#include "game/runner/GameActions/Blinking/BlinkingOnStoppedEvent.h"
#include "game/runner/GameActions/Events/GameActionFinishGameEvent.h"
#include "game/runner/GameActions/Events/GameActionTagChangedEvent.h"
#include "game/runner/GameActions/RestoreSpeed/RestoreSpeedStartedEvent.h"
#include "game/runner/GameActions/RestoreSpeed/RestoreSpeedStoppedEvent.h"
#include "game/runner/GameActions/Speedbooster/SpeedboosterStartedEvent.h"
#include "game/runner/Gameplay/Events/BoosterPipeEnteredEvent.h"
#include "game/runner/Gameplay/Events/CharacterChangedSpeed.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/CharacterMovedLanes.h"
#include "game/runner/Gameplay/Events/CharacterMovedYLevelEvent.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Gameplay/Events/CoinCollectedEvent.h"
#include "game/runner/Gameplay/Events/CollectableDestroyedEvent.h"
#include "game/runner/Gameplay/Events/DestroyedObstacleEvent.h"
#include "game/runner/Gameplay/Events/FinishGameEvent.h"
#include "game/runner/Gameplay/Events/HitObstacleEvent.h"
#include "game/runner/Gameplay/Events/PowerUpCollectedEvent.h"
#include "game/runner/Gameplay/Events/PowerUpRestartedEvent.h"
#include "game/runner/Gameplay/Events/PowerUpStoppedEvent.h"
#include "game/runner/Gameplay/Events/PunchOMaticCollectedEvent.h"
#include "game/runner/Gameplay/Events/PunchOMaticHitEvent.h"
#include "game/runner/Gameplay/Events/PunchOMaticStoppedEvent.h"
#include "game/runner/Gameplay/Events/QuitGameEvent.h"
#include "game/runner/Gameplay/Events/RepositionCharacterAfterReviveGameEvent.h"
#include "game/runner/Gameplay/Events/ResumeGameEvent.h"
#include "game/runner/Gameplay/Events/RocketCollectedEvent.h"
#include "game/runner/Gameplay/Events/RocketStoppedEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/Events/StateChangedEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartOutroEvent.h"
#include "game/runner/Gameplay/WorldCurve/Events/ChangeCurveEvent.h"
#include "game/runner/Input/Events/InputJumpEvent.h"
#include "game/runner/Input/Events/InputMovedEvent.h"
#include "game/runner/Input/Events/InputSlideEvent.h"
#include "game/runner/Level/Events/LevelServiceInitializedEvent.h"
#include "game/runner/Level/Events/SegmentChangedEvent.h"
#include "game/services/Cutscene/Events/CutsceneEndedEvent.h"
#include "game/services/Cutscene/Events/CutsceneStartedEvent.h"
#include "game/services/Pause/Events/PauseGameEvent.h"
#include "game/services/User/Events/IncreasedLevelEvent.h"

namespace Tumblewick::App {

RunTrace::RunTrace(std::shared_ptr<Hearthkit::EventBus::IEventBus> bus, std::ostream& out, StepSource step,
                   engine::content::WriteContext context)
    : _bus(std::move(bus)), _out(out), _step(std::move(step)), _context(context) {
    using namespace GameActions;
    using namespace Gameplay::Events;
    // The types listed from here on decide what the trace hears: an event type without a Listen
    // call is not recorded when it is published. The order of these calls is not the order of the
    // lines, which follow the bus.
    Listen<Level::Events::LevelServiceInitializedEvent>();
    Listen<SegmentChangedEvent>();
    Listen<Gameplay::Intro::Events::StartIntroEvent>();
    Listen<Cutscene::Events::CutsceneStartedEvent>();
    Listen<Cutscene::Events::CutsceneEndedEvent>();
    Listen<Pause::Events::PauseGameEvent>();
    Listen<StartGameEvent>();
    Listen<ResumeGameEvent>();
    Listen<QuitGameEvent>();
    Listen<Input::Events::InputJumpEvent>();
    Listen<Input::Events::InputMovedEvent>();
    Listen<Input::Events::InputSlideEvent>();
    Listen<StateChangedEvent>();
    Listen<CharacterReachedNewRow>();
    Listen<CharacterChangedSpeed>();
    Listen<CharacterMovedLanes>();
    Listen<CharacterMovedYLevelEvent>();
    Listen<BoosterPipeEnteredEvent>();
    Listen<CoinCollectedEvent>();
    Listen<CollectableDestroyedEvent>();
    Listen<PowerUpCollectedEvent>();
    Listen<PowerUpRestartedEvent>();
    Listen<PowerUpStoppedEvent>();
    Listen<RocketCollectedEvent>();
    Listen<RocketStoppedEvent>();
    Listen<PunchOMaticCollectedEvent>();
    Listen<PunchOMaticHitEvent>();
    Listen<PunchOMaticStoppedEvent>();
    Listen<HitObstacleEvent>();
    Listen<DestroyedObstacleEvent>();
    Listen<CharacterDeathEvent>();
    Listen<RepositionCharacterAfterReviveGameEvent>();
    Listen<Gameplay::WorldCurve::Events::ChangeCurveEvent>();
    Listen<GameActionFinishGameEvent>();
    Listen<GameActionTagChangedEvent>();
    Listen<Acceleration::AccelerationStartedEvent>();
    Listen<RestoreSpeed::RestoreSpeedStartedEvent>();
    Listen<RestoreSpeed::RestoreSpeedStoppedEvent>();
    Listen<Speedbooster::SpeedboosterStartedEvent>();
    Listen<Blinking::BlinkingOnIntervalStartedEvent>();
    Listen<Blinking::BlinkingOnStoppedEvent>();
    Listen<Gameplay::Intro::Events::StartOutroEvent>();
    Listen<FinishGameEvent>();
    Listen<User::Events::IncreasedLevelEvent>();
}

RunTrace::~RunTrace() {
    // The listeners go first, so that no event line can slip in while the last header is written
    // and the members are torn down.
    for (const auto& remove : _removals) remove();
    // A run without an event still gets its header here. This may call the level function given to
    // WriteHeaderFirst, so whatever that function reads must still be alive.
    WritePendingHeader();
    _out.flush();
}

// Writes at once and leaves _pendingHeader alone, so a trace should use either this or
// WriteHeaderFirst; using both gives two header lines.
void RunTrace::WriteHeader(int seed, int level, const std::string& content) {
    engine::content::Json line = engine::content::Json::object();
    line["Seed"] = seed;
    line["Level"] = level;
    line["Content"] = content;
    WriteLine(line);
}

void RunTrace::WriteHeaderFirst(int seed, std::function<int()> level, const std::string& content) {
    // Keeps copies of the seed and the content but holds the level as a function, called when the
    // header is written; an empty function gives level 1. A second call before then replaces the
    // first header.
    _pendingHeader = [this, seed, level = std::move(level), content] { WriteHeader(seed, level ? level() : 1, content); };
}

void RunTrace::WritePendingHeader() {
    if (!_pendingHeader) return;
    // Taken out and cleared before it runs. A moved-from std::function has no guaranteed state, so
    // the explicit clearing is what makes sure the header is written once, even if reading the
    // level led back here.
    auto header = std::move(_pendingHeader);
    _pendingHeader = nullptr;
    header();
}

void RunTrace::WriteLine(const engine::content::Json& line) {
    // Texts from content are written as they are; a byte that is not UTF-8 becomes U+FFFD rather than failing the trace.
    _out << line.dump(-1, ' ', false, engine::content::Json::error_handler_t::replace) << '\n';
}

} // namespace Tumblewick::App
