#pragma once
// A ferret beside the track that throws its bombs onto two lanes as the hero approaches; each
// explosion uncovers a hole that lay hidden in the collision grid from the start. It leaves once
// both bombs are thrown and the hero is past it.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "game/runner/Level/Runtime/Ferret/FerretObstacle.h"
#include "game/runner/Level/Runtime/Ferret/HandBomb.h"

namespace Tumblewick::Level::Data {
class FerretObstacleData;
class ObstacleData;
} // namespace Tumblewick::Level::Data

namespace Tumblewick {

class ObstacleFerret : public FerretObstacle {
public:
    struct ThrowBombTimeStamp {
        engine::content::Ref<HandBomb> Bomb;
        bool DoThrowAnimation = false;
        std::string ThrowAnimationTriggerKey = "Throw";
        float TimeStamp = 0.f;
        float SpawnBombDelay = 0.f;
        float ThrowBombDuration = 0.3f;
        float ExplotionDelay = 1.f;
        engine::Vector3 OriginPoint;
        int TargetLane = 0;
        int Step = 0;
        std::shared_ptr<engine::GameObject> HoleGO;

        // The point on the target lane at the height and row of `mainTransform`.
        engine::Vector3 GetTargetPoint(const engine::Transform& mainTransform) const;

        static void Describe(engine::content::Fields<ThrowBombTimeStamp>& fields);
    };

    std::vector<ThrowBombTimeStamp> ThrowBombTimestamps;

    ObstacleFerret() { _throwParams.reserve(1); }

    void Initialize(const std::shared_ptr<Level::Data::ObstacleDataCell>& data, int lane, int yLayer, int rowIndex,
                    const std::string& blockId, const BlockCollectables& blockCollectables) override;
    // Once appeared, every row until it leaves.
    int FirstRowThatMatters() const override;
    // Ends when every hole is placed; the level assembly does not wait for it.
    const engine::Task<>& HolesPlaced() const noexcept { return _holesPlaced; }
    bool IsLeaving() const noexcept { return _dissolveAnimationPlayed; }
    const std::shared_ptr<Level::Data::ObstacleData>& HoleObstacleData() const noexcept { return _holeObstacleData; }

    static void Describe(engine::content::Fields<ObstacleFerret>& fields);

protected:
    void FixedUpdate() override;
    void HandleReachedRow(const Gameplay::Events::CharacterReachedNewRow& eventInstance) override;
    void DoAction(const Gameplay::Events::CharacterReachedNewRow& eventInstance) override;
    float MultiplierAt(float speed) const override;

private:
    friend struct engine::content::Access;
    // The hole data must name a hole template and each throw its bomb. Fewer than two throws only
    // warn, when the ferret is placed.
    void Validate(const engine::content::ReadContext& ctx) const;

    engine::Task<> PlaceHoles(std::shared_ptr<Level::Data::ObstacleDataCell> data);
    void StartLeaving();
    static float GameTime();

    engine::content::Ref<engine::Transform> _ferretTransform;
    std::shared_ptr<Level::Data::ObstacleData> _holeObstacleData;
    float _actionStartTime = 0.f;
    // A throw's callback parameters (its index), refilled per throw.
    std::vector<std::any> _throwParams;
    bool _dissolveAnimationPlayed = false;
    // The cell's data as ferret data, found once at Initialize (none when it is not).
    std::shared_ptr<Level::Data::FerretObstacleData> _ferretData;
    engine::Task<> _holesPlaced = engine::Task<>::Completed();
};

} // namespace Tumblewick
