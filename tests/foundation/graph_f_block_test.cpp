// Block-insert transforms of points, point symbols, elliptic arcs and texts.
#include "foundation/graph_f.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <utility>

namespace karvo {
namespace {

using test::NamedBy;

constexpr double kPi = std::numbers::pi;

// Maps (x, y) to (x0 + a * x + b * y, y0 + c * x + d * y). The members stand in the order in which
// the transform functions take them.
struct Matrix {
    double x0, y0, a, b, c, d;
};

constexpr Matrix kIdentity{0, 0, 1, 0, 0, 1};
// Counter-clockwise by 90 degrees, then moved: (x, y) becomes (10 - y, 20 + x).
constexpr Matrix kQuarterTurn{10, 20, 0, -1, 1, 0};
constexpr Matrix kHalfTurn{0, 0, -1, 0, 0, -1};
constexpr Matrix kScale2{0, 0, 2, 0, 0, 2};
constexpr Matrix kMirror{0, 0, -1, 0, 0, 1}; // x -> -x
constexpr Matrix kStretch{0, 0, 2, 0, 0, 1};
constexpr Matrix kShear{0, 0, 1, 1, 0, 1};

// Counter-clockwise about the origin, with the angle in radians: a turn of pi / 6 takes (1, 0) to
// about (0.866, 0.5).
Matrix Turn(double angle) {
    return {0, 0, std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle)};
}

TEST(TransformPointByBlock, MapsThenDividesOffsetIncluded) {
    double x = 0;
    double y = 0;
    // The argument after the point is the divisor, here 1: (1, 2) becomes (10 - 2, 20 + 1) = (8,
    // 21).
    TransformPointByBlock(x, y, 1, 2, 1, 10, 20, 0, -1, 1, 0);
    EXPECT_DOUBLE_EQ(x, 8);
    EXPECT_DOUBLE_EQ(y, 21);
    // The divisor 2 halves the whole result, (8, 21) to (4, 10.5). Dividing the point but not the
    // offset would give (9, 20.5).
    TransformPointByBlock(x, y, 1, 2, 2, 10, 20, 0, -1, 1, 0);
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 10.5);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Both ends go through the same mapping as a single point; the second one, (3, 4), becomes (10
    // - 4, 20 + 3) = (6, 23).
    TransformSegmentByBlock(x1, y1, x2, y2, 1, 2, 3, 4, 1, 10, 20, 0, -1, 1, 0);
    EXPECT_DOUBLE_EQ(x1, 8);
    EXPECT_DOUBLE_EQ(y1, 21);
    EXPECT_DOUBLE_EQ(x2, 6);
    EXPECT_DOUBLE_EQ(y2, 23);
}

// Both angles are in radians. The expected one is the direction of the mapped unit vector, written
// as the turn nearest to the stored angle where a row goes past 2pi.
struct SymbolCase {
    const char* what;
    Matrix m;
    double angle;
    double expected;
};

// GoogleTest calls this to show the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const SymbolCase& c, std::ostream* out) {
    *out << c.what;
}

class PointSymbols : public testing::TestWithParam<SymbolCase> {};

TEST_P(PointSymbols, FollowTheirOwnMappedDirection) {
    const SymbolCase& c = GetParam();
    const Matrix& m = c.m;
    // Line type 100, symbol code 7, point (1, 2), symbol scale 1.5 and divisor 1 are the same for
    // all rows, so the rows differ in matrix and angle alone.
    const TPointSymbolPlacement p =
        TransformPointEntityByBlock(100, 7, 1, 2, c.angle, 1.5, 1, m.x0, m.y0, m.a, m.b, m.c, m.d);
    EXPECT_NEAR(p.Angle, c.expected, 1e-12) << c.what;
    EXPECT_EQ(p.Code, 7);
    // The symbol scale passes through unchanged, even under the matrix that doubles all lengths.
    EXPECT_EQ(p.PointScale, 1.5);
    EXPECT_DOUBLE_EQ(p.X, m.x0 + m.a * 1 + m.b * 2);
    EXPECT_DOUBLE_EQ(p.Y, m.y0 + m.c * 1 + m.d * 2);
}

