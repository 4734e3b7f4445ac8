#pragma once
// The menu's play button: a press starts the level (StartIntroEvent). It unwires itself when
// pressed, so a second tap does nothing until the component is enabled again (the menu hides as the
// intro starts and shows again when the game view next opens).
#include <memory>
#include <optional>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/di/Types.h"

namespace engine {
class Button;
}
namespace Hearthkit::EventBus {
class IEventBus;
}

namespace Tumblewick::Ui {

class PlayButtonComponent final : public engine::Component {
public:
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus>;
    void Construct(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus) { _eventBus = std::move(eventBus); }

    void PlayButtonPressed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PlayButtonComponent>& f);
    void Unwire();

    engine::content::Ref<engine::Button> _playButton;
    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::optional<engine::Signal<>::Token> _wired;
};

} // namespace Tumblewick::Ui
