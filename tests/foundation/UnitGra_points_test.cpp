// Point elements: temporary circles, plain dots and the point-code symbols with their pens, fills,
// turn and scale.

#include "support/RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace karvo {
namespace {

using test::RenderTest;
using Line = std::pair<TPixelPoint, TPixelPoint>;
using Points = std::vector<TPixelPoint>;

constexpr double kPi = std::numbers::pi;

// Half the width of a polygon's pixel box: the radius of a sampled circle.
int32_t HalfWidth(const Points& points) {
    // The list must not be empty, because lo and hi are dereferenced unchecked. The division below
    // truncates, so a box 51 pixels wide gives 25.
    const auto [lo, hi] = std::minmax_element(
        points.begin(), points.end(), [](const TPixelPoint& a, const TPixelPoint& b) { return a.X < b.X; });
    return (hi->X - lo->X) / 2;
}

// Places the point under test at (50, 50) mm, pixel (500, 500) in the default view, and records
// one drawing at a time: Draw makes the call, then the tests read Lines, Colours or the recorded
// shapes.
class GraPointTest : public RenderTest {
protected:
    void SetUp() override {
        // The base set-up runs first so that it cannot overwrite the draw mode and view chosen
        // here.
        RenderTest::SetUp();
        GraAttribute->SetDrawMode(1);
        test::SetTestView(0, 0, 10, 1000, 1000); // 10 pixels per millimetre, 0..100 mm
    }
    // An override of -1 means no override colour, width is in hundredths of a millimetre (150 is
    // 1.5 mm), and the pen is fixed at 2. The canvas is cleared first, so a test that needs an
    // earlier drawing has to copy its points.
    void Draw(int32_t code, double angle = 0, double scale = 1, int32_t override = -1, int32_t width = 0,
              int32_t layer = 0, int32_t temporary = 0) {
        canvas.Clear();
        GraPointEntity(canvas, temporary, code, 50, 50, angle, scale, layer, 2, override, width);
    }
    // Every call that outlines or fills something, as (pen colour, brush colour or -1 when clear).
    std::vector<std::pair<TColor, int64_t>> Colours() const {
        std::vector<std::pair<TColor, int64_t>> colours;
        for (const TCanvasCall& call : canvas.Calls()) {
            if (call.Kind == TCanvasCallKind::MoveTo) continue;
            // Only a polygon counts as filled: lines and polylines also carry a brush but do not
            // use it.
            const bool fills =
                call.Kind == TCanvasCallKind::Polygon && call.Brush.Style != TBrushStyle::Clear;
            colours.emplace_back(call.Pen.Color, fills ? int64_t(call.Brush.Color) : -1);
        }
        return colours;
    }
};

TEST_F(GraPointTest, TemporaryPointIsAThreePixelCircleAtEveryZoomWhateverItsCode) {
    for (double scale : {0.5, 10.0, 400.0}) {
        // The origin keeps (50, 50) in mid-view at each scale: at 0.5 it is 50 - 1000 = -950, and
        // the view spans 2000 mm.
        test::SetTestView(50 - 500 / scale, 50 - 500 / scale, scale, 1000, 1000);
        Draw(5, 1, 3, -1, 0, 0, 1);
        ASSERT_EQ(canvas.DrawCount(), 1u) << scale;
        const TCanvasCall* circle = canvas.Nth(TCanvasCallKind::Polygon, 0);
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->Points.size(), 72u);
        EXPECT_EQ(HalfWidth(circle->Points), 3) << scale;
        EXPECT_EQ(circle->Brush.Style, TBrushStyle::Clear);
        EXPECT_EQ(circle->Pen.Width, 0);
    }
}