// The direction vector is mapped, not the angle: under the stretch, 45 degrees is (1, 1), which
// becomes (2, 1) and gives atan(0.5). The shear takes (0, 1) to (1, 1), so 90 degrees becomes 45.
// A matrix of zeros leaves no direction to measure, hence the stored angle stays.
INSTANTIATE_TEST_SUITE_P(
    Table, PointSymbols,
    testing::Values(SymbolCase{"identity", kIdentity, 1, 1},
                    SymbolCase{"quarter turn", kQuarterTurn, 0, kPi / 2},
                    SymbolCase{"turn of 30 degrees", Turn(kPi / 6), 0.2, 0.2 + kPi / 6},
                    // Not brought back into [0, 2pi): the result stays near the stored angle.
                    SymbolCase{"turn of 30 degrees past 2pi", Turn(kPi / 6), 35 * kPi / 18, 38 * kPi / 18},
                    SymbolCase{"half turn", kHalfTurn, 0, kPi},
                    SymbolCase{"half turn of an upright symbol", kHalfTurn, 3 * kPi / 2, 5 * kPi / 2},
                    SymbolCase{"uniform scale", kScale2, 2, 2},
                    // A mirrored arrowhead points the other way: x -> -x gives pi - angle.
                    SymbolCase{"mirror", kMirror, 0, kPi},
                    SymbolCase{"mirror at 30 degrees", kMirror, kPi / 6, 5 * kPi / 6},
                    SymbolCase{"stretched", kStretch, kPi / 4, std::atan(0.5)},
                    SymbolCase{"sheared", kShear, kPi / 2, kPi / 4},
                    SymbolCase{"collapsing matrix keeps the angle", Matrix{0, 0, 0, 0, 0, 0}, 1, 1}),
    NamedBy([](const SymbolCase& c) { return c.what; }));

// With another line type the code 7, the angle 0.5 and the scale 3 are dropped for 0, 0 and 1,
// while the point is still mapped like any other.
TEST(TransformPointEntityByBlock, OnlyLineType100CarriesASymbol) {
    const TPointSymbolPlacement p = TransformPointEntityByBlock(1, 7, 1, 2, 0.5, 3, 1, 10, 20, 0, -1, 1, 0);
    EXPECT_EQ(p.Code, 0);
    EXPECT_EQ(p.Angle, 0);
    EXPECT_EQ(p.PointScale, 1);
    EXPECT_DOUBLE_EQ(p.X, 8);
    EXPECT_DOUBLE_EQ(p.Y, 21);
}

// The curve is (r * cos t, r * k * sin t), turned by tilt and moved to (cx, cy). The start s and
// the sweep w are values of the parameter t, not directions seen from the centre; the two differ
// as soon as k is not 1.
struct EllipseCase {
    const char* what;
    int32_t full;
    double cx, cy, r, k, s, w, tilt;
    Matrix m;
    TEllipsePlacement expected;
};

void PrintTo(const EllipseCase& c, std::ostream* out) {
    *out << c.what;
}

class EllipseTransforms : public testing::TestWithParam<EllipseCase> {};

// The major axis is found by comparing distances near their maximum, where they change only with the
// square of the parameter's error: a turned or sheared curve comes out right to about 1e-8.
constexpr double kAxisPrecision = 1e-7;

