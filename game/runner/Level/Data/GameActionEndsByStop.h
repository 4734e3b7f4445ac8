#pragma once
// The base of actions whose death, finish and quit end them as their stop does: each runs the
// base's own handling (which clears the tags), then the action's OnStop.
#include "game/runner/Level/Data/GameAction.h"

namespace Tumblewick::Level::Data {

template <class Base = GameAction>
class GameActionEndsByStop : public Base {
public:
    void OnDeath() override {
        Base::OnDeath();
        this->OnStop();
    }
    void OnFinishGame() override {
        Base::OnFinishGame();
        this->OnStop();
    }
    void OnQuitGame() override {
        Base::OnQuitGame();
        this->OnStop();
    }
};

} // namespace Tumblewick::Level::Data
