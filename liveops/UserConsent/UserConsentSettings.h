#pragma once
// Authored in the consent installer: the layer both popups open on, and the text of the native
// tracking prompt of platforms that have one (none in this build reads it).
#include <memory>
#include <string>

#include "framework/ui/Definitions/UiLayerDefinition.h"

namespace Hearthkit::UserConsent {

class UserConsentSettings {
public:
    std::string IosNativePopupDescription =
        "This allows the developer and its partners to provide you with a more personalized ad and user experience";
    std::shared_ptr<Ui::Definitions::UiLayerDefinition> PopupLayerDefinition = std::make_shared<Ui::Definitions::UiLayerDefinition>();

    template <class Fields>
    static void Describe(Fields& f) {
        f.Field("IosNativePopupDescription", &UserConsentSettings::IosNativePopupDescription);
        f.Field("PopupLayerDefinition", &UserConsentSettings::PopupLayerDefinition);
    }
};

} // namespace Hearthkit::UserConsent
