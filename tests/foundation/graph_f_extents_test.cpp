// Extents accumulators and the line geometry under them: perpendicular distances, projection on a
// segment, segment intersection and the pick square.
#include "foundation/graph_f.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace karvo {
namespace {

using test::NamedBy;
using test::NumberedBy;
using test::Words;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A minimum above its maximum is a legal state here: it marks an empty box, or one whose seed
// point lay beyond the limits.
struct Box {
    double minX, minY, maxX, maxY;
    // Exact comparison. A bound that is not a number equals nothing, itself included, so it cannot
    // pass unnoticed.
    bool operator==(const Box&) const = default;
};

// Lets GoogleTest print both boxes in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.minX << ", " << b.minY << ")-(" << b.maxX << ", " << b.maxY << ")";
}

Box Start(double x, double y, double scale = 1) {
    Box b{};
    StartExtents(b.minX, b.minY, b.maxX, b.maxY, x, y, scale);
    return b;
}

// Works on its own copy, so the caller has to assign the result to keep the growth.
Box Grow(Box b, double x, double y, double scale = 1) {
    GrowExtents(b.minX, b.minY, b.maxX, b.maxY, x, y, scale);
    return b;
}

struct StartCase {
    double x, y, scale;
    Box expected;
};

class StartExtentsTable : public testing::TestWithParam<StartCase> {};

TEST_P(StartExtentsTable, SetsAllFourBoundsAndLimitsOnlyOutwards) {
    const StartCase& c = GetParam();
    EXPECT_EQ(Start(c.x, c.y, c.scale), c.expected);
}

// Minimums are held at -1e8 or above and maximums at 1e8 or below, after the division by the
// scale. A seed of -3e8 therefore gives the minimum -1e8 and the maximum -3e8, which leaves the
// box inverted.
INSTANTIATE_TEST_SUITE_P(
    Table, StartExtentsTable,
    testing::Values(StartCase{3, 4, 1, {3, 4, 3, 4}},          //
                    StartCase{10, -20, 2, {5, -10, 5, -10}},   // divided by the scale
                    StartCase{-3e8, 5, 1, {-1e8, 5, -3e8, 5}}, // the minimum is limited, the maximum not
                    StartCase{2e8, 0, 1, {2e8, 0, 1e8, 0}},    // a minimum above 1e8 stays
                    StartCase{3e8, -3e8, 1, {3e8, -1e8, 1e8, -3e8}}, //
                    StartCase{1e8, -1e8, 1, {1e8, -1e8, 1e8, -1e8}}),
    NumberedBy([](const StartCase& c) {
        return Words(c.x, c.y, "scale", c.scale);
    })); // the limits themselves

struct GrowCase {
    const char* what;
    double x, y, scale;
    Box expected;
};

class GrowExtentsTable : public testing::TestWithParam<GrowCase> {};

TEST_P(GrowExtentsTable, GrowsTheBoundsOfTheSquareZeroToTen) {
    const GrowCase& c = GetParam();
    // Growing starts from a fixed box, so a bound that stays 0 or 10 was not touched.
    EXPECT_EQ(Grow({0, 0, 10, 10}, c.x, c.y, c.scale), c.expected) << c.what;
}

// A point with one bad coordinate is ignored as a whole: with x not a number, the good y = 50 does
// not raise the top bound of 10. Scale 0 makes 50 / 0 infinite and ends the same way. For the
// scaled row, (40, -40) / 2 = (20, -20).
INSTANTIATE_TEST_SUITE_P(Table, GrowExtentsTable,
                         testing::Values(GrowCase{"inside", 5, 5, 1, {0, 0, 10, 10}},
                                         GrowCase{"on the bounds", 10, 0, 1, {0, 0, 10, 10}},
                                         GrowCase{"left and above", -5, 20, 1, {-5, 0, 10, 20}},
                                         GrowCase{"scaled down", 40, -40, 2, {0, -20, 20, 10}},
                                         GrowCase{"far out", 2e8, -2e8, 1, {0, -1e8, 1e8, 10}},
                                         GrowCase{"not a number", kNaN, 50, 1, {0, 0, 10, 10}},
                                         GrowCase{"infinite", 50, -kInf, 1, {0, 0, 10, 10}},
                                         GrowCase{"scale 0", 50, 50, 0, {0, 0, 10, 10}}),
                         NamedBy([](const GrowCase& c) { return c.what; }));

