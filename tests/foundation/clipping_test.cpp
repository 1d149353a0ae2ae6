// Outcodes, classification and segment clipping against the view window (0, 0)-(100, 100).
#include "foundation/clipping.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <ostream>

namespace karvo {
namespace {

using test::NamedBy;
using test::NumberedBy;
using test::Words;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Given in the argument order of the functions under test: left, bottom, right, top. The
// narrow-window test is the one place that uses other bounds.
constexpr double L = 0, B = 0, R = 100, T = 100;

// The code is a sum of bits: 1 for left, 2 for right, 4 for bottom, 8 for top. So (-5, 120) gives
// 1 + 8 = 9 and (150, -5) gives 2 + 4 = 6.
struct OutcodeCase {
    double x, y;
    int code;
};

class Outcodes : public testing::TestWithParam<OutcodeCase> {};

TEST_P(Outcodes, NameTheEdgesAPointIsBeyond) {
    const OutcodeCase& c = GetParam();
    EXPECT_EQ(ComputeOutcode(c.x, c.y, L, B, R, T), c.code) << c.x << ", " << c.y;
    // A single point cannot cross the window, so the answer is 0 or 2 and never 1: one set bit is
    // enough for outside.
    EXPECT_EQ(ClassifyPoint(c.x, c.y, L, B, R, T), c.code == 0 ? 0 : 2) << c.x << ", " << c.y;
}

// The margin of 1e-12 reaches inward at each edge, so 100 - 1e-13 is already beyond the right one.
// A coordinate that is not finite sets all four bits, even when the other coordinate is a good 50.
INSTANTIATE_TEST_SUITE_P(Table, Outcodes,
                         testing::Values(OutcodeCase{50, 50, 0},
                                         OutcodeCase{0, 50, 1},     // on an edge is beyond it
                                         OutcodeCase{1e-13, 50, 1}, // less than 1e-12 inside
                                         OutcodeCase{2e-12, 50, 0}, OutcodeCase{50, 100, 8},
                                         OutcodeCase{-5, 120, 9}, OutcodeCase{150, -5, 6},
                                         OutcodeCase{100 - 1e-13, 50, 2}, OutcodeCase{50, 1e-13, 4},
                                         OutcodeCase{kNaN, 50, 15}, OutcodeCase{50, kInf, 15}),
                         NumberedBy([](const OutcodeCase& c) { return Words(c.x, c.y); }));

TEST(ComputeOutcode, NarrowWindowGivesBothBitsOfAnAxis) {
    // The window is as wide as the margin, so x = 5e-13 is less than 1e-12 from both sides: 1 + 2
    // = 3.
    EXPECT_EQ(ComputeOutcode(5e-13, 50, 0, 0, 1e-12, 100), 3);
}

// Both results use 0 for inside, 1 for crossing and 2 for outside. They are kept apart because the
// classification looks at the ends alone, while clipping may find that a segment taken for
// crossing misses the window.
struct SegmentCase {
    const char* what;
    double x1, y1, x2, y2;
    int classified;            // ClassifySegment
    int result;                // ClipSegment
    double cx1, cy1, cx2, cy2; // the ends after ClipSegment
};

void PrintTo(const SegmentCase& c, std::ostream* out) {
    *out << c.what;
}

class Segments : public testing::TestWithParam<SegmentCase> {};

TEST_P(Segments, AreClassifiedAndClipped) {
    const SegmentCase& c = GetParam();
    const int classified = ClassifySegment(c.x1, c.y1, c.x2, c.y2, L, B, R, T);
    EXPECT_EQ(classified, c.classified) << c.what;
    // ClipSegment moves the ends in place, so it works on copies and the case keeps its input.
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(ClipSegment(x1, y1, x2, y2, L, B, R, T), c.result) << c.what;
    EXPECT_NEAR(x1, c.cx1, 1e-12) << c.what;
    EXPECT_NEAR(y1, c.cy1, 1e-12) << c.what;
    EXPECT_NEAR(x2, c.cx2, 1e-12) << c.what;
    EXPECT_NEAR(y2, c.cy2, 1e-12) << c.what;
}

// The diagonal lies on x + y = 40, hence the new ends (0, 40) and (40, 0). A segment along the
// left edge is outside because both its ends carry bit 1.
INSTANTIATE_TEST_SUITE_P(
    Table, Segments,
    testing::Values(SegmentCase{"inside", 10, 10, 20, 30, 0, 0, 10, 10, 20, 30},
                    SegmentCase{"on the left edge", 0, 10, 0, 90, 2, 2, 0, 10, 0, 90},
                    SegmentCase{"into the window", -50, 50, 50, 50, 1, 1, 0, 50, 50, 50},
                    SegmentCase{"through the window", -50, 50, 150, 50, 1, 1, 0, 50, 100, 50},
                    SegmentCase{"both beyond the left edge", -10, 50, -10, 60, 2, 2, -10, 50, -10, 60},
                    SegmentCase{"vertical through", 50, -10, 50, 110, 1, 1, 50, 0, 50, 100},
                    SegmentCase{"diagonal across the bottom-left corner", -10, 50, 50, -10, 1, 1, 0, 40, 40,
                                0},
                    // Outside the top-left corner (the ends share no edge, so it classifies as crossing): the
                    // first end goes onto the left edge line (0, 110), then onto the top edge line (-10,
                    // 100); the second end meets (-10, 100) too, and the ends coincide.
                    SegmentCase{"past the top-left corner", -20, 90, 10, 120, 1, 2, -10, 100, -10, 100},
                    SegmentCase{"to the corner", 50, 50, 100, 100, 1, 1, 50, 50, 100, 100}),
    NamedBy([](const SegmentCase& c) { return c.what; }));

TEST(ClipSegment, DamagedCoordinatesAreOutside) {
    double x1 = kNaN, y1 = 50, x2 = 50, y2 = 50;
    EXPECT_EQ(ClipSegment(x1, y1, x2, y2, L, B, R, T), 2);
    EXPECT_EQ(x2, 50); // unchanged
    // Only x1 is damaged anew; the other three values carry over from the call above.
    x1 = kInf;
    EXPECT_EQ(ClipSegment(x1, y1, x2, y2, L, B, R, T), 2);
    EXPECT_EQ(ClassifySegment(kInf, 50, 50, 50, L, B, R, T), 2);
    // One bad corner is enough, although the other three lie inside. The same holds below for an
    // angle that is not a number.
    EXPECT_EQ(ClassifyQuad(10, 10, 20, 10, 20, kNaN, 10, 20, L, B, R, T), 2);
    EXPECT_EQ(ClassifyRotatedRect(10, 10, 5, 5, kNaN, L, B, R, T), 2);
}

TEST(ClassifyQuad, NeedsEveryPairBeyondACommonEdgeToBeOutside) {
    EXPECT_EQ(ClassifyQuad(10, 10, 90, 10, 90, 90, 10, 90, L, B, R, T), 0);
    EXPECT_EQ(ClassifyQuad(-10, 50, 50, -10, 110, 50, 50, 110, L, B, R, T), 1); // beyond four different edges
    EXPECT_EQ(ClassifyQuad(110, 0, 120, 0, 120, 10, 110, 10, L, B, R, T), 2);
    EXPECT_EQ(ClassifyQuad(-10, 120, -5, 130, -20, 150, -30, 101, L, B, R, T), 2); // all beyond left and top
    // The codes are 1, 9, 8 and 9. All neighbouring corners share an edge, but the first and third
    // do not (1 and 8), so the diagonal pairs have to be compared too.
    EXPECT_EQ(ClassifyQuad(-10, 50, -10, 120, 50, 120, -20, 110, L, B, R, T),
              1); // (left) and (top) share nothing
    EXPECT_EQ(ClassifyQuad(50, 50, 150, 50, 150, 60, 50, 60, L, B, R, T), 1);
}

TEST(ClassifyRotatedRect, TurnsTheCornersAboutTheFirst) {
    // Angles are in radians; pi / 4 is 45 degrees.
    const double quarter = std::numbers::pi / 4;
    EXPECT_EQ(ClassifyRotatedRect(40, 40, 20, 20, 0, L, B, R, T), 0);
    EXPECT_EQ(ClassifyRotatedRect(40, 40, 20, 20, quarter, L, B, R, T), 0);
    EXPECT_EQ(ClassifyRotatedRect(95, 50, 4, 4, 0, L, B, R, T), 0);
    // The far corner (4, 4) turned by -45 degrees becomes (5.66, 0), which puts it at x = 100.66.
    // Unturned, the rectangle ends at x = 99.
    EXPECT_EQ(ClassifyRotatedRect(95, 50, 4, 4, -quarter, L, B, R, T),
              1); // a turned corner leaves the window
    EXPECT_EQ(ClassifyRotatedRect(200, 200, 5, 5, 1, L, B, R, T), 2);
    EXPECT_EQ(ClassifyRotatedRect(-1, 50, 4, 4, 0, L, B, R, T), 1);
}

} // namespace
} // namespace karvo
