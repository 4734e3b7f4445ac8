/*
 * Plays one bomb throw as a single tween sequence: flight, countdown particles, shake, pause and
 * detonation. Throw keeps the path, callback and parameters in members because the lambdas read
 * them through this on later frames, so a bomb can carry only one throw at a time. The bomb model
 * is visible from the throw until the detonation.
 */
#include "game/runner/Level/Runtime/Ferret/HandBomb.h"

#include <cmath>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataStructures/Utils.h"

namespace Tumblewick {

void HandBomb::Throw(engine::Vector3 startPoint, engine::Vector3 endPoint, float maxHeight, float duration, float delay,
                     DetonationCallback detonationCallback, const std::vector<std::any>& detonationCallbackParams) {
    // The old sequence reads the members overwritten below, so it has to end first.
    StopSequence();
    SetBombVisible(true);
    auto transform = GetTransform();
    transform->SetPosition(startPoint);
    _startPoint = startPoint;
    _maxHeight = maxHeight;
    _detonationCallback = std::move(detonationCallback);
    _detonationCallbackParams.assign(detonationCallbackParams.begin(), detonationCallbackParams.end());
    // A target at height 0 gives an end height of 0.3, which keeps the bomb's centre one radius
    // above the point.
    _endPoint = endPoint + engine::Vector3::Up() * RADIUS;
    if (auto vfx = _countDownVFX.Get()) vfx->Stop();

    _t = 0.f;
    auto flight = engine::Tweens::To<float>([this] { return _t; },
                                            [this](float t) {
                                                _t = t;
                                                GetTransform()->SetPosition(
                                                    DataStructures::Utils::Parabola(_startPoint, _endPoint, _maxHeight, _t));
                                            },
                                            1.f, duration);
    // _t is the fraction of the path, 0 at the start and 1 at the end; linear easing makes it grow
    // evenly with time, and Parabola alone shapes the arc.
    flight->From(0.f).SetEase(engine::Ease::Linear);
    auto shake = engine::Tweens::ShakePosition(transform, delay, engine::Vector3(0.f, BounceMaxHeight, 0.f), BounceVibrato, 0.f);
    shake->OnUpdate([this] {
        auto t = GetTransform();
        engine::Vector3 position = t->Position();
        // The shake swings both ways in height; folding negative heights upward turns a dip to
        // -0.2 into a bounce at 0.2.
        position.Y = std::fabs(position.Y);
        t->SetPosition(position);
    });
    _sequence = engine::Tweens::NewSequence();
    // The delay counts twice, once for the shake and once for the pause: a duration of 0.5 and a
    // delay of 1 detonate 2.5 seconds after the throw.
    _sequence->Append(flight)
        .AppendCallback([this] {
            if (auto vfx = _countDownVFX.Get()) vfx->Play();
        })
        .Append(shake)
        .AppendInterval(delay)
        .AppendCallback([this] { Detonate(); });
    _sequence->SetTarget(GetGameObject());
}

void HandBomb::Detonate() {
    SetBombVisible(false);
    if (auto vfx = _explosionVFX.Get()) vfx->Play();
    // The callback is optional and receives the copies made in Throw.
    if (_detonationCallback) _detonationCallback(_detonationCallbackParams);
}

void HandBomb::OnEnable() {
    SetBombVisible(false);
    if (auto vfx = _countDownVFX.Get()) vfx->Stop();
}

// The tween lambdas hold a raw this and must not run after destruction.
void HandBomb::OnDestroy() { StopSequence(); }

void HandBomb::SetBombVisible(bool visible) {
    if (auto bomb = _bombGO.Get()) bomb->SetActive(visible);
}

void HandBomb::StopSequence() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void HandBomb::Describe(engine::content::Fields<HandBomb>& fields) {
    fields.Field("BombGO", &HandBomb::_bombGO);
    fields.Field("CountDownVFX", &HandBomb::_countDownVFX);
    fields.Field("ExplosionVFX", &HandBomb::_explosionVFX);
    fields.Field("BounceMaxHeight", &HandBomb::BounceMaxHeight);
    fields.Field("BounceVibrato", &HandBomb::BounceVibrato);
}

TW_REGISTER_COMPONENT(HandBomb);

} // namespace Tumblewick
