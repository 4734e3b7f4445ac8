/*
 * Moves the horizontal bend of the world, either at once or through a timed sequence that first
 * returns it to the centre. The level's start sets a fixed bend, later change events choose a new
 * target, and both end in SetBendSize. Sequences are kept in a list because their callbacks hold a
 * plain pointer to this service, so Dispose has to kill them.
 */
#include "game/runner/Gameplay/WorldCurve/WorldCurveService.h"

#include <algorithm>

#include "engine/render/WorldBend.h"
#include "engine/tween/Tweens.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/Level/ILevelService.h"

namespace Tumblewick::Gameplay::WorldCurve {

using Events::ChangeCurveEvent;
using Level::Data::CurveDirection;
using Level::Data::CurveTypes;
using Level::Events::LevelServiceInitializedEvent;

// Null settings are replaced by defaults here, so the handlers can dereference them unchecked.
WorldCurveService::WorldCurveService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus,
                                     std::shared_ptr<Level::ILevelService> levelService,
                                     std::shared_ptr<engine::WorldBendController> worldBendController,
                                     std::shared_ptr<WorldCurveSettings> worldCurveSettings)
    : _eventBus(std::move(eventBus)),
      _levelService(std::move(levelService)),
      _worldBendController(std::move(worldBendController)),
      _worldCurveSettings(worldCurveSettings ? std::move(worldCurveSettings) : std::make_shared<WorldCurveSettings>()) {
    _sequences.reserve(4); // a change's sequence, and those of changes that come before it ends
}

void WorldCurveService::Initialize() {
    _eventBus->AddListener<ChangeCurveEvent>(shared_from_this());
    _eventBus->AddListener<LevelServiceInitializedEvent>(shared_from_this());
}

void WorldCurveService::Dispose() {
    _eventBus->RemoveListener<ChangeCurveEvent>(shared_from_this());
    _eventBus->RemoveListener<LevelServiceInitializedEvent>(shared_from_this());
    // The member is emptied before the first Kill, so nothing that a kill sets off can alter the
    // vector being looped over.
    auto sequences = std::move(_sequences);
    _sequences.clear();
    for (const auto& sequence : sequences) sequence->Kill();
}

engine::Task<> WorldCurveService::OnEvent(LevelServiceInitializedEvent) {
    // The low end of the side range serves as the fixed size: with X at 2, Left gives -2 and Right
    // 2, while None leaves the bend as it was.
    const float fixedBend = _worldCurveSettings->SideCurveValue.X;
    switch (_levelService->GetLevelCurveDirection()) {
    case CurveDirection::Left: SetBendSize(-fixedBend); break;
    case CurveDirection::Right: SetBendSize(fixedBend); break;
    case CurveDirection::None: break;
    }
    return engine::Task<>::Completed();
}

engine::Task<> WorldCurveService::OnEvent(std::shared_ptr<ChangeCurveEvent> eventInstance) {
    // Drawn once, before the sequence is built. A timed change to 0 still goes through all three
    // phases: centre, pause, target.
    const float target = eventInstance->CurveType == CurveTypes::Side ? DrawSideBend() : 0.f;
    if (eventInstance->IsInstantChange) {
        SetBendSize(target);
        return engine::Task<>::Completed();
    }
    const auto& settings = *_worldCurveSettings;
    auto getter = [this] { return BendSize(); };
    auto setter = [this](float size) { SetBendSize(size); };
    auto toCenter = engine::Tweens::To<float>(getter, setter, 0.f, settings.MoveToCenterDuration);
    toCenter->SetEase(settings.MoveToCenterEase);
    auto toCurve = engine::Tweens::To<float>(getter, setter, target, settings.MoveToNewCurveDuration);
    toCurve->SetEase(settings.MoveToNewCurveEase);

    // Ended sequences are dropped at each timed change, else the list would grow for the service's
    // whole life.
    std::erase_if(_sequences, [](const auto& sequence) { return !sequence->IsActive(); });
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(toCenter).AppendInterval(settings.CenteredDuration).Append(toCurve);
    sequence->SetUpdate(engine::TweenClock::Fixed);
    _sequences.push_back(std::move(sequence));
    return engine::Task<>::Completed();
}

// Without a controller the bend reads as 0 and SetBendSize does nothing.
float WorldCurveService::BendSize() const { return _worldBendController ? _worldBendController->HorizontalBendSize() : 0.f; }

void WorldCurveService::SetBendSize(float size) {
    if (_worldBendController) _worldBendController->SetHorizontalBendSize(size);
}

float WorldCurveService::DrawSideBend() {
    float low = _worldCurveSettings->SideCurveValue.X;
    float high = _worldCurveSettings->SideCurveValue.Y;
    // The first draw picks the side, the second the size. With a range of 2 to 5 and draws of 0.3
    // and 0.5, the range becomes -2 to -5 and the result is -2 + (-3 * 0.5) = -3.5; a first draw
    // of 0.7 gives 3.5.
    if (_random.NextSingle() < 0.5f) {
        low = -low;
        high = -high;
    }
    return low + (high - low) * _random.NextSingle();
}

} // namespace Tumblewick::Gameplay::WorldCurve
