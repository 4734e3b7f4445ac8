// Which components the frame phases visit and in what order, as objects come and go; sibling lists
// under churn; freed components; signals raised while their handlers change.
#include "engine/core/Routines.h"
#include "engine/core/Signal.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/tasks/Tasks.h"
#include "engine/time/Time.h"
#include "tests/engine/core/CoreTestSupport.h"

#include <algorithm>
#include <fmt/format.h>
#include <random>

namespace {
using namespace coretest;
using engine::GameObject;
using engine::detail::FrameHook;

class FrameLists : public CoreTest {};

// ---- Which hooks a class is walked for ----

class NoFrameHooks : public engine::Component {
protected:
    // Overrides hooks, but none of the three frame hooks, so it should never be walked: its
    // expected mask is 0.
    void Awake() override {}
    void OnDisable() override {}
};
class UpdateOnly : public engine::Component {
protected:
    void Update() override {}
};
// Inherits Update and adds LateUpdate, privately.
class UpdateAndLate final : public UpdateOnly {
    // Private access makes no difference to a virtual call, so this override counts, and the
    // inherited Update counts with it.
    void LateUpdate() override {}
};
struct ISomething {
    virtual ~ISomething() = default;
    virtual int Value() = 0;
};
// The component is not the first base, so its hooks are reached through an adjusted vtable.
class SecondBase : public ISomething, public engine::Component {
public:
    int Value() override { return 1; }

protected:
    void FixedUpdate() override {}
};

// Gives each hook its own bit: a hook with the value 1 becomes 1 << 1 = 2. The three frame hooks
// together make 7, the mask used below for "every hook".
constexpr std::uint8_t Bit(FrameHook hook) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook)); }

TEST_F(FrameLists, OnlyTheHooksAClassOverridesAreWalked) {
    auto go = scene->CreateGameObject("Hooks");
    struct Case {
        std::shared_ptr<engine::Component> Component;
        std::uint8_t Expected;
    };
    const Case cases[] = {
        {go->AddComponent<NoFrameHooks>(), 0},
        {go->AddComponent<UpdateOnly>(), Bit(FrameHook::Update)},
        {go->AddComponent<UpdateAndLate>(), static_cast<std::uint8_t>(Bit(FrameHook::Update) | Bit(FrameHook::LateUpdate))},
        {go->AddComponent<SecondBase>(), Bit(FrameHook::FixedUpdate)},
        {go->GetTransform(), 0},
    };
    for (const auto& c : cases) {
#if defined(__GNUC__) && !defined(__clang__)
        // GCC can turn a bound member function pointer into a plain function address, which tells
        // an override from the base version, so the exact mask can be expected here.
        const std::uint8_t expected = c.Expected;
#else
        // Without GCC's bound member pointers the overrides are not known: every hook is walked, but
        // still none of the transform's.
        const std::uint8_t expected = c.Component == go->GetTransform() ? 0 : 7;
#endif
        EXPECT_EQ(engine::detail::Lifecycle::FrameHooksOf(*c.Component), expected) << c.Component->Name();
    }
}

// ---- Creation order under churn ----

// Writes its number each Update.
class Numbered : public engine::Component {
public:
    // Keeps a reference to the caller's vector, which must therefore outlive every frame in which
    // this component updates.
    Numbered(std::vector<int>& calls, int number) : _calls(calls), _number(number) {}
    int Number() const { return _number; }

protected:
    void Update() override { _calls.push_back(_number); }

private:
    std::vector<int>& _calls;
    int _number;
};

