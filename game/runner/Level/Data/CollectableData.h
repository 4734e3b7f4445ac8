#pragma once
// A collectable kind (coin, power-up pickup) and one placement of it in a block.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/runner/Level/Data/RunObjectData.h"

namespace Tumblewick::Level::Data {

class GameAction;

class CollectableData : public RunObjectData {
public:
    // The collection radius.
    float ColliderRadius() const noexcept { return _colliderRadius; }
    // Started when the collectable is collected.
    const std::shared_ptr<Data::GameAction>& GameAction() const noexcept { return _gameAction; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CollectableData>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    engine::Color _editorColor;
    float _colliderRadius = 0.5f;
    std::shared_ptr<Data::GameAction> _gameAction;
};

class CollectableDataContainer {
public:
    CollectableDataContainer() = default;
    CollectableDataContainer(engine::Vector3 localPosition, std::shared_ptr<Data::CollectableData> data)
        : _collectableData(std::move(data)), _localPosition(localPosition) {}

    const std::shared_ptr<Data::CollectableData>& CollectableData() const noexcept { return _collectableData; }
    // Lane, layer and row within the block.
    engine::Vector3 LocalPosition() const noexcept { return _localPosition; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CollectableDataContainer>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    std::shared_ptr<Data::CollectableData> _collectableData;
    engine::Vector3 _localPosition;
};

} // namespace Tumblewick::Level::Data
