/*
 * Keeps the state an action carries while it runs: its tags, its timer and the extra time added to
 * its end. A tag change is made first and announced after, so a listener that asks about tags
 * finds the new list.
 */
#include "game/runner/Level/Data/GameAction.h"

#include <algorithm>

#include "engine/content/FieldCodecs.h"
#include "framework/core/EventBus/IEventBus.h"
#include "game/runner/GameActions/Events/GameActionTagChangedEvent.h"
#include "game/runner/Level/Data/TriggerData.h"

namespace Tumblewick::Level::Data {

// The flag is set after Initialize returns, so if that throws, the next start tries again. Later
// starts keep what it set up and only reset the tags and times.
void GameAction::OnStart() {
    if (!_isInitialized) {
        Initialize();
        _isInitialized = true;
    }
    ClearTags();
    Timer = 0.f;
    ExtraEndTime = 0.f;
}

namespace {
// Without a bus the tags still change, but no event goes out.
void AnnounceTagChange(const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus) {
    if (bus) engine::Forget(bus->Dispatch(GameActions::GameActionTagChangedEvent{}));
}
} // namespace

void GameAction::AddTag(GameActions::Enum::GameActionTag tag) {
    Tags.push_back(tag);
    AnnounceTagChange(EventBus);
}

void GameAction::RemoveTag(GameActions::Enum::GameActionTag tag) {
    if (auto it = std::find(Tags.begin(), Tags.end(), tag); it != Tags.end()) Tags.erase(it);
    // Announced even when the tag was not held and nothing changed.
    AnnounceTagChange(EventBus);
}

void GameAction::ClearTags() {
    Tags.clear();
    AnnounceTagChange(EventBus);
}

bool GameAction::ContainsTag(GameActions::Enum::GameActionTag tag) const {
    return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

// With a timer of 10 seconds and a reset when Timer stood at 4, the result is 14. Empty conditions
// are skipped, and active timers after the first are ignored.
float GameAction::GetEndConditionTime() const {
    for (const auto& condition : _endConditions)
        if (const auto* timer = condition ? condition->AsActiveTimer() : nullptr) return timer->Time() + ExtraEndTime;
    return 0.f;
}

void GameAction::Describe(engine::content::Fields<GameAction>& f) { f.Field("EndConditions", &GameAction::_endConditions); }

} // namespace Tumblewick::Level::Data
