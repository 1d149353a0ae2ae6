// Hit tests of world shapes and of shapes inside block inserts.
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

// Angles go into the functions in radians, so a quarter turn is kPi / 2. The sign of a sweep gives
// its direction: from 0, a sweep of -kPi / 2 covers the quarter that holds (0.7071, -0.7071) and
// not the one that holds (0.7071, 0.7071).
constexpr double kPi = std::numbers::pi;
// Stands for a damaged number in a sweep, an inner radius or a matrix. The rows that use it expect
// a plain miss, even where the pick would otherwise be well within reach: the segment with the
// damaged matrix is picked at (0, 0) with a tolerance of 100.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Used as a start angle from which no direction can be computed. That row picks (1, 0) on the unit
// circle with tolerance 1 and still expects a miss.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row of the tables below. The shape, the pick and the tolerance are all written inside the
// call, so functions with quite different parameter lists can share one table and one test body.
// In each call the last three arguments are the pick's x, its y and the tolerance.
struct HitCase {
    // Serves as the test's name through NamedBy, as the printed parameter and as the failure
    // message. GoogleTest does not accept two equal names within one instantiation, so keep the
    // texts distinct. The pointer refers to a string literal, which outlives every copy of the
    // row.
    const char* what;
    // Kept as a callable so that the hit test runs inside the test body and not while the tables
    // are built; a crash or a hang then belongs to a named test. The lambdas capture nothing,
    // since the constants they use live at namespace scope.
    std::function<bool()> test;
    // The expected answer. Many rows come in pairs that differ only in the pick, the tolerance or
    // the sweep, one expecting true and the other false, so that a function with a constant answer
    // cannot pass both.
    bool hit;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as HitCase. Without it a failing row would be shown as the raw bytes of the struct,
// because a std::function has no printed form.
void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.what;
}

// Holds no state: all that a test needs comes with its row, so rows can be added, removed or
// reordered freely.
class HitTests : public testing::TestWithParam<HitCase> {};

// The single body behind the Straight, Curves, ArcSolids and InBlock tables. A new shape needs new
// rows only.
TEST_P(HitTests, HitOrMissAsTheShapeSays) {
    // The stored call is made once, here. An empty std::function in a row would throw
    // std::bad_function_call at this point.
    EXPECT_EQ(GetParam().test(), GetParam().hit) << GetParam().what;
}

