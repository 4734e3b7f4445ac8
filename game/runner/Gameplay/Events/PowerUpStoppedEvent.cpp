/*
 * Describes the stopped action under the name GameAction, with the full action type included for
 * the field.
 */
#include "game/runner/Gameplay/Events/PowerUpStoppedEvent.h"

#include "engine/content/FieldCodecs.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"

namespace Tumblewick::Gameplay::Events {

void PowerUpStoppedEvent::Describe(engine::content::Fields<PowerUpStoppedEvent>& fields) { fields.Field("GameAction", &PowerUpStoppedEvent::GameAction); }

} // namespace Tumblewick::Gameplay::Events
