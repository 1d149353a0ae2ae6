// World rectangles, ellipses, arcs, arc solids and the clipped polyline and polygon.

#include "support/RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace karvo {
namespace {

using test::RenderTest;
using Points = std::vector<TPixelPoint>;

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class GraShapesTest : public RenderTest {
protected:
    void SetWorld(std::initializer_list<TWorldPoint> points) {
        WorldPoints.assign(points.begin(), points.end());
        WorldPointCount = int32_t(WorldPoints.size());
    }
    void ExpectListsEmpty() {
        EXPECT_EQ(WorldPointCount, 0);
        EXPECT_TRUE(WorldPoints.empty());
        EXPECT_EQ(ScreenPointCount, 0);
        EXPECT_TRUE(ScreenPoints.empty());
    }
    const Points& OnlyCall(TCanvasCallKind kind) {
        static const Points none;
        EXPECT_EQ(canvas.DrawCount(), 1u) << DescribeCalls(canvas.Calls());
        const TCanvasCall* call = canvas.Nth(kind, 0);
        return call ? call->Points : none;
    }
};

TEST_F(GraShapesTest, RectangleInsideTheViewGoesThroughTheScreenRectangle) {
    test::SetTestView(0, 0, 2, 200, 200); // world 0..100
    GraWorldRect(canvas, 10, 10, 40, 30);
    EXPECT_EQ(OnlyCall(TCanvasCallKind::Rectangle), (Points{{20, 180}, {80, 140}}));
    canvas.Clear();
    GraWorldRect(canvas, 10, 10, 11, 30); // 2 pixels wide: a line
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::LineTo, 0)->Points, (Points{{20, 180}, {20, 140}}));
    canvas.Clear();
    GraWorldRect(canvas, 10, 10, 11, 11); // 2 by 2 pixels: nothing
    EXPECT_EQ(canvas.DrawCount(), 0u);
    ExpectListsEmpty();
}

TEST_F(GraShapesTest, RectangleOutsideDrawsNothingAndOneAcrossAnEdgeIsAPolygon) {
    GraWorldRect(canvas, -50, 10, -10, 40);
    EXPECT_EQ(canvas.DrawCount(), 0u);
    GraWorldRect(canvas, -50, 10, 50, 40);
    EXPECT_EQ(OnlyCall(TCanvasCallKind::Polygon), (Points{{-50, 990}, {50, 990}, {50, 960}, {-50, 960}}));
    ExpectListsEmpty();
}

TEST_F(GraShapesTest, RotatedRectangleTurnsAboutItsFirstCorner) {
    GraRotatedRect(canvas, 100, 100, 200, 150, kPi / 2);
    EXPECT_EQ(OnlyCall(TCanvasCallKind::Polygon), (Points{{100, 900}, {100, 800}, {50, 800}, {50, 900}}));
    ExpectListsEmpty();
}

TEST_F(GraShapesTest, EllipseIsA72PointPolygonAndAnArcA73PointPolyline) {
    GraEllipse(canvas, 500, 500, 100, 0.5, kPi / 2);
    const Points& ellipse = OnlyCall(TCanvasCallKind::Polygon);
    ASSERT_EQ(ellipse.size(), 72u);
    EXPECT_EQ(ellipse[0], (TPixelPoint{500, 400}));  // angle 0 along the tilted axis (up)
    EXPECT_EQ(ellipse[18], (TPixelPoint{450, 500})); // 90 degrees: r f to the left
    canvas.Clear();
    GraArc(canvas, 500, 500, 100, 1, 0, kPi / 2, kPi / 2);
    const Points& arc = OnlyCall(TCanvasCallKind::Polyline);
    ASSERT_EQ(arc.size(), 73u);
    EXPECT_EQ(arc.front(), (TPixelPoint{500, 400}));
    EXPECT_EQ(arc.back(), (TPixelPoint{400, 500}));
    ExpectListsEmpty();
}

TEST_F(GraShapesTest, ArcOfSweepZeroGivesSeventyThreeEqualPoints) {
    GraArc(canvas, 500, 500, 100, 1, 0, 1, 0);
    const Points& arc = OnlyCall(TCanvasCallKind::Polyline);
    EXPECT_EQ(arc, Points(73, arc.front()));
}

