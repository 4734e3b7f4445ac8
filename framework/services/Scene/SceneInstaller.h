/*
 * Declares the installer that gives a container its scene service and needs no settings of its
 * own.
 */
#pragma once
// Binds the scene service.
#include "framework/core/Installers/BaseInstaller.h"

namespace Hearthkit::Scene {

class SceneInstaller : public Installers::BaseInstaller {
public:
    void Install(engine::di::Container& container) override;
    static void Describe(engine::content::Fields<SceneInstaller>& fields);
};

} // namespace Hearthkit::Scene
