#pragma once
// The base of the component that plays a cutscene scene: it registers with the cutscene service
// under its authored name when it wakes, so it must have the service before (scene injection runs
// before the objects wake). A class without its own play warns and ends at once.
#include <memory>
#include <string>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"
#include "engine/di/Types.h"
#include "engine/render/SequencePlayer.h"
#include "game/services/Cutscene/ICutsceneController.h"
#include "game/services/Cutscene/ICutsceneService.h"

namespace Tumblewick::Cutscene {

class CutsceneController : public engine::Component, public ICutsceneController {
public:
    static constexpr CutsceneNames DefaultCutsceneName = CutsceneNames::Intro;

    using Inject = engine::di::Deps<ICutsceneService>;
    void Construct(std::shared_ptr<ICutsceneService> cutsceneService) { _cutsceneService = std::move(cutsceneService); }

    engine::Task<> PlayCutscene(std::shared_ptr<const CutsceneConfiguration> configuration, CutsceneExtraData extraData) override;

    CutsceneNames CutsceneName() const noexcept { return _cutsceneName; }
    std::shared_ptr<engine::SequencePlayer> SequencePlayer() const { return _sequencePlayer.Get(); }

protected:
    void Awake() override;

    // Starts the sequence and gives its duration in seconds (0 without a sequence).
    double StartSequence() const;
    // (int)`seconds` × 1000 ms, truncated toward zero; a result below 0 is clamped at 0 with a warning
    // naming the cutscene (a wait cannot be negative).
    int FirstWaitMilliseconds(double seconds) const;
    // The text of `name`'s member ("Intro").
    static std::string NameText(CutsceneNames name);

    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<CutsceneController>& f);

    CutsceneNames _cutsceneName = DefaultCutsceneName;
    engine::content::Ref<engine::SequencePlayer> _sequencePlayer;
    std::shared_ptr<ICutsceneService> _cutsceneService;
};

} // namespace Tumblewick::Cutscene
