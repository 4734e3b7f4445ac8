#pragma once
// Binds the intro and outro service as one instance. Authored data: where it is installed decides
// whether the service (and with it the skippable intro) outlives the game scene.
#include "engine/di/DataAssetInstaller.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Gameplay::Intro {

class IntroInstaller final : public engine::di::DataAssetInstaller {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<IntroInstaller>& fields);
};

} // namespace Tumblewick::Gameplay::Intro
