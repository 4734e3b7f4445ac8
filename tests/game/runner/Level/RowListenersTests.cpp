#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventBus/EventBus.h"
#include "game/runner/Gameplay/Events/CharacterReachedNewRow.h"
#include "game/runner/Level/RowListeners.h"
#include "game/runner/Level/Runtime/RowListener.h"

namespace {

using Tumblewick::Gameplay::Events::CharacterReachedNewRow;
using Tumblewick::Level::RowListeners;
using Log = std::vector<std::string>;

// Notes each call as "name@row" and runs what a test gives it.
class Waiter final : public Tumblewick::Level::Runtime::RowListener, public std::enable_shared_from_this<Waiter> {
public:
    Waiter(std::string name, int firstRow, Log& log) : Name(std::move(name)), FirstRow(firstRow), _log(log) {}
    int FirstRowThatMatters() const override { return FirstRow; }
    engine::Task<> OnEvent(CharacterReachedNewRow e) override {
        _log.push_back(Name + "@" + std::to_string(e.Z));
        if (OnRow) OnRow(e.Z);
        return engine::Task<>::Completed();
    }
    void Listen(const std::shared_ptr<RowListeners>& rows, const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus) {
        ListenForRows(rows, bus, shared_from_this());
    }
    void Stop(const std::shared_ptr<Hearthkit::EventBus::IEventBus>& bus) { StopListeningForRows(bus, shared_from_this()); }
    void MoveFirstRow(int row) {
        FirstRow = row;
        RowThatMattersChanged();
    }

    std::string Name;
    int FirstRow;
    std::function<void(int)> OnRow;

private:
    Log& _log;
};

// A listener of the bus itself, to see where the row listeners sit among the others.
class Plain final : public Hearthkit::EventBus::IEventListener<CharacterReachedNewRow> {
public:
    Plain(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
    engine::Task<> OnEvent(CharacterReachedNewRow e) override {
        _log.push_back(_name + "@" + std::to_string(e.Z));
        return engine::Task<>::Completed();
    }

private:
    std::string _name;
    Log& _log;
};

class RowListenersTest : public ::testing::Test {
protected:
    std::shared_ptr<Waiter> Make(std::string name, int firstRow) {
        auto waiter = std::make_shared<Waiter>(std::move(name), firstRow, log);
        waiters.push_back(waiter);
        return waiter;
    }
    Log Reach(int z) {
        log.clear();
        engine::Forget(bus->Dispatch(CharacterReachedNewRow(z, 10.f)));
        return log;
    }