TEST_F(FrameLists, UpdateFollowsCreationOrderThroughRandomChurn) {
    std::vector<int> calls;
    // Nothing is erased from this list, dead components included, so a component's index equals
    // its number and the list stays in creation order.
    std::vector<std::shared_ptr<Numbered>> made;
    auto pool = scene->CreateGameObject("Pool");
    // Moving an object under this inactive parent deactivates it without touching its own active
    // flag, so parking and SetActive can overlap.
    auto parked = scene->CreateGameObject("Parked");
    parked->SetActive(false);
    // The fixed seed makes a failing run repeatable.
    std::mt19937 random(7);
    auto pick = [&] { return made[std::uniform_int_distribution<std::size_t>(0, made.size() - 1)(random)]; };

    for (int frame = 0; frame < 200; ++frame) {
        for (int op = 0; op < 6; ++op) {
            int kind = static_cast<int>(random() % 6);
            // An empty list forces a creation whatever was drawn, so pick always has something to
            // choose from.
            if (kind == 0 || made.empty()) {
                auto go = GameObject::Create("N", pool->GetTransform());
                made.push_back(go->AddComponent<Numbered>(calls, static_cast<int>(made.size())));
                continue;
            }
            auto target = pick();
            // A dead pick uses up the operation, so some frames see fewer than six changes.
            if (!target->IsAlive()) continue;
            auto object = target->GetGameObject();
            switch (kind) {
            case 1: target->SetEnabled(!target->Enabled()); break;
            case 2: object->SetActive(!object->ActiveSelf()); break;
            case 3: // pool-style: park, then lend again
                object->GetTransform()->SetParent(object->GetTransform()->Parent() == pool->GetTransform()
                                                      ? parked->GetTransform()
                                                      : pool->GetTransform());
                break;
            case 4: // off and on between frames: no change in order
                target->SetEnabled(false);
                target->SetEnabled(true);
                break;
            default:
                // Either the whole object goes or just its component, which leaves an empty object
                // in the hierarchy.
                if (random() % 2)
                    engine::Destroy(object);
                else
                    engine::Destroy(target);
                break;
            }
        }
        std::vector<int> expected;
        // The expected order is worked out afresh each frame by filtering the creation list,
        // independently of the lists the engine keeps up to date. IsAlive is asked first, so a
        // dead component is never asked whether it is active.
        for (const auto& c : made)
            if (c->IsAlive() && c->IsActiveAndEnabled()) expected.push_back(c->Number());
        calls.clear();
        // A component made in this round is already expected here: it gets its first Update in the
        // frame that follows its creation.
        player.RunFrame();
        ASSERT_EQ(calls, expected) << "frame " << frame;
    }
}

TEST_F(FrameLists, ChangesDuringAPhaseKeepItsSnapshot) {
    std::vector<int> calls;
    auto a = scene->CreateGameObject("A")->AddComponent<Numbered>(calls, 0);
    auto b = Record(scene->CreateGameObject("B"), "B");
    // B sits between A and C in creation order, so its action runs when A has had its turn and C
    // and D have not.
    auto c = scene->CreateGameObject("C")->AddComponent<Numbered>(calls, 2);
    auto d = scene->CreateGameObject("D")->AddComponent<Numbered>(calls, 3);
    // Lets everything start before the action is set, so the next frame shows only the effect of
    // the changes.
    player.RunFrame();
    b->Then["Update"] = [&](Recorder&) {
        a->SetEnabled(false); // already ran: not again
        a->SetEnabled(true);
        c->SetEnabled(false); // back before its turn: still runs this frame
        c->SetEnabled(true);
        d->SetEnabled(false); // gone for the rest of the phase
        scene->CreateGameObject("E")->AddComponent<Numbered>(calls, 4); // starts next frame
    };
    calls.clear();
    player.RunFrame();
    // A ran before the changes and isn't repeated, C was back in time, D was off at its turn, and
    // E has yet to start.
    EXPECT_EQ(calls, (std::vector<int>{0, 2}));
    // Otherwise B would switch D off again and create another E in the next frame.
    b->Then.clear();
    d->SetEnabled(true);
    calls.clear();
    player.RunFrame();
    // D returns to its place by creation order, ahead of the newer E, not to the end of the list.
    EXPECT_EQ(calls, (std::vector<int>{0, 2, 3, 4}));
}

// ---- Sibling lists ----

