/*
 * Binds one SpritesService under all its interfaces, so that the caller of Initialize and those
 * asking for sprites share the same parsed mapping.
 */
#include "game/screens/Sprites/SpritesInstaller.h"

#include "engine/content/Registration.h"
#include "engine/content/FieldCodecs.h"
#include "engine/di/Container.h"
#include "framework/services/AssetCatalog/IAssetCatalogService.h"
#include "game/screens/Sprites/SpritesService.h"

namespace Tumblewick::Sprites {

void SpritesInstaller::InstallBindings() { GetContainer().BindInterfacesTo<SpritesService>().AsSingle(); }

void SpritesInstaller::Describe(engine::content::Fields<SpritesInstaller>& fields) { fields.Base<engine::di::Installer>(); }

TW_REGISTER_TYPE(SpritesInstaller);

} // namespace Tumblewick::Sprites
