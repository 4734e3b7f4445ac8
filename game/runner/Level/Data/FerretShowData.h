#pragma once
// What a ferret template authors for its show: the hole that each bomb uncovers and its two throws.
// It rides on the ferret's object template beside the obstacle component, which reads it.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Tumblewick::Level::Data {

class ObstacleData;

// One throw: its bomb object and its timing, in seconds after the ferret's activation.
struct ThrowBombTimeStamp {
    engine::content::Ref<engine::GameObject> Bomb;
    bool DoThrowAnimation = false;
    std::string ThrowAnimationTriggerKey = "Throw";
    float TimeStamp = 0.f;
    float SpawnBombDelay = 0.f;
    float ThrowBombDuration = 0.3f;
    // The landed bomb's countdown, and again the pause after it.
    float ExplotionDelay = 1.f;
    // Release point in the model's local space.
    engine::Vector3 OriginPoint;

    static void Describe(engine::content::Fields<ThrowBombTimeStamp>& f);
};

class FerretShowData : public engine::Component {
public:
    static constexpr std::size_t BombCount = 2;

    const std::shared_ptr<ObstacleData>& HoleObstacleData() const noexcept { return _holeObstacleData; }
    // Bomb 0, then bomb 1.
    const std::vector<ThrowBombTimeStamp>& ThrowBombTimestamps() const noexcept { return _throwBombTimestamps; }

    static void Describe(engine::content::Fields<FerretShowData>& f);

private:
    friend struct engine::content::Access;
    void Validate(const engine::content::ReadContext& ctx) const;

    std::shared_ptr<ObstacleData> _holeObstacleData;
    std::vector<ThrowBombTimeStamp> _throwBombTimestamps;
};

} // namespace Tumblewick::Level::Data