    std::shared_ptr<Hearthkit::EventBus::EventBus> bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::shared_ptr<RowListeners> rows = std::make_shared<RowListeners>(bus);
    std::vector<std::shared_ptr<Waiter>> waiters;
    Log log;
};

} // namespace

TEST_F(RowListenersTest, CallsThoseWhoseFirstRowHasComeInTheOrderTheBusWouldAndKeepsThemArmed) {
    rows->Reset(100);
    auto before = std::make_shared<Plain>("before", log);
    bus->AddListener<CharacterReachedNewRow>(before);
    Make("a", 10)->Listen(rows, bus);
    Make("b", 5)->Listen(rows, bus);
    Make("c", 50)->Listen(rows, bus);
    Make("beyond", 250)->Listen(rows, bus); // past the last row: armed there
    Make("early", -3)->Listen(rows, bus);
    struct Case {
        int Z;
        Log Calls;
    } cases[] = {
        {0, {"before@0", "early@0"}},
        {4, {"before@4", "early@4"}},
        {5, {"before@5", "b@5", "early@5"}},
        {30, {"before@30", "a@30", "b@30", "early@30"}}, // rows passed in one go arm together
        {2, {"before@2", "a@2", "b@2", "early@2"}},      // back to a checkpoint: still armed
        {99, {"before@99", "a@99", "b@99", "c@99", "beyond@99", "early@99"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Reach(c.Z), c.Calls) << c.Z;
    EXPECT_EQ(rows->Count(), 5u);
    EXPECT_EQ(rows->ArmedCount(), 5u);
}

TEST_F(RowListenersTest, RegistrationsDuringARowTakeEffectAsOnTheBus) {
    rows->Reset(100);
    auto first = Make("first", 0);
    auto second = Make("second", 0);
    auto third = Make("third", 0);
    auto late = Make("late", 0);
    for (const auto& waiter : {first, second, third}) waiter->Listen(rows, bus);
    // The first takes the second off (still called in this row, as the bus calls every listener
    // it started with) and brings in a new one (called from the next row on).
    first->OnRow = [&](int z) {
        if (z != 1) return;
        second->Stop(bus);
        late->Listen(rows, bus);
    };
    EXPECT_EQ(Reach(1), (Log{"first@1", "second@1", "third@1"}));
    EXPECT_EQ(Reach(2), (Log{"first@2", "third@2", "late@2"}));
    // One that stops and listens again in its own call moves to the end, like a bus registration.
    first->OnRow = [&](int z) {
        if (z != 3) return;
        first->Stop(bus);
        first->Listen(rows, bus);
    };
    EXPECT_EQ(Reach(3), (Log{"first@3", "third@3", "late@3"}));
    EXPECT_EQ(Reach(4), (Log{"third@4", "late@4", "first@4"}));
    // One that goes away is not called and no longer held.
    third.reset();
    waiters.erase(waiters.begin() + 2);
    EXPECT_EQ(Reach(5), (Log{"late@5", "first@5"}));
    EXPECT_EQ(rows->Count(), 2u);
}

TEST_F(RowListenersTest, AFirstRowMovedDuringARowCallsItLaterInThatRowOnlyIfTheBusWould) {
    rows->Reset(100);
    auto mover = Make("mover", 0);
    auto ahead = Make("ahead", 40);  // registered after the mover: not yet passed when moved
    auto behind = Make("behind", 40); // registered before: already passed
    behind->Listen(rows, bus);
    mover->Listen(rows, bus);
    ahead->Listen(rows, bus);
    mover->OnRow = [&](int z) {
        if (z != 10) return;
        ahead->MoveFirstRow(8);
        behind->MoveFirstRow(8);
    };
    EXPECT_EQ(Reach(10), (Log{"mover@10", "ahead@10"}));
    EXPECT_EQ(Reach(11), (Log{"behind@11", "mover@11", "ahead@11"}));
    // Moved later while armed: filed again under its new row.
    ahead->MoveFirstRow(60);
    EXPECT_FALSE(rows->IsArmed(*ahead));
    EXPECT_EQ(Reach(12), (Log{"behind@12", "mover@12"}));
    EXPECT_EQ(Reach(60), (Log{"behind@60", "mover@60", "ahead@60"}));
}

TEST_F(RowListenersTest, LeavesTheBusWhenEmptyAndRejoinsItAtTheEndAsItsNextListenerWould) {
    auto first = Make("first", 0);
    first->Listen(rows, bus);
    auto after = std::make_shared<Plain>("after", log);
    bus->AddListener<CharacterReachedNewRow>(after);
    EXPECT_EQ(Reach(0), (Log{"first@0", "after@0"}));
    first->Stop(bus);
    EXPECT_EQ(rows->Count(), 0u);
    EXPECT_EQ(Reach(1), (Log{"after@1"}));
    first->Listen(rows, bus);
    EXPECT_EQ(Reach(2), (Log{"after@2", "first@2"}));
}

TEST_F(RowListenersTest, ANewBuildFilesItsListenersAgainWithNothingArmed) {
    rows->Reset(100);
    auto waiter = Make("waiter", 10);
    waiter->Listen(rows, bus);
    EXPECT_EQ(Reach(20), (Log{"waiter@20"}));
    rows->Reset(100);
    EXPECT_FALSE(rows->IsArmed(*waiter));
    EXPECT_EQ(Reach(5), Log{});
    EXPECT_EQ(Reach(10), (Log{"waiter@10"}));
}

TEST_F(RowListenersTest, WithoutRowListenersItListensOnTheBusAndTheRowListenersLetGoOfTheirListenersWhenGone) {
    auto alone = Make("alone", 50);
    alone->Listen(nullptr, bus);
    EXPECT_EQ(Reach(0), (Log{"alone@0"})) << "the bus calls it at every row";
    alone->Stop(bus);
    EXPECT_EQ(Reach(1), Log{});

    auto held = Make("held", 0);
    held->Listen(rows, bus);
    rows.reset();
    EXPECT_EQ(Reach(2), Log{});
    held->Stop(bus); // nothing left to leave
    held->Listen(nullptr, bus);
    EXPECT_EQ(Reach(3), (Log{"held@3"}));
}