TEST(GrowExtentsInBlock, MapsThePointAndDividesOffsetIncluded) {
    // (1, 2) under a quarter turn about the origin, then moved by (10, 20): (8, 21).
    Box b = Start(8, 21);
    // The divisor comes last here, after the matrix, unlike in TransformPointByBlock.
    GrowExtentsInBlock(b.minX, b.minY, b.maxX, b.maxY, 1, 2, 10, 20, 0, -1, 1, 0, 1);
    EXPECT_EQ(b, (Box{8, 21, 8, 21}));
    // Half of (8, 21) is (4, 10.5), which lowers both minimums and leaves the maximums alone.
    GrowExtentsInBlock(b.minX, b.minY, b.maxX, b.maxY, 1, 2, 10, 20, 0, -1, 1, 0, 2);
    EXPECT_EQ(b, (Box{4, 10.5, 8, 21}));
    GrowExtentsInBlock(b.minX, b.minY, b.maxX, b.maxY, 1e9, 15, 0, 0, 1, 0, 0, 1, 1);
    EXPECT_EQ(b, (Box{4, 10.5, 1e8, 21}));
    // The mapped y is a good 1 and would lower the bound 10.5, but the x is not a number, so the
    // whole point is dropped.
    GrowExtentsInBlock(b.minX, b.minY, b.maxX, b.maxY, 1, 1, 0, 0, kNaN, 0, 0, 1, 1); // damaged matrix
    EXPECT_EQ(b, (Box{4, 10.5, 1e8, 21}));
}

TEST(Extents, TheFirstFinitePointSeedsThem) {
    // The good y = 5 must not leak in either: after the seed (3, 4) the top bound is 4.
    Box b = Start(kNaN, 5);
    EXPECT_GT(b.minX, b.maxX); // empty until a finite point comes
    b = Grow(b, kInf, 0);
    b = Grow(b, 3, 4);
    EXPECT_EQ(b, (Box{3, 4, 3, 4}));
    b = Grow(b, 5, -1);
    EXPECT_EQ(b, (Box{3, -1, 5, 4}));
    // Dividing by scale 0 leaves the box empty, so the next finite point seeds it, with the limits
    // applied outwards only.
    EXPECT_EQ(Grow(Start(1, 1, 0), -3e8, 7), (Box{-1e8, 7, -3e8, 7})); // seeded as StartExtents would
}

struct PerpCase {
    double x1, y1, x2, y2, px, py;
    double signedDistance;
};

class PerpDistances : public testing::TestWithParam<PerpCase> {};