// Tolerances are inclusive and the ends of a segment are squares, not discs: for the segment from
// (0, 0) to (10, 0) with tolerance 1 the pick (11, 1) is off by 1 in x and in y and hits, although
// it lies 1.41 from the end. HitTestSegmentInterior has no such squares, so (10.5, 0) misses
// there. A text box rises to the left of its direction: for a text running up from (0, 0) to (0,
// 10) the pick (-2.5, 5) hits and (2.5, 5) misses, and a negative height flips the side.
INSTANTIATE_TEST_SUITE_P(
    Straight, HitTests,
    testing::Values(
        HitCase{"segment: end square", [] { return HitTestSegment(0, 0, 10, 0, 11, 1, 1); }, true},
        HitCase{"segment: interior", [] { return HitTestSegment(0, 0, 10, 0, 5, 1, 1); }, true},
        HitCase{"segment: beyond the end square", [] { return HitTestSegment(0, 0, 10, 0, 11.5, 0, 1); },
                false},
        HitCase{"segment: too far off", [] { return HitTestSegment(0, 0, 10, 0, 5, 1.01, 1); }, false},
        HitCase{"interior: foot beyond the end",
                [] { return HitTestSegmentInterior(0, 0, 10, 0, 10.5, 0, 1); }, false},
        HitCase{"interior: within tol", [] { return HitTestSegmentInterior(0, 0, 10, 0, 5, -1, 1); }, true},
        HitCase{"triangle: inside", [] { return HitTestTriangle(0, 0, 10, 0, 0, 10, 3, 3, 0); }, true},
        HitCase{"triangle: inside, other winding",
                [] { return HitTestTriangle(0, 0, 0, 10, 10, 0, 3, 3, 0); }, true},
        HitCase{"triangle: edge widened", [] { return HitTestTriangle(0, 0, 10, 0, 0, 10, -0.5, 3, 1); },
                true},
        HitCase{"triangle: beyond the widening",
                [] { return HitTestTriangle(0, 0, 10, 0, 0, 10, -1.5, 3, 1); }, false},
        HitCase{"triangle: beyond the long side", [] { return HitTestTriangle(0, 0, 10, 0, 0, 10, 8, 8, 1); },
                false},
        // Every edge direction of a point-like triangle is 0, so the three distances are equal; the
        // side test alone would take every pick, but a flat figure is hit only near its corners.
        HitCase{"triangle: corners coincide, far pick",
                [] { return HitTestTriangle(1, 1, 1, 1, 1, 1, 100, -70, 0); }, false},
        HitCase{"triangle: corners coincide, pick on them",
                [] { return HitTestTriangle(1, 1, 1, 1, 1, 1, 1.5, 0.5, 1); }, true},
        HitCase{"quad: inside", [] { return HitTestQuad(0, 0, 10, 0, 10, 10, 0, 10, 5, 5, 0); }, true},
        HitCase{"quad: other winding", [] { return HitTestQuad(0, 0, 0, 10, 10, 10, 10, 0, 5, 5, 0); }, true},
        HitCase{"quad: edge widened", [] { return HitTestQuad(0, 0, 10, 0, 10, 10, 0, 10, 10.5, 5, 1); },
                true},
        HitCase{"quad: outside", [] { return HitTestQuad(0, 0, 10, 0, 10, 10, 0, 10, 12, 5, 1); }, false},
        // A figure flattened onto a line has no inside: only its widened box is hit, not the whole line.
        HitCase{"quad: flat, on it", [] { return HitTestQuad(0, 0, 10, 0, 10, 0, 0, 0, 5, 0.5, 1); }, true},
        HitCase{"quad: flat, far along its line",
                [] { return HitTestQuad(0, 0, 10, 0, 10, 0, 0, 0, 500, 0, 1); }, false},
        HitCase{"quad: flat and slanted, past its end",
                [] { return HitTestQuad(0, 0, 10, 10, 10, 10, 0, 0, 20, 20, 1); }, false},
        HitCase{"triangle: flat, far along its line",
                [] { return HitTestTriangle(0, 0, 5, 0, 10, 0, -300, 0, 1); }, false},
        HitCase{"triangle: flat, within its end",
                [] { return HitTestTriangle(0, 0, 5, 0, 10, 0, 10.5, 0, 1); }, true},
        HitCase{"text: inside", [] { return HitTestTextBox(0, 0, 10, 0, 5, 5, 2.5, 0); }, true},
        HitCase{"text: negative height", [] { return HitTestTextBox(0, 0, 10, 0, -5, 5, -2.5, 0); }, true},
        HitCase{"text: negative height, above", [] { return HitTestTextBox(0, 0, 10, 0, -5, 5, 2.5, 1); },
                false},
        HitCase{"text: upright, left of it", [] { return HitTestTextBox(0, 0, 0, 10, 5, -2.5, 5, 1); }, true},
        HitCase{"text: upright, right of it", [] { return HitTestTextBox(0, 0, 0, 10, 5, 2.5, 5, 1); },
                false},
        HitCase{"text: past the end, widened", [] { return HitTestTextBox(0, 0, 0, 10, 5, -2.5, 11, 1); },
                true},
        HitCase{"text: past the widening", [] { return HitTestTextBox(0, 0, 0, 10, 5, -2.5, 11.5, 1); },
                false}),
    NamedBy([](const HitCase& c) { return c.what; }));

