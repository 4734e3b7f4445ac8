#pragma once
// Which views are open, by view class, followed from the UI service's opened and closed events.
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/IUiService.h"

namespace Hearthkit::Ui::Definitions {
class UiDefinitionProvider;
}

namespace Tumblewick::App {

class OpenViews {
public:
    OpenViews(std::shared_ptr<Hearthkit::Ui::IUiService> uiService, std::shared_ptr<Hearthkit::Ui::Definitions::UiDefinitionProvider> provider);
    ~OpenViews();
    OpenViews(const OpenViews&) = delete;
    OpenViews& operator=(const OpenViews&) = delete;

    // False for a class the definition provider does not know.
    bool IsOpen(const std::string& viewClass) const;

private:
    struct Open {
        const Hearthkit::Ui::Definitions::IUiDefinition* Definition;
        const Hearthkit::Ui::Definitions::IUiLayerDefinition* Layer;
        bool operator==(const Open&) const = default;
    };
    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::shared_ptr<Hearthkit::Ui::Definitions::UiDefinitionProvider> _provider;
    Hearthkit::Ui::UiEvent::Token _opened = 0;
    Hearthkit::Ui::UiEvent::Token _closed = 0;
    std::vector<Open> _open;
};

} // namespace Tumblewick::App