TEST_F(FrameLists, SiblingOrderSurvivesRemovalsInAnyOrder) {
    auto parent = scene->CreateGameObject("Parent");
    auto elsewhere = scene->CreateGameObject("Elsewhere");
    // A plain vector holding the children in the order the engine should report.
    std::vector<std::shared_ptr<GameObject>> model;
    std::mt19937 random(11);
    for (int step = 0; step < 600; ++step) {
        int kind = static_cast<int>(random() % 5);
        // Two draws in five add a child and two take one away (kinds 2 and 3), so gains and losses
        // balance; the last kind reorders.
        if (kind <= 1 || model.empty()) {
            model.push_back(GameObject::Create("C" + std::to_string(step), parent->GetTransform()));
        } else {
            std::size_t at = random() % model.size();
            auto child = model[at];
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            if (kind == 2) {
                engine::Destroy(child);
            } else if (kind == 3) {
                child->GetTransform()->SetParent(elsewhere->GetTransform());
            } else {
                // The child is already out of the model, so the +1 allows the position after the
                // last one. With [A, B, C], moving A to 2 inserts it into [B, C] and gives [B, C,
                // A], which SetSiblingIndex(2) has to match.
                std::size_t to = random() % (model.size() + 1);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(to), child);
                child->GetTransform()->SetSiblingIndex(static_cast<int>(to));
            }
        }
        // Reads only now and then, so holes pile up between them.
        if (step % 7 != 0) continue;
        auto transform = parent->GetTransform();
        ASSERT_EQ(transform->ChildCount(), static_cast<int>(model.size())) << "step " << step;
        for (std::size_t i = 0; i < model.size(); ++i) {
            // Both directions are checked, from index to child and from child back to index, since
            // one could be right while the other is stale.
            ASSERT_EQ(transform->GetChild(static_cast<int>(i))->GetGameObject(), model[i]) << "step " << step;
            ASSERT_EQ(model[i]->GetTransform()->GetSiblingIndex(), static_cast<int>(i)) << "step " << step;
        }
    }
}

TEST_F(FrameLists, UnloadingASceneDestroysEveryRootOnce) {
    auto extra = player.Scenes().CreateScene("Extra");
    std::shared_ptr<Recorder> first;
    for (int i = 0; i < 50; ++i) {
        const std::string name = fmt::format("R{}", i);
        auto recorder = Record(extra->CreateGameObject(name), name);
        if (!first) first = recorder;
    }
    auto last = Record(extra->CreateGameObject("Last"), "Last");
    // A hook that moves a child of a later root out to the root while the scene goes.
    auto child = GameObject::Create("Child", last->GetGameObject()->GetTransform());
    Record(child, "Child");
    // The move turns Child into a root of its own during the unload. It must still be destroyed
    // exactly once, neither missed nor reached both under Last and as a root.
    first->Then["OnDisable"] = [child](Recorder&) { child->GetTransform()->SetParent(nullptr); };
    player.RunFrame();
    // Drops the start-up entries, so the trace holds only what the unload causes.
    journal->Take();
    auto unloading = player.Scenes().UnloadSceneAsync(extra);
    player.RunFrame();
    EXPECT_TRUE(unloading.IsCompletedSuccessfully());
    std::string trace = journal->Take();
    for (const std::string label : {"R0", "R49", "Last", "Child"}) {
        // The leading space makes the label match as a whole and not as the tail of a longer one.
        // The trace gets a space in front as well, so its first entry can match too.
        std::string destroyed = " " + label + ".OnDestroy";
        auto first = (" " + trace).find(destroyed);
        ASSERT_NE(first, std::string::npos) << label;
        EXPECT_EQ((" " + trace).find(destroyed, first + 1), std::string::npos) << label;
    }
    EXPECT_EQ(extra->RootCount(), 0);
}

// ---- Freed components ----

class Touching : public engine::Component {};

// The parameters are taken by value, so the coroutine keeps its own copies across the wait. That
// holds self in memory after its object is gone, and the failure then comes from GetTransform, not
// from a dangling pointer.
engine::Task<> MoveAfter(std::shared_ptr<Touching> self, engine::Task<> wait) {
    co_await wait;
    self->GetTransform()->Translate({1, 0, 0});
}

// The same steps without a task for the caller to inspect, so the test looks for this failure in
// the log.
engine::Detached MoveAfterDetached(std::shared_ptr<Touching> self, engine::Task<> wait) {
    co_await wait;
    self->GetTransform()->Translate({1, 0, 0});
}

TEST_F(FrameLists, AComponentFreedUnderACallbackRaisesMissingReference) {
    auto go = scene->CreateGameObject("Mover");
    auto mover = go->AddComponent<Touching>();
    auto loose = go->AddComponent<Touching>();
    engine::TaskCompletionSource<> resume;
    // Both coroutines now wait on the same source, and resume only after the object has been
    // freed.
    auto task = MoveAfter(mover, resume.GetTask());
    MoveAfterDetached(mover, resume.GetTask());

    engine::Destroy(loose);
    EXPECT_EQ(loose->GetTransform(), go->GetTransform()); // still reachable in the frame it dies in
    engine::Destroy(go);
    EXPECT_EQ(mover->GetGameObject(), go); // OnDestroy-time code may still reach its object
    // Drops the test's hold on the object but not on its two components, which thus outlive it.
    go.reset();
    player.RunFrame(); // freed
    for (const auto& component : {mover, loose}) {
        EXPECT_THROW(component->GetTransform(), engine::MissingReferenceException);
        EXPECT_THROW(component->GetGameObject(), engine::MissingReferenceException);
    }

    resume.SetResult();
    player.RunFrame();
    // The awaited version stores its exception in the task, while the log check below covers the
    // detached one.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(task.Exception()), engine::MissingReferenceException);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "MissingReferenceException"));
    // Never attached: no object, and nothing to complain about.
    EXPECT_EQ(std::make_shared<Touching>()->GetGameObject(), nullptr);
}