// The unit circle at the origin unless said otherwise; tilt 0.
INSTANTIATE_TEST_SUITE_P(
    Curves, HitTests,
    testing::Values(
        HitCase{"ellipse: on the curve", [] { return HitTestEllipse(0, 0, 1, 1, 0, -0.6, 0.8, 0.01); }, true},
        HitCase{"ellipse: inside", [] { return HitTestEllipse(0, 0, 1, 1, 0, 0.5, 0, 0.1); }, false},
        HitCase{"ellipse: tilted, along its short axis",
                [] { return HitTestEllipse(0, 0, 10, 0.5, kPi / 2, 5.05, 0, 0.1); }, true},
        HitCase{"ellipse: tilted, where it is not",
                [] { return HitTestEllipse(0, 0, 10, 0.5, kPi / 2, 10, 0, 0.1); }, false},
        HitCase{"arc: in range", [] { return HitTestArc(0, 0, 1, 1, 0, kPi / 2, 0, 0.7071, 0.7071, 0.1); },
                true},
        HitCase{"arc: out of range",
                [] { return HitTestArc(0, 0, 1, 1, 0, kPi / 2, 0, -0.7071, 0.7071, 0.1); }, false},
        HitCase{"arc: end square of P(0)",
                [] { return HitTestArc(0, 0, 1, 1, 0, kPi / 2, 0, 1.05, -0.05, 0.1); }, true},
        HitCase{"arc: negative sweep",
                [] { return HitTestArc(0, 0, 1, 1, 0, -kPi / 2, 0, 0.7071, -0.7071, 0.1); }, true},
        HitCase{"arc: negative sweep, other side",
                [] { return HitTestArc(0, 0, 1, 1, 0, -kPi / 2, 0, 0.7071, 0.7071, 0.1); }, false},
        HitCase{"arc: sweep 0, near the end",
                [] { return HitTestArc(0, 0, 10, 1, 0, 0, 0, 9.999995, 0.01, 0.1); }, true},
        HitCase{"arc: sweep 0, beside the end",
                [] { return HitTestArc(0, 0, 10, 1, 0, 0, 0, 9.998, 0.2, 0.1); }, false},
        HitCase{"arc: a little sweep covers it",
                [] { return HitTestArc(0, 0, 10, 1, 0, 0.05, 0, 9.998, 0.2, 0.1); }, true},
        HitCase{"arc or ellipse: sweep -2pi covers every direction",
                [] { return HitTestArcOrEllipse(0, 0, 0, 1, 1, 1, -2 * kPi, 0, -0.7071, -0.7071, 0.01); },
                true},
        HitCase{"arc or ellipse: full flag",
                [] { return HitTestArcOrEllipse(1, 0, 0, 1, 1, 0, 0.5, 0, -1, 0, 0.01); }, true},
        HitCase{"arc or ellipse: sweep beyond 2pi is reduced",
                [] { return HitTestArcOrEllipse(0, 0, 0, 1, 1, 0, 4 * kPi + kPi / 2, 0, -1, 0, 0.01); },
                false},
        HitCase{"arc or ellipse: huge sweep ends",
                [] { return HitTestArcOrEllipse(0, 0, 0, 1, 1, 0, 1e300, 0, 5, 5, 0.01); }, false},
        HitCase{"arc or ellipse: infinite start",
                [] { return HitTestArcOrEllipse(0, 0, 0, 1, 1, kInf, 1, 0, 1, 0, 1); }, false},
        HitCase{"arc: not-a-number sweep", [] { return HitTestArc(0, 0, 1, 1, 0, kNaN, 0, 1, 0, 1); }, false},
        HitCase{"disc: centre", [] { return HitTestEllipseArea(0, 0, 10, 1, 0, 0, 0, 0); }, true},
        HitCase{"disc: widened", [] { return HitTestEllipseArea(0, 0, 10, 1, 0, 10.5, 0, 1); }, true},
        HitCase{"disc: outside", [] { return HitTestEllipseArea(0, 0, 10, 1, 0, 12, 0, 1); }, false},
        HitCase{"disc: tilted ellipse, long axis",
                [] { return HitTestEllipseArea(0, 0, 10, 0.5, kPi / 2, 0, 9, 1); }, true},
        HitCase{"disc: tilted ellipse, short axis",
                [] { return HitTestEllipseArea(0, 0, 10, 0.5, kPi / 2, 9, 0, 1); }, false},
        HitCase{"sector: in the fan", [] { return HitTestSector(0, 0, 1, 1, 0, kPi / 2, 0, 0.3, 0.3, 0); },
                true},
        HitCase{"sector: outside the fan",
                [] { return HitTestSector(0, 0, 1, 1, 0, kPi / 2, 0, -0.3, 0.3, 0); }, false},
        HitCase{"sector: end square",
                [] { return HitTestSector(0, 0, 1, 1, 0, kPi / 2, 0, 1.05, -0.05, 0.1); }, true},
        HitCase{"sector: beyond the curve",
                [] { return HitTestSector(0, 0, 1, 1, 0, kPi / 2, 0, 0.8, 0.8, 0.1); }, false}),
    NamedBy([](const HitCase& c) { return c.what; }));

