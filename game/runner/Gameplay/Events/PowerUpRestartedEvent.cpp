/*
 * Describes the restarted action under the name GameAction, here where the full type of the action
 * is known.
 */
#include "game/runner/Gameplay/Events/PowerUpRestartedEvent.h"

#include "engine/content/FieldCodecs.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"

namespace Tumblewick::Gameplay::Events {

void PowerUpRestartedEvent::Describe(engine::content::Fields<PowerUpRestartedEvent>& fields) { fields.Field("GameAction", &PowerUpRestartedEvent::GameAction); }

} // namespace Tumblewick::Gameplay::Events