// ---- A second Player ----

class Spinning : public engine::Component {
public:
    int Updates = 0;

protected:
    void Update() override { ++Updates; }
};

// Never finishes by itself, so only the end of the player can take it off the runner.
class Looping final : public engine::IRoutine {
public:
    bool MoveNext() override { return true; }
};

TEST(PlayerRestart, ASecondPlayerStartsFromCleanTimeAndRoutines) {
    engine::LogCapture quiet;
    engine::PlayerSettings settings;
    settings.Headless = true;
    std::weak_ptr<Spinning> first;
    {
        // The inner scope ends the first player before the second is built.
        engine::Player player(settings);
        auto spinner = player.Scenes().CreateScene("One")->CreateGameObject("S")->AddComponent<Spinning>();
        engine::StartRoutine(*spinner, std::make_shared<Looping>());
        // Changes static state on purpose: a scale of 0.5 would show up in the second player if it
        // were not reset.
        engine::Time::SetTimeScale(0.5f);
        player.RunFrames(10);
        // The owning pointer ends with the block, so if the weak one is still valid afterwards,
        // something in the engine holds the object.
        first = spinner;
        EXPECT_EQ(engine::RoutineRunner::Count(), 1u);
    }
    EXPECT_EQ(engine::RoutineRunner::Count(), 0u);
    EXPECT_TRUE(first.expired()); // nothing keeps the old objects

    engine::Player second(settings);
    // Read before the second player runs a frame, so these are its starting values.
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    EXPECT_EQ(engine::Time::ScaledTime(), 0.f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    auto spinner = second.Scenes().CreateScene("Two")->CreateGameObject("S")->AddComponent<Spinning>();
    second.RunFrames(3);
    EXPECT_EQ(spinner->Updates, 3);
    EXPECT_EQ(engine::Time::FrameCount(), 3);
}

// ---- Signals ----

TEST(SignalRaise, HandlersChangingTheListMidRaise) {
    engine::Signal<int> signal;
    std::vector<std::string> calls;
    // Declared ahead of the handlers, which capture the tokens by reference and read them only
    // during a raise, when the real values are in.
    engine::Signal<int>::Token second = 0;
    engine::Signal<int>::Token self = 0;
    signal.Add([&](int n) {
        calls.push_back("first" + std::to_string(n));
        signal.Remove(second); // later in this raise: skipped
        signal.Add([&](int m) { calls.push_back("added" + std::to_string(m)); }); // waits a raise
        // The test on n ends the recursion: the nested raise passes 2 and so doesn't raise again.
        if (n == 1) signal.Raise(2); // nested: sees what is there now
    });
    second = signal.Add([&](int n) { calls.push_back("second" + std::to_string(n)); });
    self = signal.Add([&](int n) {
        calls.push_back("self" + std::to_string(n));
        signal.Remove(self); // removing itself while it runs
    });
    // Raise 1 calls first, which removes second, adds a handler and raises 2. That raise calls
    // first (adding one more, which waits), self (which removes itself) and the handler added
    // earlier. Back in raise 1, second and self are gone and the added ones are too new, so
    // nothing else runs.
    signal.Raise(1);
    // The nested raise removed `self` before the outer one reached it.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "self2", "added2"}));

    calls.clear();
    EXPECT_EQ(signal.Count(), 3u); // first and the two added
    // Added last, so the handlers before it run first, and its exception then leaves Raise.
    signal.Add([](int) { throw std::runtime_error("handler"); });
    EXPECT_THROW(signal.Raise(3), std::runtime_error);
    calls.clear();
    // Clearing and raising again shows that the exception didn't leave the signal stuck in the
    // middle of a raise.
    signal.Clear();
    signal.Raise(4); // the failed raise left the list usable
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(signal.Count(), 0u);
}

} // namespace
