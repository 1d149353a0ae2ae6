#include "foundation/Func_.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace karvo {
namespace {

using test::NumberedBy;
using test::Words;

constexpr double kPi15 = 3.14159265358979;

TEST(PowerOfTen, IsLimitedToZeroToTwelve) {
    EXPECT_EQ(PowerOfTen(-3), 1);
    EXPECT_EQ(PowerOfTen(0), 1);
    EXPECT_EQ(PowerOfTen(3), 1000);
    EXPECT_EQ(PowerOfTen(12), 1e12);
    EXPECT_EQ(PowerOfTen(20), 1e12);
}

// One function with a fixed n and m applied to a value.
struct SingleCase {
    const char* function;
    void (*round)(int, int, double&);
    int n;
    int m;
    double x;
    double expected;
};

class RoundOne : public testing::TestWithParam<SingleCase> {};

TEST_P(RoundOne, GivesTheValue) {
    const SingleCase& c = GetParam();
    double x = c.x;
    c.round(c.n, c.m, x);
    EXPECT_EQ(x, c.expected) << c.function << "(" << c.n << ", " << c.m << ", " << c.x << ")";
    EXPECT_EQ(std::signbit(x), std::signbit(c.expected)) << c.function << " " << c.x;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundOne,
    testing::Values(
        // Lengths: at least one step, with the sign of the value; 0 gives +1 step.
        SingleCase{"RoundLengthMin", RoundLengthMin, 2, 0, 0.001, 0.01},
        SingleCase{"RoundLengthMin", RoundLengthMin, 2, 0, -0.001, -0.01},
        SingleCase{"RoundLengthMin", RoundLengthMin, 2, 0, 0, 0.01},
        SingleCase{"RoundLengthMin", RoundLengthMin, 2, 0, 1.234, 1.23},
        SingleCase{"RoundLengthMin", RoundLengthMin, 2, 1, 1.239, 1.23},
        SingleCase{"RoundLengthMin", RoundLengthMin, 0, 0, 0.2, 1},
        // Radii: positive, at least one step.
        SingleCase{"RoundPositiveMin", RoundPositiveMin, 1, 0, -2.34, 2.3},
        SingleCase{"RoundPositiveMin", RoundPositiveMin, 1, 0, 0.01, 0.1},
        SingleCase{"RoundPositiveMin", RoundPositiveMin, 3, 1, 5.0009, 5},
        // Signed values: no minimum.
        SingleCase{"RoundSigned", RoundSigned, 1, 0, -0.04, -0.0},
        SingleCase{"RoundSigned", RoundSigned, 1, 0, -12.25, -12.3}, // an exact half goes up in magnitude
        SingleCase{"RoundSigned", RoundSigned, 1, 0, -12.35, -12.3}, // 12.3499999999999996447...
        SingleCase{"RoundSigned", RoundSigned, 1, 1, 0.3, 0.2},      // 0.29999999999999998889... truncates
        SingleCase{"RoundSigned", RoundSigned, 1, 0, 0.3, 0.3},
        // Text spacing: the magnitude.
        SingleCase{"RoundNonNegative", RoundNonNegative, 1, 0, 0.75, 0.8},
        SingleCase{"RoundNonNegative", RoundNonNegative, 1, 0, -0.75, 0.8},
        SingleCase{"RoundNonNegative", RoundNonNegative, 1, 0, 0.04, 0},
        // Twelve decimals of a large coordinate: beyond a 64-bit integer, still exact steps.
        SingleCase{"RoundSigned", RoundSigned, 12, 0, 123456789.0, 123456789.0},
        SingleCase{"RoundSigned", RoundSigned, 12, 1, -98765432.5, -98765432.5},
        SingleCase{"RoundSigned", RoundSigned, 12, 0, 1e300, 1e300}),
    NumberedBy([](const SingleCase& c) { return Words(c.function, c.x, "n", c.n, "m", c.m); }));

TEST(RoundPoint, KeepsTheSignsAndHasNoMinimum) {
    double x = 0.3;
    double y = -0.3;
    RoundPoint(1, 1, x, y); // truncation of the doubles just below 0.3
    EXPECT_EQ(x, 0.2);
    EXPECT_EQ(y, -0.2);
    x = 0.3;
    y = -0.3;
    RoundPoint(1, 0, x, y);
    EXPECT_EQ(x, 0.3);
    EXPECT_EQ(y, -0.3);
    x = 0.004;
    y = -0.004;
    RoundPoint(2, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

struct SegmentCase {
    int n;
    int m;
    int t;
    double in[4];
    double out[4];
};

class RoundSegmentCase : public testing::TestWithParam<SegmentCase> {};

TEST_P(RoundSegmentCase, StraightensAndNeverCollapses) {
    const SegmentCase& c = GetParam();
    double x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
    RoundSegment(c.n, c.m, c.t, x1, y1, x2, y2);
    EXPECT_EQ(x1, c.out[0]);
    EXPECT_EQ(y1, c.out[1]);
    EXPECT_EQ(x2, c.out[2]);
    EXPECT_EQ(y2, c.out[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundSegmentCase,
    testing::Values(SegmentCase{3, 0, 2, {0, 0, 0.004, 10}, {0, 0, 0, 10}},           // nearly vertical
                    SegmentCase{3, 0, 2, {0, 0, 10, 0.004}, {0, 0, 10, 0}},           // nearly horizontal
                    SegmentCase{3, 0, 2, {0, 0, 0.02, 10}, {0, 0, 0.02, 10}},         // beyond the tolerance
                    SegmentCase{3, 0, 2, {0, 0, 0.005, 0.005}, {0, 0, 0.005, 0.005}}, // dx = dy: as rounded
                    SegmentCase{
                        0, 0, 3, {0.1, 0.1, 0.2, 0.2}, {0, 0, 0.001, 0}}, // collapsed: one step along x
                    // Straightened, then collapsed: at t = 0 the step is 1.
                    SegmentCase{2, 0, 0, {1.004, 2, 1.001, 2.002}, {1, 2, 2, 2}},
                    SegmentCase{1, 1, 12, {-1.25, 3.99, 4.01, -2}, {-1.2, 3.9, 4, -2}}),
    NumberedBy([](const SegmentCase& c) { return Words("n", c.n, "m", c.m, "t", c.t); }));

TEST(RoundAngleDeg, RoundsDegreesWithTheFifteenDigitPi) {
    double a = kPi15 / 4 + 0.001;
    RoundAngleDeg(0, 0, a);
    EXPECT_DOUBLE_EQ(a, 45 * kPi15 / 180);
    EXPECT_NE(a, std::numbers::pi / 4); // by the 15-digit pi, not the full one

    a = -(kPi15 / 2 + 0.0001); // -90.0057 degrees
    RoundAngleDeg(2, 0, a);
    EXPECT_DOUBLE_EQ(a, -90.01 * kPi15 / 180);

    a = 0.0174; // 0.99695 degrees
    RoundAngleDeg(1, 1, a);
    EXPECT_DOUBLE_EQ(a, 0.9 * kPi15 / 180);
}

} // namespace
} // namespace karvo
