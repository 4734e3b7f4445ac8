#pragma once
// The authored map from view class names (simple names, without namespace) to view definitions.
// Installed as a data asset, it binds itself so the UI service can open views by class. Get hands
// out the same definition object every time.
#include "engine/base/Exceptions.h"
#include "engine/base/TypeName.h"
#include "engine/di/DataAssetInstaller.h"
#include "framework/core/Utils/SerializedDictionary.h"
#include "framework/ui/Definitions/UiDefinition.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Hearthkit::Ui::Definitions {

class UiDefinitionDictionary : public Utils::SerializedDictionary<std::string, UiDefinition> {
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<UiDefinitionDictionary>& f) {
        f.Base<Utils::SerializedDictionary<std::string, UiDefinition>>();
    }
};

class UiDefinitionProvider : public engine::di::DataAssetInstaller,
                             public std::enable_shared_from_this<UiDefinitionProvider> {
public:
    void InstallBindings() override;

    // KeyNotFoundException when the class has no entry.
    template <class TView>
    std::shared_ptr<const IUiDefinition> Get() const {
        return Get(engine::SimpleTypeName<TView>());
    }
    std::shared_ptr<const IUiDefinition> Get(const std::string& viewClassName) const;

    UiDefinitionDictionary& Dictionary() { return _uiDefinitionDictionary; }
    const std::string& UiViewsBaseFolderPath() const { return _uiViewsBaseFolderPath; }

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<UiDefinitionProvider>& f) {
        f.Base<engine::di::DataAssetInstaller>();
        f.Field("UiDefinitionDictionary", &UiDefinitionProvider::_uiDefinitionDictionary);
        f.Field("UiViewsBaseFolderPath", &UiDefinitionProvider::_uiViewsBaseFolderPath);
    }

    UiDefinitionDictionary _uiDefinitionDictionary;
    std::string _uiViewsBaseFolderPath = "Assets/Content/Ui";
    // One shared object per entry, made on first use, so requests compare equal by identity.
    mutable std::unordered_map<std::string, std::shared_ptr<const IUiDefinition>> _shared;
};

} // namespace Hearthkit::Ui::Definitions
