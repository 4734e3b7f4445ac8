#pragma once
// The obstacle kinds that only change the base's answers.
#include "game/data/DataStructures/OffsettedGridPosition.h"
#include "game/runner/Level/Runtime/Obstacle.h"

namespace Tumblewick::Level::Data {
class ObstacleTriggerableData;
}

namespace Tumblewick::Level::Runtime {

// A ramp: never collides; its top is a floor that rises along the track (also when inverted).
class ObstacleClimbable : public Obstacle {
public:
    const ObstacleClimbable* AsClimbable() const noexcept override { return this; }
    bool InvertDirection() const noexcept { return _invertDirection; }
    bool IsColliderEnabled() const override { return false; }
    // The floor height under a hero box: measured at its far end (near end when inverted), mapped from
    // the ramp's rows onto its layers, clamped.
    float GetFloorYLevel(DataStructures::OffsettedGridPosition position) const;
    // atan(Height / Size) in radians, negated when inverted.
    float GetSlope() const;

    static void Describe(engine::content::Fields<ObstacleClimbable>& fields);

private:
    bool _invertDirection = false;
};

// A hole in the floor; broken, it is hidden instead of returned.
class ObstacleHole : public Obstacle {
public:
    void BreakObstacle() override;
    static void Describe(engine::content::Fields<ObstacleHole>& fields);
};

// The hero passes below it while sliding.
class ObstacleSlideable : public Obstacle {
public:
    bool TestSlide() const override { return true; }
    static void Describe(engine::content::Fields<ObstacleSlideable>& fields);
};

// Starts its data's action on the first contact of each lend instead of colliding.
class ObstacleTriggerable : public Obstacle {
public:
    bool IsColliderEnabled() const override { return false; }
    bool IsTriggerEnabled() const override { return true; }
    void HandleTrigger(engine::Vector3 characterPosition) override;
    bool IsTriggered() const noexcept { return _isTriggered; }

    static void Describe(engine::content::Fields<ObstacleTriggerable>& fields);

    void Initialize(const std::shared_ptr<Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex, const std::string& blockId,
                    const BlockCollectables& blockCollectables) override;

protected:
    void OnEnable() override { _isTriggered = false; }

private:
    bool _isTriggered = false;
    // The cell's data as triggerable data, found once at Initialize (none when it is not).
    std::shared_ptr<Data::ObstacleTriggerableData> _triggerableData;
};

// A speed pad: triggers only while the hero is on the ground.
class ObstacleSpeedbooster : public ObstacleTriggerable {
public:
    static constexpr float MaxTriggerHeight = 0.1f;
    void HandleTrigger(engine::Vector3 characterPosition) override;
    static void Describe(engine::content::Fields<ObstacleSpeedbooster>& fields);
};

} // namespace Tumblewick::Level::Runtime
