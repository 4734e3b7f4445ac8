#pragma once
#include <memory>

#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::Gameplay {
class ICoinCollectedService;
}

namespace Tumblewick::Level::Data {

// Adds one coin to the run. Several coins may run at once; with no end conditions a coin stops in
// the completion check of the step it started in.
class GameActionCoin : public GameAction {
public:
    bool AllowMultiInstance() const override { return true; }
    void Initialize() override;
    void OnStart() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GameActionCoin>& f) { f.Base<GameAction>(); }
    std::shared_ptr<Gameplay::ICoinCollectedService> _coinCollectedService;
};

} // namespace Tumblewick::Level::Data
