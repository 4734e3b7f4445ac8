/*
 * Keeps one value per save file under a fixed key. Loads and saves share one lookup that creates a
 * file object on first use and reuses it afterwards, so both work on the same object.
 */
#include "framework/services/PersistentFileStorage/SaveFile/SaveFileStorageServiceAdapter.h"

namespace Hearthkit::PersistentFileStorage::SaveFile {

SaveFileStorageServiceAdapter::SaveFileStorageServiceAdapter(std::filesystem::path directory) : _directory(std::move(directory)) {}

engine::storage::SaveFile& SaveFileStorageServiceAdapter::CreateSaveFileIfDoesntExist(const std::string& fileName) {
    auto found = _saveFilesCache.find(fileName);
    if (found != _saveFilesCache.end()) return *found->second;
    // Reached only on a cache miss, before the directory is resolved or a file object is made.
    engine::storage::CheckSaveFileName(fileName);
    // Resolved at most once and then kept; a directory given to the constructor skips this.
    if (!_directory) _directory = engine::storage::SaveFiles::Directory();
    auto file = std::make_unique<engine::storage::SaveFile>(*_directory, fileName);
    // The map owns the object through a pointer, so the returned reference stays valid as more
    // files are added.
    return *_saveFilesCache.emplace(fileName, std::move(file)).first->second;
}

void SaveFileStorageServiceAdapter::LoadContent(const std::string& fileName, IContentReader& reader) {
    auto& file = CreateSaveFileIfDoesntExist(fileName);
    file.LoadWith(DataKey, [&](const engine::storage::Json& json, engine::storage::SaveReadContext& ctx) { reader.Read(json, ctx); });
}

void SaveFileStorageServiceAdapter::SaveContent(const std::string& fileName, const IContentWriter& writer) {
    auto& file = CreateSaveFileIfDoesntExist(fileName);
    file.SetJson(DataKey, writer.Write());
    // Must follow SetJson, so that the new value is what gets written.
    file.Flush();
}

} // namespace Hearthkit::PersistentFileStorage::SaveFile
