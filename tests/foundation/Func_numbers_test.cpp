/*
 * Checks the number helpers: rounding to whole numbers and decimals, angles, rotation and distance
 * in the plane, and the length of a line of text. The rounding rules stand in tables in which each
 * row becomes a test of its own, and the rest are called directly. Results are compared exactly
 * where the arithmetic allows it. Rotations get a small tolerance instead, because a double cannot
 * hold pi / 2 exactly.
 */
#include "foundation/Func_.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace karvo {
namespace {

using test::NumberedBy;
using test::Word;
using test::Words;

using namespace std::numbers;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct IntCase {
    double x;
    int32_t expected;
};

class RoundToIntCase : public testing::TestWithParam<IntCase> {};

TEST_P(RoundToIntCase, RoundsHalvesAwayFromZeroAndSaturates) {
    EXPECT_EQ(RoundToInt(GetParam().x), GetParam().expected) << GetParam().x;
}

// Results are held within 2^30 = 1073741824 on either side, infinities included, and NaN gives 0.
// The value 1073741823.4 lies just below the limit and is still rounded normally.
INSTANTIATE_TEST_SUITE_P(Table, RoundToIntCase,
                         testing::Values(IntCase{2.5, 3}, IntCase{-2.5, -3}, IntCase{-0.4, 0},
                                         IntCase{0.5, 1}, IntCase{1.4999999, 1}, IntCase{-1.5, -2},
                                         // The largest double below 0.5: the sum must not round up to 1.
                                         IntCase{0.49999999999999994, 0}, IntCase{1073741823.4, 1073741823},
                                         IntCase{1e20, 1 << 30}, IntCase{-1e20, -(1 << 30)},
                                         IntCase{kInf, 1 << 30}, IntCase{-kInf, -(1 << 30)},
                                         IntCase{kNaN, 0}),
                         NumberedBy([](const IntCase& c) { return Word(c.x); }));

struct DecimalsCase {
    // Values from 0 to 9 are used as given and others count as 0, so 7.6 with -1 becomes 8.
    int n;
    // 0 cuts towards zero, 1 goes up to the next step and 2 rounds halves away from zero.
    int mode;
    double x;
    double expected;
};

class RoundDecimalsCase : public testing::TestWithParam<DecimalsCase> {};

TEST_P(RoundDecimalsCase, GivesTheStep) {
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(RoundDecimals(c.n, c.mode, c.x), c.expected) << c.n << " " << c.mode << " " << c.x;
}

// Mode 1 adds 0.9999999999 of a step and then cuts. 1.2300000000001 is 123.00000000001 steps,
// which gives 123.99999999991 and so 1.23; 1.231 is 123.1 steps, which passes 124 and gives 1.24.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundDecimalsCase,
    testing::Values(DecimalsCase{2, 1, 1.2300000000001, 1.23}, // within the 0.9999999999 margin
                    DecimalsCase{2, 1, 1.231, 1.24}, DecimalsCase{2, 1, 1.23, 1.23},
                    DecimalsCase{0, 2, -2.5, -3}, DecimalsCase{10, 2, 1.23456, 1}, // n above 9 counts as 0
                    DecimalsCase{-1, 2, 7.6, 8}, DecimalsCase{2, 0, 1.239, 1.23},
                    DecimalsCase{2, 0, -1.239, -1.23}, DecimalsCase{1, 2, 0.25, 0.3},
                    DecimalsCase{3, 5, 2.0004999, 2.0},
                    DecimalsCase{9, 2, 123456789.123456789, 123456789.123456789},
                    // Far beyond the range of a 64-bit integer: truncl, never an integer cast.
                    DecimalsCase{9, 0, 1e15, 1e15}, DecimalsCase{9, 2, -3e300, -3e300}),
    NumberedBy([](const DecimalsCase& c) { return Words(c.x, "to", c.n, "mode", c.mode); }));

