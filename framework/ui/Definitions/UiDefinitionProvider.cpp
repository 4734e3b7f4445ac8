/*
 * Resolves a view class name in two steps: a cache of shared definitions first, then the authored
 * dictionary, whose entry is copied into the cache on a miss.
 */
#include "framework/ui/Definitions/UiDefinitionProvider.h"

#include "engine/content/Registration.h"
#include "engine/di/Container.h"

namespace Hearthkit::Ui::Definitions {

void UiDefinitionProvider::InstallBindings() {
    // shared_from_this needs the provider to be held by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    GetContainer().Bind<UiDefinitionProvider>().FromInstance(shared_from_this());
}

std::shared_ptr<const IUiDefinition> UiDefinitionProvider::Get(const std::string& viewClassName) const {
    if (auto it = _shared.find(viewClassName); it != _shared.end()) return it->second;
    const UiDefinition* entry = _uiDefinitionDictionary.Find(viewClassName);
    if (!entry) throw engine::KeyNotFoundException("The given key '" + viewClassName + "' was not present in the dictionary.");
    // The copy is detached from the dictionary, so an edit made through Dictionary() after this
    // point does not reach it.
    auto shared = std::make_shared<const UiDefinition>(*entry);
    _shared.emplace(viewClassName, shared);
    return shared;
}

TW_REGISTER_TYPE(UiDefinitionProvider);
TW_REGISTER_TYPE(UiDefinition);

} // namespace Hearthkit::Ui::Definitions
