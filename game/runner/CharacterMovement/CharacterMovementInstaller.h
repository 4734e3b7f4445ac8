/*
 * The installer is a data asset that shares ownership of what it binds, so the container and the
 * asset refer to the same objects. The configurations start null and have to be authored, while
 * the settings start with default values.
 */
#pragma once
// Binds the two authored state configurations under "Vertical" and "Horizontal" and the hero's
// settings.
#include <memory>

#include "engine/di/DataAssetInstaller.h"
#include "game/runner/CharacterMovement/CharacterSettings.h"

namespace engine::content {
template <class T>
class Fields;
class ReadContext;
} // namespace engine::content

namespace Tumblewick::CharacterMovement {

class StatesConfiguration;

class CharacterMovementInstaller : public engine::di::DataAssetInstaller {
public:
    void InstallBindings() override;

    // The getters return references to the members, so a caller that may outlive the installer
    // should copy the pointer.
    const std::shared_ptr<StatesConfiguration>& VerticalMovementConfiguration() const noexcept { return _verticalMovementConfiguration; }
    const std::shared_ptr<StatesConfiguration>& HorizontalMovementConfiguration() const noexcept { return _horizontalMovementConfiguration; }
    const std::shared_ptr<CharacterSettings>& Settings() const noexcept { return _characterSettings; }

    static void Describe(engine::content::Fields<CharacterMovementInstaller>& fields);
    void Validate(const engine::content::ReadContext& ctx) const;

private:
    std::shared_ptr<StatesConfiguration> _verticalMovementConfiguration;
    std::shared_ptr<StatesConfiguration> _horizontalMovementConfiguration;
    // Created up front so that content without this field still has settings, with a dead fall
    // speed of 1.
    std::shared_ptr<CharacterSettings> _characterSettings = std::make_shared<CharacterSettings>();
};

} // namespace Tumblewick::CharacterMovement
