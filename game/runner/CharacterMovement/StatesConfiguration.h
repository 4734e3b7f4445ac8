#pragma once
// The authored states of one movement machine, with their parameters. Checked at load: one of
// every state type of its machine, each exactly once, the jumping state before the jump-falling
// state (which takes the jump's end speed when it is initialised).
#include <memory>
#include <vector>

#include "game/runner/CharacterMovement/BaseState.h"

namespace engine::content {
template <class T>
class Fields;
class ReadContext;
} // namespace engine::content

namespace Tumblewick::CharacterMovement {

class StatesConfiguration {
public:
    std::vector<std::shared_ptr<BaseState>> States;

    static void Describe(engine::content::Fields<StatesConfiguration>& fields);
    void Validate(const engine::content::ReadContext& ctx) const;
};

} // namespace Tumblewick::CharacterMovement
