#pragma once
// Boot step: applies the player's stored music and sound switches to the audio package's volumes
// (the playlist's master volume and the bus of the cues). Runs after the user data is loaded.
#include <memory>

#include "engine/di/Types.h"
#include "framework/core/Actions/IBootAction.h"

namespace Hearthkit::UserData {
class IUserDataService;
}

namespace Tumblewick::Audio {

class SetAudioBootAction final : public Hearthkit::Actions::IBootAction {
public:
    using Inject = engine::di::Deps<Hearthkit::UserData::IUserDataService>;
    explicit SetAudioBootAction(std::shared_ptr<Hearthkit::UserData::IUserDataService> userDataService);

    std::string Name() const override { return "SetAudioBootAction"; }
    std::int32_t Priority() const override { return 90; }
    engine::Task<> Execute() override;

private:
    std::shared_ptr<Hearthkit::UserData::IUserDataService> _userDataService;
};

} // namespace Tumblewick::Audio
