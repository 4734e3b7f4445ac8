#pragma once
// On the game scene: when it starts, builds the level under its own object and loads the Intro
// cutscene (neither awaited).
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/Types.h"

namespace engine::content {
template <class T>
class Fields;
}
namespace Tumblewick::Cutscene {
class ICutsceneService;
}

namespace Tumblewick::Level {

class ILevelService;

class InstantiateLevel : public engine::Component {
public:
    using Inject = engine::di::Deps<ILevelService, Cutscene::ICutsceneService>;
    void Construct(std::shared_ptr<ILevelService> levelService, std::shared_ptr<Cutscene::ICutsceneService> cutsceneService);

    static void Describe(engine::content::Fields<InstantiateLevel>& fields);

protected:
    void Start() override;

private:
    std::shared_ptr<ILevelService> _levelService;
    std::shared_ptr<Cutscene::ICutsceneService> _cutsceneService;
};

} // namespace Tumblewick::Level