// Unlike the point and text transforms, this one takes no divisor: the matrix follows the tilt
// directly.
TEST_P(EllipseTransforms, FindTheMappedCurve) {
    const EllipseCase& c = GetParam();
    const Matrix& m = c.m;
    const TEllipsePlacement p = TransformEllipseByBlock(c.full, c.cx, c.cy, c.r, c.k, c.s, c.w, c.tilt, m.x0,
                                                        m.y0, m.a, m.b, m.c, m.d);
    const TEllipsePlacement& e = c.expected;
    EXPECT_NEAR(p.CenterX, e.CenterX, kAxisPrecision) << c.what;
    EXPECT_NEAR(p.CenterY, e.CenterY, kAxisPrecision) << c.what;
    EXPECT_NEAR(p.Radius, e.Radius, kAxisPrecision) << c.what;
    EXPECT_NEAR(p.Flatness, e.Flatness, kAxisPrecision) << c.what;
    // Angles are compared as plain numbers, not modulo 2pi. A tilt just below 2pi where 0 is
    // expected would fail, although it draws the same curve.
    EXPECT_NEAR(p.Start, e.Start, kAxisPrecision) << c.what;
    EXPECT_NEAR(p.Sweep, e.Sweep, kAxisPrecision) << c.what;
    EXPECT_NEAR(p.Tilt, e.Tilt, kAxisPrecision) << c.what;
}

// The golden ratio's conjugates are the semi-axes of the unit circle under the shear x' = x + y.
const double kPhi = (1 + std::sqrt(5.0)) / 2;

// In the mirror row the axis end (5, 0) maps to (-5, 0), hence the tilt pi; the start 3pi/2 plus
// that tilt points straight up, to (0, 5). A negative sweep is turned round: from pi/2 by -pi/2
// becomes from 0 by pi/2, and from 1 by -0.5 becomes from 0.5 by 0.5. For the shear, kPhi + 1 is
// kPhi squared, so the radius is kPhi and the flatness is (1 / kPhi) / kPhi, about 0.382. With the
// full flag, the sweep 7 stays although it exceeds 2pi.
INSTANTIATE_TEST_SUITE_P(
    Table, EllipseTransforms,
    testing::Values(
        EllipseCase{"uniform scale", 0, 1, 1, 5, 1, 0, kPi / 2, 0, kScale2, {2, 2, 10, 1, 0, kPi / 2, 0}},
        // The mirrored quarter runs counter-clockwise from (0, 5) to (-5, 0).
        EllipseCase{"mirror", 0, 0, 0, 5, 1, 0, kPi / 2, 0, kMirror, {0, 0, 5, 1, 3 * kPi / 2, kPi / 2, kPi}},
        EllipseCase{"stretch", 0, 0, 0, 5, 1, 0, kPi / 2, 0, kStretch, {0, 0, 10, 0.5, 0, kPi / 2, 0}},
        EllipseCase{"quarter turn",
                    0,
                    0,
                    0,
                    5,
                    0.5,
                    0,
                    kPi / 2,
                    0,
                    kQuarterTurn,
                    {10, 20, 5, 0.5, 0, kPi / 2, kPi / 2}},
        EllipseCase{
            "turned ellipse", 0, 0, 0, 4, 0.5, 0.5, 1, 0, Turn(kPi / 6), {0, 0, 4, 0.5, 0.5, 1, kPi / 6}},
        EllipseCase{
            "negative sweep", 0, 0, 0, 5, 1, kPi / 2, -kPi / 2, 0, kScale2, {0, 0, 10, 1, 0, kPi / 2, 0}},
        EllipseCase{"shear",
                    1,
                    0,
                    0,
                    1,
                    1,
                    0,
                    2 * kPi,
                    0,
                    kShear,
                    {0, 0, std::sqrt(kPhi + 1), 1 / (kPhi + 1), 0, 2 * kPi, std::atan(1 / kPhi)}},
        EllipseCase{"full flag 1 keeps start and sweep",
                    1,
                    0,
                    0,
                    5,
                    1,
                    0.3,
                    7,
                    0,
                    kMirror,
                    {0, 0, 5, 1, 0.3, 7, kPi}},
        // A flatness of 0, or a matrix that lays the curve onto a line: the arc keeps its parameters.
        EllipseCase{"flatness 0", 0, 0, 0, 5, 0, 0.5, 1, 0, kStretch, {0, 0, 10, 0, 0.5, 1, 0}},
        EllipseCase{"flattened by the matrix",
                    0,
                    0,
                    0,
                    5,
                    1,
                    1,
                    -0.5,
                    0,
                    Matrix{0, 0, 1, 0, 0, 0},
                    {0, 0, 5, 0, 0.5, 0.5, 0}}),
    NamedBy([](const EllipseCase& c) { return c.what; }));

