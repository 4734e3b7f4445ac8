/*
 * Builds the test world around a hero and records the events he sends over the bus. The
 * constructor prepares the level, fills the container and subscribes the recorder; Start then
 * creates the hero from a prefab and dispatches the start event. The recorder and the world share
 * one step counter, which the world advances and the recorder reads through a pointer, so each
 * stamped record carries the step current when its event arrived.
 */
#include "tests/game/runner/CharacterMovement/HeroSupport.h"

#include "engine/content/Json.h"

namespace runnertest {

engine::Task<> HeroEvents::OnEvent(Ev::StateChangedEvent e) {
    Changes.push_back({*CurrentStep, e.PreviousState, e.NewState});
    return engine::Task<>::Completed();
}
engine::Task<> HeroEvents::OnEvent(std::shared_ptr<Ev::CharacterMovedLanes> e) {
    Lanes.push_back({*CurrentStep, e->NewLane});
    return engine::Task<>::Completed();
}
engine::Task<> HeroEvents::OnEvent(Ev::CharacterMovedYLevelEvent e) {
    Levels.push_back({*CurrentStep, e.NewYLevel});
    return engine::Task<>::Completed();
}
engine::Task<> HeroEvents::OnEvent(Ev::CharacterReachedNewRow e) {
    Rows.push_back({*CurrentStep, e.Z});
    return engine::Task<>::Completed();
}
engine::Task<> HeroEvents::OnEvent(Ev::CharacterDeathEvent e) {
    Deaths.push_back(e);
    return engine::Task<>::Completed();
}
engine::Task<> HeroEvents::OnEvent(std::shared_ptr<Ev::CharacterChangedSpeed> e) {
    Speeds.push_back(e->NewSpeed);
    return engine::Task<>::Completed();
}
engine::Task<> HeroEvents::OnEvent(Ev::BoosterPipeEnteredEvent e) {
    Pipes.push_back(e);
    return engine::Task<>::Completed();
}

// Sorts by the state entered, not the one left. Whatever is missing from the vertical list counts
// as horizontal, so a new vertical state has to be added here. MovingRightState gives false, which
// equals the false of a Horizontal query, and is kept.
std::vector<HeroEvents::Change> HeroEvents::Of(CM::MovementAxis axis) const {
    std::vector<Change> out;
    for (const auto& c : Changes) {
        const bool vertical = c.New == typeid(St::RunningState) || c.New == typeid(St::JumpingState) || c.New == typeid(St::FallingState) ||
                              c.New == typeid(St::JumpFallingState) || c.New == typeid(St::DivingState) || c.New == typeid(St::SlidingState);
        if (vertical == (axis == CM::MovementAxis::Vertical)) out.push_back(c);
    }
    return out;
}
// Changes is in arrival order, so the first match is the earliest; re-entering the same state
// counts too.
int HeroEvents::Entered(std::type_index state, int from) const {
    for (const auto& c : Changes)
        if (c.New == state && c.Step >= from) return c.Step;
    return -1;
}

HeroWorld::HeroWorld(int rows, float speed) {
    level->Grid = Tumblewick::Level::CollisionGrid(3, 4, rows);
    level->Length = rows;
    level->SegmentSpeed = speed;
    container->Bind<Tumblewick::Level::ILevelService>().FromInstance(level);
    container->Bind<Tumblewick::Player::IUserService>().FromInstance(user);
    // Both configurations have the same type, so only the id tells them apart.
    container->Bind<CM::StatesConfiguration>().WithId("Vertical").FromInstance(installer->VerticalMovementConfiguration());
    container->Bind<CM::StatesConfiguration>().WithId("Horizontal").FromInstance(installer->HorizontalMovementConfiguration());
    container->Bind<CM::CharacterSettings>().FromInstance(installer->Settings());
    events->CurrentStep = &step;
    Listen<Ev::StateChangedEvent>();
    Listen<Ev::CharacterMovedLanes>();
    Listen<Ev::CharacterMovedYLevelEvent>();
    Listen<Ev::CharacterReachedNewRow>();
    Listen<Ev::CharacterDeathEvent>();
    Listen<Ev::BoosterPipeEnteredEvent>();
    Listen<Ev::CharacterChangedSpeed>();
    player.AddHook(engine::PlayerPhase::FixedTick, [this] { ++step; });
}

void HeroWorld::Start(std::function<void()> beforeStart) {
    auto prefab = engine::ObjectTemplate::FromJson(engine::content::Json::parse(R"({"Name": "Hero",
        "Components": [{"$type": "CharacterController", "CharacterAnimator": "Model"}],
        "Children": [{"Name": "Model", "Components": [{"$type": "Animator"}]}]})"));
    auto object = container->InstantiatePrefab(*prefab);
    hero = object->GetComponent<CM::CharacterController>();
    animator = object->GetComponentInChildren<engine::Animator>();
    // Runs once the hero exists but before the run starts, so a test can place him; lane events
    // sent up to here are dropped below, while other records stay.
    if (beforeStart) beforeStart();
    step = 0;
    events->Lanes.clear();
    Dispatch(Ev::StartGameEvent{});
}

} // namespace runnertest
