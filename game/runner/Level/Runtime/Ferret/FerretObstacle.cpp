/*
 * Provides the showing, fading and speed handling from which a concrete ferret builds its
 * performance. A fade runs from DissolveTween through SetDissolveAmount to the renderers, inside
 * the one sequence that NewShow hands out. Speed events, and the act of enabling, pass the run's
 * speed through the subclass's MultiplierAt to the animator. Initialize leaves the model hidden
 * with a dissolve value of 1, so a subclass has to both show it and fade it to 0.
 */
#include "game/runner/Level/Runtime/Ferret/FerretObstacle.h"

#include <cmath>

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/runner/Gameplay/IGameplayService.h"
#include "game/runner/Level/ILevelService.h"
#include "game/runner/Level/Runtime/EventSubscription.h"
#include "game/services/Audio/IAudioService.h"

namespace Tumblewick {

using Gameplay::Events::CharacterChangedSpeed;

const std::string FerretObstacle::DissolveAmountName = "_DissolveAmount";

void FerretObstacle::Initialize(const std::shared_ptr<Level::Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex,
                                const std::string& blockId, const BlockCollectables& blockCollectables) {
    ObstacleTriggerableByDistance::Initialize(data, lane, yLayer, rowIndex, blockId, blockCollectables);
    // Puts null in the ferret's own cell of the segment matrix; it follows the base Initialize so
    // that this write is the later one.
    if (auto level = _levelService.lock()) level->UpdateSegmentMatrix(lane, yLayer, rowIndex, nullptr);
    SetModelVisible(false);
    // A fresh block drops values left from earlier use; the next call fills it and pushes it to
    // the renderers.
    _propertyBlock = engine::MaterialPropertyBlock();
    SetDissolveAmount(1.f);
}

engine::Task<> FerretObstacle::OnEvent(std::shared_ptr<CharacterChangedSpeed> eventInstance) {
    SetAnimationSpeedMultiplier(MultiplierAt(eventInstance->NewSpeed));
    return engine::Task<>::Completed();
}

void FerretObstacle::SetAnimationSpeedMultiplier(float multiplier) {
    // Stored even when there is no animator, since subclasses can also scale their own timings by
    // it.
    _animationSpeedMultiplier = multiplier;
    if (auto animator = _animator.Get()) animator->SetSpeed(multiplier);
}

// A quotient of 1.4 is kept, while 0.6, infinity and NaN all become 1. The result is therefore at
// least 1, and dividing a delay by it cannot lengthen the delay.
float FerretObstacle::MultiplierFor(float quotient) { return std::isfinite(quotient) && quotient >= 1.f ? quotient : 1.f; }

void FerretObstacle::OnEnable() {
    ObstacleTriggerableByDistance::OnEnable();
    Level::Runtime::ListenTo<CharacterChangedSpeed>(_eventBus, *this);
    SetAnimationSpeedMultiplier(1.f);
    // Reads the current speed at once instead of waiting for the next speed event; without a
    // gameplay service it counts as 0.
    SetAnimationSpeedMultiplier(MultiplierAt(_gameplayService ? _gameplayService->GetCurrentSpeed() : 0.f));
}

void FerretObstacle::OnDisable() {
    ObstacleTriggerableByDistance::OnDisable();
    Level::Runtime::StopListeningTo<CharacterChangedSpeed>(_eventBus, *this);
    SetModelVisible(false);
}

void FerretObstacle::OnDestroy() {
    // The show's callbacks capture a raw this, so the sequence must not go on after the object is
    // gone.
    if (_show) _show->Kill();
}

void FerretObstacle::SetModelVisible(bool visible) {
    if (auto animator = _animator.Get())
        // At a scene's teardown the model may go before the ferret is disabled.
        if (auto model = animator->GetGameObject(); model && model->IsAlive()) model->SetActive(visible);
}

void FerretObstacle::PlayAppear() {
    if (auto vfx = _appearVFX.Get()) vfx->Play();
}

void FerretObstacle::PlayDisappear() {
    if (auto vfx = _disappearVFX.Get()) vfx->Play();
}

void FerretObstacle::PlaySound(const std::string& name) {
    if (_audioService) _audioService->PlaySfx(name);
}

void FerretObstacle::SetDissolveAmount(float amount) {
    static const int id = engine::Shader::PropertyToID(DissolveAmountName);
    _dissolveAmount = amount;
    _propertyBlock.SetFloat(id, amount);
    for (const auto& ref : _renderers)
        if (auto renderer = ref.Get()) renderer->SetPropertyBlock(_propertyBlock);
}

std::shared_ptr<engine::Tween> FerretObstacle::DissolveTween(float from, float to, float duration) {
    // To sets only the end value; From then fixes the start, so the fade does not depend on where
    // an earlier one stopped.
    auto tween = engine::Tweens::To<float>([this] { return _dissolveAmount; }, [this](float v) { SetDissolveAmount(v); }, to, duration);
    tween->From(from);
    return tween;
}

engine::Sequence& FerretObstacle::NewShow() {
    // Two running shows would both write the dissolve value, so the old one ends first. The
    // returned reference is to the sequence held by _show and should not be kept past the next
    // call.
    if (_show) _show->Kill();
    _show = engine::Tweens::NewSequence();
    _show->SetTarget(GetGameObject());
    return *_show;
}

void FerretObstacle::Describe(engine::content::Fields<FerretObstacle>& fields) {
    fields.Base<ObstacleTriggerableByDistance>();
    fields.Field("Animator", &FerretObstacle::_animator);
    fields.Field("AppearDelay", &FerretObstacle::_appearDelay);
    fields.Field("AppearDissolveEffectDuration", &FerretObstacle::_appearDissolveEffectDuration);
    fields.Field("DisappearDissolveEffectDuration", &FerretObstacle::_disappearDissolveEffectDuration);
    fields.Field("AppearVFX", &FerretObstacle::_appearVFX);
    fields.Field("DisappearVFX", &FerretObstacle::_disappearVFX);
    fields.Field("Renderers", &FerretObstacle::_renderers);
}

} // namespace Tumblewick
