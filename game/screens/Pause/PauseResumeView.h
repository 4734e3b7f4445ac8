#pragma once
// The resume countdown: shows the authored number of whole seconds counting down in real time, then
// "GO!" for the authored time, then closes itself; its UI definition is named "PauseResumePopup",
// whose closing the pause service waits for. No screen data, no presenter.
//
// Checked at load: both values finite and at least 0.
#include <cstdint>
#include <memory>

#include "engine/content/Ref.h"
#include "engine/tasks/Detached.h"
#include "framework/ui/View/UiView.h"

namespace engine {
class Text;
}
namespace engine::content {
class ReadContext;
}

namespace Tumblewick::Pause {

class PauseResumeView final : public Hearthkit::Ui::View::UiView {
public:
    static constexpr const char* GoText = "GO!";

    void Validate(const engine::content::ReadContext& ctx) const;

protected:
    void OnClosed() override;
    void OnLoaded() override;
    void OnOpened() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PauseResumeView>& f);

    void ShowCounter(const char* text) const;
    // One countdown per opening; a later opening (or the view's end) stops an earlier one.
    static engine::Detached Countdown(std::weak_ptr<PauseResumeView> weak, std::uint64_t opening);
    static bool StillCounting(const std::shared_ptr<PauseResumeView>& view, std::uint64_t opening);

    engine::content::Ref<engine::Text> _counter;
    float _goDuration = 1.f;
    int _totalSeconds = 3;
    std::uint64_t _opening = 0;
};

} // namespace Tumblewick::Pause