// For a quarter of the unit circle from angle 0 the chord is x + y = 1. The pick (0.8, 0.5) sums
// to 1.3 at radius 0.94, so it lies between chord and curve and hits; (0.3, 0.3) sums to 0.6 and
// misses. With a sweep of 3pi/2 the chord is x - y = 1 and the body is on the centre's side: (0.3,
// -0.3) gives 0.6 and hits, (0.8, -0.5) gives 1.3 and misses. Whole turns drop out first, so 7pi/2
// acts as 3pi/2 and -5pi/2 as -pi/2. A ring takes sweep 0 as whole, unlike HitTestArc, where only
// the end is left.
INSTANTIATE_TEST_SUITE_P(
    ArcSolids, HitTests,
    testing::Values(
        HitCase{"bow: beyond the chord", [] { return HitTestBow(0, 0, 1, 1, 0, kPi / 2, 0, 0.8, 0.5, 0); },
                true},
        HitCase{"bow: centre side of the chord",
                [] { return HitTestBow(0, 0, 1, 1, 0, kPi / 2, 0, 0.3, 0.3, 0); }, false},
        HitCase{"bow: chord widened", [] { return HitTestBow(0, 0, 1, 1, 0, kPi / 2, 0, 0.45, 0.45, 0.1); },
                true},
        HitCase{"bow: negative sweep", [] { return HitTestBow(0, 0, 1, 1, 0, -kPi / 2, 0, 0.8, -0.5, 0); },
                true},
        HitCase{"bow: negative sweep, centre side",
                [] { return HitTestBow(0, 0, 1, 1, 0, -kPi / 2, 0, 0.3, -0.3, 0); }, false},
        // A bow of more than half the curve contains the centre: picks in its body hit, out of the arc's
        // angular range too; only the cap beyond the chord is left out.
        HitCase{"bow 3pi/2: below the chord's far side",
                [] { return HitTestBow(0, 0, 1, 1, 0, 3 * kPi / 2, 0, 0.3, -0.3, 0); }, true},
        HitCase{"bow 3pi/2: in range", [] { return HitTestBow(0, 0, 1, 1, 0, 3 * kPi / 2, 0, -0.5, 0.5, 0); },
                true},
        HitCase{"bow 3pi/2: centre", [] { return HitTestBow(0, 0, 1, 1, 0, 3 * kPi / 2, 0, 0, 0, 0); }, true},
        HitCase{"bow 3pi/2: the cut-off cap",
                [] { return HitTestBow(0, 0, 1, 1, 0, 3 * kPi / 2, 0, 0.8, -0.5, 0); }, false},
        HitCase{"bow 3pi/2: stored as 7pi/2",
                [] { return HitTestBow(0, 0, 1, 1, 0, 7 * kPi / 2, 0, 0.3, -0.3, 0); }, true},
        HitCase{"bow: -5pi/2 is the quarter cap",
                [] { return HitTestBow(0, 0, 1, 1, 0, -5 * kPi / 2, 0, 0.8, -0.5, 0); }, true},
        HitCase{"bow -3pi/2: body", [] { return HitTestBow(0, 0, 1, 1, 0, -3 * kPi / 2, 0, 0.3, 0.3, 0); },
                true},
        HitCase{"bow -3pi/2: cap", [] { return HitTestBow(0, 0, 1, 1, 0, -3 * kPi / 2, 0, 0.8, 0.5, 0); },
                false},
        HitCase{"bow pi: its half", [] { return HitTestBow(0, 0, 1, 1, 0, kPi, 0, 0, 0.5, 0); }, true},
        HitCase{"bow pi: the other half", [] { return HitTestBow(0, 0, 1, 1, 0, kPi, 0, 0, -0.5, 0); },
                false},
        HitCase{"bow 2pi: the whole disc", [] { return HitTestBow(0, 0, 1, 1, 0, 2 * kPi, 0, 0, -0.5, 0); },
                true},
        HitCase{"bow: outside the curve",
                [] { return HitTestBow(0, 0, 1, 1, 0, 3 * kPi / 2, 0, -1, -1, 0.1); }, false},
        HitCase{"arc outside: in the corner",
                [] { return HitTestArcOutside(0, 0, 1, 1, 0, kPi / 2, 0, 0.95, 0.95, 0); }, true},
        HitCase{"arc outside: inside the curve",
                [] { return HitTestArcOutside(0, 0, 1, 1, 0, kPi / 2, 0, 0.5, 0.5, 0); }, false},
        HitCase{"arc outside: beyond the tangent",
                [] { return HitTestArcOutside(0, 0, 1, 1, 0, kPi / 2, 0, 1.5, 0.5, 0); }, false},
        HitCase{"arc outside: end square",
                [] { return HitTestArcOutside(0, 0, 1, 1, 0, kPi / 2, 0, 1.05, -0.05, 0.1); }, true},
        HitCase{"ring: on the band", [] { return HitTestRing(0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 5, 5, 0.1); },
                true},
        HitCase{"ring: out of range",
                [] { return HitTestRing(0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, -5, 5, 0.1); }, false},
        HitCase{"ring: in the hole", [] { return HitTestRing(0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 2, 2, 0.1); },
                false},
        HitCase{"ring: inner end square",
                [] { return HitTestRing(0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, -0.05, 5.05, 0.1); }, true},
        HitCase{"ring: sweep 4pi is whole",
                [] { return HitTestRing(0, 0, 0, 10, 1, 0, 4 * kPi, 0, 5, -7, 0, 0.1); }, true},
        HitCase{"ring: sweep 0 is whole", [] { return HitTestRing(0, 0, 0, 10, 1, 0, 0, 0, 5, -7, 0, 0.1); },
                true},
        // Outer semi-axes 10 and 5; inner 6 and 3 with the outer flatness, 6 and 1 at constant width.
        HitCase{"ring: same flatness", [] { return HitTestRing(0, 0, 0, 10, 0.5, 0, 0, 0, 6, 0, 2, 0.1); },
                false},
        HitCase{"ring: constant width", [] { return HitTestRing(1, 0, 0, 10, 0.5, 0, 0, 0, 6, 0, 2, 0.1); },
                true},
        // Inner radius 0 at constant width: the inner curve shrinks to the segment of half length
        // r k - r along the short axis; nothing divides by the inner radius.
        HitCase{"ring: inner radius 0, beside the hole",
                [] { return HitTestRing(1, 0, 0, 10, 0.5, 0, 0, 0, 0, 3, 0, 0.1); }, true},
        HitCase{"ring: inner radius 0, in the hole",
                [] { return HitTestRing(1, 0, 0, 10, 0.5, 0, 0, 0, 0, 0, 3, 0.1); }, false},
        HitCase{"ring: inner radius 0, outside",
                [] { return HitTestRing(1, 0, 0, 10, 0.5, 0, 0, 0, 0, 20, 0, 0.1); }, false},
        HitCase{"ring: circle with inner radius 0 is a disc",
                [] { return HitTestRing(1, 0, 0, 10, 1, 0, 0, 0, 0, 0.5, 0, 0.1); }, true},
        HitCase{"ring: damaged inner radius",
                [] { return HitTestRing(1, 0, 0, 10, 1, 0, 0, 0, kNaN, 5, 0, 0.1); }, false}),
    NamedBy([](const HitCase& c) { return c.what; }));

