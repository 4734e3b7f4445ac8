#pragma once
// The personalized-ads popup: accept and deny buttons, wired to its presenter when the view is
// loaded. Texts and layout are authored in its template.
#include <memory>

#include "engine/content/Ref.h"
#include "engine/di/Types.h"
#include "framework/ui/View/UiView.h"

namespace engine {
class Button;
}

namespace Hearthkit::UserConsent {

class PersonalizedAdsPopupPresenter;

class PersonalizedAdsPopupView final : public Ui::View::UiView {
public:
    using Inject = engine::di::Deps<PersonalizedAdsPopupPresenter>;
    void Construct(std::shared_ptr<PersonalizedAdsPopupPresenter> popupPresenter) { _popupPresenter = std::move(popupPresenter); }

protected:
    void OnLoaded() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PersonalizedAdsPopupView>& f);
    void Wire(const engine::content::Ref<engine::Button>& ref, void (PersonalizedAdsPopupPresenter::*pressed)());

    engine::content::Ref<engine::Button> _acceptButton;
    engine::content::Ref<engine::Button> _denyButton;
    std::shared_ptr<PersonalizedAdsPopupPresenter> _popupPresenter;
};

} // namespace Hearthkit::UserConsent
