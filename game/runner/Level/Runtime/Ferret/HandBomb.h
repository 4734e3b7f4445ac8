#pragma once
// The bomb a ferret throws: it flies a parabola to its target, shakes there for its countdown,
// waits as long again, then explodes and calls back.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
class Sequence;
} // namespace engine
namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick {

class HandBomb : public engine::Component {
public:
    using DetonationCallback = std::function<void(const std::vector<std::any>&)>;
    static constexpr float RADIUS = 0.3f;

    float BounceMaxHeight = 1.f;
    int BounceVibrato = 5;

    HandBomb() { _detonationCallbackParams.reserve(DetonationParamRoom); }

    // Points in world space, times in seconds; the end point is raised by RADIUS.
    void Throw(engine::Vector3 startPoint, engine::Vector3 endPoint, float maxHeight, float duration, float delay,
               DetonationCallback detonationCallback, const std::vector<std::any>& detonationCallbackParams);

    static void Describe(engine::content::Fields<HandBomb>& fields);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The parameters are copied into room kept from one throw to the next.
    static constexpr std::size_t DetonationParamRoom = 4;

    void SetBombVisible(bool visible);
    void StopSequence();
    void Detonate();

    engine::content::Ref<engine::GameObject> _bombGO;
    engine::content::Ref<engine::ParticleSystem> _countDownVFX;
    engine::content::Ref<engine::ParticleSystem> _explosionVFX;

    engine::Vector3 _startPoint;
    engine::Vector3 _endPoint;
    float _maxHeight = 0.f;
    float _t = 0.f;
    std::shared_ptr<engine::Sequence> _sequence;
    DetonationCallback _detonationCallback;
    std::vector<std::any> _detonationCallbackParams;
};

} // namespace Tumblewick
