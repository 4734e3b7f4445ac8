#pragma once
// What an obstacle cell places: the plain data and its kinds (a weighted group resolved per cell, a
// weighted list of templates, a triggerable obstacle's action, a ferret's bombs).
#include <memory>

#include "engine/math/Vector2.h"
#include "game/data/DataStructures/WeightedList.h"
#include "game/runner/Level/Data/RunObjectData.h"

namespace Tumblewick::Level::Data {

class GameAction;

class ObstacleData : public RunObjectData {
public:
    // Fraction of the obstacle's length in rows that collides, in (0, 1].
    float ColliderSize() const noexcept { return _colliderSize; }
    // Collider shift along the track, in units of Size.
    float ColliderZOffset() const noexcept { return _colliderZOffset; }
    // Layers filled from its own layer upward.
    int Height() const noexcept { return _height; }
    // Rows filled from its own row forward.
    int Size() const noexcept { return _size; }
    bool AllowsSteppingOver() const noexcept { return _allowsSteppingOver; }
    bool AllowsRunningOver() const noexcept { return _allowsRunningOver; }
    bool IsHole() const noexcept { return _isHole; }

    // Whether cells may place it as it is (a group is resolved to a member first).
    virtual bool IsPlaceable() const { return true; }

protected:
    float _colliderSize = 1.f;
    float _colliderZOffset = 0.f;
    int _height = 1;
    int _size = 1;
    bool _allowsSteppingOver = false;
    bool _allowsRunningOver = false;
    bool _isHole = false;

    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ObstacleData>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
};

// Never placed itself: each cell that names it resolves it to one weighted member.
class ObstacleDataGroup : public ObstacleData {
public:
    using List = DataStructures::WeightedList<std::shared_ptr<ObstacleData>>;

    const List& ObstacleDataList() const noexcept { return _obstacleDataList; }
    // One member by a draw of the global random source; none when the draw falls past the weights.
    std::shared_ptr<ObstacleData> GetRandomObstacle() const;
    bool IsPlaceable() const override { return false; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ObstacleDataGroup>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    List _obstacleDataList;
};

// A weighted list of templates; kept for authoring, the run does not read it.
class ObstacleDataList : public ObstacleData {
private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ObstacleDataList>& f);
    DataStructures::WeightedList<Hearthkit::AssetCatalog::AssetAddress> _assetAddresses;
};

// An obstacle that starts an action on contact instead of colliding.
class ObstacleTriggerableData : public ObstacleData {
public:
    const std::shared_ptr<Data::GameAction>& GameAction() const noexcept { return _gameAction; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ObstacleTriggerableData>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    std::shared_ptr<Data::GameAction> _gameAction;
};

class FerretObstacleData : public ObstacleData {
public:
    // x: the negated row distance before its row at which it activates; y: rows after it at which it leaves.
    engine::Vector2 ActivationRange() const noexcept { return _activationRange; }
    int Bomb0Lane() const noexcept { return _bomb0Lane; }
    int Bomb1Lane() const noexcept { return _bomb1Lane; }
    int FerretZDistanceFromPivot() const noexcept { return _ferretZDistanceFromPivot; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<FerretObstacleData>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    engine::Vector2 _activationRange;
    // Left unset, a bomb has no lane and the data does not load.
    static constexpr int NoLane = -1000;
    int _bomb0Lane = NoLane;
    int _bomb1Lane = NoLane;
    int _ferretZDistanceFromPivot = 3;
};

} // namespace Tumblewick::Level::Data
