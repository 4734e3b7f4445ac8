#pragma once
// The three view animations: fade (a canvas group's alpha), move (a rectangle's anchored position)
// and scale (uniform local scale). Eases are stored as the tween library's numbers.
#include "engine/math/MathCodecs.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "framework/ui/View/Animations/BaseUiViewAnimationConfig.h"

class FadeUiViewAnimationConfig final : public Hearthkit::Ui::View::Animations::BaseUiViewAnimationConfig {
public:
    float InitialAlpha = 0.f;
    engine::Ease IntroEase = engine::Ease::Unset;
    engine::Ease OutroEase = engine::Ease::Unset;
    float TargetAlpha = 1.f;

    std::string MissingOn(const engine::GameObject& target) const override;
    // Without a canvas group on the target, both do nothing.
    void PlayIntro(const std::shared_ptr<engine::GameObject>& target) const override;
    void PlayOutro(const std::shared_ptr<engine::GameObject>& target) const override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<FadeUiViewAnimationConfig>& f);
};

class MoveUiViewAnimationConfig final : public Hearthkit::Ui::View::Animations::BaseUiViewAnimationConfig {
public:
    engine::Ease IntroEase = engine::Ease::OutBack;
    engine::Ease OutroEase = engine::Ease::InBack;
    engine::Vector2 InitialPosition{0.f, 0.f};
    engine::Vector2 FinalPosition{0.f, 0.f};

    std::string MissingOn(const engine::GameObject& target) const override;
    // Without a rectangle on the target, both do nothing.
    void PlayIntro(const std::shared_ptr<engine::GameObject>& target) const override;
    void PlayOutro(const std::shared_ptr<engine::GameObject>& target) const override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<MoveUiViewAnimationConfig>& f);
};

class ScaleUiViewAnimationConfig final : public Hearthkit::Ui::View::Animations::BaseUiViewAnimationConfig {
public:
    float InitialScale = 0.f;
    engine::Ease IntroEase = engine::Ease::OutBack;
    engine::Ease OutroEase = engine::Ease::InBack;
    float TargetScale = 1.f;

    void PlayIntro(const std::shared_ptr<engine::GameObject>& target) const override;
    void PlayOutro(const std::shared_ptr<engine::GameObject>& target) const override;

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<ScaleUiViewAnimationConfig>& f);
};
