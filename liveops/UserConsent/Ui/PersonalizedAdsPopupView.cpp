/*
 * Connects the two authored buttons to the presenter handed over through Construct. OnLoaded gives
 * Wire a button and the presenter method it should call, and Wire takes its reference from
 * _popupPresenter at that moment, so Construct has to come before OnLoaded for a press to have an
 * effect.
 */
#include "liveops/UserConsent/Ui/PersonalizedAdsPopupView.h"

#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/di/Container.h"
#include "engine/di/InjectableRegistry.h"
#include "engine/ui/Button.h"
#include "liveops/UserConsent/Ui/PersonalizedAdsPopupPresenter.h"

namespace Hearthkit::UserConsent {

void PersonalizedAdsPopupView::Describe(engine::content::Fields<PersonalizedAdsPopupView>& f) {
    f.Base<Ui::View::UiView>();
    f.Field("AcceptButton", &PersonalizedAdsPopupView::_acceptButton);
    f.Field("DenyButton", &PersonalizedAdsPopupView::_denyButton);
}

void PersonalizedAdsPopupView::OnLoaded() {
    Wire(_acceptButton, &PersonalizedAdsPopupPresenter::Accept);
    Wire(_denyButton, &PersonalizedAdsPopupPresenter::Deny);
}

void PersonalizedAdsPopupView::Wire(const engine::content::Ref<engine::Button>& ref, void (PersonalizedAdsPopupPresenter::*pressed)()) {
    auto button = ref.Get();
    // A reference that resolves to no button is skipped, and the other button is still wired.
    if (!button) return;
    // The view owns its presenter and its buttons: the listeners live as long as both.
    std::weak_ptr<PersonalizedAdsPopupPresenter> presenter = _popupPresenter;
    button->OnClick.AddListener([presenter, pressed] {
        // Locking fails once the presenter is gone, and the press then does nothing.
        if (auto p = presenter.lock()) (p.get()->*pressed)();
    });
}

} // namespace Hearthkit::UserConsent

TW_REGISTER_COMPONENT(Hearthkit::UserConsent::PersonalizedAdsPopupView);
TW_DI_INJECTABLE(Hearthkit::UserConsent::PersonalizedAdsPopupView);