// Matrices: identity, a quarter turn moved by (10, 20), a uniform scale 2.
INSTANTIATE_TEST_SUITE_P(
    InBlock, HitTests,
    testing::Values(
        HitCase{"point: mapped", [] { return HitTestPointInBlock(1, 2, 10, 20, 0, -1, 1, 0, 8, 21, 0); },
                true},
        HitCase{"point: unmapped position",
                [] { return HitTestPointInBlock(1, 2, 10, 20, 0, -1, 1, 0, 1, 2, 0.5); }, false},
        HitCase{"segment: mapped",
                [] { return HitTestSegmentInBlock(0, 0, 10, 0, 10, 20, 0, -1, 1, 0, 10, 25, 0); }, true},
        HitCase{"segment: unmapped",
                [] { return HitTestSegmentInBlock(0, 0, 10, 0, 10, 20, 0, -1, 1, 0, 5, 0, 0.5); }, false},
        HitCase{"segment: damaged matrix",
                [] { return HitTestSegmentInBlock(0, 0, 10, 0, 0, 0, kNaN, 0, 0, 1, 0, 0, 100); }, false},
        HitCase{"triangle: scaled",
                [] { return HitTestTriangleInBlock(0, 0, 10, 0, 0, 10, 0, 0, 2, 0, 0, 2, 9, 9, 0); }, true},
        HitCase{"quad: scaled",
                [] { return HitTestQuadInBlock(0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 2, 0, 0, 2, 1.9, 1.9, 0); },
                true},
        HitCase{"quad: scaled, outside",
                [] { return HitTestQuadInBlock(0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 2, 0, 0, 2, 2.1, 1, 0); },
                false},
        // A text at 45 degrees, 14.14 long and 2 high: the far corner is (8.586, 11.414), and the box
        // tested is the axis-parallel rectangle from the start to it.
        HitCase{"text box: inside the axis rectangle",
                [] { return HitTestTextBoxInBlock(0, 0, 10, 10, 2, 0, 0, 1, 0, 0, 1, 1, 10, 0.1); }, true},
        HitCase{"text box: inside the turned box only",
                [] { return HitTestTextBoxInBlock(0, 0, 10, 10, 2, 0, 0, 1, 0, 0, 1, 9.5, 9.5, 0.1); },
                false},
        HitCase{"text box: at angle 0 it is the box",
                [] { return HitTestTextBoxInBlock(0, 0, 10, 0, 5, 10, 20, 0, -1, 1, 0, 7.5, 25, 0); }, true},
        // A circle of radius 100 as 36 chords 10 degrees apart bulges 0.3805 beyond them at their middle.
        HitCase{"arc: curve between chord points, tol 0.1",
                [] {
                    // The six numbers before the pick are the matrix: the shift in x and y, then
                    // two rows, so that x' = tx + a x + b y and y' = ty + c x + d y. Here it is
                    // the identity. The pick is at 5 degrees, halfway between the chord points at
                    // 0 and 10, exactly on the true circle. It misses because the test measures to
                    // the chord, 0.3805 away, and not to the curve. The leading 1 marks the
                    // ellipse as full, so the sweep of 0 does not matter.
                    return HitTestArcInBlock(1, 0, 0, 100, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1,
                                             100 * std::cos(kPi / 36), 100 * std::sin(kPi / 36), 0.1);
                },
                false},
        HitCase{"arc: curve between chord points, tol 0.5",
                [] {
                    // The same pick as in the row above; only the tolerance changes. 0.5 is more
                    // than the gap of 0.3805, so the chord is reached. Together the two rows pin
                    // the chord spacing: much finer chords would turn the first into a hit, much
                    // coarser ones would turn this one into a miss.
                    return HitTestArcInBlock(1, 0, 0, 100, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1,
                                             100 * std::cos(kPi / 36), 100 * std::sin(kPi / 36), 0.5);
                },
                true},
        HitCase{"arc: full flag makes it whole",
                [] { return HitTestArcInBlock(1, 0, 0, 1, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, -1, 0, 0.01); },
                true},
        HitCase{"arc: without it, only the arc",
                [] { return HitTestArcInBlock(0, 0, 0, 1, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, -1, 0, 0.01); },
                false},
        HitCase{"arc: scaled",
                [] { return HitTestArcInBlock(0, 0, 0, 1, 1, 0, kPi / 2, 0, 0, 0, 2, 0, 0, 2, 0, 2, 1e-9); },
                true},
        HitCase{"arc: the disc's inside is no outline",
                [] { return HitTestArcInBlock(1, 0, 0, 10, 1, 0, 2 * kPi, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1); },
                false},
        HitCase{"sector: radius",
                [] { return HitTestSectorInBlock(0, 0, 10, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, 5, 0, 1e-9); },
                true},
        HitCase{"sector: other radius",
                [] { return HitTestSectorInBlock(0, 0, 10, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, 0, 5, 1e-9); },
                true},
        HitCase{"sector: inside",
                [] { return HitTestSectorInBlock(0, 0, 10, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, 3, 3, 0.1); },
                false},
        HitCase{"bow: chord",
                [] { return HitTestBowInBlock(0, 0, 10, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, 5, 5, 0.001); },
                true},
        HitCase{"bow: inside",
                [] { return HitTestBowInBlock(0, 0, 10, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, 7, 6, 0.1); },
                false},
        HitCase{"arc outside: tangent line",
                [] {
                    // Inside a block this shape is tested by its outline. The tangent at the start
                    // (1, 0) runs up to the corner (1, 1), and the pick is its middle. The
                    // tolerance of 1e-9 leaves room for rounding only, so no other part of the
                    // outline can give the hit.
                    return HitTestArcOutsideInBlock(0, 0, 1, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, 1, 0.5,
                                                    1e-9);
                },
                true},
        HitCase{"arc outside: other tangent line",
                [] {
                    // The tangent at the end (0, 1), which runs right to the same corner (1, 1);
                    // the pick is its middle. With the row above it shows that both tangents
                    // belong to the outline.
                    return HitTestArcOutsideInBlock(0, 0, 1, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, 0.5, 1,
                                                    1e-9);
                },
                true},
        HitCase{"arc outside: inside",
                [] {
                    // HitTestArcOutside hits at this very pick, because it tests the area. Here
                    // the pick is 0.05 from both tangent lines and 0.34 from the curve, all more
                    // than the tolerance of 0.01, so the outline is missed.
                    return HitTestArcOutsideInBlock(0, 0, 1, 1, 0, kPi / 2, 0, 0, 0, 1, 0, 0, 1, 0.95, 0.95,
                                                    0.01);
                },
                false},
        HitCase{
            "ring: end connector",
            [] { return HitTestRingInBlock(0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 0, 0, 1, 0, 0, 1, 7, 0, 1e-9); },
            true},
        HitCase{"ring: other end connector",
                [] {
                    // The connector at the end of the sweep joins the outer end (0, 10) to the
                    // inner end (0, 5), and the pick (0, 7) lies on it. The cosine of kPi / 2 is
                    // not exactly 0 in floating point, so the ends are off the y axis by a tiny
                    // amount, far below the tolerance.
                    return HitTestRingInBlock(0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 0, 0, 1, 0, 0, 1, 0, 7,
                                              0.001);
                },
                true},
        HitCase{"ring: inner curve",
                [] {
                    // The pick is at 45 degrees on the inner radius: 5 cos(45 degrees) = 3.5355.
                    // Even with chords 10 degrees apart the inner curve bulges only 5 (1 - cos(5
                    // degrees)) = 0.019 beyond them, well below the tolerance of 0.1.
                    return HitTestRingInBlock(0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 0, 0, 1, 0, 0, 1, 3.5355,
                                              3.5355, 0.1);
                },
                true},
        HitCase{
            "ring: inside the band",
            [] { return HitTestRingInBlock(0, 0, 0, 10, 1, 0, kPi / 2, 0, 5, 0, 0, 1, 0, 0, 1, 5, 5, 0.1); },
            false},
        HitCase{
            "ring: whole ring has no connectors",
            [] { return HitTestRingInBlock(0, 0, 0, 10, 1, 0, 2 * kPi, 0, 5, 0, 0, 1, 0, 0, 1, 7, 0, 0.1); },
            false},
        HitCase{"ring: inner radius 0 at constant width",
                [] {
                    // With inner radius 0 on a circle the inner ends fall together on the centre,
                    // so the connector at the start runs all the way from (10, 0) to (0, 0). The
                    // pick (5, 0) is its middle and at least 5 from the outer curve, so only the
                    // connector can give the hit.
                    return HitTestRingInBlock(1, 0, 0, 10, 1, 0, kPi / 2, 0, 0, 0, 0, 1, 0, 0, 1, 5, 0,
                                              0.001);
                },
                true}),
    NamedBy([](const HitCase& c) { return c.what; }));

