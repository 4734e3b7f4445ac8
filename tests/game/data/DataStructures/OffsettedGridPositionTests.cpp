/*
 * Checks the arithmetic, text form and geometry of a grid position made of two integers, a float
 * offset and a length, along with two small authored types. Two different z ranges matter: the
 * centred span lies around offset + 0.5, while the box used for containment starts at the offset
 * itself. Most tests walk through tables of inputs with expected results, including NaN, infinity
 * and integer limits. Exact float comparison works for the spans because values such as 0.25 and
 * 0.5 have exact binary forms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "game/data/DataStructures/InputActionEnum.h"
#include "game/data/DataStructures/OffsettedGridPosition.h"
#include "game/data/DataStructures/OffsettedGridPositionExtensions.h"
#include "game/data/DataStructures/RangeInt.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;
using Tumblewick::DataStructures::InputActionEnum;
using Tumblewick::DataStructures::OffsettedGridPosition;
using Tumblewick::DataStructures::RangeInt;
using Ext = Tumblewick::DataStructures::OffsettedGridPositionExtensions;

namespace {
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();
} // namespace

TEST(OffsettedGridPosition, ConstructorStepsAndOperators) {
    EXPECT_EQ(OffsettedGridPosition(1, 2, 3.f), OffsettedGridPosition(1, 2, 3.f, 1.f)) << "the length defaults to 1";
    // The direction steps carry zero offset and zero length, so adding one moves the cell and
    // leaves 7.5 and 0.5 untouched.
    EXPECT_EQ(OffsettedGridPosition::Down() + OffsettedGridPosition(1, 2, 7.5f, 0.5f), OffsettedGridPosition(1, 1, 7.5f, 0.5f));
    // Lengths are added like the other fields: 0.5 + 0.5 = 1. Subtraction likewise takes one
    // length from the other.
    EXPECT_EQ(OffsettedGridPosition(1, 2, 7.5f, 0.5f) + OffsettedGridPosition(0, 0, 1.f, 0.5f),
              OffsettedGridPosition(1, 2, 8.5f, 1.f));
    EXPECT_EQ(OffsettedGridPosition(1, 2, 7.5f, 0.5f) - OffsettedGridPosition(2, 1, 0.5f, 0.25f),
              OffsettedGridPosition(-1, 1, 7.f, 0.25f));
    // Left and right cancel out and up remains, so the second coordinate becomes 1 while offset
    // and length stay at 2 and 1.
    EXPECT_EQ(OffsettedGridPosition(0, 0, 2.f) + OffsettedGridPosition::Left() + OffsettedGridPosition::Up() +
                  OffsettedGridPosition::Right(),
              OffsettedGridPosition(0, 1, 2.f, 1.f));
    // Integer fields wrap instead of overflowing.
    EXPECT_EQ((OffsettedGridPosition(IntMax, IntMin, 0.f) + OffsettedGridPosition::Right() + OffsettedGridPosition::Down()),
              OffsettedGridPosition(IntMin, IntMax, 0.f, 1.f));
}

TEST(OffsettedGridPosition, ToStringWritesTwoAndOneDecimals) {
    EXPECT_EQ(OffsettedGridPosition(2, 1, 12.5f, 1.f).ToString(), "(2, 1, 12.50) (1.0)");
    EXPECT_EQ(OffsettedGridPosition(0, -1, 3.f, 0.5f).ToString(), "(0, -1, 3.00) (0.5)");
    // Values are rounded, not cut off: -0.126 becomes -0.13 and 2.26 becomes 2.3.
    EXPECT_EQ(OffsettedGridPosition(-3, 0, -0.126f, 2.26f).ToString(), "(-3, 0, -0.13) (2.3)");
}

TEST(OffsettedGridPositionExtensions, SpansVectorsAndCells) {
    struct Case {
        OffsettedGridPosition Position;
        Vector2 MinMax;
    };
    // The span is offset + 0.5 plus or minus half the length. For offset 5 and length 0.5 that is
    // 5.5 ± 0.25, or 5.25 to 5.75; a length of 0 collapses to the centre, and a length of 3 at
    // offset 1 reaches back to 0.
    for (const Case& c : {Case{{0, 0, 5.f, 0.5f}, {5.25f, 5.75f}}, Case{{0, 0, 3.f, 1.f}, {3.f, 4.f}},
                          Case{{0, 0, 3.f, 0.f}, {3.5f, 3.5f}}, Case{{0, 0, 1.f, 3.f}, {0.f, 3.f}}}) {
        SCOPED_TRACE(c.Position.ToString());
        EXPECT_EQ(Ext::ToMinMaxZ(c.Position), c.MinMax);
    }

    // The length plays no part in the vector; only the cell and the offset are carried over.
    EXPECT_EQ(Ext::ToVector3({2, -1, 7.25f, 3.f}), Vector3(2.f, -1.f, 7.25f));
    // The extra offset is added to the cell's z, 14 + 0.25, and the length is 1 unless given. With
    // a negative cell, -3 + 0.5 gives -2.5.
    EXPECT_EQ(Ext::ToOffsettedGridPosition({2, 0, 14}, 0.25f), OffsettedGridPosition(2, 0, 14.25f, 1.f));
    EXPECT_EQ(Ext::ToOffsettedGridPosition({1, 2, -3}, 0.5f, 0.25f), OffsettedGridPosition(1, 2, -2.5f, 0.25f));
}

// Converting a float outside the int range, or NaN, is undefined in C++, so these inputs need
// explicit handling. 3e9 exceeds the largest int and is held at that limit, and NaN becomes 0.
TEST(OffsettedGridPositionExtensions, ToVector3IntTruncatesTowardZeroAndSaturates) {
    struct Case {
        float Z;
        int Expected;
    };
    // The negative values separate truncation from rounding down: -0.5 gives 0 and not -1, and
    // -2.9 gives -2 and not -3.
    for (const Case& c : {Case{2.9f, 2}, Case{-0.5f, 0}, Case{-2.9f, -2}, Case{14.f, 14}, Case{NaN, 0}, Case{3e9f, IntMax},
                          Case{-3e9f, IntMin}, Case{std::numeric_limits<float>::infinity(), IntMax}}) {
        SCOPED_TRACE(c.Z);
        EXPECT_EQ(Ext::ToVector3Int({4, -2, c.Z, 1.f}), Vector3Int(4, -2, c.Expected));
    }
}

TEST(OffsettedGridPositionExtensions, ContainsUsesTheBoxSpanWithItsFacesInside) {
    const OffsettedGridPosition position(0, 0, 5.f, 0.5f); // box z 5..5.5, centred span 5.25..5.75
    struct Case {
        Vector3 Point;
        bool Inside;
    };
    // The z values 5.1 and 5.6 tell the two ranges apart: the first lies just in the box, the
    // second just in the centred span. Sideways the cell reaches 0.5 either way from its centre,
    // while its height runs from 0 to 1. A NaN coordinate counts as outside.
    for (const Case& c : {Case{{0.f, 0.5f, 5.1f}, true}, Case{{0.f, 0.5f, 5.6f}, false}, Case{{0.5f, 1.f, 5.5f}, true},
                          Case{{-0.5f, 0.f, 5.f}, true}, Case{{-0.6f, 0.5f, 5.2f}, false}, Case{{0.f, 1.1f, 5.2f}, false},
                          Case{{0.f, 0.5f, NaN}, false}}) {
        SCOPED_TRACE(c.Point.ToString());
        EXPECT_EQ(Ext::Contains(position, c.Point), c.Inside);
    }
}

// Positions in different lanes or levels give 0 before their spans matter. In the "partial" case
// the centred spans are 0 to 1 and 0.5 to 1.5, which share 0.5; spans that merely touch share
// nothing.
TEST(OffsettedGridPositionExtensions, OverlappingDeltaRunsFromTheLaterStartToTheEarlierEnd) {
    struct Case {
        const char* Name;
        OffsettedGridPosition A;
        OffsettedGridPosition B;
        float Expected;
    };
    const Case cases[] = {
        {"other lane", {0, 0, 0.f, 2.f}, {1, 0, 0.f, 2.f}, 0.f},
        {"other level", {0, 0, 0.f, 2.f}, {0, 1, 0.f, 2.f}, 0.f},
        {"touching", {0, 0, 0.f, 1.f}, {0, 0, 1.f, 1.f}, 0.f},
        {"apart", {0, 0, 0.f, 1.f}, {0, 0, 3.f, 1.f}, 0.f},
        {"partial", {0, 0, 0.f, 1.f}, {0, 0, 0.5f, 1.f}, 0.5f},
        {"inside: to the outer end", {0, 0, 1.f, 3.f}, {0, 0, 1.f, 1.f}, 2.f},   // 0..3 and 1..2
        {"inside, swapped", {0, 0, 1.f, 1.f}, {0, 0, 1.f, 3.f}, 2.f},
        {"equal positions", {2, 1, 4.f, 0.5f}, {2, 1, 4.f, 0.5f}, 0.5f},
        {"equal starts: b's length", {0, 0, 0.f, 1.f}, {0, 0, 0.5f, 2.f}, 2.f}, // 0..1 and 0..2
        {"equal starts, swapped", {0, 0, 0.5f, 2.f}, {0, 0, 0.f, 1.f}, 1.f},
        {"not a number", {0, 0, NaN, 1.f}, {0, 0, 0.f, 1.f}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Ext::GetOverlappingDelta(c.A, c.B), c.Expected);
    }
}

TEST(OffsettedGridPositionExtensions, GizmoBoxSpansTheLaneTheHeightAndTheCentredSpan) {
    const engine::Bounds box = Ext::GizmoBox({3, 1, 5.f, 0.5f}, 2.f);
    // The box stands on its cell, so its centre is half the height above it: 1 + 2 / 2 = 2. In z
    // it is centred at 5 + 0.5.
    EXPECT_EQ(box.Center, Vector3(3.f, 2.f, 5.5f));
    EXPECT_EQ(box.Size(), Vector3(1.f, 2.f, 0.5f));
    // Without a height argument the box is 1 high, and the position's default length gives the
    // depth of 1.
    EXPECT_EQ(Ext::GizmoBox({0, 0, 0.f}).Size(), Vector3(1.f, 1.f, 1.f));
}

TEST(RangeInt, IsAuthoredAsMinAndMaxAndAcceptsBothEnds) {
    EXPECT_EQ(RangeInt().Min(), 0);
    EXPECT_EQ(RangeInt().Max(), 0);
    auto range = engine::content::JsonReader::ReadText<RangeInt>(R"({"Min": 1, "Max": 3})");
    // The range offers just its two ends, so the inclusive check is spelled out here. With 1 to 3,
    // both 1 and 3 pass while 0 and 4 fail.
    auto accepts = [&](int v) { return range.Min() <= v && v <= range.Max(); };
    EXPECT_FALSE(accepts(0));
    EXPECT_TRUE(accepts(1));
    EXPECT_TRUE(accepts(3));
    EXPECT_FALSE(accepts(4));
    // Writing the range back must give the same two fields that were read, so a round trip loses
    // nothing.
    EXPECT_EQ(engine::content::JsonWriter::Write(range), engine::content::Json::parse(R"({"Min": 1, "Max": 3})"));
    EXPECT_NE(engine::content::TypeRegistry::Global().Find("RangeInt"), nullptr);
}

TEST(InputActionEnum, ReadsByNameOrNumber) {
    using Actions = std::vector<InputActionEnum>;
    // Names and numbers may be mixed within one list; 1 reads as RIGHT and 3 as SLIDE. Changing
    // the enum's numeric values would therefore change the meaning of content that uses numbers.
    EXPECT_EQ(engine::content::JsonReader::ReadText<Actions>(R"(["LEFT", 1, "JUMP", 3])"),
              (Actions{InputActionEnum::LEFT, InputActionEnum::RIGHT, InputActionEnum::JUMP, InputActionEnum::SLIDE}));
    // An unknown name is an error and does not fall back to a default action.
    EXPECT_THROW(engine::content::JsonReader::ReadText<Actions>(R"(["DASH"])"), engine::content::ContentError);
}