// Under any matrix the new arc must begin and end at the mapped end points; a mirroring matrix
// reverses the orientation, so the new start is the image of the old end.
void ExpectEndsMapped(const Matrix& m, bool reversed) {
    // A tilted, flattened arc off the origin, so that a mistake in any one of the parameters moves
    // its ends. It runs from t = 0.4 to t = 2.3.
    const double r = 3, k = 0.6, s = 0.4, w = 1.9, tilt = 0.3;
    const TEllipsePlacement p =
        TransformEllipseByBlock(0, 1, 2, r, k, s, w, tilt, m.x0, m.y0, m.a, m.b, m.c, m.d);
    // The expected point, worked out independently of the function: take the old curve at t, tilt
    // it, move it to the centre (1, 2), then apply the matrix.
    auto original = [&](double t) {
        const double u = r * std::cos(t), v = r * k * std::sin(t);
        const double x = 1 + u * std::cos(tilt) - v * std::sin(tilt);
        const double y = 2 + u * std::sin(tilt) + v * std::cos(tilt);
        return std::pair{m.x0 + m.a * x + m.b * y, m.y0 + m.c * x + m.d * y};
    };
    // The same parametrisation with the returned values. The matrix is not applied again, since
    // the placement already describes the mapped curve.
    auto mapped = [&](double t) {
        const double u = p.Radius * std::cos(t), v = p.Radius * p.Flatness * std::sin(t);
        return std::pair{p.CenterX + u * std::cos(p.Tilt) - v * std::sin(p.Tilt),
                         p.CenterY + u * std::sin(p.Tilt) + v * std::cos(p.Tilt)};
    };
    // The result always sweeps counter-clockwise. A mirror turns the old direction round, so the
    // image of the end at s + w = 2.3 comes first.
    const auto first = original(reversed ? s + w : s);
    const auto last = original(reversed ? s : s + w);
    // Comparing points instead of parameters accepts equivalent descriptions: a tilt and a start
    // both shifted by pi give the same ends.
    EXPECT_NEAR(mapped(p.Start).first, first.first, kAxisPrecision);
    EXPECT_NEAR(mapped(p.Start).second, first.second, kAxisPrecision);
    EXPECT_NEAR(mapped(p.Start + p.Sweep).first, last.first, kAxisPrecision);
    EXPECT_NEAR(mapped(p.Start + p.Sweep).second, last.second, kAxisPrecision);
}

TEST(TransformEllipseByBlock, NewArcRunsBetweenTheMappedEnds) {
    ExpectEndsMapped(Matrix{5, -2, 1.2, 0.7, -0.3, 0.9}, false);
    ExpectEndsMapped(Matrix{5, -2, -1.2, 0.7, 0.3, 0.9}, true);
    ExpectEndsMapped(kMirror, true);
}

TEST(TransformEllipseByBlock, ResultsStayInTheirRanges) {
    // Two of the four matrices mirror: the plain one and the third, whose determinant is 0.125 - 3
    // = -2.875.
    for (const Matrix& m : {kMirror, kShear, Matrix{0, 0, -0.5, 2, 1.5, -0.25}, Turn(4)}) {
        // The input is out of range on purpose: a start of -9 is negative, and a sweep of 13 is
        // more than two full turns.
        const TEllipsePlacement p =
            TransformEllipseByBlock(0, 0, 0, 2, 0.7, -9, 13, 5, m.x0, m.y0, m.a, m.b, m.c, m.d);
        EXPECT_GE(p.Start, 0);
        EXPECT_LT(p.Start, 2 * kPi);
        EXPECT_GE(p.Sweep, 0);
        // The sweep may equal 2pi, a whole turn, whereas start and tilt must stay below it because
        // 2pi would repeat 0.
        EXPECT_LE(p.Sweep, 2 * kPi);
        EXPECT_GE(p.Tilt, 0);
        EXPECT_LT(p.Tilt, 2 * kPi);
    }
    // With radius 0 all mapped points coincide, so no axis is longest and the ratio of the axes
    // has no value. The test asks for finite numbers without fixing which ones.
    const TEllipsePlacement zero =
        TransformEllipseByBlock(0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 0, 1); // radius 0
    EXPECT_TRUE(std::isfinite(zero.Start));
    EXPECT_TRUE(std::isfinite(zero.Sweep));
    EXPECT_TRUE(std::isfinite(zero.Flatness));
}