TEST_F(GraShapesTest, BlockVariantsMapEveryPoint) {
    // Mirror in x, then shift: (x, y) -> (600 - x, y + 100).
    GraEllipseInBlock(canvas, 100, 100, 50, 1, 0, 600, 100, -1, 0, 0, 1, 1);
    const Points& ellipse = OnlyCall(TCanvasCallKind::Polygon);
    ASSERT_EQ(ellipse.size(), 72u);
    EXPECT_EQ(ellipse[0], (TPixelPoint{450, 800}));
    canvas.Clear();
    GraArcInBlock(canvas, 0, 0, 100, 1, 0, 0, kPi, 600, 400, 2, 0, 0, 2, 4); // scaled by 2 / 4
    const Points& arc = OnlyCall(TCanvasCallKind::Polyline);
    ASSERT_EQ(arc.size(), 73u);
    EXPECT_EQ(arc.front(), (TPixelPoint{200, 900}));
    EXPECT_EQ(arc[36], (TPixelPoint{150, 850}));
}

TEST_F(GraShapesTest, PolylineAboveTheViewDrawsNothingEvenWhenLong) {
    SetWorld({{-5000, 1200}, {5000, 1300}, {-5000, 1500}});
    GraWorldPolyline(canvas);
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraShapesTest, PolylineBreaksWhereItLeavesAndReentersTheView) {
    SetWorld({{100, 100}, {200, 100}, {200, 1100}, {300, 100}, {400, 100}});
    GraWorldPolyline(canvas);
    ASSERT_EQ(canvas.Count(TCanvasCallKind::Polyline), 3u) << DescribeCalls(canvas.Calls());
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polyline, 0)->Points, (Points{{100, 900}, {200, 900}, {200, 0}}));
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polyline, 1)->Points, (Points{{210, 0}, {300, 900}}));
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polyline, 2)->Points, (Points{{300, 900}, {400, 900}}));
    // The caller's list stays as it was.
    EXPECT_EQ(WorldPointCount, 5);
}

TEST_F(GraShapesTest, PolygonOfTwoPointsDrawsNothing) {
    SetWorld({{100, 100}, {200, 200}});
    GraWorldPolygon(canvas);
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraShapesTest, PolygonWithAFirstEdgeOverTheLimitIsAnUnfilledClosedOutline) {
    SetWorld({{100, 100}, {10101, 100}, {100, 500}});
    GraWorldPolygon(canvas);
    EXPECT_EQ(WorldPointCount, 4); // point 0 appended for the caller to empty
    EXPECT_EQ(canvas.Count(TCanvasCallKind::Polygon), 0u);
    // The outline leaves the view at the right and comes back on the second edge.
    ASSERT_EQ(canvas.Count(TCanvasCallKind::Polyline), 3u) << DescribeCalls(canvas.Calls());
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polyline, 0)->Points, (Points{{100, 900}, {1000, 900}}));
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polyline, 2)->Points, (Points{{100, 500}, {100, 900}}));

    canvas.Clear();
    SetWorld({{100, 100}, {10100, 100}, {100, 500}}); // exactly 10000 pixels: filled
    GraWorldPolygon(canvas);
    EXPECT_EQ(canvas.Count(TCanvasCallKind::Polygon), 1u);
}

TEST_F(GraShapesTest, PolygonWithAFarVertexKeepsItsFillAndBoundedPixels) {
    // A solid with one vertex a million pixels away: the visible part is cut from the far triangle.
    SetWorld({{100, 100}, {900, 100}, {900, 900}, {1e6, 1e7}});
    GraWorldPolygon(canvas);
    const Points& polygon = OnlyCall(TCanvasCallKind::Polygon);
    ASSERT_GE(polygon.size(), 3u);
    for (const TPixelPoint& p : polygon) {
        EXPECT_GE(p.X, -4097);
        EXPECT_LE(p.X, 1000 + 4097);
        EXPECT_GE(p.Y, -4097);
        EXPECT_LE(p.Y, 1000 + 4097);
    }
    // The three near corners are kept as they are.
    for (TPixelPoint corner : {TPixelPoint{100, 900}, TPixelPoint{900, 900}, TPixelPoint{900, 100}}) {
        EXPECT_NE(std::find(polygon.begin(), polygon.end(), corner), polygon.end())
            << corner.X << "," << corner.Y;
    }
}

