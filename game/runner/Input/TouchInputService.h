#pragma once
// Swipes on the touchscreen: one lane change, jump or slide per touch. A touch sets the origin at
// its first position; once it has moved more than the distance threshold (a fraction of the screen
// width) from there, a direction close enough to an axis sends its event and ends the touch's
// swipes, while a diagonal one restarts the measurement from the current point. The screen size is
// read at initialisation and again whenever it changes; a width of 0 detects no swipe.
#include <memory>

#include "engine/core/Signal.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "engine/input/InputAction.h"
#include "engine/math/Vector2.h"
#include "game/runner/Input/BaseInputService.h"
#include "game/runner/Input/InputsMapping.h"
#include "game/runner/Input/TouchInputSettings.h"

namespace Tumblewick::Input {

class TouchInputService final : public BaseInputService, public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, TouchInputSettings>;

    TouchInputService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<TouchInputSettings> settings);
    ~TouchInputService() override;

    void Initialize() override;
    void Dispose() override;

    // dot(direction1, direction2) above the direction threshold.
    bool CompareDirections(engine::Vector2 direction1, engine::Vector2 direction2) const;

private:
    void OnStartTouch();
    void OnEndTouch() {}
    void OnPositionChanged(engine::Vector2 position);
    void ReadScreenSize();

    std::shared_ptr<TouchInputSettings> _settings;
    std::unique_ptr<InputsMapping> _inputsMapping;
    engine::Vector2 _screenDimensions;
    engine::Vector2 _swipeOrigin{-1.f, -1.f};
    bool _alreadyMoved = false;

    engine::InputAction::Callback::Token _started = 0, _cancelled = 0, _performed = 0;
    engine::Signal<>::Token _screenChanged = 0;
};

} // namespace Tumblewick::Input