// A plain TEST: it shares the name HitTests with the fixture above but does not derive from it,
// and it runs once, without a row. Near 1e20 neighbouring doubles are 16384 apart, so a step of
// 2pi is lost there too. 64pi + 0.5 is the mild case: 32 whole turns that can still be taken off
// and leave 0.5. The huge value is passed as start, as sweep and as tilt, because each of them may
// go through an angle reduction of its own. The answers are cast to void since none is specified.
TEST(HitTests, HugeAnglesFromADamagedFileEnd) {
    // A step of 2pi no longer changes 1e300; the tests must still come back, whatever they answer.
    for (const double huge : {1e300, -1e300, 1e20, 64 * kPi + 0.5}) {
        (void)HitTestArc(0, 0, 1, 1, huge, 1, 0, 0.6, 0.8, 0.01);
        (void)HitTestArc(0, 0, 1, 1, 0, huge, huge, 0.6, 0.8, 0.01);
        (void)HitTestSector(0, 0, 1, 1, huge, huge, 0, 0.3, 0.4, 0.01);
        (void)HitTestBow(0, 0, 1, 1, huge, huge, 0, 0.3, 0.4, 0.01);
        (void)HitTestArcOutside(0, 0, 1, 1, huge, 1, 0, 1.3, 0.4, 0.01);
        (void)HitTestRing(0, 0, 0, 1, 1, huge, huge, 0, 0.5, 0.6, 0.6, 0.01);
        (void)HitTestArcInBlock(0, 0, 0, 1, 1, huge, huge, 0, 0, 0, 1, 0, 0, 1, 0.6, 0.8, 0.01);
    }
    // Getting here is the whole check. A reduction loop that never ends would show as a test that
    // hangs, not as a failed expectation.
    SUCCEED();
}

