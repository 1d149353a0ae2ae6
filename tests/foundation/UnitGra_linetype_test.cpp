// Typed segments and arcs: dash patterns at their real size, zig-zags, the pattern carried between
// segments, the plain-line cases, and walks that end for every input.

#include "support/RenderFixture.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace karvo {
namespace {

using test::RenderTest;
using Line = std::pair<TPixelPoint, TPixelPoint>;
using Lines_ = std::vector<Line>;

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class GraLineTypeTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // 100 pixels per millimetre over 0..10 mm: line type 2 (0.36, -0.72, 0.36) is 36/72/36 pixels.
        test::SetTestView(0, 0, 100, 1000, 1000);
    }
    // Line-type number 47 (a user SXF type) with the given lengths and amplitude.
    void SetUserType(std::initializer_list<double> lengths, double amplitude = 0) {
        const int32_t index = TgraAttribute::LineTypeIndex(47);
        GraAttribute->SetLineTypeCount(index, int32_t(lengths.size()));
        GraAttribute->SetLineTypeAmplitude(index, amplitude);
        int32_t i = 0;
        for (double length : lengths)
            GraAttribute->SetLineTypeSegment(index, i++, length);
        GraAttribute->UpdateLineTypeLength(index);
    }
};

TEST_F(GraLineTypeTest, DashPatternWalksFromItsStartAndKeepsItsPhase) {
    GraTypedSegment(5, 2, canvas, 1, 1, 2.8, 1); // 1.8 mm
    EXPECT_EQ(Lines(),
              (Lines_{{{100, 900}, {136, 900}}, {{208, 900}, {244, 900}}, {{244, 900}, {280, 900}}}));
    EXPECT_EQ(DashState.LayerIndex, 5);
    EXPECT_EQ(DashState.LineType, 2);
    EXPECT_EQ(DashState.EndX, 2.8);
    EXPECT_EQ(DashState.EndY, 1);
    EXPECT_EQ(DashState.SegmentIndex, 0);
    EXPECT_NEAR(DashState.UsedLength, 0.36, 1e-12);
}

TEST_F(GraLineTypeTest, PatternGoesOnOnlyForTheSameLayerTypeAndEndPoint) {
    GraTypedSegment(5, 2, canvas, 1, 1, 1.2, 1); // ends 0.2 into the first dash
    canvas.Clear();
    GraTypedSegment(5, 2, canvas, 1.2, 1, 1.2, 2); // goes on: 0.16 of dash, then the gap
    EXPECT_EQ(Lines().front(), (Line{{120, 900}, {120, 884}}));
    EXPECT_EQ(Lines()[1], (Line{{120, 812}, {120, 800}})); // the last dash, cut by the end

    const struct {
        int32_t layer, lineType;
        double x, y;
    } restarts[] = {
        {6, 2, 1.2, 2},         // another layer
        {5, 3, 1.2, 2},         // another line type
        {5, 2, 1.2 + 2e-14, 2}, // starting elsewhere
    };
    for (const auto& r : restarts) {
        GraResetDashPhase();
        GraTypedSegment(5, 2, canvas, 1, 1, 1.2, 1);
        GraTypedSegment(5, 2, canvas, 1.2, 1, 1.2, 2);
        canvas.Clear();
        GraTypedSegment(r.layer, r.lineType, canvas, r.x, r.y, r.x, 5);
        ASSERT_FALSE(Lines().empty());
        const Line first = Lines().front();
        const int32_t firstDash = r.lineType == 2 ? 36 : 72;
        EXPECT_EQ(first.first.Y - first.second.Y, firstDash) << r.layer << "/" << r.lineType;
    }
    // Within 1e-14 of the end still goes on.
    GraResetDashPhase();
    GraTypedSegment(5, 2, canvas, 1, 1, 1.2, 1);
    canvas.Clear();
    GraTypedSegment(5, 2, canvas, 1.2 + 5e-15, 1 - 5e-15, 2, 1);
    EXPECT_EQ(Lines().front(), (Line{{120, 900}, {136, 900}}));
}

TEST_F(GraLineTypeTest, ClippedSegmentStartsItsPatternAtTheViewEdge) {
    GraTypedSegment(0, 2, canvas, -5, 1, 1, 1);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().front(), (Line{{0, 900}, {36, 900}}));
    EXPECT_EQ(DashState.EndX, 1);
}

TEST_F(GraLineTypeTest, TinyPatternIsAPlainLineAndLeavesTheState) {
    GraTypedSegment(5, 2, canvas, 1, 1, 1.2, 1);
    const TDashState before = DashState;
    canvas.Clear();
    test::SetTestView(0, 0, 2.0 / 1.44, 1000, 1000); // the whole pattern exactly 2 pixels
    GraTypedSegment(5, 2, canvas, 10, 10, 300, 10);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(DashState.EndX, before.EndX);
    EXPECT_EQ(DashState.UsedLength, before.UsedLength);
}

TEST_F(GraLineTypeTest, SolidTypeAndOutsideSegmentsLeaveTheState) {
    GraTypedSegment(0, 1, canvas, 1, 1, 9, 1);
    EXPECT_EQ(Lines(), (Lines_{{{100, 900}, {900, 900}}}));
    GraTypedSegment(0, 2, canvas, 20, 1, 30, 1); // outside the view
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(DashState.LineType, -1);
}