// Left is meant as seen from the first point towards the second. Exchanging the two flips the
// sign, as the rows for (3, 2) show, and the unsigned distance must not change.
TEST_P(PerpDistances, ArePositiveToTheLeft) {
    const PerpCase& c = GetParam();
    EXPECT_NEAR(SignedPerpDistance(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.signedDistance, 1e-12);
    EXPECT_NEAR(PerpDistance(c.x1, c.y1, c.x2, c.y2, c.px, c.py), std::fabs(c.signedDistance), 1e-12);
}

// The point (0, 1) lies sqrt(0.5), about 0.707, from the diagonal. Seen along the upward line, (4,
// 3) is on the right and gives -4.
INSTANTIATE_TEST_SUITE_P(Table, PerpDistances,
                         testing::Values(PerpCase{0, 0, 10, 0, 3, 2, 2}, PerpCase{0, 0, 10, 0, 3, -2, -2},
                                         PerpCase{10, 0, 0, 0, 3, 2, -2}, PerpCase{10, 0, 0, 0, 3, -2, 2},
                                         PerpCase{0, 0, 1, 1, 0, 1, std::sqrt(0.5)},
                                         PerpCase{0, 0, 0, 10, 4, 3, -4},
                                         // Coinciding points: the direction is 0, so the y difference counts.
                                         PerpCase{5, 5, 5, 5, 9, 8, 3}, PerpCase{5, 5, 5, 5, 9, 2, -3}),
                         NumberedBy([](const PerpCase& c) { return Words(c.px, c.py); }));

// The foot (fx, fy) is that of the perpendicular on the endless line, so it may lie outside the
// segment when within is false.
struct ProjectCase {
    double x1, y1, x2, y2, px, py;
    bool within;
    double fx, fy, dist;
};

class ProjectOnSegmentTable : public testing::TestWithParam<ProjectCase> {};

TEST_P(ProjectOnSegmentTable, WritesFootAndDistanceWhateverTheResult) {
    const ProjectCase& c = GetParam();
    // No row expects -1, so an output left unwritten is noticed.
    double fx = -1;
    double fy = -1;
    double dist = -1;
    EXPECT_EQ(ProjectOnSegment(fx, fy, dist, c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.within);
    EXPECT_NEAR(fx, c.fx, 1e-12);
    EXPECT_NEAR(fy, c.fy, 1e-12);
    EXPECT_NEAR(dist, c.dist, 1e-12);
}

// A foot at 10.001 misses the segment and is still reported, with the distance 3. A zero-length
// segment acts as a horizontal line: the pick (4, 1) has its foot at (4, 5), 4 away.
INSTANTIATE_TEST_SUITE_P(Table, ProjectOnSegmentTable,
                         testing::Values(ProjectCase{0, 0, 10, 0, 5, 3, true, 5, 0, 3},
                                         ProjectCase{0, 0, 10, 0, 10 + 1e-15, 3, true, 10, 0, 3},
                                         ProjectCase{0, 0, 10, 0, 10.001, 3, false, 10.001, 0, 3},
                                         ProjectCase{0, 0, 10, 0, -0.001, -3, false, -0.001, 0, 3},
                                         ProjectCase{0, 0, 10, 10, 0, 10, true, 5, 5, std::sqrt(50.0)},
                                         ProjectCase{10, 10, 0, 0, 0, 10, true, 5, 5, std::sqrt(50.0)},
                                         // A zero-length segment: only a pick strictly within 1e-14 in x.
                                         ProjectCase{5, 5, 5, 5, 5 + 5e-15, 9, true, 5 + 5e-15, 5, 4},
                                         ProjectCase{5, 5, 5, 5, 5 + 2e-14, 9, false, 5 + 2e-14, 5, 4},
                                         ProjectCase{5, 5, 5, 5, 4, 1, false, 4, 5, 4}),
                         NumberedBy([](const ProjectCase& c) { return Words(c.px, c.py); }));

struct IntersectCase {
    const char* what;
    double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
    // 0 means no single crossing, 1 a crossing within both segments and 2 a crossing of the lines
    // that lies outside a segment.
    int result;
    double x, y; // for result 0: the values the outputs kept
};

class IntersectSegmentsTable : public testing::TestWithParam<IntersectCase> {};

TEST_P(IntersectSegmentsTable, FindsTheCrossingOfTheLines) {
    const IntersectCase& c = GetParam();
    // Arbitrary starting values, which must survive when there is no crossing to write.
    double x = 123;
    double y = 456;
    EXPECT_EQ(IntersectSegments(x, y, c.ax1, c.ay1, c.ax2, c.ay2, c.bx1, c.by1, c.bx2, c.by2), c.result)
        << c.what;
    // Tight enough to tell 5e-13 from 0, the difference between the two grid rows.
    EXPECT_NEAR(x, c.x, 1e-13) << c.what;
    EXPECT_NEAR(y, c.y, 1e-13) << c.what;
}

// Beyond A, the lines y = x and x + y = 10 meet at (5, 5), past the end (1, 1), so the result is 2
// but the point is still written. An overshoot of 5e-13 counts as touching the end, one of 1e-9
// does not.
INSTANTIATE_TEST_SUITE_P(
    Table, IntersectSegmentsTable,
    testing::Values(
        IntersectCase{"crossing", 0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},
        IntersectCase{"beyond A", 0, 0, 1, 1, 0, 10, 10, 0, 2, 5, 5},
        IntersectCase{"both vertical", 1, 0, 1, 5, 3, 0, 3, 5, 0, 123, 456},
        IntersectCase{"parallel", 0, 0, 10, 10, 0, 1, 10, 11, 0, 123, 456},
        IntersectCase{"A vertical", 3, -5, 3, 5, 0, 0, 10, 0, 1, 3, 0},
        IntersectCase{"B vertical", 0, 0, 10, 0, 3, -5, 3, 5, 1, 3, 0},
        IntersectCase{"at an end", 0, 0, 10, 0, 10, -5, 10, 5, 1, 10, 0},
        IntersectCase{"within 1e-12 of an end", 0, 0, 10, 0, 10 + 5e-13, -5, 10 + 5e-13, 5, 1, 10 + 5e-13, 0},
        IntersectCase{"just past an end", 0, 0, 10, 0, 10 + 1e-9, -5, 10 + 1e-9, 5, 2, 10 + 1e-9, 0},
        // ax1 - ax2 = -1e-12 lies on the grid's zero and counts as vertical (x = ax1 exactly);
        // +1e-12 does not, and the steep line crosses y = 5 half-way between its ends.
        IntersectCase{"grid: -1e-12 is vertical", 0, 0, 1e-12, 10, -5, 5, 5, 5, 1, 0, 5},
        IntersectCase{"grid: +1e-12 is not", 1e-12, 0, 0, 10, -5, 5, 5, 5, 1, 5e-13, 5}),
    NamedBy([](const IntersectCase& c) { return c.what; }));

TEST(IntersectSegments, SurvivesDamagedInput) {
    double x = 0;
    double y = 0;
    // Only a reported hit is ruled out. Whether 0 or 2 comes back, and what x and y then hold, is
    // left open.
    EXPECT_NE(IntersectSegments(x, y, kNaN, 0, 1, 1, 0, 1, 1, 0), 1);
    EXPECT_NE(IntersectSegments(x, y, 0, 0, 1e300, 1, -1e300, 1, 1, 0), 1);
}

TEST(HitTestPoint, IsASquareWithItsBoundsIncluded) {
    // The distance to the corner is sqrt(2), about 1.41, so a circle of radius 1 would miss it.
    EXPECT_TRUE(HitTestPoint(11, 9, 10, 10, 1)); // exactly tol away in both x and y
    EXPECT_TRUE(HitTestPoint(9, 11, 10, 10, 1));
    EXPECT_FALSE(HitTestPoint(11.001, 10, 10, 10, 1));
    EXPECT_FALSE(HitTestPoint(10, 8.999, 10, 10, 1));
    // With a tolerance of 0 the exact point still hits, because the bounds are included.
    EXPECT_TRUE(HitTestPoint(10, 10, 10, 10, 0));
    EXPECT_FALSE(HitTestPoint(kInf, 10, kInf, 10, 1)); // a point at infinity is no point
    EXPECT_FALSE(HitTestPoint(kNaN, 10, 10, 10, 1));
}

} // namespace
} // namespace karvo
