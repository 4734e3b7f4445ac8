/*
 * Records a handful of game events through a RunTrace into a string stream and compares the text
 * line by line. The trace listens on the bus from its construction to the end of its block and
 * asks a callback for the step, so the test moves time just by changing a variable. The events
 * cover the value kinds that need care in JSON: floats, quotes, enums, booleans, null pointers and
 * types.
 */
#include "tests/support/TextFiles.h"
#include "app/RunTrace.h"
#include "framework/core/EventBus/EventBus.h"
#include "game/runner/Gameplay/Events/CharacterChangedSpeed.h"
#include "game/runner/Gameplay/Events/CharacterDeathEvent.h"
#include "game/runner/Gameplay/Events/StartGameEvent.h"
#include "game/runner/Gameplay/Events/StateChangedEvent.h"
#include "game/runner/Gameplay/WorldCurve/Events/ChangeCurveEvent.h"
#include "game/runner/Input/Events/InputMovedEvent.h"
#include "game/runner/Level/Events/SegmentChangedEvent.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace Tumblewick;

namespace {

using tests::Lines;

// Used only through its typeid: the trace has to write the bare name, without the unnamed
// namespace around it.
struct SomeState {};

} // namespace

TEST(RunTrace, WritesEachEventAsOneLineWithItsStepClassNameAndFields) {
    auto bus = std::make_shared<Hearthkit::EventBus::EventBus>();
    std::ostringstream out;
    std::int64_t step = 0;
    {
        // The callback reads step anew for an event, which is how the lines below get 7 and then 8
        // from one trace.
        App::RunTrace trace(bus, out, [&] { return step; });
        trace.WriteHeader(42, 2, "content");
        step = 7;
        engine::Forget(bus->Dispatch(Gameplay::Events::StartGameEvent()));
        step = 8;
        // Floats in shortest round-trip form: 0.1f is 0.1, not 0.10000000149011612.
        engine::Forget(bus->Dispatch(std::make_shared<Gameplay::Events::CharacterChangedSpeed>(12.345f, 0.1f)));
        // 16777216 is a whole number, yet it is written as 16777216.0 so that it still reads as a
        // float; the quotes in the block id come out escaped.
        engine::Forget(bus->Dispatch(Gameplay::Events::CharacterDeathEvent(1, 16777216.f, "Block \"A\"", "Cone", 3)));
        engine::Forget(bus->Dispatch(std::make_shared<Input::Events::InputMovedEvent>(true)));
        engine::Forget(bus->Dispatch(std::make_shared<Gameplay::WorldCurve::Events::ChangeCurveEvent>(Level::Data::CurveTypes::Side, false)));
        engine::Forget(bus->Dispatch(std::make_shared<SegmentChangedEvent>(nullptr, nullptr)));
        // The missing previous state becomes null, while the new state is written as a class name.
        engine::Forget(bus->Dispatch(Gameplay::Events::StateChangedEvent(nullptr, std::nullopt, typeid(SomeState))));
    }
    engine::Forget(bus->Dispatch(Gameplay::Events::StartGameEvent())); // the trace has stopped listening
    // Comparing the whole list also checks the order, and that the dispatch after the block added
    // no ninth line.
    EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
                                    R"({"Seed":42,"Level":2,"Content":"content"})",
                                    R"({"Step":7,"Event":"StartGameEvent"})",
                                    R"({"Step":8,"Event":"CharacterChangedSpeed","CurrentCharacterZ":12.345,"NewSpeed":0.1})",
                                    R"({"Step":8,"Event":"CharacterDeathEvent","CurrentLevelIndex":1,"CurrentSpeed":16777216.0,"BlockId":"Block \"A\"","ObstacleId":"Cone","Row":3})",
                                    R"({"Step":8,"Event":"InputMovedEvent","IsMovingRight":true,"Blocked":false})",
                                    R"({"Step":8,"Event":"ChangeCurveEvent","CurveType":"Side","IsInstantChange":false})",
                                    R"({"Step":8,"Event":"SegmentChangedEvent","NewSegmentData":null,"PreviousSegmentData":null})",
                                    R"({"Step":8,"Event":"StateChangedEvent","PreviousState":null,"NewState":"SomeState"})",
                                }));
}
