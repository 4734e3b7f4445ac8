#pragma once
// The run's goal in the HUD: circular fills at the share of the level run and a label with the
// goal's amount so far.
#include <vector>

#include "engine/content/Access.h"
#include "engine/content/Fields.h"
#include "engine/content/Ref.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Tumblewick::Ui {

class GoalCounterComponent final : public engine::Component {
public:
    // Every fill to `percentage` (the image keeps it within 0..1), then the label to `meters`.
    void UpdateRunGoal(float percentage, int meters);
    void ChangeState(bool isEnabled);

private:
    friend struct engine::content::Access;
    static void Describe(engine::content::Fields<GoalCounterComponent>& f);

    engine::content::Ref<engine::Text> _goalLabel;
    std::vector<engine::content::Ref<engine::Image>> _circularFills;
    engine::content::Ref<engine::GameObject> _goalContainer;
};

} // namespace Tumblewick::Ui