TEST(RoundTo12Decimals, RoundsTheMagnitudeAndKeepsTheSign) {
    EXPECT_DOUBLE_EQ(RoundTo12Decimals(0.1234567890126), 0.123456789013);
    EXPECT_DOUBLE_EQ(RoundTo12Decimals(-0.1234567890124), -0.123456789012);
    // 4e-13 is 0.4 of a step, so it rounds to zero.
    EXPECT_EQ(RoundTo12Decimals(4e-13), 0);
    EXPECT_DOUBLE_EQ(RoundTo12Decimals(123456789.5), 123456789.5); // 1.2e20 steps: no overflow
}

TEST(VectorAngle, LiesInZeroToTwoPi) {
    // atan2 would give -pi / 2 here; negative angles are moved up by a full turn.
    EXPECT_DOUBLE_EQ(VectorAngle(0, -1), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(VectorAngle(-1, 0), pi);
    EXPECT_DOUBLE_EQ(VectorAngle(1, 1), pi / 4);
    // By its direction alone this would be near 7 pi / 4, but both parts are too small to count as
    // a direction.
    EXPECT_EQ(VectorAngle(1e-15, -1e-15), 0); // a zero vector
    EXPECT_DOUBLE_EQ(VectorAngle(1e-14, 0), 0);
}

TEST(RotatePoint, TurnsCounterClockwiseAboutTheCentre) {
    double x = 0;
    double y = 0;
    // The point lies (2, 0) from the centre (1, 1). A quarter turn makes that (0, 2), hence (1,
    // 3).
    RotatePoint(x, y, 3, 1, 1, 1, pi / 2);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, 3, 1e-15);
    EXPECT_DOUBLE_EQ(RotateX(3, 1, 1, 1, pi), -1);
    EXPECT_NEAR(RotateY(3, 1, 1, 1, pi), 1, 1e-15);

    // The result may go into the variables the point came from.
    double px = 2;
    double py = 0;
    // Both results must be worked out before either is stored. With x already overwritten by 0, y
    // would come out as 0 and not 2.
    RotatePoint(px, py, px, py, 0, 0, pi / 2);
    EXPECT_NEAR(px, 0, 1e-15);
    EXPECT_NEAR(py, 2, 1e-15);
}

TEST(Distance, AndSamePointWithItsBounds) {
    EXPECT_DOUBLE_EQ(Distance(1, 1, 4, 5), 5);
    EXPECT_TRUE(SamePoint(1, 1, 1 + 1e-14, 1 - 1e-14)); // the bound counts
    EXPECT_FALSE(SamePoint(0, 0, 2e-14, 0));
    // Comparisons with NaN are false, so the test has to ask whether the points are within the
    // bound, not whether they are beyond it.
    EXPECT_FALSE(SamePoint(0, 0, 0, kNaN));
}

// A one-byte character is half the height wide and a two-byte one the full height. The gap follows
// the character before it: with spacing 1 it is 0.5 after "a" and 1 after a two-byte character.
// Nothing is added after the last one.
TEST(TextRunLength, AddsSpacingOnlyBetweenCharacters) {
    EXPECT_EQ(TextRunLength("", 4, 1), 0);
    EXPECT_EQ(TextRunLength("a", 4, 1), 2);
    EXPECT_EQ(TextRunLength("ab", 4, 1), 2 + 0.5 + 2);
    EXPECT_EQ(TextRunLength("\x95\x5C", 4, 1), 4); // 表: one two-byte character
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \x5C escape.
    EXPECT_EQ(TextRunLength("\x95\x5C"
                            "a",
                            4, 1),
              4 + 1 + 2);
    EXPECT_EQ(TextRunLength("a\x95\x5C", 4, -1), 2 - 0.5 + 4); // a negative spacing overlaps
    EXPECT_EQ(TextRunLength("a\x82", 4, 1), 2 + 0.5 + 2);      // a lone lead byte advances as one byte
}

TEST(SwapDoubles, ExchangesTheValues) {
    double a = 1;
    double b = 2;
    SwapDoubles(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

} // namespace
} // namespace karvo
