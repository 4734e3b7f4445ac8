#pragma once
// The storage back end on the engine's save-file package: each value under the key "Data" of its
// own save file, written to storage on every save. Errors of the package pass to the caller.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/SaveFile.h"
#include "framework/services/PersistentFileStorage/IPersistentFileStorageService.h"

namespace Hearthkit::PersistentFileStorage::SaveFile {

class SaveFileStorageServiceAdapter final : public IPersistentFileStorageServiceAdapter {
public:
    static constexpr const char* DataKey = "Data";

    // Files in the engine's save folder, read when the first file is opened.
    SaveFileStorageServiceAdapter() = default;
    explicit SaveFileStorageServiceAdapter(std::filesystem::path directory);

    void LoadContent(const std::string& fileName, IContentReader& reader) override;
    void SaveContent(const std::string& fileName, const IContentWriter& writer) override;

private:
    engine::storage::SaveFile& CreateSaveFileIfDoesntExist(const std::string& fileName);

    std::optional<std::filesystem::path> _directory;
    // One object per file name, kept for the adapter's life.
    std::map<std::string, std::unique_ptr<engine::storage::SaveFile>> _saveFilesCache;
};

} // namespace Hearthkit::PersistentFileStorage::SaveFile