TEST_F(GraLineTypeTest, ZigZagVerticesLieByTheAmplitudeOnEitherSideAndEndOnTheLine) {
    // Type 11: 32 segments of +-0.6 by the digits 22002200202200202022002200202020, amplitude 0.3.
    GraTypedSegment(0, 11, canvas, 1, 5, 4, 5); // 3 mm: five pieces
    EXPECT_EQ(Lines(), (Lines_{{{100, 500}, {160, 470}},
                               {{160, 470}, {220, 470}},
                               {{220, 470}, {280, 530}},
                               {{280, 530}, {340, 530}},
                               {{340, 530}, {400, 500}}}));
}

TEST_F(GraLineTypeTest, DashedCircleShowsOneContinuousPattern) {
    // A circle of radius 1 mm (chords of 0.087 mm, much shorter than a dash): restarting at every
    // chord would draw it whole; carried on, half the circumference is dash.
    GraTypedArc(0, 2, canvas, 5, 5, 1, 1, 0, 0, 2 * kPi);
    double drawn = 0;
    for (const Line& l : Lines())
        drawn += std::hypot(l.second.X - l.first.X, l.second.Y - l.first.Y);
    EXPECT_NEAR(drawn / (2 * kPi * 100), 0.5, 0.05);
}

TEST_F(GraLineTypeTest, TypedArcInBlockMapsItsChords) {
    GraTypedArcInBlock(0, 1, canvas, 0, 0, 1, 1, 0, 0, kPi, 5, 5, 2, 0, 0, 2, 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines.front().first, (TPixelPoint{700, 500}));
    EXPECT_EQ(lines.back().second, (TPixelPoint{300, 500}));
}

TEST_F(GraLineTypeTest, TypeWithoutSegmentsIsAPlainLine) {
    SetUserType({});
    GraTypedSegment(0, 47, canvas, 1, 1, 9, 1);
    EXPECT_EQ(Lines(), (Lines_{{{100, 900}, {900, 900}}}));
}

TEST_F(GraLineTypeTest, DamagedPatternIsAPlainLineAndDamagedCoordinatesDrawNothing) {
    for (double bad : {kNaN, std::numeric_limits<double>::infinity()}) {
        for (int which = 0; which < 3; ++which) {
            canvas.Clear();
            if (which == 0) SetUserType({0.5, bad});
            if (which == 1) SetUserType({0.5, -0.5}, bad);
            if (which == 2) SetUserType({bad, -0.5});
            GraTypedSegment(0, 47, canvas, 1, 1, 9, 1);
            EXPECT_EQ(Lines(), (Lines_{{{100, 900}, {900, 900}}})) << which;
        }
    }
    SetUserType({0.5, -0.5});
    canvas.Clear();
    GraTypedSegment(0, 47, canvas, kNaN, 1, 9, 1);
    GraTypedSegment(0, 47, canvas, 1, 1, 9, -std::numeric_limits<double>::infinity());
    GraTypedArc(0, 47, canvas, 5, 5, kNaN, 1, 0, 0, 2 * kPi);
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraLineTypeTest, WalkEndsWhenItsStepsNoLongerShortenTheRest) {
    // A view 1e17 mm wide: the segment's length is so far above the pattern that taking a dash off it
    // changes nothing. The walk must give up instead of looping.
    ViewLeft = 0;
    ViewRight = 1e17;
    ViewBottom = 0;
    ViewTop = 1e17;
    ViewScale = 1;
    SetUserType({3, -3});
    GraTypedSegment(0, 47, canvas, 1, 1, 9e16, 1);
    EXPECT_LE(canvas.Count(TCanvasCallKind::LineTo), 4u);
}

TEST_F(GraLineTypeTest, CarriedUsedLengthLongerThanThePieceStepsOn) {
    // The carried state says more of piece 0 was used than the piece now has (the type was edited).
    SetUserType({0.5, -0.5});
    DashState = {0, 47, 1, 1, 0, 2.0};
    GraTypedSegment(0, 47, canvas, 1, 1, 3, 1);
    // What is left of piece 0 is nothing and sets no pixel, so the canvas gets the next dash first.
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().front(), (Line{{150, 900}, {200, 900}}));
    EXPECT_EQ(Lines()[1], (Line{{250, 900}, {300, 900}}));
}

TEST_F(GraLineTypeTest, PiecesThatSetNoPixelAreNotHandedToTheCanvas) {
    // Pieces of 0.004 mm at 100 pixels per millimetre: dashes and gaps of 0.4 pixels, in a pattern
    // of 2.4 pixels, long enough to be walked.
    SetUserType({0.004, -0.004, 0.004, -0.004, 0.004, -0.004});
    GraTypedSegment(0, 47, canvas, 1, 1, 3, 1);
    // About 250 dashes over 200 pixels: only those that reach a new pixel come, never a line of
    // length 0, and a move only where a gap crossed a pixel (never two moves in a row).
    const auto& calls = canvas.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_LT(calls.size(), 250u);
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_FALSE(calls[i].Kind == TCanvasCallKind::MoveTo &&
                     calls[i - 1].Kind == TCanvasCallKind::MoveTo);
    for (const Line& l : Lines())
        EXPECT_NE(l.first, l.second);
    EXPECT_LE(Lines().front().first.X, 103);
    EXPECT_GE(Lines().back().second.X, 299);
    // A zig-zag whose pieces are below a pixel: a single move, too.
    canvas.Clear();
    SetUserType({0.004, -0.004, 0.004, -0.004, 0.004, -0.004}, 0.001);
    GraTypedSegment(1, 47, canvas, 1, 1, 3, 1);
    EXPECT_EQ(canvas.Count(TCanvasCallKind::MoveTo), 1u);
}

} // namespace
} // namespace karvo