TEST_F(GraShapesTest, PolygonClippingKeepsTheAlternateFillInsideTheView) {
    // A five-pointed star drawn point 0, 2, 4, 1, 3 of a pentagon of radius 5000 around (500, 2200):
    // its points lie beyond the widened view, its first edge is below the limit, and the view sees
    // the star's arms (filled) and its doubly covered middle (empty). A pixel must be inside the
    // clipped polygon by the even-odd rule exactly when it is inside the original.
    std::vector<TWorldPoint> star;
    for (int k : {0, 2, 4, 1, 3}) {
        const double a = kPi / 2 + k * 2 * kPi / 5;
        star.push_back({500 + 5000 * std::cos(a), 2200 + 5000 * std::sin(a)});
    }
    WorldPoints = star;
    WorldPointCount = 5;
    GraWorldPolygon(canvas);
    const Points& polygon = OnlyCall(TCanvasCallKind::Polygon);
    ASSERT_GT(polygon.size(), 5u); // cut, not passed on whole
    auto evenOdd = [](const auto& points, double px, double py) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const double xi = points[i].X, yi = points[i].Y, xj = points[j].X, yj = points[j].Y;
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
    int filled = 0, empty = 0;
    for (int py = 5; py < 1000; py += 30) {
        for (int px = 5; px < 1000; px += 30) {
            const bool expected = evenOdd(star, px + 0.5, 1000 - py - 0.5);
            EXPECT_EQ(evenOdd(polygon, px + 0.5, py + 0.5), expected) << px << "," << py;
            (expected ? filled : empty)++;
        }
    }
    EXPECT_GT(filled, 50);
    EXPECT_GT(empty, 50);
}

TEST_F(GraShapesTest, PolygonOrPolylineWithADamagedPointDrawsNothing) {
    SetWorld({{100, 100}, {kNaN, 200}, {300, 100}});
    GraWorldPolygon(canvas);
    GraWorldPolyline(canvas);
    GraEllipse(canvas, 500, 500, kNaN, 1, 0);
    GraArc(canvas, 500, 500, 100, 1, 0, 0, std::numeric_limits<double>::infinity());
    GraArcSolid(canvas, 101, 500, 500, 100, 1, kNaN, 0, 1, 0);
    GraRotatedRect(canvas, 100, 100, 200, 200, kNaN);
    GraWorldRect(canvas, kNaN, 100, 200, 200);
    // A block divisor of 0 sends every point to infinity.
    GraEllipseInBlock(canvas, 100, 100, 50, 1, 0, 0, 0, 1, 0, 0, 1, 0);
    GraArcSolidInBlock(canvas, 105, 100, 100, 50, 1, 0, 0, 1, 20, 0, 0, 1, 0, 0, 1, 0);
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraShapesTest, ArcSolidFigures) {
    const struct {
        int32_t code;
        double p;
        TCanvasCallKind kind;
        size_t points;
    } cases[] = {
        {101, 100, TCanvasCallKind::Polygon, 72},
        {101, 0, TCanvasCallKind::Polygon, 74},     // arc and centre
        {101, 1e-14, TCanvasCallKind::Polygon, 74}, // still the sector
        {101, 5, TCanvasCallKind::Polygon, 73},     // closed by the chord
        {101, 5 + 9e-15, TCanvasCallKind::Polygon, 73},
        {101, 99.9, TCanvasCallKind::Polygon, 74}, // arc and tangent corner
        {111, 100, TCanvasCallKind::Polyline, 73},
        {111, 3, TCanvasCallKind::Polyline, 73},
        {105, 50, TCanvasCallKind::Polygon, 146},
        {106, 50, TCanvasCallKind::Polygon, 146},
        {106, 0, TCanvasCallKind::Polygon, 146},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        GraArcSolid(canvas, c.code, 500, 500, 100, 0.5, 0, 0, kPi / 2, c.p);
        ASSERT_EQ(canvas.DrawCount(), 1u) << c.code << "/" << c.p;
        const TCanvasCall* call = canvas.Nth(c.kind, 0);
        ASSERT_NE(call, nullptr) << c.code << "/" << c.p;
        EXPECT_EQ(call->Points.size(), c.points) << c.code << "/" << c.p;
        ExpectListsEmpty();
    }
    canvas.Clear();
    GraArcSolid(canvas, 110, 500, 500, 100, 1, 0, 0, kPi, 100);
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraShapesTest, ArcSolidSubKindsMatchWithinAnAbsoluteTolerance) {
    // 1e-14 is below the spacing of doubles at 100: only 100 itself is the disc. Near 0 and 5 the
    // tolerance is wider than the spacing.
    const struct {
        double p;
        size_t points;
    } cases[] = {
        {100, 72},
        {std::nextafter(100.0, 200.0), 74},
        {100.0000000000001, 74},
        {2e-14, 74}, // the corner figure: same count as the sector, but its last point is the corner
        {5 + 2e-14, 74},
        {5 - 9e-15, 73},
    };
    for (const auto& c : cases) {
        canvas.Clear();
        GraArcSolid(canvas, 101, 500, 500, 100, 1, 0, 0, kPi / 2, c.p);
        ASSERT_EQ(canvas.Count(TCanvasCallKind::Polygon), 1u);
        EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Points.size(), c.points) << c.p;
    }
    canvas.Clear();
    GraArcSolid(canvas, 101, 500, 500, 100, 1, 0, 0, kPi / 2, 2e-14);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Points.back(), (TPixelPoint{600, 400})); // corner
}

