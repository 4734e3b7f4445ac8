#pragma once
// Plays a cue when the view on its object reaches a step of its life cycle, or when the button on
// its object is clicked; only while the component is enabled.
#include <cstdint>
#include <memory>

#include "engine/content/Access.h"
#include "engine/content/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "game/services/Audio/AudioEnum.h"
#include "game/services/Audio/IAudioService.h"

namespace engine {
class Button;
}
namespace Hearthkit::Ui::View {
class UiView;
}

namespace Tumblewick::Audio::Ui::Components {

class PlaySoundEffect final : public engine::Component {
public:
    enum class Triggers { OnUiOpening = 0, OnUiOpened = 1, OnUiClosing = 2, OnUiClosed = 3, OnButtonClick = 4 };

    using Inject = engine::di::Deps<IAudioService>;
    void Construct(std::shared_ptr<IAudioService> audioService) { _audioService = std::move(audioService); }

    AudioEnum SoundKey() const noexcept { return _soundKey; }
    Triggers Trigger() const noexcept { return _trigger; }
    void SetSound(AudioEnum soundKey, Triggers trigger) {
        _soundKey = soundKey;
        _trigger = trigger;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<PlaySoundEffect>& f);
    void PlaySound();

    AudioEnum _soundKey = AudioEnum::None;
    Triggers _trigger = Triggers::OnUiOpening;
    std::weak_ptr<Hearthkit::Ui::View::UiView> _uiView;
    std::weak_ptr<engine::Button> _button;
    std::shared_ptr<IAudioService> _audioService;
    // What OnEnable added, for OnDisable to remove: a view notification or a click listener.
    std::uint64_t _viewSubscription = 0;
    std::uint64_t _clickSubscription = 0;
};

TW_ENUM(PlaySoundEffect::Triggers, OnUiOpening, OnUiOpened, OnUiClosing, OnUiClosed, OnButtonClick);

} // namespace Tumblewick::Audio::Ui::Components
