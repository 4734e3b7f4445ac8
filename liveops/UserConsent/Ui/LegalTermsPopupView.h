#pragma once
// The legal-terms popup: one accept button, wired to its presenter when the view is loaded. Texts
// and layout are authored in its template.
#include <memory>

#include "engine/content/Ref.h"
#include "engine/di/Types.h"
#include "framework/ui/View/UiView.h"

namespace engine {
class Button;
}

namespace Hearthkit::UserConsent {

class LegalTermsPopupPopupPresenter;

class LegalTermsPopupView final : public Ui::View::UiView {
public:
    using Inject = engine::di::Deps<LegalTermsPopupPopupPresenter>;
    void Construct(std::shared_ptr<LegalTermsPopupPopupPresenter> popupPresenter) { _popupPresenter = std::move(popupPresenter); }

protected:
    void OnLoaded() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<LegalTermsPopupView>& f);

    engine::content::Ref<engine::Button> _acceptButton;
    std::shared_ptr<LegalTermsPopupPopupPresenter> _popupPresenter;
};

} // namespace Hearthkit::UserConsent
