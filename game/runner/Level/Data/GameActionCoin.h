#pragma once
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::Level::Data {

// Adds one coin to the run. Several coins may run at once.
class GameActionCoin : public GameAction {
public:
    bool AllowMultiInstance() const override { return true; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionCoin>& f) { f.Base<GameAction>(); }
};

} // namespace Tumblewick::Level::Data