// The scale is a divisor for the mapped lengths. The expected placement lists the two ends, then
// width, height and spacing as rounded values, the same three unrounded, and the kind.
struct TextCase {
    const char* what;
    int32_t kind;
    double x1, y1, x2, y2, width, height, spacing, scale;
    Matrix m;
    TTextPlacement expected;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.what;
}

class TextTransforms : public testing::TestWithParam<TextCase> {};

TEST_P(TextTransforms, MeasureAlongTheMappedText) {
    const TextCase& c = GetParam();
    const Matrix& m = c.m;
    // The divisor stands before the matrix here, as in TransformPointByBlock.
    const TTextPlacement p = TransformTextByBlock(c.kind, c.x1, c.y1, c.x2, c.y2, c.width, c.height,
                                                  c.spacing, c.scale, m.x0, m.y0, m.a, m.b, m.c, m.d);
    const TTextPlacement& e = c.expected;
    EXPECT_NEAR(p.X1, e.X1, 1e-12) << c.what;
    EXPECT_NEAR(p.Y1, e.Y1, 1e-12) << c.what;
    EXPECT_NEAR(p.X2, e.X2, 1e-12) << c.what;
    EXPECT_NEAR(p.Y2, e.Y2, 1e-12) << c.what;
    EXPECT_NEAR(p.Width, e.Width, 1e-12) << c.what;
    EXPECT_NEAR(p.Height, e.Height, 1e-12) << c.what;
    EXPECT_NEAR(p.Spacing, e.Spacing, 1e-12) << c.what;
    // The raw values keep full precision where the plain ones are rounded to four decimals:
    // 1.23456 stays as it is here but is 1.2346 above.
    EXPECT_NEAR(p.RawWidth, e.RawWidth, 1e-12) << c.what;
    EXPECT_NEAR(p.RawHeight, e.RawHeight, 1e-12) << c.what;
    EXPECT_NEAR(p.RawSpacing, e.RawSpacing, 1e-12) << c.what;
    EXPECT_EQ(p.Kind, e.Kind) << c.what;
}

