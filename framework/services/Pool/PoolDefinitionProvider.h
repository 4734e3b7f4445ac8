#pragma once
// The authored pool definitions, one per pooled component class, named exactly like the class.
// Installing it binds the provider itself.
#include "engine/base/TypeName.h"
#include "engine/di/DataAssetInstaller.h"
#include "framework/services/Pool/PoolDefinitionDictionary.h"

#include <memory>
#include <string>

namespace Hearthkit::Pool {

class PoolDefinitionProvider : public engine::di::DataAssetInstaller, public std::enable_shared_from_this<PoolDefinitionProvider> {
public:
    PoolDefinitionProvider() = default;
    explicit PoolDefinitionProvider(PoolDefinitionDictionary definitions) : _poolDefinitionDictionary(std::move(definitions)) {}

    // Read only by editor tooling.
    const std::string& PoolComponentsBaseFolderPath() const { return _poolComponentsBaseFolderPath; }
    const PoolDefinitionDictionary& Definitions() const { return _poolDefinitionDictionary; }

    // The entry of T's simple class name; KeyNotFoundException when there is none.
    template <class T>
    const PoolDefinition& Get() const {
        return Get(engine::SimpleTypeName<T>());
    }
    const PoolDefinition& Get(const std::string& componentClassName) const { return _poolDefinitionDictionary.At(componentClassName); }

    void InstallBindings() override;

    static void Describe(engine::content::Fields<PoolDefinitionProvider>& fields);

private:
    std::string _poolComponentsBaseFolderPath = "Assets/Content/Ui";
    PoolDefinitionDictionary _poolDefinitionDictionary;
};

} // namespace Hearthkit::Pool
