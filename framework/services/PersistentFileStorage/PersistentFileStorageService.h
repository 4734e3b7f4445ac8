/*
 * Sits between the typed storage calls and the back end. LoadContentFromFile and SaveContentToFile
 * are inherited and reach the two overrides, which hand over the same reader or writer object.
 */
#pragma once
// Forwards every call to its back end unchanged.
#include <memory>

#include "engine/di/Types.h"
#include "framework/services/PersistentFileStorage/IPersistentFileStorageService.h"

namespace Hearthkit::PersistentFileStorage {

class PersistentFileStorageService final : public IPersistentFileStorageService {
public:
    using Inject = engine::di::Deps<IPersistentFileStorageServiceAdapter>;
    explicit PersistentFileStorageService(std::shared_ptr<IPersistentFileStorageServiceAdapter> adapter);

    void LoadContent(const std::string& fileName, IContentReader& reader) override;
    void SaveContent(const std::string& fileName, const IContentWriter& writer) override;

private:
    // Set only by the constructor, which throws on null.
    std::shared_ptr<IPersistentFileStorageServiceAdapter> _adapter;
};

} // namespace Hearthkit::PersistentFileStorage
