/*
 * Joins the template's accept button to the presenter: Describe exposes the button reference as
 * "AcceptButton", and OnLoaded adds the click listener. Construct has to run before OnLoaded,
 * since the listener captures the presenter held at that moment.
 */
#include "liveops/UserConsent/Ui/LegalTermsPopupView.h"

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/ui/Button.h"
#include "liveops/UserConsent/Ui/LegalTermsPopupPopupPresenter.h"

namespace Hearthkit::UserConsent {

void LegalTermsPopupView::Describe(engine::content::Fields<LegalTermsPopupView>& f) {
    f.Base<Ui::View::UiView>();
    f.Field("AcceptButton", &LegalTermsPopupView::_acceptButton);
}

void LegalTermsPopupView::OnLoaded() {
    auto button = _acceptButton.Get();
    // Without a button in the template, the view loads with no listener.
    if (!button) return;
    // The view owns its presenter and its button: the listener lives as long as both.
    std::weak_ptr<LegalTermsPopupPopupPresenter> presenter = _popupPresenter;
    // The weak pointer keeps the button from holding the presenter alive; once it is gone, a tap
    // does nothing.
    button->OnClick.AddListener([presenter] {
        if (auto p = presenter.lock()) p->Accept();
    });
}

} // namespace Hearthkit::UserConsent

TW_REGISTER_COMPONENT(Hearthkit::UserConsent::LegalTermsPopupView);
TW_DI_INJECTABLE(Hearthkit::UserConsent::LegalTermsPopupView);
