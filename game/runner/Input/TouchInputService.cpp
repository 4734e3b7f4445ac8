/*
 * Turns touch positions into lane-change, jump and slide events. A press clears the swipe state,
 * the first position after it becomes the origin, and later positions are measured from there
 * until one direction matches. After that the touch sends nothing more until the next press
 * starts.
 */
#include "game/runner/Input/TouchInputService.h"

#include "engine/content/FieldCodecs.h"
#include "engine/ui/Screen.h"
#include "framework/core/Logger/HKLogger.h"

namespace Tumblewick::Input {

void TouchInputSettings::Describe(engine::content::Fields<TouchInputSettings>& fields) {
    fields.Field("DirectionThreshold", &TouchInputSettings::DirectionThreshold);
    fields.Field("DistanceThreshold", &TouchInputSettings::DistanceThreshold);
}

TouchInputService::TouchInputService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<TouchInputSettings> settings)
    : BaseInputService(std::move(eventBus)), _settings(settings ? std::move(settings) : std::make_shared<TouchInputSettings>()) {}

TouchInputService::~TouchInputService() { Dispose(); }

void TouchInputService::Initialize() {
    // A second run would overwrite the tokens, and the earlier screen subscription could no longer
    // be removed.
    if (_inputsMapping) return;
    _inputsMapping = std::make_unique<InputsMapping>();
    _inputsMapping->Enable();
    _started = _inputsMapping->TouchPress().Started.Add([this](const engine::InputCallbackContext&) { OnStartTouch(); });
    _cancelled = _inputsMapping->TouchPress().Cancelled.Add([this](const engine::InputCallbackContext&) { OnEndTouch(); });
    _performed = _inputsMapping->TouchPosition().Performed.Add(
        [this](const engine::InputCallbackContext& context) { OnPositionChanged(context.ReadVector2()); });
    _screenChanged = engine::Screen::SizeChanged().Add([this] { ReadScreenSize(); });
    // Read once now, so that swipes can be measured before any size change.
    ReadScreenSize();
    Hearthkit::Logger::HKLogger::Verbose("Input Initialized: Touch");
}

void TouchInputService::Dispose() {
    if (!_inputsMapping) return;
    _inputsMapping->Disable();
    _inputsMapping->TouchPress().Started.Remove(_started);
    _inputsMapping->TouchPress().Cancelled.Remove(_cancelled);
    _inputsMapping->TouchPosition().Performed.Remove(_performed);
    // The screen event is not part of the mapping, so resetting the mapping would leave this
    // handler behind with a dangling this.
    engine::Screen::SizeChanged().Remove(_screenChanged);
    _inputsMapping.reset();
}

void TouchInputService::ReadScreenSize() {
    _screenDimensions = engine::Vector2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
}

bool TouchInputService::CompareDirections(engine::Vector2 direction1, engine::Vector2 direction2) const {
    // For unit vectors the dot product is the cosine of the angle between them, so a higher
    // threshold means a narrower cone. With 0.7, direction (0.8, 0.6) counts as right (0.8) but
    // not as up (0.6).
    return _settings->DirectionThreshold < engine::Vector2::Dot(direction1, direction2);
}

void TouchInputService::OnStartTouch() {
    // A negative X means no origin yet; real positions are pixels from the bottom left.
    _swipeOrigin = engine::Vector2(-1.f, -1.f);
    _alreadyMoved = false;
}

void TouchInputService::OnPositionChanged(engine::Vector2 position) {
    if (_alreadyMoved) return;
    if (_swipeOrigin.X < 0.f) {
        _swipeOrigin = position;
        return;
    }
    // No width, no measure: a swipe is a fraction of the width.
    if (!(_screenDimensions.X > 0.f)) return;
    const engine::Vector2 delta = position - _swipeOrigin;
    const float length = delta.Magnitude();
    // Vertical swipes are measured against the width too. At width 1000 and threshold 0.25, 250
    // pixels are not enough but 251 are. Returning here keeps the origin, so small moves add up.
    if (length / _screenDimensions.X <= _settings->DistanceThreshold) return;

    const engine::Vector2 direction = delta.Normalized();
    // The order matters when the threshold is low enough for two cones to overlap: with 0.5,
    // direction (0.8, 0.6) passes both right and up, and right wins.
    if (CompareDirections(direction, engine::Vector2(-1.f, 0.f))) {
        _alreadyMoved = true;
        DispatchMoveEvent(false);
    } else if (CompareDirections(direction, engine::Vector2(1.f, 0.f))) {
        _alreadyMoved = true;
        DispatchMoveEvent(true);
    } else if (CompareDirections(direction, engine::Vector2(0.f, 1.f))) {
        _alreadyMoved = true;
        DispatchJumpEvent();
    } else if (CompareDirections(direction, engine::Vector2(0.f, -1.f))) {
        _alreadyMoved = true;
        DispatchSlideEvent();
    }
    // A long enough move that matched no direction restarts the measurement here, so the same
    // touch can still become a swipe.
    _swipeOrigin = position;
}

} // namespace Tumblewick::Input
