// Snap points of world shapes and of shapes inside block inserts.
#include "foundation/graph_f.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>

namespace karvo {
namespace {

using test::NamedBy;

// Turns the quarter and half arcs of the tables into radians, the unit in which start, sweep and
// tilt are passed.
constexpr double kPi = std::numbers::pi;
// A damaged start angle or matrix entry. The rows with it expect a miss and the point (0, 0), so
// the bad number must not travel on into the result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using SnapCall = std::function<bool(double&, double&)>;

// One row: a call with its shape, pick and tolerance built in, and both things that it reports,
// the answer and the point. The pick's x, its y and the tolerance are the last three arguments of
// each call.
struct SnapCase {
    // Names the test through NamedBy and appears in each failure message; keep the texts distinct
    // within a table, as GoogleTest refuses duplicate test names.
    const char* what;
    // Takes the two outputs by reference and passes them on as the first two arguments of the
    // function under test, so the test body can own the variables and fill them beforehand.
    SnapCall snap;
    // Says whether the shape was picked at all. It does not say which point was taken: an end, a
    // corner and the centre all count as found.
    bool found;
    // On a miss it is (0, 0) for the straight shapes, while a world arc, sector, bow or ring
    // leaves its centre here. Rows with a centre away from the origin, such as (100, 50), tell
    // these two outcomes apart.
    double x, y; // the point written, found or not
};

// Must stay in the namespace of SnapCase, where GoogleTest looks it up by the argument's type;
// otherwise a failing row is printed as bytes.
void PrintTo(const SnapCase& c, std::ostream* out) {
    *out << c.what;
}

// Empty on purpose: each row carries its own call, and the output variables live in the test body.
class Snaps : public testing::TestWithParam<SnapCase> {};

// Runs each row of the Straight, Curves and InBlock tables. The point is checked after a miss as
// well, so what a function writes when it finds nothing is part of what is tested.
TEST_P(Snaps, FindTheCharacteristicPoint) {
    const SnapCase& c = GetParam();
    // No row expects -999, so a function that returns without writing its outputs fails the checks
    // below, even where a miss is the right answer.
    double x = -999;
    double y = -999;
    // This has to come before the two checks below, because the call inside it is what fills x and
    // y.
    EXPECT_EQ(c.snap(x, y), c.found) << c.what;
    // A NaN in the result fails too, since no comparison with NaN holds. The bound of 1e-9 only
    // absorbs rounding from sines, cosines and the matrix.
    EXPECT_NEAR(x, c.x, 1e-9) << c.what;
    EXPECT_NEAR(y, c.y, 1e-9) << c.what;
}

// The tolerance decides whether the shape is picked, not how far away the snap point may be: (7,
// 0.5) is 0.5 off the segment and snaps to its end (10, 0), about 3 away, with tolerance 1. After
// that the nearest corner wins, and on equal distances the first one in argument order: the middle
// (5, 5) of the quad gives (0, 0). The end squares count as part of the shape, so (10.8, 2.9)
// reaches the end (10, 2) with offsets of 0.8 and 0.9.
INSTANTIATE_TEST_SUITE_P(
    Straight, Snaps,
    testing::Values(
        SnapCase{"segment: start square",
                 [](double& x, double& y) { return SnapToSegmentEnd(x, y, 0, 0, 10, 0, 0.5, 0.5, 1); }, true,
                 0, 0},
        SnapCase{"segment: nearer the end",
                 [](double& x, double& y) { return SnapToSegmentEnd(x, y, 0, 0, 10, 0, 7, 0.5, 1); }, true,
                 10, 0},
        SnapCase{"segment: tie goes to the start",
                 [](double& x, double& y) { return SnapToSegmentEnd(x, y, 0, 0, 10, 0, 5, 0.5, 1); }, true, 0,
                 0},
        SnapCase{"segment: off the segment",
                 [](double& x, double& y) { return SnapToSegmentEnd(x, y, 0, 0, 10, 0, 5, 3, 1); }, false, 0,
                 0},
        SnapCase{"segment: end square beyond the end",
                 [](double& x, double& y) { return SnapToSegmentEnd(x, y, 2, 2, 10, 2, 10.8, 2.9, 1); }, true,
                 10, 2},
        SnapCase{"triangle: nearest corner",
                 [](double& x, double& y) { return SnapToTriangleCorner(x, y, 0, 0, 10, 0, 0, 10, 1, 8, 0); },
                 true, 0, 10},
        SnapCase{"triangle: outside",
                 [](double& x, double& y) { return SnapToTriangleCorner(x, y, 0, 0, 10, 0, 0, 10, 8, 8, 1); },
                 false, 0, 0},
        SnapCase{
            "quad: equal distances, the first corner",
            [](double& x, double& y) { return SnapToQuadCorner(x, y, 0, 0, 10, 0, 10, 10, 0, 10, 5, 5, 0); },
            true, 0, 0},
        SnapCase{
            "quad: nearest corner",
            [](double& x, double& y) { return SnapToQuadCorner(x, y, 0, 0, 10, 0, 10, 10, 0, 10, 8, 7, 0); },
            true, 10, 10},
        SnapCase{
            "quad: outside",
            [](double& x, double& y) { return SnapToQuadCorner(x, y, 0, 0, 10, 0, 10, 10, 0, 10, 12, 5, 1); },
            false, 0, 0},
        SnapCase{"text: nearer the end",
                 [](double& x, double& y) { return SnapToTextEnd(x, y, 0, 0, 10, 0, 5, 7, 3, 1); }, true, 10,
                 0},
        SnapCase{"text: tie goes to the start",
                 [](double& x, double& y) { return SnapToTextEnd(x, y, 0, 0, 10, 0, 5, 5, 3, 1); }, true, 0,
                 0},
        SnapCase{"text: end square outside the box",
                 [](double& x, double& y) { return SnapToTextEnd(x, y, 0, 0, 10, 0, 5, 10.9, -0.9, 1); },
                 true, 10, 0},
        SnapCase{"text: outside",
                 [](double& x, double& y) { return SnapToTextEnd(x, y, 0, 0, 10, 0, 5, 12, 3, 1); }, false, 0,
                 0}),
    NamedBy([](const SnapCase& c) { return c.what; }));

// A circle of radius 10 at the origin unless said otherwise; tilt 0.
INSTANTIATE_TEST_SUITE_P(
    Curves, Snaps,
    testing::Values(
        SnapCase{"ellipse: axis end P(0)",
                 [](double& x, double& y) { return SnapToEllipse(x, y, 0, 0, 10, 1, 0, 9.5, 0.5, 1); }, true,
                 10, 0},
        SnapCase{"ellipse: axis end P(3pi/2)",
                 [](double& x, double& y) { return SnapToEllipse(x, y, 0, 0, 10, 1, 0, 0.3, -9.8, 1); }, true,
                 0, -10},
        SnapCase{"ellipse: on the curve between the ends",
                 [](double& x, double& y) { return SnapToEllipse(x, y, 0, 0, 10, 1, 0, 7.07, 7.07, 1); },
                 true, 0, 0},
        SnapCase{"ellipse: off the curve",
                 [](double& x, double& y) { return SnapToEllipse(x, y, 0, 0, 10, 1, 0, 5, 0, 1); }, false, 0,
                 0},
        SnapCase{"ellipse: tilted axis end",
                 [](double& x, double& y) { return SnapToEllipse(x, y, 1, 1, 10, 0.5, kPi / 2, 1.2, 11, 1); },
                 true, 1, 11},
        SnapCase{
            "arc: its end",
            [](double& x, double& y) { return SnapToArc(x, y, 0, 0, 10, 1, 0, kPi / 2, 0, 0.5, 9.8, 1); },
            true, 0, 10},
        SnapCase{
            "arc: on it, the centre",
            [](double& x, double& y) { return SnapToArc(x, y, 0, 0, 10, 1, 0, kPi / 2, 0, 7.07, 7.07, 1); },
            true, 0, 0},
        SnapCase{"arc: out of range leaves the centre",
                 [](double& x, double& y) {
                     // From the centre the pick is off by (-7.07, 7.07): on the full circle, but
                     // at 135 degrees and so outside the range from 0 to 90. The answer is false,
                     // yet the centre is already written.
                     return SnapToArc(x, y, 100, 50, 10, 1, 0, kPi / 2, 0, 92.93, 57.07, 1);
                 },
                 false, 100, 50},
        SnapCase{"arc: damaged start",
                 [](double& x, double& y) { return SnapToArc(x, y, 100, 50, 10, 1, kNaN, 1, 0, 100, 60, 1); },
                 false, 0, 0},
        // 2pi(1 - 1e-15) is a whole ellipse and snaps to its axis ends; -2pi stays an arc, whose range
        // covers every direction, so the same pick gives the centre.
        SnapCase{"arc or ellipse: nearly 2pi is whole",
                 [](double& x, double& y) {
                     // The sweep falls short of 2pi by only about 6e-15. As a whole ellipse it
                     // offers the axis end (0, 10), from which the pick is off by 0.2 and 0.1.
                     return SnapToArcOrEllipse(x, y, 0, 0, 0, 10, 1, 0, 2 * kPi * (1 - 1e-15), 0, 0.2, 9.9,
                                               1);
                 },
                 true, 0, 10},
        SnapCase{"arc or ellipse: -2pi is an arc",
                 [](double& x, double& y) {
                     // As an arc it has just its two ends to offer, and both lie at (10, 0), far
                     // from the pick. The pick is still on the curve, so the centre is taken.
                     return SnapToArcOrEllipse(x, y, 0, 0, 0, 10, 1, 0, -2 * kPi, 0, 0.2, 9.9, 1);
                 },
                 true, 0, 0},
        SnapCase{"arc or ellipse: full flag",
                 [](double& x, double& y) {
                     // The flag overrides the sweep of 1 radian. An arc from 0 to 1 would not come
                     // near (-9.9, 0.2); the full ellipse has an axis end at (-10, 0).
                     return SnapToArcOrEllipse(x, y, 1, 0, 0, 10, 1, 0, 1, 0, -9.9, 0.2, 1);
                 },
                 true, -10, 0},
        SnapCase{"disc: inside, the centre",
                 [](double& x, double& y) { return SnapToEllipseArea(x, y, 3, 4, 10, 1, 0, 4, 5, 1); }, true,
                 3, 4},
        SnapCase{"disc: axis end",
                 [](double& x, double& y) { return SnapToEllipseArea(x, y, 0, 0, 10, 1, 0, 9.5, 0.5, 1); },
                 true, 10, 0},
        SnapCase{"disc: outside",
                 [](double& x, double& y) { return SnapToEllipseArea(x, y, 0, 0, 10, 1, 0, 20, 0, 1); },
                 false, 0, 0},
        SnapCase{"sector: in the fan, the centre",
                 [](double& x, double& y) { return SnapToSector(x, y, 0, 0, 10, 1, 0, kPi / 2, 0, 3, 3, 1); },
                 true, 0, 0},
        SnapCase{
            "sector: end",
            [](double& x, double& y) { return SnapToSector(x, y, 0, 0, 10, 1, 0, kPi / 2, 0, 9.5, 0.5, 1); },
            true, 10, 0},
        SnapCase{
            "sector: outside leaves the centre",
            [](double& x, double& y) { return SnapToSector(x, y, 2, 2, 10, 1, 0, kPi / 2, 0, -3, -3, 1); },
            false, 2, 2},
        SnapCase{
            "bow: body of a bow of 3pi/2, the centre",
            [](double& x, double& y) { return SnapToBow(x, y, 0, 0, 1, 1, 0, 3 * kPi / 2, 0, 0.3, -0.3, 0); },
            true, 0, 0},
        SnapCase{
            "bow: the cut-off cap misses",
            [](double& x, double& y) { return SnapToBow(x, y, 5, 5, 1, 1, 0, 3 * kPi / 2, 0, 5.8, 4.5, 0); },
            false, 5, 5},
        SnapCase{"arc outside: tangent corner",
                 [](double& x, double& y) {
                     // The tangents x = 1 and y = 1 cross at (1, 1). The pick is 0.05 off in each
                     // direction, within the tolerance of 0.1, although its x lies beyond the
                     // tangent.
                     return SnapToArcOutside(x, y, 0, 0, 1, 1, 0, kPi / 2, 0, 1.05, 0.95, 0.1);
                 },
                 true, 1, 1},
        SnapCase{
            "arc outside: half circle, corner at the centre",
            [](double& x, double& y) { return SnapToArcOutside(x, y, 3, 4, 1, 1, 0, kPi, 0, 3, 4, 0.1); },
            true, 3, 4},
        SnapCase{"arc outside: in the area, the centre",
                 [](double& x, double& y) {
                     // The pick is 0.1 off the corner in x and y, more than the tolerance of 0.05,
                     // so the corner is not taken. Its radius of 1.27 puts it between curve and
                     // tangents, and that gives the centre.
                     return SnapToArcOutside(x, y, 0, 0, 1, 1, 0, kPi / 2, 0, 0.9, 0.9, 0.05);
                 },
                 true, 0, 0},
        SnapCase{"arc outside: inside the curve",
                 [](double& x, double& y) {
                     // Relative to the centre (2, 0) the pick is (0.5, 0.5), at radius 0.71. That
                     // is 0.29 inside the curve, so nothing is hit and the centre stays in the
                     // outputs.
                     return SnapToArcOutside(x, y, 2, 0, 1, 1, 0, kPi / 2, 0, 2.5, 0.5, 0.05);
                 },
                 false, 2, 0},
        // Ring of outer radius 10, inner radius 5, a quarter from 0.
        SnapCase{"ring: outer end",
                 [](double& x, double& y) {
                     // The outer curve starts at (10, 0); the pick is off by 0.2 in x and in y,
                     // within 0.5.
                     return SnapToRing(x, y, 0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 9.8, 0.2, 0.5);
                 },
                 true, 10, 0},
        SnapCase{"ring: inner end",
                 [](double& x, double& y) {
                     // The inner curve has snap ends of its own. At the end of the sweep the inner
                     // one is (0, 5), and the pick is off by 0.2 and 0.1.
                     return SnapToRing(x, y, 0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 0.2, 5.1, 0.5);
                 },
                 true, 0, 5},
        SnapCase{"ring: on the band, the centre",
                 [](double& x, double& y) {
                     // Radius 7.07 is between 5 and 10, and none of the four ends is within 0.5,
                     // so the area gives the centre.
                     return SnapToRing(x, y, 0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 5, 5, 0.5);
                 },
                 true, 0, 0},
        SnapCase{"ring: on the outer curve, the centre",
                 [](double& x, double& y) {
                     // From the centre (1, 1) the pick is (7.07, 7.07), at radius 9.998: the rim
                     // of the band counts as well as its middle.
                     return SnapToRing(x, y, 0, 1, 1, 10, 1, 0, kPi / 2, 0, 5, 8.07, 8.07, 0.5);
                 },
                 true, 1, 1},
        SnapCase{"ring: out of range",
                 [](double& x, double& y) {
                     // The radius of 7.07 would fit the band, but the direction is 135 degrees,
                     // outside the quarter. As with the arc, the centre is left behind.
                     return SnapToRing(x, y, 0, 1, 1, 10, 1, 0, kPi / 2, 0, 5, -4, 6, 0.5);
                 },
                 false, 1, 1},
        SnapCase{"ring: constant width, inner radius 0",
                 [](double& x, double& y) {
                     // The outer semi-axes are 10 and 5. With constant width and inner radius 0
                     // the hole is only a segment on the y axis, so (3, 0.5) lies in the band and
                     // gives the centre.
                     return SnapToRing(x, y, 1, 0, 0, 10, 0.5, 0, kPi / 2, 0, 0, 3, 0.5, 0.1);
                 },
                 true, 0, 0}),
    NamedBy([](const SnapCase& c) { return c.what; }));

// Matrices: identity moved by (100, 0), a quarter turn moved by (10, 20).
INSTANTIATE_TEST_SUITE_P(
    InBlock, Snaps,
    testing::Values(SnapCase{"point: mapped",
                             [](double& x, double& y) {
                                 // The matrix holds the shift first and then two rows: x' = 10 + 0
                                 // * 1 - 1 * 2 = 8 and y' = 20 + 1 * 1 + 0 * 2 = 21. The result is
                                 // this mapped point, not the pick at 8.5.
                                 return SnapToPointInBlock(x, y, 1, 2, 10, 20, 0, -1, 1, 0, 8.5, 21, 1);
                             },
                             true, 8, 21},
                    SnapCase{"point: missed",
                             [](double& x, double& y) {
                                 // The pick is the point's position before the mapping. It must
                                 // miss, as picks are compared in world coordinates.
                                 return SnapToPointInBlock(x, y, 1, 2, 10, 20, 0, -1, 1, 0, 1, 2, 1);
                             },
                             false, 0, 0},
                    SnapCase{"segment: mapped end",
                             [](double& x, double& y) {
                                 // The segment maps to the one from (10, 20) to (10, 30). The pick
                                 // is 8 from the first end and 2 from the second.
                                 return SnapToSegmentEndInBlock(x, y, 0, 0, 10, 0, 10, 20, 0, -1, 1, 0, 10,
                                                                28, 1);
                             },
                             true, 10, 30},
                    SnapCase{"triangle: mapped corner",
                             [](double& x, double& y) {
                                 // Tolerance 0 is enough because the pick lies inside the
                                 // triangle; its area counts in a block too.
                                 return SnapToTriangleCornerInBlock(x, y, 0, 0, 10, 0, 0, 10, 100, 0, 1, 0, 0,
                                                                    1, 101, 8, 0);
                             },
                             true, 100, 10},
                    SnapCase{"quad: mapped corner",
                             [](double& x, double& y) {
                                 // The pick is 3.6 from the mapped corner (110, 10) and more than
                                 // 7 from the others.
                                 return SnapToQuadCornerInBlock(x, y, 0, 0, 10, 0, 10, 10, 0, 10, 100, 0, 1,
                                                                0, 0, 1, 108, 7, 0);
                             },
                             true, 110, 10},
                    SnapCase{"text: box corner, not the end",
                             [](double& x, double& y) {
                                 // SnapToTextEnd gives (10, 0) for the same text and pick. Here
                                 // the upper corners take part as well, and (10, 5) is nearer: 3.6
                                 // against 4.2.
                                 return SnapToTextBoxCornerInBlock(x, y, 0, 0, 10, 0, 5, 0, 0, 1, 0, 0, 1, 7,
                                                                   3, 1);
                             },
                             true, 10, 5},
                    SnapCase{"text: outside the box",
                             [](double& x, double& y) {
                                 // The box reaches up to y = 5, so a pick at 7 is 2 away, more
                                 // than the tolerance of 1.
                                 return SnapToTextBoxCornerInBlock(x, y, 0, 0, 10, 0, 5, 0, 0, 1, 0, 0, 1, 7,
                                                                   7, 1);
                             },
                             false, 0, 0},
                    SnapCase{"arc: full, an axis end away from the arc",
                             [](double& x, double& y) {
                                 // The arc runs from 1 to 1.5 radians, and the axis end at pi/2 =
                                 // 1.571 lies just past it. Only the full flag brings that point
                                 // in.
                                 return SnapToArcInBlock(x, y, 1, 0, 0, 10, 1, 1, 0.5, 0, 100, 0, 1, 0, 0, 1,
                                                         100, 10, 0.5);
                             },
                             true, 100, 10},
                    SnapCase{"arc: not full, same pick misses, mapped centre left",
                             [](double& x, double& y) {
                                 // Without the flag the arc ends at 1.5 radians, near (100.71,
                                 // 9.97). That is 0.71 from the pick in x, beyond the tolerance of
                                 // 0.5.
                                 return SnapToArcInBlock(x, y, 0, 0, 0, 10, 1, 1, 0.5, 0, 100, 0, 1, 0, 0, 1,
                                                         100, 10, 0.5);
                             },
                             false, 100, 0},
                    SnapCase{"arc: mapped end",
                             [](double& x, double& y) {
                                 // The point taken is the arc's start: (10, 0) maps to x' = 10 - 0
                                 // = 10 and y' = 20 + 10 = 30.
                                 return SnapToArcInBlock(x, y, 0, 0, 0, 10, 1, 0, kPi / 2, 0, 10, 20, 0, -1,
                                                         1, 0, 10.2, 30, 0.5);
                             },
                             true, 10, 30},
                    SnapCase{"arc: on a chord, the mapped centre",
                             [](double& x, double& y) {
                                 // The pick is 9.994 from the mapped centre, so it is on the curve
                                 // within 0.1, and the nearer end (100, 10) is 6.9 away in x.
                                 return SnapToArcInBlock(x, y, 0, 0, 0, 10, 1, 0, kPi / 2, 0, 100, 0, 1, 0, 0,
                                                         1, 106.91, 7.22, 0.1);
                             },
                             true, 100, 0},
                    SnapCase{"sector: its radius, the mapped centre",
                             [](double& x, double& y) {
                                 // The straight sides are part of the outline: this pick is 0.01
                                 // off the one from (100, 0) to (110, 0) and 5 from either of its
                                 // ends.
                                 return SnapToSectorInBlock(x, y, 0, 0, 10, 1, 0, kPi / 2, 0, 100, 0, 1, 0, 0,
                                                            1, 105, 0.01, 0.1);
                             },
                             true, 100, 0},
                    SnapCase{"sector: its end",
                             [](double& x, double& y) {
                                 // The pick also touches the radius, which alone would give the
                                 // centre; a nearby end goes first.
                                 return SnapToSectorInBlock(x, y, 0, 0, 10, 1, 0, kPi / 2, 0, 100, 0, 1, 0, 0,
                                                            1, 109.9, 0.1, 0.5);
                             },
                             true, 110, 0},
                    SnapCase{"sector: inside, no outline",
                             [](double& x, double& y) {
                                 // SnapToSector finds the centre for a pick inside the fan. In a
                                 // block only the outline counts, and (103, 3) is 3 from both
                                 // radii. The point is then (0, 0), not the mapped centre that a
                                 // missed arc leaves.
                                 return SnapToSectorInBlock(x, y, 0, 0, 10, 1, 0, kPi / 2, 0, 100, 0, 1, 0, 0,
                                                            1, 103, 3, 0.1);
                             },
                             false, 0, 0},
                    SnapCase{"bow: its chord, the mapped centre",
                             [](double& x, double& y) {
                                 // The chord joins (110, 0) and (100, 10), and the pick is its
                                 // middle, far from both ends.
                                 return SnapToBowInBlock(x, y, 0, 0, 10, 1, 0, kPi / 2, 0, 100, 0, 1, 0, 0, 1,
                                                         105, 5, 0.1);
                             },
                             true, 100, 0},
                    SnapCase{"arc outside: mapped corner",
                             [](double& x, double& y) {
                                 // The corner (1, 1) maps to x' = 10 - 1 = 9 and y' = 20 + 1 = 21;
                                 // the pick is 0.02 away.
                                 return SnapToArcOutsideInBlock(x, y, 0, 0, 1, 1, 0, kPi / 2, 0, 10, 20, 0,
                                                                -1, 1, 0, 9.02, 21, 0.05);
                             },
                             true, 9, 21},
                    SnapCase{"arc outside: tangent line, the mapped centre",
                             [](double& x, double& y) {
                                 // Middle of the tangent from (101, 0) to (101, 1). Start and
                                 // corner are both 0.5 away, so the outline hit falls back to the
                                 // centre.
                                 return SnapToArcOutsideInBlock(x, y, 0, 0, 1, 1, 0, kPi / 2, 0, 100, 0, 1, 0,
                                                                0, 1, 101, 0.5, 0.05);
                             },
                             true, 100, 0},
                    SnapCase{"arc outside: inside",
                             [](double& x, double& y) {
                                 // The pick is 0.29 from the curve and 0.5 from each tangent, so
                                 // with tolerance 0.05 no part of the outline is reached.
                                 return SnapToArcOutsideInBlock(x, y, 0, 0, 1, 1, 0, kPi / 2, 0, 100, 0, 1, 0,
                                                                0, 1, 100.5, 0.5, 0.05);
                             },
                             false, 0, 0},
                    SnapCase{"ring: outer end",
                             [](double& x, double& y) {
                                 // The start (10, 0) of the outer curve, moved by 100; the pick is
                                 // off by 0.1 in each direction.
                                 return SnapToRingInBlock(x, y, 0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 100, 0, 1,
                                                          0, 0, 1, 109.9, 0.1, 0.5);
                             },
                             true, 110, 0},
                    SnapCase{"ring: connector, the mapped centre",
                             [](double& x, double& y) {
                                 // The connector runs from (105, 0) to (110, 0). Its ends are 2
                                 // and 3 away from the pick, so the centre is the result.
                                 return SnapToRingInBlock(x, y, 0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 100, 0, 1,
                                                          0, 0, 1, 107, 0.01, 0.1);
                             },
                             true, 100, 0},
                    SnapCase{"ring: inside the band",
                             [](double& x, double& y) {
                                 // SnapToRing gives the centre for the same place in the band.
                                 // Here the pick is about 2.1 from the inner curve, 2.9 from the
                                 // outer one and 5 from the connectors, and it misses.
                                 return SnapToRingInBlock(x, y, 0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 100, 0, 1,
                                                          0, 0, 1, 105, 5, 0.1);
                             },
                             false, 0, 0},
                    SnapCase{"ring: damaged matrix",
                             [](double& x, double& y) {
                                 // With a 1 in place of the NaN the pick would be exactly on the
                                 // outer end (110, 0). One bad matrix entry is enough for a miss,
                                 // and the outputs must be real zeros.
                                 return SnapToRingInBlock(x, y, 0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 100, 0,
                                                          kNaN, 0, 0, 1, 110, 0, 1);
                             },
                             false, 0, 0}),
    NamedBy([](const SnapCase& c) { return c.what; }));

} // namespace
} // namespace karvo
