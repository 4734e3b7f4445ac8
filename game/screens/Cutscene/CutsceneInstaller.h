#pragma once
// Binds the cutscene service with the authored configurations.
//
// Checked at load: every cutscene name has exactly one configuration, and its scene holds exactly
// one cutscene controller, registering under that name (else a play of it would wait for ever).
#include <memory>
#include <vector>

#include "engine/di/DataAssetInstaller.h"
#include "game/screens/Cutscene/CutsceneConfiguration.h"

namespace engine::content {
class ReadContext;
}

namespace Tumblewick::Cutscene {

class CutsceneInstaller final : public engine::di::DataAssetInstaller {
public:
    void InstallBindings() override;
    void Validate(const engine::content::ReadContext& ctx) const;
    static void Describe(engine::content::Fields<CutsceneInstaller>& fields);

    std::vector<std::shared_ptr<CutsceneConfiguration>>& Configurations() { return _configurations; }

private:
    std::vector<std::shared_ptr<CutsceneConfiguration>> _configurations;
};

} // namespace Tumblewick::Cutscene
