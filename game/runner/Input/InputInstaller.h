#pragma once
// Binds the swipe service and its authored settings.
#include <memory>

#include "engine/di/DataAssetInstaller.h"
#include "game/runner/Input/TouchInputSettings.h"

namespace Tumblewick::Input {

class InputInstaller : public engine::di::DataAssetInstaller {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<InputInstaller>& fields);

private:
    std::shared_ptr<TouchInputSettings> _touchSettings = std::make_shared<TouchInputSettings>();
};

} // namespace Tumblewick::Input
