/*
 * Passes the two untyped storage operations on to the back end. The typed templates in the base
 * class wrap a value in a reader or writer and then arrive here.
 */
#include "framework/services/PersistentFileStorage/PersistentFileStorageService.h"

#include "engine/base/Exceptions.h"

namespace Hearthkit::PersistentFileStorage {

PersistentFileStorageService::PersistentFileStorageService(std::shared_ptr<IPersistentFileStorageServiceAdapter> adapter)
    : _adapter(std::move(adapter)) {
    // Checked once here, so both calls below use the pointer without a test.
    if (!_adapter) throw engine::ArgumentNullException("adapter");
}

void PersistentFileStorageService::LoadContent(const std::string& fileName, IContentReader& reader) {
    _adapter->LoadContent(fileName, reader);
}

void PersistentFileStorageService::SaveContent(const std::string& fileName, const IContentWriter& writer) {
    _adapter->SaveContent(fileName, writer);
}

} // namespace Hearthkit::PersistentFileStorage