// A height of 0.00004 would round to 0 and comes out as 1e-4 instead. Under the identity the kind
// is kept, even with a divisor; under the other matrices its last digit goes to 0 and the
// thousands stay, as in 1005 to 1000. The mirror maps the ends to (0, 0) and (-10, 0), which are
// exchanged so that the text still runs to the right. For the upright text the stretch in x lies
// across the writing, so the height doubles and the width stays.
INSTANTIATE_TEST_SUITE_P(
    Table, TextTransforms,
    testing::Values(
        TextCase{"identity rounds only",
                 5,
                 0,
                 0,
                 10,
                 0,
                 1.23456,
                 0.00004,
                 -0.5,
                 1,
                 kIdentity,
                 {0, 0, 10, 0, 1.2346, 1e-4, -0.5, 1.23456, 0.00004, -0.5, 5}},
        TextCase{"identity with a scale",
                 1005,
                 0,
                 0,
                 10,
                 0,
                 2,
                 3,
                 0.5,
                 2,
                 kIdentity,
                 {0, 0, 5, 0, 1, 1.5, 0.25, 1, 1.5, 0.25, 1005}},
        TextCase{"uniform scale", 5, 0, 0, 10, 0, 2, 3, 0.5, 1, kScale2, {0, 0, 20, 0, 4, 6, 1, 4, 6, 1, 0}},
        TextCase{"uniform scale, kind 1005",
                 1005,
                 0,
                 0,
                 10,
                 0,
                 2,
                 3,
                 0.5,
                 1,
                 kScale2,
                 {0, 0, 20, 0, 4, 6, 1, 4, 6, 1, 1000}},
        TextCase{"uniform scale, kind 10005",
                 10005,
                 0,
                 0,
                 10,
                 0,
                 2,
                 3,
                 0.5,
                 1,
                 kScale2,
                 {0, 0, 20, 0, 4, 6, 1, 4, 6, 1, 10000}},
        TextCase{"mirror exchanges the ends",
                 3,
                 0,
                 0,
                 10,
                 0,
                 2,
                 3,
                 -0.5,
                 1,
                 kMirror,
                 {-10, 0, 0, 0, 2, 3, 0.5, 2, 3, 0.5, 0}},
        TextCase{"quarter turn",
                 0,
                 0,
                 0,
                 10,
                 0,
                 2,
                 3,
                 0.5,
                 1,
                 kQuarterTurn,
                 {10, 20, 10, 30, 2, 3, 0.5, 2, 3, 0.5, 0}},
        TextCase{"stretch along the text",
                 0,
                 0,
                 0,
                 10,
                 0,
                 2,
                 3,
                 0.5,
                 1,
                 kStretch,
                 {0, 0, 20, 0, 4, 3, 1, 4, 3, 1, 0}},
        TextCase{"upright text, stretched across it",
                 0,
                 0,
                 0,
                 0,
                 10,
                 2,
                 3,
                 0.5,
                 1,
                 kStretch,
                 {0, 0, 0, 10, 2, 6, 0.5, 2, 6, 0.5, 0}}),
    NamedBy([](const TextCase& c) { return c.what; }));

// The half-width characters of "12" take half the width each, with half the spacing between them.
TEST(TransformCenteredTextByBlock, LaysTheTextAboutTheMappedMidpoint) {
    // "12" at width 4 and spacing 1 after the scale: 2 + 0.5 + 2 = 4.5 long, about (10, 0).
    const TTextPlacement p =
        TransformCenteredTextByBlock(5, "12", 0, 0, 10, 0, 2, 3, 0.5, 1, 0, 0, 2, 0, 0, 2);
    // Half of 4.5 is 2.25, laid off on both sides of the midpoint x = 10.
    EXPECT_NEAR(p.X1, 7.75, 1e-12);
    EXPECT_NEAR(p.Y1, 0, 1e-12);
    EXPECT_NEAR(p.X2, 12.25, 1e-12);
    EXPECT_NEAR(p.Y2, 0, 1e-12);
    EXPECT_EQ(p.Kind, 0);
    // Turned by 90 degrees about (10, 20): the text runs up from (10, 20) to (10, 30).
    const TTextPlacement q =
        TransformCenteredTextByBlock(0, "12", 0, 0, 10, 0, 2, 3, 0.5, 1, 10, 20, 0, -1, 1, 0);
    // Width 2 and spacing 0.5 give 1 + 0.25 + 1 = 2.25, so the text reaches 1.125 up and down from
    // the midpoint (10, 25).
    EXPECT_NEAR(q.X1, 10, 1e-12);
    EXPECT_NEAR(q.Y1, 25 - 1.125, 1e-12);
    EXPECT_NEAR(q.X2, 10, 1e-12);
    EXPECT_NEAR(q.Y2, 25 + 1.125, 1e-12);
    // The identity leaves start and end where the mapping put them.
    const TTextPlacement i =
        TransformCenteredTextByBlock(0, "12", 0, 0, 10, 0, 2, 3, 0.5, 1, 0, 0, 1, 0, 0, 1);
    // The distance stays 10 although the text is just 2.25 long. The comparison is exact because
    // nothing is recomputed for the identity.
    EXPECT_EQ(i.X1, 0);
    EXPECT_EQ(i.X2, 10);
}

} // namespace
} // namespace karvo
