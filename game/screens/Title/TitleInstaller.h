#pragma once
// Binds the title models as one instance for the application.
#include "engine/di/Installer.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Title {

class TitleInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<TitleInstaller>& fields);
};

} // namespace Tumblewick::Title
