// Canvas set-up, entity pens and brushes, pixel rectangles and the clipped world segment.

#include "support/RenderFixture.h"

#include <cmath>
#include <limits>

namespace karvo {
namespace {

using test::RenderTest;
using Line = std::pair<TPixelPoint, TPixelPoint>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class GraPenTest : public RenderTest {};

// The first corner is (10,10), so an extent is the second corner minus 10: 12 gives 2 and is thin,
// 13 gives 3 and makes a rectangle. 8 gives -2, so the magnitude counts.
TEST_F(GraPenTest, ScreenRectBecomesALineOrNothingWhenThin) {
    const struct {
        int32_t x2, y2;
        const char* expected;
    } cases[] = {
        {12, 12, ""},                       // at most 2 both ways
        {12, 40, "LineTo (10,10)-(10,40)"}, // 2 wide: the left side
        {40, 11, "LineTo (10,10)-(40,10)"}, // 1 high: the top side
        {8, 40, "LineTo (10,10)-(10,40)"},  // thin the other way
        {40, 40, "Rectangle (10,10)-(40,40)"},
        {13, 13, "Rectangle (10,10)-(13,13)"},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        GraScreenRect(canvas, 10, 10, c.x2, c.y2);
        std::string drawn;
        for (const TCanvasCall& call : canvas.Calls()) {
            if (call.Kind == TCanvasCallKind::MoveTo) continue;
            // Appending means an unexpected extra drawing call lengthens the string and fails the
            // case; the cut drops the pen details, which are not compared here.
            drawn += DescribeCall(call).substr(0, DescribeCall(call).find(" pen"));
        }
        EXPECT_EQ(drawn, c.expected) << c.x2 << "," << c.y2;
    }
}

TEST_F(GraPenTest, ScreenRectTakesSaturatedCornersWithoutOverflow) {
    // With far at 2^30, far - (-far) is 2^31, one more than int32_t holds, so a width computed in
    // that type would overflow.
    const int32_t far = 1 << 30;
    GraScreenRect(canvas, -far, -far, far, far);
    ASSERT_EQ(canvas.Count(TCanvasCallKind::Rectangle), 1u);
    GraScreenRect(canvas, -far, 5, far, 6);
    EXPECT_EQ(Lines().back(), (Line{{-far, 5}, {far, 5}}));
}

TEST_F(GraPenTest, FillBackgroundLeavesAOnePixelCopyPenAndAClearBrush) {
    GraAttribute->SetBackMode(1);
    // Colour, width and mode differ from the values expected below, so leftovers of the caller's
    // pen would be noticed.
    canvas.Pen = {0x123456, 7, TPenStyle::Dot, TPenMode::Xor};
    GraFillBackground(canvas, 640, 480);
    const TCanvasCall* rect = canvas.Nth(TCanvasCallKind::Rectangle, 0);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Points, (std::vector<TPixelPoint>{{0, 0}, {640, 480}}));
    EXPECT_EQ(rect->Pen.Color, 0x000000u);
    EXPECT_EQ(rect->Pen.Width, 1);
    EXPECT_EQ(rect->Pen.Mode, TPenMode::Copy);
    // The recorded call holds the tools used for the fill; canvas.Brush below is the state left
    // afterwards, clear again for later outlines.
    EXPECT_EQ(rect->Brush, (TCanvasBrush{0x000000, TBrushStyle::Solid}));
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
    EXPECT_EQ(canvas.Pen.Color, 0x000000u);
}

TEST_F(GraPenTest, PenAndBrushStyleCodes) {
    // Indexed by style code: 6 is past the last distinct style and falls back to solid, as does
    // -1, tested apart because it cannot index the array.
    const TPenStyle pens[] = {TPenStyle::Solid,      TPenStyle::Dash,  TPenStyle::Dot,  TPenStyle::DashDot,
                              TPenStyle::DashDotDot, TPenStyle::Clear, TPenStyle::Solid};
    for (int32_t code = 0; code <= 6; ++code) {
        // GraSetPen must clear the brush itself; without this reset, the clear brush left by the
        // previous code would satisfy the check.
        canvas.Brush.Style = TBrushStyle::Solid;
        GraSetPen(canvas, 0x0000FF, code, 3);
        EXPECT_EQ(canvas.Pen.Style, pens[code]) << code;
        EXPECT_EQ(canvas.Pen.Width, 3);
        EXPECT_EQ(canvas.Pen.Color, 0x0000FFu);
        EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
    }
    GraSetPen(canvas, 0, -1, 1);
    EXPECT_EQ(canvas.Pen.Style, TPenStyle::Solid);

    const TBrushStyle brushes[] = {TBrushStyle::Clear,    TBrushStyle::Solid,     TBrushStyle::Horizontal,
                                   TBrushStyle::Vertical, TBrushStyle::FDiagonal, TBrushStyle::BDiagonal,
                                   TBrushStyle::Cross,    TBrushStyle::DiagCross, TBrushStyle::Clear};
    // Code 8 is past the last pattern and gives a clear brush, like code 0.
    for (int32_t code = 0; code <= 8; ++code) {
        GraSetBrush(canvas, 0x00FF00, code);
        EXPECT_EQ(canvas.Brush, (TCanvasBrush{0x00FF00, brushes[code]})) << code;
    }
}

TEST_F(GraPenTest, CopyAndXorModes) {
    // Xor comes first, so the copy check shows a change and not an untouched initial mode.
    GraSetXorMode(canvas);
    EXPECT_EQ(canvas.Pen.Mode, TPenMode::Xor);
    GraSetCopyMode(canvas);
    EXPECT_EQ(canvas.Pen.Mode, TPenMode::Copy);
}

TEST_F(GraPenTest, DetailedEntityPenWidthIsRoundedToEvenAndCapped) {
    GraAttribute->SetDrawMode(1);
    // The width is millimetres times pixels per millimetre, limited to 400: 0.5 * 1000 is 500 and
    // becomes 400. 1e300 does not fit an int32_t, so the limit has to act before the conversion.
    // Zero, negative and NaN widths give 0.
    const struct {
        double mm, scale;
        int32_t pixels;
    } cases[] = {
        {0.5, 5, 2}, // 2.5 goes to the even neighbour
        {0.7, 5, 4}, // 3.5 likewise
        {0.3, 5, 2}, // 1.5
        {0.5, 1000, 400}, {1e300, 1, 400}, {0, 5, 0}, {-0.5, 5, 0}, {kNaN, 5, 0},
    };
    for (const auto& c : cases) {
        test::SetTestView(0, 0, c.scale, 1000, 1000);
        canvas.Brush.Style = TBrushStyle::Solid;
        GraSetEntityPen(canvas, 0, 2, 2, c.mm);
        EXPECT_EQ(canvas.Pen.Width, c.pixels) << c.mm << " mm at " << c.scale;
        EXPECT_EQ(canvas.Pen.Style, TPenStyle::Solid);
        EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
    }
}

TEST_F(GraPenTest, SimpleDisplayDotsEveryLineTypeButOneAndThirtyOne) {
    GraAttribute->SetDrawMode(0);
    for (int32_t lineType : {1, 31, 2, 9, 11, 45, 0, 99}) {
        GraSetEntityPen(canvas, 0, 2, lineType, 0.5);
        EXPECT_EQ(canvas.Pen.Width, 0);
        EXPECT_EQ(canvas.Pen.Style, lineType == 1 || lineType == 31 ? TPenStyle::Solid : TPenStyle::Dot)
            << lineType;
    }
}

TEST_F(GraPenTest, EntityColourFollowsTheLayerStateThenThePen) {
    GraAttribute->SetGrayColor(0x606060);
    // State 2 shows a layer in the grey colour and state 3 in the background colour; layer 0x11 is
    // left alone for comparison.
    GraAttribute->SetLayerState(0x12, 2);
    GraAttribute->SetLayerState(0x13, 3);
    const TColor pen6 = GraAttribute->GetPenColor(6);
    const struct {
        int32_t layer, pen;
        TColor color;
    } cases[] = {
        {0x11, 6, pen6},     {0x12, 6, 0x606060},
        {0x13, 6, 0xFFFFFF}, {0x11, 0, 0xFFFFFF}, // not a pen: the background
        {0x12, 0, 0x606060},                      // the layer state wins
        {-1, 6, pen6},                            // outside the layer table: shown
        {300, 6, pen6},
    };
    for (const auto& c : cases) {
        GraSetEntityPen(canvas, c.layer, c.pen, 1, 0);
        EXPECT_EQ(canvas.Pen.Color, c.color) << c.layer << "/" << c.pen;
        GraSetEntityBrush(canvas, c.layer, c.pen, 1);
        EXPECT_EQ(canvas.Brush, (TCanvasBrush{c.color, TBrushStyle::Solid}));
    }
}

TEST_F(GraPenTest, SegmentIsClippedToTheView) {
    test::SetTestView(0, 0, 2, 200, 100); // world 0..100 x 0..50
    GraSegment(canvas, -50, 25, 50, 25);  // enters at the left edge
    GraSegment(canvas, 10, 10, 20, 30);   // wholly inside
    GraSegment(canvas, -10, 60, 200, 60); // wholly above
    GraSegment(canvas, 50, -10, 50, 100); // crosses both horizontal edges
    // A world point maps to pixel (2x, 100 - 2y), so (10, 10) becomes (20, 80). The third segment
    // adds no entry. The last runs from world y 0 to 50, rows 100 to 0: clipping keeps the
    // direction.
    EXPECT_EQ(Lines(),
              (std::vector<Line>{{{0, 50}, {100, 50}}, {{20, 80}, {40, 40}}, {{100, 100}, {100, 0}}}));
}

TEST_F(GraPenTest, SegmentWithADamagedCoordinateDrawsNothing) {
    const double bad[] = {kNaN, kInf, -kInf};
    // A bad value visits the four coordinates in turn, since a check on one end or axis alone
    // would miss the others.
    for (double v : bad) {
        GraSegment(canvas, v, 10, 20, 20);
        GraSegment(canvas, 10, v, 20, 20);
        GraSegment(canvas, 10, 10, v, 20);
        GraSegment(canvas, 10, 10, 20, v);
    }
    EXPECT_EQ(canvas.DrawCount(), 0u);
    // Finite but astronomic ends are cut to the view.
    GraSegment(canvas, -1e308, 500, 1e308, 500);
    // 1e308 - (-1e308) exceeds the largest double, about 1.8e308, so clipping by the plain
    // difference of the ends would meet an infinity. The expected line still spans the full view.
    EXPECT_EQ(Lines(), (std::vector<Line>{{{0, 500}, {1000, 500}}}));
}

} // namespace
} // namespace karvo
