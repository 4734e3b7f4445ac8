/*
 * Counts down in a detached coroutine that holds the view only weakly while it waits, so a pending
 * delay does not keep a discarded view alive. Opening shows the starting number and starts a
 * countdown stamped with a fresh value of _opening. Closing or opening again changes that value,
 * and the older coroutine ends at its next wake without touching the text.
 */
#include "game/screens/Pause/PauseResumeView.h"

#include <cmath>
#include <string>

#include "engine/content/Durations.h"
#include "engine/content/ReadContext.h"
#include "engine/content/FieldCodecs.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/tasks/Delay.h"
#include "engine/ui/Graphics.h"

namespace Tumblewick::Pause {

void PauseResumeView::Validate(const engine::content::ReadContext& ctx) const {
    engine::content::CheckDuration(ctx, "GoDuration", _goDuration);
    if (_totalSeconds < 0) ctx.FailAt(".TotalSeconds", "the countdown cannot start below 0 seconds");
}

void PauseResumeView::Describe(engine::content::Fields<PauseResumeView>& f) {
    f.Base<Hearthkit::Ui::View::UiView>();
    f.Field("Counter", &PauseResumeView::_counter);
    f.Field("GoDuration", &PauseResumeView::_goDuration);
    f.Field("TotalSeconds", &PauseResumeView::_totalSeconds);
}

void PauseResumeView::ShowCounter(const char* text) const {
    if (auto counter = _counter.Get()) counter->SetText(text);
}

void PauseResumeView::OnLoaded() { ShowCounter(""); }

void PauseResumeView::OnClosed() {
    ++_opening; // a countdown still waiting stops
    ShowCounter("");
}

void PauseResumeView::OnOpened() {
    ShowCounter(std::to_string(_totalSeconds).c_str());
    Countdown(WeakAs<PauseResumeView>(), ++_opening);
}

bool PauseResumeView::StillCounting(const std::shared_ptr<PauseResumeView>& view, std::uint64_t opening) {
    return view && view->IsAlive() && view->_opening == opening;
}

// With _totalSeconds 3, OnOpened has already shown 3; the loop shows 2 and 1 after one and two
// seconds, then GoText after three. Starting at 0 or 1 goes to GoText after the first second,
// since the decremented value is then not above 0.
engine::Detached PauseResumeView::Countdown(std::weak_ptr<PauseResumeView> weak, std::uint64_t opening) {
    int remainingSeconds = 0;
    if (auto view = weak.lock()) remainingSeconds = view->_totalSeconds;
    for (;;) {
        auto second = engine::Delay(1000);
        co_await second;
        auto view = weak.lock();
        if (!StillCounting(view, opening)) co_return;
        if (--remainingSeconds > 0) {
            view->ShowCounter(std::to_string(remainingSeconds).c_str());
            continue;
        }
        view->ShowCounter(GoText);
        // Whole milliseconds, truncated: 0.0004 s closes at once.
        const int goMilliseconds = engine::Mathf::TruncateToInt(view->_goDuration * 1000.f);
        // Gives up the strong reference before the second wait; the view is locked and checked
        // again afterwards, as it may have closed or gone meanwhile.
        view.reset();
        auto go = engine::Delay(goMilliseconds);
        co_await go;
        view = weak.lock();
        if (StillCounting(view, opening)) view->Close();
        co_return;
    }
}

} // namespace Tumblewick::Pause

TW_REGISTER_COMPONENT(Tumblewick::Pause::PauseResumeView);
