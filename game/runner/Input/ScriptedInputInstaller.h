#pragma once
// Binds the scripted-input service and its authored list, only while UseScriptedInput is set. The
// application sets both when it is asked to play a script.
#include <memory>

#include "engine/di/DataAssetInstaller.h"
#include "game/runner/Input/ScriptedInputSettings.h"

namespace Tumblewick::Input {

class ScriptedInputInstaller : public engine::di::DataAssetInstaller {
public:
    bool UseScriptedInput = false;
    std::shared_ptr<ScriptedInputSettings> Settings = std::make_shared<ScriptedInputSettings>();

    void InstallBindings() override;
    static void Describe(engine::content::Fields<ScriptedInputInstaller>& fields);
};

} // namespace Tumblewick::Input
