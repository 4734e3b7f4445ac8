/*
 * Checks the small value types by calling their operations on literal inputs: vectors, integer
 * vectors, bounds, rays and colours. Where the expected result is exact it is compared with ==,
 * otherwise with a tolerance.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
using namespace engine;

TEST(Vector3, ProductsLengthsAndText) {
    // The order of the operands fixes the handedness: swapped, the product would point left.
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5.f);
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero()); // too short to normalise
    EXPECT_NEAR(Vector3::Angle(Vector3::Up(), Vector3::Down()), 180.f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as 0 and no NaN comes out.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.f);
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), Vector3(0, 0, 4));
    // The step of 4 is longer than the distance of 1, so the target itself is returned.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3(1, 2.5f, -3).ToString(), "(1.00, 2.50, -3.00)");
    EXPECT_EQ(Vector2(0.25f, 2).ToString(), "(0.25, 2.00)");
}

TEST(Vector3Int, ConvertsFromFloatsPerRule) {
    // Negative parts tell the rules apart: -2.9 truncates to -2 but floors to -3.
    Vector3 v{2.9f, -0.5f, -2.9f};
    EXPECT_EQ(Vector3Int::TruncateToInt(v), Vector3Int(2, 0, -2));
    EXPECT_EQ(Vector3Int::FloorToInt(v), Vector3Int(2, -1, -3));
    // Halves go to the even neighbour, so 0.5 gives 0 and -2.5 gives -2.
    EXPECT_EQ(Vector3Int::RoundToInt({0.5f, 1.5f, -2.5f}), Vector3Int(0, 2, -2));
    EXPECT_EQ(Vector3Int(1, 2, 3) + Vector3Int::Down(), Vector3Int(1, 1, 3));
    EXPECT_EQ(Vector3Int(1, -2, 3).ToVector3(), Vector3(1, -2, 3));
    EXPECT_EQ(Vector3Int(1, -2, 3).ToString(), "(1, -2, 3)");
}

TEST(Bounds, ContainsCountsFacesAsInside) {
    // A grid cell of lane 0, level 0, rows 5 to 5.5: centre (0, 0.5, 5.25), size (1, 1, 0.5).
    Bounds cell({0, 0.5f, 5.25f}, {1, 1, 0.5f});
    // The constructor takes the full size and Extents holds half of it, so the lower z face is at
    // 5.25 - 0.25 = 5.
    EXPECT_EQ(cell.Extents, Vector3(0.5f, 0.5f, 0.25f));
    EXPECT_EQ(cell.Min(), Vector3(-0.5f, 0, 5));
    // Comparisons with NaN are false, and Contains must answer false for such a point.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 Point;
        bool Inside;
    };
    const Case cases[] = {
        {{0, 0.5f, 5.1f}, true},  {{0, 0.5f, 5}, true},      {{0.5f, 1, 5.5f}, true},  {{-0.5f, 0, 5}, true},
        {{0.51f, 0.5f, 5.2f}, false}, {{0, 0.5f, 5.51f}, false}, {{0, -0.01f, 5.2f}, false}, {{nan, 0.5f, 5.2f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(cell.Contains(c.Point), c.Inside) << c.Point.ToString();
}

TEST(Bounds, GrowsAndIntersects) {
    Bounds a;
    a.SetMinMax({0, 0, 0}, {1, 1, 1});
    // Each axis grows on its own: x up to 3, y down to -1, while z already covers 0.5.
    a.Encapsulate(Vector3(3, -1, 0.5f));
    EXPECT_EQ(a.Min(), Vector3(0, -1, 0));
    EXPECT_EQ(a.Max(), Vector3(3, 1, 1));
    Bounds touching;
    // Shares just the face x = 3 with the grown box, which counts as intersecting. The next box
    // starts at 3.5 and leaves a gap.
    touching.SetMinMax({3, 0, 0}, {4, 1, 1});
    Bounds apart;
    apart.SetMinMax({3.5f, 0, 0}, {4, 1, 1});
    EXPECT_TRUE(a.Intersects(touching));
    EXPECT_FALSE(a.Intersects(apart));
}

TEST(RayAndColor, Basics) {
    // The direction is normalised on construction, so GetPoint(2) lies 2 units along it and not
    // 10.
    Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_EQ(ray.Direction, Vector3::Forward());
    EXPECT_EQ(ray.GetPoint(2), Vector3(1, 0, 2));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.f), Color::White());
    // Alpha is blended like the other channels, from 0 to 1, giving 0.5.
    EXPECT_TRUE(Color::Approximately(Color::Lerp(Color::Clear(), Color::Red(), 0.5f), {0.5f, 0, 0, 0.5f}));
    EXPECT_EQ(Color(1, 0.5f, 0).A, 1.f);
}

} // namespace