// The function writes three points: the start of the arc, its end, and the corner where the
// tangents at the two ends cross. The corner is what the arc-outside shape is built on, so an
// error here would also move the tangent sides and the corner snap of that shape.
TEST(ComputeArcCorner, FindsTheCrossingOfTheEndTangents) {
    // A local table instead of a parameterized suite: all rows run within one test, and the row's
    // text in each message tells them apart.
    struct Case {
        const char* what;
        // The inputs, in the order in which the call below takes them: centre, radius, the ratio
        // of the second semi-axis to the first, start angle, sweep, tilt.
        double cx, cy, r, k, s, w, tilt;
        double startX, startY, endX, endY, cornerX, cornerY;
    };
    // The ellipse has semi-axes 2 and 2 * 0.5 = 1, so it starts at (2, 0), ends at (0, 1) and has
    // its corner at (2, 1). In the moved row the tilt of a quarter turn takes (1, 0) to (0, 1),
    // (0, 1) to (-1, 0) and the corner (1, 1) to (-1, 1); adding the centre (5, 5) gives (5, 6),
    // (4, 5) and (4, 6). The tangents of a half circle never meet, and the corner is then set to
    // the centre.
    const Case cases[] = {
        {"quarter of the unit circle", 0, 0, 1, 1, 0, kPi / 2, 0, 1, 0, 0, 1, 1, 1},
        {"half circle: parallel tangents", 0, 0, 1, 1, 0, kPi, 0, 1, 0, -1, 0, 0, 0},
        {"moved and turned", 5, 5, 1, 1, 0, kPi / 2, kPi / 2, 5, 6, 4, 5, 4, 6},
        {"ellipse", 0, 0, 2, 0.5, 0, kPi / 2, 0, 2, 0, 0, 1, 2, 1},
        {"negative sweep", 0, 0, 1, 1, 0, -kPi / 2, 0, 1, 0, 0, -1, 1, -1},
    };
    // The expectations do not stop the test, so a failure in one row still lets the remaining rows
    // run.
    for (const Case& c : cases) {
        // Declared inside the loop, so that no row can pass on values left over from the one
        // before.
        double sx = 0, sy = 0, ex = 0, ey = 0, qx = 0, qy = 0;
        // The six outputs come first, by reference, in the order start, end, corner; the inputs
        // follow. All are doubles, so the compiler would not notice two that are swapped.
        ComputeArcCorner(sx, sy, ex, ey, qx, qy, c.cx, c.cy, c.r, c.k, c.s, c.w, c.tilt);
        // Exact equality would be too strict: the cosine of kPi / 2 comes out near 6e-17 and not
        // 0. The bound of 1e-12 is absolute, which suits coordinates of this size, at most 6.
        EXPECT_NEAR(sx, c.startX, 1e-12) << c.what;
        EXPECT_NEAR(sy, c.startY, 1e-12) << c.what;
        EXPECT_NEAR(ex, c.endX, 1e-12) << c.what;
        EXPECT_NEAR(ey, c.endY, 1e-12) << c.what;
        EXPECT_NEAR(qx, c.cornerX, 1e-12) << c.what;
        EXPECT_NEAR(qy, c.cornerY, 1e-12) << c.what;
    }
}

} // namespace
} // namespace karvo