TEST_F(GraShapesTest, ArcSolidPointsLieWhereTheFigureSays) {
    // Quarter of a circle of radius 100 about (500, 500), from angle 0 to 90 degrees.
    GraArcSolid(canvas, 101, 500, 500, 100, 1, 0, 0, kPi / 2, 0);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Points.back(), (TPixelPoint{500, 500})); // centre
    canvas.Clear();
    GraArcSolid(canvas, 101, 500, 500, 100, 1, 0, 0, kPi / 2, 1);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Points.back(), (TPixelPoint{600, 400})); // corner
    canvas.Clear();
    GraArcSolid(canvas, 111, 500, 500, 100, 1, 0, 1, 1, 100);
    const Points& whole = canvas.Nth(TCanvasCallKind::Polyline, 0)->Points;
    EXPECT_EQ(whole.front(), (TPixelPoint{600, 500}));
    EXPECT_EQ(whole.back(), whole.front()); // 0 to 360 degrees closes the curve
    canvas.Clear();
    // Ring 105: the inner curve runs back from the end; its flatness is the outer one.
    GraArcSolid(canvas, 105, 500, 500, 100, 0.5, 0, 0, kPi / 2, 40);
    const Points& ring = canvas.Nth(TCanvasCallKind::Polygon, 0)->Points;
    EXPECT_EQ(ring[72], (TPixelPoint{500, 450}));
    EXPECT_EQ(ring[73], (TPixelPoint{500, 480}));
    EXPECT_EQ(ring[145], (TPixelPoint{540, 500}));
    canvas.Clear();
    // Ring 106: the inner semi-axes are 40 and 40 + 50 - 100 = -10 (the same gap of 60 on both axes).
    GraArcSolid(canvas, 106, 500, 500, 100, 0.5, 0, 0, kPi / 2, 40);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Points[73], (TPixelPoint{500, 510}));
    canvas.Clear();
    GraArcSolid(canvas, 106, 500, 500, 100, 0.5, 0, 0, kPi / 2, 0);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Points[73], (TPixelPoint{500, 550}));
}

TEST_F(GraShapesTest, ArcSolidInBlockMapsCentreAndCorner) {
    GraArcSolidInBlock(canvas, 101, 0, 0, 100, 1, 0, 0, kPi / 2, 0, 300, 200, 1, 0, 0, 1, 1);
    const Points& sector = canvas.Nth(TCanvasCallKind::Polygon, 0)->Points;
    ASSERT_EQ(sector.size(), 74u);
    EXPECT_EQ(sector.front(), (TPixelPoint{400, 800}));
    EXPECT_EQ(sector.back(), (TPixelPoint{300, 800}));
}

} // namespace
} // namespace karvo
