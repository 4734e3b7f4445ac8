#pragma once
// The white full-screen cover that the cutscene controllers open over the cut back to play.
#include "framework/ui/View/UiView.h"

namespace Tumblewick::Cutscene {

class IntroWhitePopupView final : public Hearthkit::Ui::View::UiView {
private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<IntroWhitePopupView>& f) { f.Base<Hearthkit::Ui::View::UiView>(); }
};

} // namespace Tumblewick::Cutscene
