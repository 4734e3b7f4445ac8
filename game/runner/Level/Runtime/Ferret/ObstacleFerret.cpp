/*
 * Runs a ferret that appears, throws bombs on a timetable and fades away. Initialize takes the
 * lanes and activation distance from the ferret data and starts placing a hidden hole for each
 * throw. DoAction opens the show and resets the throws; FixedUpdate then advances each throw's
 * Step from 0 to 2, and a detonating bomb reveals its hole. Row events go to the base until
 * _isActivated is set, and after that they decide when the ferret leaves. Throw times are divided
 * by the animation multiplier, so a faster run shortens them.
 */
#include "game/runner/Level/Runtime/Ferret/ObstacleFerret.h"

#include <limits>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/Logger/HKLogger.h"
#include "framework/services/Pool/IPoolService.h"
#include "game/runner/Level/Data/ContentChecks.h"
#include "game/runner/Level/Data/ObstacleData.h"
#include "game/runner/Level/Data/ObstacleDataCell.h"
#include "game/runner/Level/ILevelService.h"

namespace Tumblewick {

using Gameplay::Events::CharacterReachedNewRow;
using Hearthkit::Logger::HKLogger;

// The lane number serves directly as the world x; height and z come from the ferret's own
// transform.
engine::Vector3 ObstacleFerret::ThrowBombTimeStamp::GetTargetPoint(const engine::Transform& mainTransform) const {
    const engine::Vector3 position = mainTransform.Position();
    return {static_cast<float>(TargetLane), position.Y, position.Z};
}

void ObstacleFerret::Initialize(const std::shared_ptr<Level::Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex,
                                const std::string& blockId, const BlockCollectables& blockCollectables) {
    FerretObstacle::Initialize(data, lane, yLayer, rowIndex, blockId, blockCollectables);
    // The cast gives null when the data is missing or of another type; that is logged, and the
    // steps depending on it are skipped.
    _ferretData = std::dynamic_pointer_cast<Level::Data::FerretObstacleData>(ResolvedData());
    const auto& ferretData = _ferretData;
    if (!ferretData) HKLogger::Error("ObstacleFerret at row " + std::to_string(rowIndex) + " is placed without ferret data.");
    // Only the child is moved. The ferret's own transform, which supplies the z the bombs aim at,
    // stays where it is.
    if (auto child = MovableChild(); child && ferretData)
        child->SetPosition(child->Position() + GetTransform()->Forward() * static_cast<float>(ferretData->FerretZDistanceFromPivot()));

    if (ThrowBombTimestamps.size() < 2)
        HKLogger::Warning("ObstacleFerret " + (GetGameObject() ? GetGameObject()->Name() : std::string()) + " has " +
                          std::to_string(ThrowBombTimestamps.size()) + " bomb time stamps instead of 2; using those it has.");
    _dissolveAnimationPlayed = false;
    if (ferretData) {
        if (!ThrowBombTimestamps.empty()) ThrowBombTimestamps[0].TargetLane = ferretData->Bomb0Lane();
        if (ThrowBombTimestamps.size() > 1) ThrowBombTimestamps[1].TargetLane = ferretData->Bomb1Lane();
        // The range's X is negated to get a distance: -12 means active from 12 rows before.
        _distanceUntilActive = -ferretData->ActivationRange().X;
    }
    // PlaceHoles reads each TargetLane, so the lanes must be assigned before it starts.
    _holesPlaced = PlaceHoles(data);
    RowThatMattersChanged();
}

int ObstacleFerret::FirstRowThatMatters() const {
    // Once it has appeared, every row until it leaves.
    return _isActivated ? std::numeric_limits<int>::min() : ObstacleTriggerableByDistance::FirstRowThatMatters();
}

engine::Task<> ObstacleFerret::PlaceHoles(std::shared_ptr<Level::Data::ObstacleDataCell> data) {
    // Holding a strong reference keeps the ferret and its stamps valid across every wait below.
    auto self = SharedAs<ObstacleFerret>();
    auto pool = _poolService.lock();
    if (!pool || !_holeObstacleData) {
        if (!_holeObstacleData) HKLogger::Error("ObstacleFerret has no hole data.");
        co_return;
    }
    const int row = _gridPosition.Z;
    for (std::size_t i = 0; i < ThrowBombTimestamps.size(); ++i) {
        const int lane = ThrowBombTimestamps[i].TargetLane;
        auto hole = co_await pool->GetPooledObjectAsync(_holeObstacleData->AssetAddress(), GetTransform());
        // Without a hole the throw still takes place; the code that shows or hides holes checks
        // for null.
        if (!hole) continue;
        hole->GetTransform()->SetPosition(engine::Vector3(static_cast<float>(lane), -1.f, static_cast<float>(row)));
        auto obstacle = hole->GetComponent<Level::Runtime::Obstacle>();
        if (obstacle) {
            auto cell = std::make_shared<Level::Data::ObstacleDataCell>(data->SegmentGridPosition(), _holeObstacleData, 0.f);
            obstacle->Initialize(cell, lane, -1, row, BlockId, {});
        }
        // The hole stays hidden until its bomb detonates, but it is entered in the matrix at layer
        // -1 straight away.
        hole->SetActive(false);
        if (auto level = _levelService.lock(); level && obstacle) level->UpdateSegmentMatrix(lane, -1, row, obstacle);
        ThrowBombTimestamps[i].HoleGO = std::move(hole);
    }
}

// Speeds the show up so that it fits the same stretch of track at a higher speed. The track length
// is (total + 0.7) * 6, and the divisor is the time to cover it at the given speed, less 0.7. With
// a total of 4.3 the length is 30: at speed 6 the divisor is 5 - 0.7 = 4.3 and the multiplier 1,
// while at speed 12 it is 2.5 - 0.7 = 1.8 and the multiplier about 2.39. At speed 0 the quotient
// is 0, which MultiplierFor raises to 1.
float ObstacleFerret::MultiplierAt(float speed) const {
    float total = _appearDelay;
    if (!ThrowBombTimestamps.empty()) {
        const auto& s = ThrowBombTimestamps.front();
        // The explosion delay is doubled because HandBomb shakes for that time and then waits as
        // long again. Only the first throw is counted.
        total += s.TimeStamp + s.SpawnBombDelay + s.ThrowBombDuration + 2.f * s.ExplotionDelay;
    }
    return MultiplierFor(total / (((total + 0.7f) * 6.f - speed * 0.7f) / speed));
}

// Uses the fixed clock inside a fixed step and the scaled clock elsewhere; FixedUpdate compares
// its reading with the one DoAction stored.
float ObstacleFerret::GameTime() { return engine::Time::InFixedTimeStep() ? engine::Time::FixedTime() : engine::Time::ScaledTime(); }

void ObstacleFerret::DoAction(const CharacterReachedNewRow&) {
    _actionStartTime = GameTime();
    if (auto animator = _animator.Get()) animator->Rebind();
    PlayAppear();
    // Rows are needed after activation too, since HandleReachedRow uses them to decide when to
    // leave; StartLeaving ends this subscription.
    ListenForRows(LevelRowListeners(), _eventBus, SharedAs<RowListener::Listener>());
    PlaySound(AppearCue);
    // Puts the throws back to their first step and hides holes that an earlier show may have
    // revealed.
    for (auto& stamp : ThrowBombTimestamps) {
        stamp.Step = 0;
        if (stamp.HoleGO) stamp.HoleGO->SetActive(false);
    }
    // Only the delay is scaled: with a multiplier of 2, a delay of 0.2 becomes 0.1 while the fade
    // keeps its full duration.
    NewShow()
        .AppendInterval(_appearDelay / _animationSpeedMultiplier)
        .AppendCallback([this] { SetModelVisible(true); })
        .Append(DissolveTween(1.f, 0.f, _appearDissolveEffectDuration));
}

// Step 0 waits for the throw animation, 1 waits for the bomb and 2 is done. The multiplier is read
// afresh on each call, so a speed change also moves the times still to come.
void ObstacleFerret::FixedUpdate() {
    if (!_isActivated) return;
    const float t = GameTime();
    const float m = _animationSpeedMultiplier;
    for (std::size_t i = 0; i < ThrowBombTimestamps.size(); ++i) {
        auto& stamp = ThrowBombTimestamps[i];
        // With a start at 10, a TimeStamp of 1 and a multiplier of 2, the animation is due at
        // 10.5; a SpawnBombDelay of 0.4 then puts the bomb at 10.7.
        const float throwAt = _actionStartTime + stamp.TimeStamp / m;
        if (stamp.Step == 0 && t > throwAt) {
            if (stamp.DoThrowAnimation)
                if (auto animator = _animator.Get()) animator->SetTrigger(stamp.ThrowAnimationTriggerKey);
            stamp.Step = 1;
        }
        // Not an else branch, so a late update can start the animation and throw the bomb in the
        // same call.
        if (stamp.Step == 1 && t > throwAt + stamp.SpawnBombDelay / m) {
            if (auto bomb = stamp.Bomb.Get()) {
                _throwParams.assign(1, std::any(i));
                const auto animator = _animator.Get();
                const auto& model = animator ? animator->GetTransform() : GetTransform();
                // OriginPoint is local to the model, or to the ferret if there is no animator. The
                // durations are scaled once here, so later speed changes do not affect a bomb
                // already thrown.
                bomb->Throw(model->TransformPoint(stamp.OriginPoint), stamp.GetTargetPoint(*GetTransform()), 1.f,
                            stamp.ThrowBombDuration / m, stamp.ExplotionDelay / m,
                            [this](const std::vector<std::any>& params) {
                                // The cast type must match the std::size_t stored in _throwParams
                                // exactly, or any_cast throws.
                                const auto index = std::any_cast<std::size_t>(params.at(0));
                                if (index < ThrowBombTimestamps.size() && ThrowBombTimestamps[index].HoleGO)
                                    ThrowBombTimestamps[index].HoleGO->SetActive(true);
                            },
                            _throwParams);
            }
            // Advances even when no bomb is set, because a throw stuck at step 1 would keep the
            // ferret from leaving.
            stamp.Step = 2;
        }
    }
}

void ObstacleFerret::HandleReachedRow(const CharacterReachedNewRow& eventInstance) {
    if (!_isActivated) {
        ObstacleTriggerableByDistance::HandleReachedRow(eventInstance);
        return;
    }
    const float leaveOffset = _ferretData ? _ferretData->ActivationRange().Y : 0.f;
    // The comparison is strict: on row 40 with a leave offset of 3, row 43 is still too early and
    // row 44 qualifies.
    if (_dissolveAnimationPlayed || static_cast<float>(eventInstance.Z) <= static_cast<float>(_gridPosition.Z) + leaveOffset) return;
    // Every bomb must have been thrown, though not yet detonated; otherwise the check is repeated
    // at the next row event.
    for (const auto& stamp : ThrowBombTimestamps)
        if (stamp.Step <= 1) return;
    StartLeaving();
}

void ObstacleFerret::StartLeaving() {
    // Set and unsubscribed as the fade starts, so later rows do not restart it.
    _dissolveAnimationPlayed = true;
    StopListeningForRows(_eventBus, SharedAs<RowListener::Listener>());
    PlayDisappear();
    // NewShow also cuts off an appearance still in progress. The sound and the hiding wait until
    // the fade is complete.
    NewShow().Append(DissolveTween(0.f, 1.f, _disappearDissolveEffectDuration)).AppendCallback([this] {
        PlaySound(ExplosionCue);
        SetModelVisible(false);
    });
}

// TargetLane, HoleGO and Step are not bound here, because they are filled in while the game runs.
void ObstacleFerret::ThrowBombTimeStamp::Describe(engine::content::Fields<ThrowBombTimeStamp>& fields) {
    fields.Field("Bomb", &ThrowBombTimeStamp::Bomb);
    fields.Field("DoThrowAnimation", &ThrowBombTimeStamp::DoThrowAnimation);
    fields.Field("ThrowAnimationTriggerKey", &ThrowBombTimeStamp::ThrowAnimationTriggerKey);
    fields.Field("TimeStamp", &ThrowBombTimeStamp::TimeStamp);
    fields.Field("SpawnBombDelay", &ThrowBombTimeStamp::SpawnBombDelay);
    fields.Field("ThrowBombDuration", &ThrowBombTimeStamp::ThrowBombDuration);
    fields.Field("ExplotionDelay", &ThrowBombTimeStamp::ExplotionDelay);
    fields.Field("OriginPoint", &ThrowBombTimeStamp::OriginPoint);
}

void ObstacleFerret::Describe(engine::content::Fields<ObstacleFerret>& fields) {
    fields.Base<FerretObstacle>();
    fields.Field("FerretTransform", &ObstacleFerret::_ferretTransform);
    fields.Field("HoleObstacleData", &ObstacleFerret::_holeObstacleData);
    fields.Field("ThrowBombTimestamps", &ObstacleFerret::ThrowBombTimestamps);
}

void ObstacleFerret::Validate(const engine::content::ReadContext& ctx) const {
    namespace C = Level::Data::ContentChecks;
    // This check comes first because the next one dereferences the data.
    if (!_holeObstacleData) C::Fail(ctx, ".HoleObstacleData", "a ferret needs the data of the hole its bombs uncover");
    if (!_holeObstacleData->IsPlaceable() || !_holeObstacleData->AssetAddress().RuntimeKeyIsValid())
        C::Fail(ctx, ".HoleObstacleData", "a ferret's hole data must name a hole template");
    // The index goes into the reported path, so the message points to the exact throw that lacks
    // its bomb.
    for (std::size_t i = 0; i < ThrowBombTimestamps.size(); ++i)
        if (!ThrowBombTimestamps[i].Bomb.IsSet())
            C::Fail(ctx, C::IndexPath("ThrowBombTimestamps", i) + ".Bomb", "a ferret's throw needs its bomb object");
}

TW_REGISTER_COMPONENT(ObstacleFerret);

} // namespace Tumblewick
