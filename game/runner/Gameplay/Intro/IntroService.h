#pragma once
// Plays the Intro cutscene on StartIntroEvent, offered as skippable from the second intro on, and
// runs a won level's ending on StartOutroEvent: finishes the running game actions (a rocket pays
// its flight here), raises the level, pays the run's coins, plays the end cutscene (EndHighway on a
// bonus path, else EndCity) and dispatches FinishGameEvent. Every step is awaited; a failing step
// ends the outro there, with the failure left in the dropped task.
#include <memory>

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Types.h"
#include "framework/core/EventBus/IEventListener.h"
#include "game/runner/Gameplay/Intro/Events/StartIntroEvent.h"
#include "game/runner/Gameplay/Intro/Events/StartOutroEvent.h"
#include "game/runner/Gameplay/Intro/IIntroService.h"

namespace Hearthkit::EventBus {
class IEventBus;
}
namespace Tumblewick::Cutscene {
class ICutsceneService;
}
namespace Tumblewick::Level {
class ILevelService;
}
namespace Tumblewick::Player {
class IUserService;
}
namespace Tumblewick::Gameplay {
class ICoinCollectedService;
}

namespace Tumblewick::Gameplay::Intro {

class IntroService final : public IIntroService,
                           public engine::di::IInitializable,
                           public engine::di::IDisposable,
                           public Hearthkit::EventBus::IEventListener<Events::StartIntroEvent>,
                           public Hearthkit::EventBus::IEventListener<Events::StartOutroEvent>,
                           public std::enable_shared_from_this<IntroService> {
public:
    using Interfaces = engine::di::Types<IIntroService, engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Deps<Hearthkit::EventBus::IEventBus, Cutscene::ICutsceneService, Level::ILevelService, Player::IUserService,
                                    ICoinCollectedService>;

    // The extra-data key under which the Intro's controller reads whether it may be skipped.
    static constexpr const char* SkipIntroKey = "skip_intro";

    IntroService(std::shared_ptr<Hearthkit::EventBus::IEventBus> eventBus, std::shared_ptr<Cutscene::ICutsceneService> cutsceneService,
                 std::shared_ptr<Level::ILevelService> levelService, std::shared_ptr<Player::IUserService> userService,
                 std::shared_ptr<ICoinCollectedService> coinCollectedService);

    void Initialize() override;
    void Dispose() override;

    engine::Task<> OnEvent(Events::StartIntroEvent e) override;
    // The outro's task; the dispatcher does not wait for it.
    engine::Task<> OnEvent(Events::StartOutroEvent e) override;

    // False until the first intro of this service's life.
    bool ShouldSkipIntro = false;

private:
    static engine::Task<> PlayOutro(std::shared_ptr<IntroService> self);

    std::shared_ptr<Hearthkit::EventBus::IEventBus> _eventBus;
    std::shared_ptr<Cutscene::ICutsceneService> _cutsceneService;
    std::shared_ptr<Level::ILevelService> _levelService;
    std::shared_ptr<Player::IUserService> _userService;
    std::shared_ptr<ICoinCollectedService> _coinCollectedService;
};

} // namespace Tumblewick::Gameplay::Intro
