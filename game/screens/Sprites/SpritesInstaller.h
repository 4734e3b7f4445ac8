#pragma once
// Binds the sprite mapping as one instance for the application, to all of its interfaces.
#include "engine/di/Installer.h"

namespace engine::content {
template <class T>
class Fields;
}

namespace Tumblewick::Sprites {

class SpritesInstaller final : public engine::di::Installer {
public:
    void InstallBindings() override;
    static void Describe(engine::content::Fields<SpritesInstaller>& fields);
};

} // namespace Tumblewick::Sprites
