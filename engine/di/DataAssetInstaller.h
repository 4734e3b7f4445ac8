#pragma once
// An installer that is authored data: loaded from content (a context lists it by asset key) and run
// with the context's container. Derived classes register with the content type registry and declare
// this base in their Describe:
//
//   static void Describe(engine::content::Fields<SceneCatalogue>& f) {
//       f.Base<engine::di::DataAssetInstaller>();
//       f.Field("Scenes", &SceneCatalogue::_scenes);
//   }
#include "engine/di/Installer.h"

namespace engine::di {

class DataAssetInstaller : public Installer {};

} // namespace engine::di
