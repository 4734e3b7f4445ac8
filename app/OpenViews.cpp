/*
 * Keeps a list of open definition and layer pairs, fed by the UI service's events, and answers
 * IsOpen by resolving a class name through the provider and looking for that definition in the
 * list.
 */
#include "app/OpenViews.h"

#include <algorithm>

#include "framework/ui/Definitions/UiDefinitionProvider.h"

namespace Tumblewick::App {

OpenViews::OpenViews(std::shared_ptr<Hearthkit::Ui::IUiService> uiService,
                     std::shared_ptr<Hearthkit::Ui::Definitions::UiDefinitionProvider> provider)
    : _uiService(std::move(uiService)), _provider(std::move(provider)) {
    if (!_uiService) return;
    // The handler captures this, so the destructor must remove it by its token before the list
    // goes.
    _opened = _uiService->OnUiOpenedEvent().Add([this](const Hearthkit::Ui::UiDefinitionPtr& definition, const Hearthkit::Ui::UiLayerDefinitionPtr& layer) {
        const Open open{definition.get(), layer.get()};
        // A pair is listed once however often it is reported open, so one closed event takes it
        // out.
        if (std::find(_open.begin(), _open.end(), open) == _open.end()) _open.push_back(open);
    });
    _closed = _uiService->OnUiClosedEvent().Add([this](const Hearthkit::Ui::UiDefinitionPtr& definition, const Hearthkit::Ui::UiLayerDefinitionPtr& layer) {
        std::erase(_open, Open{definition.get(), layer.get()});
    });
}

OpenViews::~OpenViews() {
    if (!_uiService) return;
    _uiService->OnUiOpenedEvent().Remove(_opened);
    _uiService->OnUiClosedEvent().Remove(_closed);
}

bool OpenViews::IsOpen(const std::string& viewClass) const {
    if (!_provider || _open.empty()) return false;
    std::shared_ptr<const Hearthkit::Ui::Definitions::IUiDefinition> definition;
    try {
        definition = _provider->Get(viewClass);
    } catch (const std::exception&) {
        return false;
    }
    // Compares addresses, so the provider must return the same object the events carried. The
    // layer is ignored: a view open on two layers counts as open until both pairs are gone.
    return std::any_of(_open.begin(), _open.end(), [&](const Open& open) { return open.Definition == definition.get(); });
}

} // namespace Tumblewick::App