TEST_F(GraPointTest, PlainPointIsADotOfThePointSizeAndHalfTheLineWidth) {
    // The radius is the point size plus half the line width, 0.2 + 0.1 / 2 = 0.25 mm, hence 25
    // pixels at 100 pixels per millimetre.
    GraAttribute->SetPen(2, 0x0000FF, 0.1, 0.2);
    test::SetTestView(0, 0, 100, 10000, 10000);
    Draw(0, 1, 5); // angle and scale play no part
    const TCanvasCall* dot = canvas.Nth(TCanvasCallKind::Polygon, 0);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(HalfWidth(dot->Points), 25); // 0.25 mm
    EXPECT_EQ(dot->Pen.Width, 0);
    EXPECT_EQ(dot->Brush, (TCanvasBrush{0x0000FF, TBrushStyle::Solid}));
    // Smaller than a pixel: one pixel of radius.
    test::SetTestView(0, 0, 2, 1000, 1000);
    // At 2 pixels per millimetre, 0.25 mm is half a pixel, which is raised to 1.
    Draw(0);
    EXPECT_EQ(HalfWidth(canvas.Nth(TCanvasCallKind::Polygon, 0)->Points), 1);
}

TEST_F(GraPointTest, ArrowheadPointsAlongTheAngleWithItsTipOnThePoint) {
    // Scale 2 doubles an arrow of 7.5 by 2.5 mm. Its tail lies at y 50 - 15 = 35 mm, which is row
    // 1000 - 350 = 650, and 2.5 mm to either side gives columns 475 and 525.
    Draw(1, kPi / 2, 2);
    const TCanvasCall* arrow = canvas.Nth(TCanvasCallKind::Polygon, 0);
    ASSERT_NE(arrow, nullptr);
    // The point (50, 50) is pixel (500, 500); the arrow is 15 mm long, 5 mm wide, below its tip.
    EXPECT_EQ(arrow->Points, (Points{{500, 500}, {475, 650}, {525, 650}}));
    EXPECT_EQ(arrow->Brush, (TCanvasBrush{0xFFFFFF, TBrushStyle::Solid})); // the background
}

TEST_F(GraPointTest, SymbolSegments) {
    const struct {
        int32_t code;
        std::vector<Line> lines;
    } cases[] = {
        // Halves round away from zero before the flip of y: 51.25 mm is pixel 513, so y 1000 - 513.
        {-4, {{{500, 487}, {500, 512}}, {{488, 500}, {513, 500}}}},
        {9, {{{500, 500}, {425, 487}}, {{500, 500}, {425, 512}}}},
        {10, {{{518, 482}, {482, 518}}}},
        {-7, {{{509, 491}, {491, 509}}, {{491, 491}, {509, 509}}}},
        {-5,
         {{{488, 512}, {513, 512}},
          {{513, 512}, {513, 487}},
          {{513, 487}, {488, 487}},
          {{488, 487}, {488, 512}}}},
    };
    for (const auto& c : cases) {
        Draw(c.code);
        // The comparison covers the order and direction of the strokes as well as their positions.
        EXPECT_EQ(Lines(), c.lines) << c.code;
    }
    Draw(-6); // three sides
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines().front().first, (TPixelPoint{500, 483}));
    Draw(-1); // three strokes
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(GraPointTest, WaveIsTwoQuarterArcsEndingAtThePoint) {
    Draw(8);
    ASSERT_EQ(canvas.Count(TCanvasCallKind::Polyline), 2u);
    const Points& first = canvas.Nth(TCanvasCallKind::Polyline, 0)->Points;
    const Points& second = canvas.Nth(TCanvasCallKind::Polyline, 1)->Points;
    // The arcs start 2.5 mm from the point on both axes, one up and to the right, the other down
    // and to the left, and run towards it.
    EXPECT_EQ(first.front(), (TPixelPoint{525, 475}));
    EXPECT_EQ(first.back(), (TPixelPoint{500, 500}));
    EXPECT_EQ(second.front(), (TPixelPoint{475, 525}));
    EXPECT_EQ(second.back(), (TPixelPoint{500, 500}));
}

