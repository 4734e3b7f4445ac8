/*
 * Sets up injection for pooling and describes the authored types to the content system. Two
 * installers take part: PoolInstaller binds the working classes, while PoolDefinitionProvider is a
 * data asset that binds itself as an existing instance.
 */
#include "framework/services/Pool/PoolInstaller.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"
#include "framework/services/Pool/Factory/PoolFactory.h"
#include "framework/services/Pool/PoolDefinitionProvider.h"
#include "framework/services/Pool/PoolService.h"

namespace Hearthkit::Pool {

void PoolInstaller::Install(engine::di::Container& container) {
    // Conditional, so that injection gives the stacks and live counts to the pool service and no
    // other class.
    container.Bind<PoolModel>().AsSingle().WhenInjectedInto<PoolService>();
    container.BindInterfacesTo<PoolService>().AsSingle();
    // Made by a function because the constructor needs the container itself. The shared pointer
    // passed here becomes a weak one in the factory, so the two do not keep each other alive.
    container.BindInterfacesTo<Factory::PoolFactory>().AsSingle().FromMethod([](engine::di::InjectContext& context) {
        return std::make_shared<Factory::PoolFactory>(context.Container->shared_from_this());
    });
}

void PoolInstaller::Describe(engine::content::Fields<PoolInstaller>& fields) { fields.Base<Installers::BaseInstaller>(); }

// The provider must already be owned by a shared_ptr, or shared_from_this throws
// std::bad_weak_ptr.
void PoolDefinitionProvider::InstallBindings() { GetContainer().Bind<PoolDefinitionProvider>().FromInstance(shared_from_this()); }

void PoolDefinitionProvider::Describe(engine::content::Fields<PoolDefinitionProvider>& fields) {
    fields.Base<engine::di::DataAssetInstaller>();
    fields.Field("PoolComponentsBaseFolderPath", &PoolDefinitionProvider::_poolComponentsBaseFolderPath);
    fields.Field("PoolDefinitionDictionary", &PoolDefinitionProvider::_poolDefinitionDictionary);
}

void PoolDefinition::Describe(engine::content::Fields<PoolDefinition>& fields) {
    fields.Field("Name", &PoolDefinition::_name);
    fields.Field("AssetAddress", &PoolDefinition::_assetAddress);
}

TW_REGISTER_TYPE(PoolInstaller);
TW_REGISTER_TYPE(PoolDefinitionProvider);
TW_REGISTER_TYPE(PoolDefinition);

} // namespace Hearthkit::Pool
