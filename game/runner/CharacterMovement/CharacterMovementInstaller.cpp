/*
 * Puts the movement configurations and the hero's settings into the container as ready instances,
 * from which CharacterController's dependency list draws them. Describe ties the content field
 * names to the members, and Validate reports a configuration whose states move along the wrong
 * axis.
 */
#include "game/runner/CharacterMovement/CharacterMovementInstaller.h"

#include "engine/content/ReadContext.h"
#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "game/runner/CharacterMovement/StatesConfiguration.h"

namespace Tumblewick::CharacterMovement {

void CharacterMovementInstaller::InstallBindings() {
    auto& container = GetContainer();
    // Both configurations have the same type, so only the id tells them apart; the ids must match
    // those in CharacterController's Inject list.
    container.Bind<StatesConfiguration>().WithId("Vertical").FromInstance(_verticalMovementConfiguration);
    container.Bind<StatesConfiguration>().WithId("Horizontal").FromInstance(_horizontalMovementConfiguration);
    // Null settings pass Validate, so defaults are bound in their place.
    container.Bind<CharacterSettings>().FromInstance(_characterSettings ? _characterSettings : std::make_shared<CharacterSettings>());
}

void CharacterMovementInstaller::Describe(engine::content::Fields<CharacterMovementInstaller>& fields) {
    fields.Base<engine::di::DataAssetInstaller>();
    fields.Field("VerticalMovementConfiguration", &CharacterMovementInstaller::_verticalMovementConfiguration);
    fields.Field("HorizontalMovementConfiguration", &CharacterMovementInstaller::_horizontalMovementConfiguration);
    fields.Field("CharacterSettings", &CharacterMovementInstaller::_characterSettings);
}

void CharacterMovementInstaller::Validate(const engine::content::ReadContext& ctx) const {
    // The first state's axis stands for the whole list. A null configuration, an empty list or a
    // null first entry gives nullopt, which equals neither axis and so fails below.
    auto axisOf = [](const std::shared_ptr<StatesConfiguration>& c) { return c && !c->States.empty() && c->States.front() ? std::optional(c->States.front()->Axis()) : std::nullopt; };
    if (axisOf(_verticalMovementConfiguration) != MovementAxis::Vertical)
        ctx.Fail("VerticalMovementConfiguration must be a configuration of the vertical states");
    if (axisOf(_horizontalMovementConfiguration) != MovementAxis::Horizontal)
        ctx.Fail("HorizontalMovementConfiguration must be a configuration of the horizontal states");
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds.
    if (_characterSettings && !(_characterSettings->FallSpeedWhenDead > 0.f)) ctx.Fail("CharacterSettings.FallSpeedWhenDead must be above 0");
}

TW_REGISTER_TYPE(CharacterMovementInstaller);

} // namespace Tumblewick::CharacterMovement