TEST_F(GraPointTest, SolidSymbolsUseThePensOwnWidthAndTheElementColour) {
    GraAttribute->SetPen(2, 0x00FF00, 0.3, 0.2);
    for (int32_t code : {5, 6, 7, 12, -8, -3}) {
        Draw(code, 0, 1, -1, 150); // the element's own 1.5 mm is ignored
        const TCanvasCall* shape = canvas.Nth(TCanvasCallKind::Polygon, 0);
        ASSERT_NE(shape, nullptr) << code;
        EXPECT_EQ(shape->Pen.Width, 3) << code; // 0.3 mm at 10 pixels per millimetre
        EXPECT_EQ(shape->Brush, (TCanvasBrush{0x00FF00, TBrushStyle::Solid})) << code;
    }
    Draw(-2, 0, 1, -1, 150); // an outline symbol keeps the element's width
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Pen.Width, 15);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Brush.Style, TBrushStyle::Clear);
}

TEST_F(GraPointTest, CodesTwelveAndMinusEightDrawTheSolidDiscOfSeven) {
    Draw(7);
    // A copy, because the next Draw clears the canvas. Code 1000 in the loop shows that an unknown
    // code also becomes the disc.
    const auto seven = canvas.Calls();
    for (int32_t code : {12, -8, 1000}) {
        Draw(code);
        ASSERT_EQ(canvas.Calls().size(), seven.size());
        EXPECT_EQ(canvas.Calls().back().Points, seven.back().Points) << code;
    }
}

TEST_F(GraPointTest, ScaleZeroDrawsAtScaleOne) {
    Draw(2, 0, 1);
    const Points one = canvas.Nth(TCanvasCallKind::Polygon, 0)->Points;
    Draw(2, 0, 0);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Points, one);
    // A negative scale also falls back to 1 rather than mirroring the symbol.
    Draw(2, 0, -3);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Points, one);
}

TEST_F(GraPointTest, OverrideColoursEveryOutlineAndFill) {
    for (int32_t code = -8; code <= 12; ++code) {
        Draw(code, 0.3, 1, 0x345678);
        // Without this check a code that drew nothing would pass, since the loop below would have
        // no colours to compare.
        ASSERT_FALSE(Colours().empty()) << code;
        for (const auto& [pen, brush] : Colours()) {
            EXPECT_EQ(pen, 0x345678u) << code;
            if (brush >= 0) {
                EXPECT_EQ(brush, 0x345678) << code;
            }
        }
    }
}

TEST_F(GraPointTest, GreyLayerOutlinesInGreyAndFillsWithTheBackground) {
    GraAttribute->SetGrayColor(0x707070);
    GraAttribute->SetLayerState(3, 2);
    Draw(2, 0, 1, -1, 0, 3);
    // Comparing the whole list also requires exactly one drawing call. The fill takes the
    // background and not the layer's grey.
    EXPECT_EQ(Colours(), (std::vector<std::pair<TColor, int64_t>>{{0x707070, 0xFFFFFF}}));
    Draw(11, 0, 1, -1, 0, 3); // outline arrow: no fill
    EXPECT_EQ(Colours(), (std::vector<std::pair<TColor, int64_t>>{{0x707070, -1}}));
}

TEST_F(GraPointTest, DamagedPointDrawsNothing) {
    for (double bad : {std::nan(""), HUGE_VAL}) {
        for (int32_t code : {-7, 0, 1, 5, 8}) {
            canvas.Clear();
            GraPointEntity(canvas, 0, code, bad, 50, 0, 1, 0, 2, -1, 0);
            if (code != 0) { // a plain dot takes neither angle nor scale
                GraPointEntity(canvas, 0, code, 50, 50, bad, 1, 0, 2, -1, 0);
                // A NaN or infinite scale suppresses the symbol, unlike 0 or a negative one, which
                // draws at scale 1.
                GraPointEntity(canvas, 0, code, 50, 50, 0, bad, 0, 2, -1, 0);
            }
            EXPECT_EQ(canvas.DrawCount(), 0u) << code << " " << DescribeCalls(canvas.Calls());
        }
    }
}

} // namespace
} // namespace karvo
