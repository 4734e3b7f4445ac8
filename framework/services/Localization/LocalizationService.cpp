/*
 * Builds the forwarding service and throws on a null back end, so the inline calls in the header
 * can dereference it unchecked.
 */
#include "framework/services/Localization/LocalizationService.h"

#include "engine/base/Exceptions.h"

namespace Hearthkit::Localization {

LocalizationService::LocalizationService(std::shared_ptr<ILocalizationServiceAdapter> adapter) : _adapter(std::move(adapter)) {
    if (!_adapter) throw engine::ArgumentNullException("adapter");
}

} // namespace Hearthkit::Localization
