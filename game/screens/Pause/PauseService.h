#pragma once
// The one place that stops and restarts the game. Pausing sets time scale 0; resuming sets 1 at once
// or opens the countdown view ("PauseResumePopup") and sets 1 when that view has closed. Calls are
// not counted: every pausing call announces itself, and one resume undoes any number of them.
//
// While a countdown is pending its closed-view handler is added once: a second resume with the
// countdown before the first one's view has closed unpauses once, when the view closes.
#include <memory>
#include <optional>

#include "engine/di/Types.h"
#include "framework/ui/IUiService.h"
#include "game/services/Pause/IPauseService.h"

namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::Pause {

class PauseService final : public IPauseService, public std::enable_shared_from_this<PauseService> {
public:
    // The UI definition name of the countdown view; its closing is what restores the time scale.
    static constexpr const char* PauseResumePopupName = "PauseResumePopup";

    using Interfaces = engine::di::Types<IPauseService>;
    using Inject = engine::di::Deps<Hearthkit::Ui::IUiService, Hearthkit::EventBus::IEventBus>;
    PauseService(std::shared_ptr<Hearthkit::Ui::IUiService> uiService, std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus);
    ~PauseService() override;

    void SetPause(bool isPaused, bool withCountdown) override;
    bool IsCountdownPending() const override { return _closedHandler.has_value(); }

private:
    void PauseGame();
    void ShowCountdown();
    void UnPause();
    void OnUiClosed(const Hearthkit::Ui::UiDefinitionPtr& definition);

    std::shared_ptr<Hearthkit::Ui::IUiService> _uiService;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::optional<Hearthkit::Ui::UiEvent::Token> _closedHandler; // from a countdown's start until its view closed
};

} // namespace Tumblewick::Pause
