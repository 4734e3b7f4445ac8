/*
 * Answers title data queries from a save file. GetTitleDataVersion reads the file, keeps the model
 * and takes the version from it; LoadTitleData hands out the kept model without reading. The
 * version query must therefore come first, or the load gives a model without data from the file.
 */
#include "framework/services/TitleData/Loaders/CachedTitleDataLoader.h"

#include <charconv>

#include "engine/base/Exceptions.h"
#include "framework/core/Logger/HKLogger.h"

namespace Hearthkit::TitleData::Loaders {

using Logger::HKLogger;

CachedTitleDataLoader::CachedTitleDataLoader(std::shared_ptr<PersistentFileStorage::IPersistentFileStorageService> persistentFileStorageService)
    : _persistentFileStorageService(std::move(persistentFileStorageService)) {
    if (!_persistentFileStorageService) throw engine::ArgumentNullException("persistentFileStorageService");
}

std::int32_t CachedTitleDataLoader::ParseVersion(const std::string& text) {
    if (text.empty()) return 0;
    // This also rules out a minus sign, which from_chars would accept.
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    std::int32_t version = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    // Digits alone can still overflow: 2147483647 is returned as it is, while 2147483648 is out of
    // range and gives 0.
    return error == std::errc() && end == text.data() + text.size() ? version : 0;
}

engine::Task<std::int32_t> CachedTitleDataLoader::GetTitleDataVersion() {
    auto model = std::make_shared<TitleDataModel>();
    model->Data = _persistentFileStorageService->LoadContentFromFile<std::optional<TitleDataTable>>(CachedTitleDataFileName);
    // Kept even when nothing was read, so a later load does not answer with an older table.
    _cachedTitleData = model;
    if (!model->Data || model->Data->empty()) return engine::Task<std::int32_t>::FromResult(-1);
    const std::string* version = model->Data->Find(VersionKey);
    return engine::Task<std::int32_t>::FromResult(version ? ParseVersion(*version) : -1);
}

engine::Task<std::shared_ptr<TitleDataModel>> CachedTitleDataLoader::LoadTitleData() {
    HKLogger::Verbose("Loading Cached Title Data");
    HKLogger::Verbose("Cached Title Data loaded successfully");
    return engine::Task<std::shared_ptr<TitleDataModel>>::FromResult(_cachedTitleData);
}

} // namespace Hearthkit::TitleData::Loaders
