#pragma once
// Game actions of a block started when all their conditions hold, and the run-time entry of one
// placement (the same condition and action objects serve every placement of the block).
#include <memory>
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"

namespace Tumblewick::Level::Data {

class GameAction;
class TriggerData;

class TriggerableActionsData {
public:
    using Conditions = std::vector<std::shared_ptr<TriggerData>>;
    using Actions = std::vector<std::shared_ptr<Data::GameAction>>;

    TriggerableActionsData() = default;
    TriggerableActionsData(Conditions startConditions, Actions actions)
        : _startConditions(std::move(startConditions)), _gameAction(std::move(actions)) {}

    const Conditions& StartConditions() const noexcept { return _startConditions; }
    const Actions& GameAction() const noexcept { return _gameAction; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<TriggerableActionsData>& f);
    void Validate(const engine::content::ReadContext& ctx) const;
    Conditions _startConditions;
    Actions _gameAction;
};

struct TriggerableActionsDataContainer {
    TriggerableActionsData::Conditions StartConditions;
    TriggerableActionsData::Actions ActionEvent;
    // Row offset of the block that holds them.
    int BlockPositionZ = 0;

    TriggerableActionsDataContainer(int blockPositionZ, const TriggerableActionsData& data)
        : StartConditions(data.StartConditions()), ActionEvent(data.GameAction()), BlockPositionZ(blockPositionZ) {}
};

} // namespace Tumblewick::Level::Data
