#pragma once
// The spin around a booster pipe: out to the pipe's edge, once around its axis, and out to the far
// lane, rotating the hero's up axis toward the axis meanwhile. The hero's lane is -1 until the
// exit, so nothing collides and no floor is read; moves and jumps do nothing here.
#include <memory>

#include "engine/math/Quaternion.h"
#include "game/runner/CharacterMovement/BaseState.h"

namespace engine {
class Tween;
}
namespace engine::content {
template <class T>
class Fields;
}
namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Gameplay {
class IGameplayService;
}
namespace Tumblewick::Gameplay::Camera {
class ICameraService;
}
namespace Tumblewick::Level {
class ILevelService;
}
namespace Tumblewick::Level::Data {
class HighwayPipeSettings;
}
namespace Tumblewick::Player {
class IUserService;
}

namespace Tumblewick::CharacterMovement::States {

class PipeSpinningState : public BaseState {
public:
    const PipeSpinningState* AsPipeSpinning() const noexcept override { return this; }
    void Initialize(CharacterController& characterController, engine::di::Container& container) override;
    void Dispose() override;
    // The pipe settings, as the first argument.
    void PreEnterSetup(StateArgs args) override;
    void OnEnter() override;
    void OnJump() override {}
    void OnMove(bool) override {}
    void OnSlide() override {}
    MovementAxis Axis() const override { return MovementAxis::Horizontal; }

    const std::shared_ptr<const Level::Data::HighwayPipeSettings>& CurrentSettings() const noexcept { return _currentSettings; }

    static void Describe(engine::content::Fields<PipeSpinningState>& fields);

protected:
    void InternalSpin(bool right);
    virtual bool SpinsRight() const = 0;

private:
    void SendAnalyticEvents();
    void AroundThePipe(bool right);
    void OutToTheFarLane(bool right);
    void Finish();
    void Track(std::shared_ptr<engine::Tween> tween);
    engine::Vector3 AxisPoint() const;
    engine::Quaternion FacingAxis() const;

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Gameplay::Camera::ICameraService> _cameraService;
    std::shared_ptr<Gameplay::IGameplayService> _gameplayService;
    std::shared_ptr<Level::ILevelService> _levelService;
    std::shared_ptr<Player::IUserService> _userService;
    int _pathWidth = 3;
    std::shared_ptr<engine::Tween> _tween;
    std::shared_ptr<const Level::Data::HighwayPipeSettings> _currentSettings;
    float _spinTime = 0.f;
    float _angle = 0.f;
    engine::Quaternion _targetRotation;
    engine::Quaternion _exitStartRotation;
};

class PipeSpinningLeftState : public PipeSpinningState {
public:
    static constexpr const char* StateName = "PipeSpinningLeftState";
    TW_MOVEMENT_STATE(PipeSpinningLeftState)
    static void Describe(engine::content::Fields<PipeSpinningLeftState>& fields);

protected:
    bool SpinsRight() const override { return false; }
};

class PipeSpinningRightState : public PipeSpinningState {
public:
    static constexpr const char* StateName = "PipeSpinningRightState";
    TW_MOVEMENT_STATE(PipeSpinningRightState)
    static void Describe(engine::content::Fields<PipeSpinningRightState>& fields);

protected:
    bool SpinsRight() const override { return true; }
};

} // namespace Tumblewick::CharacterMovement::States
