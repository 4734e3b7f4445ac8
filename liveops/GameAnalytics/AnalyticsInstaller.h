#pragma once
// Binds the game's analytics event tracker as one instance for the application.
#include "engine/di/Installer.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Analytics {

class AnalyticsInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<AnalyticsInstaller>& fields);
};

} // namespace Tumblewick::Analytics
