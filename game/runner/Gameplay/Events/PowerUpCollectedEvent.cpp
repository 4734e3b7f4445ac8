/*
 * Describes the started action as a field; the full GameActionPowerUps type is included here
 * because the header only declares it.
 */
#include "game/runner/Gameplay/Events/PowerUpCollectedEvent.h"

#include "engine/content/FieldCodecs.h"
#include "game/runner/Level/Data/GameActionPowerUps.h"

namespace Tumblewick::Gameplay::Events {

void PowerUpCollectedEvent::Describe(engine::content::Fields<PowerUpCollectedEvent>& fields) { fields.Field("GameAction", &PowerUpCollectedEvent::GameAction); }

} // namespace Tumblewick::Gameplay::Events
