// World shapes: rectangles, ellipses, arcs and arc solids, sampled into the
// world point list and drawn as clipped polylines or as polygons.
#include "foundation/UnitGra.h"

#include "foundation/CurveSamples.h"
#include "foundation/Func_.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewBox.h"
#include "foundation/clipping.h"
#include "foundation/graph_f.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace karvo {

namespace {

// Turns shapes into points in the shared WorldPoints list, then clips them and converts them to
// pixels in ScreenPoints for the canvas. The plain and the InBlock functions share one drawer per
// shape and differ just in the TPointMap handed to it. The drawers first test a bounding box, so
// that curves out of view or of a few pixels skip the sampling. GraWorldPolyline and
// GraWorldPolygon also serve callers that fill WorldPoints themselves; these two leave the
// emptying of that list to whoever filled it.
constexpr double kPi = std::numbers::pi;
// 72 steps need 73 points: an open curve must include its end, while a polygon closes itself.
constexpr int kArcPoints = 73;
constexpr double kSubKindTolerance = 1e-14;
// A polygon whose first edge is longer than this on screen is drawn as its
// clipped outline.
constexpr double kPolygonEdgeLimit = 10000;

const TPointMap kIdentity;

// A mapped x is (x0 + a x + b y) / divisor and a mapped y is (y0 + c x + d y) / divisor. With x0 =
// 100, a = 2, b = 0 and divisor 10, an x of 50 becomes 20.
TPointMap BlockMap(double x0, double y0, double a, double b, double c, double d, double divisor) {
    return {true, x0, y0, a, b, c, d, divisor};
}

void ClearWorldPoints() {
    WorldPoints.clear();
    WorldPointCount = 0;
}

void ClearScreenPoints() {
    ScreenPoints.clear();
    ScreenPointCount = 0;
}

// Takes the count from the list's size, so surplus entries beyond an earlier, lower count would
// become part of the shape again.
void AddWorldPoint(const TWorldPoint& p) {
    WorldPoints.push_back(p);
    WorldPointCount = static_cast<int32_t>(WorldPoints.size());
}

void AddScreenPoint(int32_t x, int32_t y) {
    ScreenPoints.push_back({x, y});
    ScreenPointCount = static_cast<int32_t>(ScreenPoints.size());
}

// Points from the angle `start`, each following one `step` further.
void AddCurvePoints(const TPointMap& map, double cx, double cy, double semiX, double semiY, double tilt,
                    double start, double step, int count) {
    const double cosTilt = std::cos(tilt);
    const double sinTilt = std::sin(tilt);
    ForCurveParameters(start, step, count, [&](double cosT, double sinT) {
        AddWorldPoint(CurvePoint(map, cx, cy, semiX, semiY, cosTilt, sinTilt, cosT, sinT));
    });
}

// List and count are separate globals that callers set, so the smaller one wins: a count of 5 with
// 3 stored points gives 3, and a negative count gives 0.
size_t WorldCount() {
    return std::min(WorldPoints.size(), size_t(std::max(WorldPointCount, 0)));
}

// One infinite or NaN coordinate makes the callers drop the whole shape, before any conversion to
// integer pixels.
bool AllFinite(size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(WorldPoints[i].X) || !std::isfinite(WorldPoints[i].Y)) return false;
    }
    return true;
}

// Every point beyond the same edge of the view.
bool AllBeyondOneEdge(size_t n) {
    // A bit survives the ANDs just when every point has it. Points left of the view and others
    // above it leave 0, so such a shape goes on to the clipping. With n = 0 the result is true.
    int all = ~0;
    for (size_t i = 0; i < n && all != 0; ++i) {
        all &= ComputeOutcode(WorldPoints[i].X, WorldPoints[i].Y, ViewLeft, ViewBottom, ViewRight, ViewTop);
    }
    return all != 0;
}

bool AllInsideView(size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (ComputeOutcode(WorldPoints[i].X, WorldPoints[i].Y, ViewLeft, ViewBottom, ViewRight, ViewTop) != 0)
            return false;
    }
    return true;
}

void FlushScreenPolyline(TCanvas& canvas) {
    // A run of one point has no line to draw and is discarded; clearing lets the next run start
    // fresh.
    if (ScreenPointCount >= 2) GraScreenPolyline(canvas);
    ClearScreenPoints();
}

// Sutherland-Hodgman against one side of the window: keeps the points with
// inside(p) and puts the crossing on the side's line in place of what lies
// beyond. The crossings are computed in extended precision, so that differences
// of huge coordinates cannot overflow. Inside the window the polygon keeps its
// edges, so the even-odd fill there is what it was.
template <typename Inside, typename Cross>
void ClipPolygonSide(std::vector<TWorldPoint>& points, Inside inside, Cross cross) {
    std::vector<TWorldPoint> out;
    out.reserve(points.size() + 4);
    for (size_t i = 0; i < points.size(); ++i) {
        const TWorldPoint& p = points[i];
        // The modulo makes the last edge run back to the first point, so the polygon is clipped as
        // a closed figure.
        const TWorldPoint& q = points[(i + 1) % points.size()];
        const bool pIn = inside(p), qIn = inside(q);
        if (pIn) out.push_back(p);
        // The crossing follows p when the edge leaves and precedes q when it enters, which keeps
        // the order of the corners. It is asked for just when p and q lie on different sides, so
        // the divisor in atX and atY is not zero.
        if (pIn != qIn) out.push_back(cross(p, q));
    }
    points.swap(out);
}

std::vector<TWorldPoint> ClipPolygonToWindow(std::vector<TWorldPoint> points, double left, double bottom,
                                             double right, double top) {
    // The cut coordinate is stored as given instead of being recomputed, so the new point lies
    // exactly on the side. Cutting (-2, 0) to (6, 8) at x = 0 gives t = 0.25 and the point (0, 2).
    auto atX = [](const TWorldPoint& p, const TWorldPoint& q, double x) {
        const long double t = (static_cast<long double>(x) - p.X) / (static_cast<long double>(q.X) - p.X);
        return TWorldPoint{x, static_cast<double>(p.Y + t * (static_cast<long double>(q.Y) - p.Y))};
    };
    auto atY = [](const TWorldPoint& p, const TWorldPoint& q, double y) {
        const long double t = (static_cast<long double>(y) - p.Y) / (static_cast<long double>(q.Y) - p.Y);
        return TWorldPoint{static_cast<double>(p.X + t * (static_cast<long double>(q.X) - p.X)), y};
    };
    // Each pass works on the result of the one before, and an empty result passes through the rest
    // unchanged.
    ClipPolygonSide(
        points, [&](const TWorldPoint& p) { return p.X >= left; },
        [&](const TWorldPoint& p, const TWorldPoint& q) { return atX(p, q, left); });
    ClipPolygonSide(
        points, [&](const TWorldPoint& p) { return p.X <= right; },
        [&](const TWorldPoint& p, const TWorldPoint& q) { return atX(p, q, right); });
    ClipPolygonSide(
        points, [&](const TWorldPoint& p) { return p.Y >= bottom; },
        [&](const TWorldPoint& p, const TWorldPoint& q) { return atY(p, q, bottom); });
    ClipPolygonSide(
        points, [&](const TWorldPoint& p) { return p.Y <= top; },
        [&](const TWorldPoint& p, const TWorldPoint& q) { return atY(p, q, top); });
    return points;
}

// A curve whose box misses the view would draw nothing: it is left out before it is sampled.
bool OutsideView(const TCanvas& canvas, const TPointMap& map, const TViewBox& box) {
    return map(box).MissesView(canvas.Pen.Width);
}

// Left out, or drawn as the one pixel all its points round to.
// `finite`: the parameters give finite points (the box alone does not say so of an arc's sweep).
bool OutsideOrOnePixel(TCanvas& canvas, const TPointMap& map, const TViewBox& box, bool polygon,
                       bool finite) {
    // True means that the caller has nothing left to do, whether the curve was skipped or already
    // drawn as a pixel.
    return OutsideView(canvas, map, box) ||
           (GraSmallCurveShortcut && finite && DrawOnePixelCurve(canvas, map(box), polygon));
}

void DrawEllipse(TCanvas& canvas, const TPointMap& map, double cx, double cy, double r, double f, double t) {
    // Emptied before the early returns too, so old points are gone whichever way the function
    // ends.
    ClearWorldPoints();
    const TViewBox box = map(TViewBox::OfEllipse(cx, cy, r, r * f, t));
    if (box.MissesView(canvas.Pen.Width)) return;
    // A true result means the ellipse is dealt with; false leaves it to the sampling below.
    if (GraSmallCurveShortcut && DrawSmallEllipse(canvas, map, box, cx, cy, r, f, t)) return;
    // Steps of 5 degrees once around; the polygon supplies the edge back to the start.
    AddCurvePoints(map, cx, cy, r, r * f, t, 0, kPi / 36, kEllipsePoints);
    GraWorldPolygon(canvas);
    ClearWorldPoints();
}

void DrawArc(TCanvas& canvas, const TPointMap& map, double cx, double cy, double r, double f, double t,
             double s, double w) {
    ClearWorldPoints();
    // The box is that of the whole ellipse, so an arc may pass this test and still be out of view;
    // the polyline then clips it.
    const TViewBox box = map(TViewBox::OfEllipse(cx, cy, r, r * f, t));
    if (box.MissesView(canvas.Pen.Width)) return;
    // A sweep that is not a number gives no points at all.
    if (GraSmallCurveShortcut && std::isfinite(s) && std::isfinite(w) &&
        DrawOnePixelCurve(canvas, box, false))
        return;
    // The step is a 72nd of the sweep, so the last point falls on s + w: a sweep of 90 degrees
    // advances by 1.25. A negative sweep runs the other way.
    AddCurvePoints(map, cx, cy, r, r * f, t, s, w / 72, kArcPoints);
    GraWorldPolyline(canvas);
    ClearWorldPoints();
}

// Near 100 neighbouring doubles lie further apart than the tolerance, so that test is exact; near
// 0 it accepts tiny remainders. NaN matches no value.
bool SubKindIs(double p, double value) {
    return std::fabs(p - value) <= kSubKindTolerance;
}

// The meaning of p depends on the code: for 101 and 111 it selects the sub-kind, for 105 and 106
// it is the inner radius. Each branch completes the box, tests it and then adds points; a common
// end draws them as polygon or polyline. Other codes draw nothing.
void DrawArcSolid(TCanvas& canvas, const TPointMap& map, int32_t code, double cx, double cy, double r,
                  double f, double t, double s, double w, double p) {
    ClearWorldPoints();
    const double semiY = r * f;
    bool filled = true;
    const bool finite = std::isfinite(s) && std::isfinite(w) && std::isfinite(p);
    // Kept unmapped, unlike in DrawEllipse, because corners and inner curves are still added in
    // the shape's own coordinates; the tests map it afterwards.
    TViewBox box = TViewBox::OfEllipse(cx, cy, r, semiY, t);
    switch (code) {
    case 101:
        if (SubKindIs(p, 100)) {
            if (OutsideOrOnePixel(canvas, map, box, filled, finite)) return;
            AddCurvePoints(map, cx, cy, r, semiY, t, 0, kPi / 36, kEllipsePoints);
        } else {
            double qx = cx, qy = cy; // the centre of a sector, the corner of the other kinds
            if (!SubKindIs(p, 0) && !SubKindIs(p, 5)) {
                double sx = 0, sy = 0, ex = 0, ey = 0;
                ComputeArcCorner(sx, sy, ex, ey, qx, qy, cx, cy, r, f, s, w, t);
                // The corner need not lie within the ellipse's box; without it a solid could be
                // dropped while its corner is in view.
                box.Add(qx, qy);
            }
            if (OutsideOrOnePixel(canvas, map, box, filled, finite)) return;
            AddCurvePoints(map, cx, cy, r, semiY, t, s, w / 72, kArcPoints);
            // AddWorldPoint does not map, so the map is applied here. Sub-kind 5 adds no point,
            // and the polygon closes along the chord.
            if (!SubKindIs(p, 5)) AddWorldPoint(map(qx, qy));
        }
        break;
    case 111:
        filled = false;
        if (OutsideOrOnePixel(canvas, map, box, filled, finite)) return;
        if (SubKindIs(p, 100)) {
            // An outline is not closed by the polyline, so a 73rd point at 360 degrees returns to
            // the start.
            AddCurvePoints(map, cx, cy, r, semiY, t, 0, kPi / 36, kArcPoints);
        } else {
            AddCurvePoints(map, cx, cy, r, semiY, t, s, w / 72, kArcPoints);
        }
        break;
    case 105:
    case 106: {
        const double ri = p;
        // Code 105 keeps the flatness: r = 10, f = 0.5 and ri = 8 give an inner semi-axis of 4, so
        // the gaps are 2 and 1. Code 106 turns it into 3, with a gap of 2 on both axes.
        double innerSemiY = ri * f;
        if (code == 106) {
            // The inner flatness (r f - r) / ri + 1 keeps the distance between the
            // curves equal on both axes; for an inner radius of 0 the inner semi-axes
            // are 0 and r f - r.
            const double fi = (r * f - r) / ri + 1;
            innerSemiY = std::isfinite(fi) ? ri * fi : ri + (r * f - r);
        }
        box.Add(TViewBox::OfEllipse(cx, cy, ri, innerSemiY, t));
        if (OutsideOrOnePixel(canvas, map, box, filled, finite)) return;
        AddCurvePoints(map, cx, cy, r, semiY, t, s, w / 72, kArcPoints);
        // The inner curve runs backwards from s + w, so the polygon goes out along one curve and
        // home along the other; in the same direction its connecting edges would cross.
        AddCurvePoints(map, cx, cy, ri, innerSemiY, t, s + w, -(w / 72), kArcPoints);
        break;
    }
    default:
        return;
    }
    if (filled) {
        GraWorldPolygon(canvas);
    } else {
        GraWorldPolyline(canvas);
    }
    ClearWorldPoints();
}

} // namespace

void GraWorldRect(TCanvas& canvas, double x1, double y1, double x2, double y2) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    // The diagonal's class decides for the rectangle: 0 converts the two corners straight to
    // pixels, 1 sends all four corners through the polygon clipping, and any other result draws
    // nothing.
    switch (ClassifySegment(x1, y1, x2, y2, ViewLeft, ViewBottom, ViewRight, ViewTop)) {
    case 0:
        GraScreenRect(canvas, WorldToScreenX(x1), WorldToScreenY(y1), WorldToScreenX(x2), WorldToScreenY(y2));
        break;
    case 1:
        ClearWorldPoints();
        AddWorldPoint({x1, y1});
        AddWorldPoint({x2, y1});
        AddWorldPoint({x2, y2});
        AddWorldPoint({x1, y2});
        GraWorldPolygon(canvas);
        ClearWorldPoints();
        break;
    default:
        break;
    }
}

// The rectangle turns about its corner (x1, y1), which therefore needs no rotation itself.
void GraRotatedRect(TCanvas& canvas, double x1, double y1, double x2, double y2, double angle) {
    ClearWorldPoints();
    AddWorldPoint({x1, y1});
    AddWorldPoint({RotateX(x2, y1, x1, y1, angle), RotateY(x2, y1, x1, y1, angle)});
    AddWorldPoint({RotateX(x2, y2, x1, y1, angle), RotateY(x2, y2, x1, y1, angle)});
    AddWorldPoint({RotateX(x1, y2, x1, y1, angle), RotateY(x1, y2, x1, y1, angle)});
    GraWorldPolygon(canvas);
    ClearWorldPoints();
}

void GraEllipse(TCanvas& canvas, double cx, double cy, double r, double f, double t) {
    DrawEllipse(canvas, kIdentity, cx, cy, r, f, t);
}

void GraArc(TCanvas& canvas, double cx, double cy, double r, double f, double t, double s, double w) {
    DrawArc(canvas, kIdentity, cx, cy, r, f, t, s, w);
}

void GraEllipseInBlock(TCanvas& canvas, double cx, double cy, double r, double f, double t, double x0,
                       double y0, double a, double b, double c, double d, double divisor) {
    DrawEllipse(canvas, BlockMap(x0, y0, a, b, c, d, divisor), cx, cy, r, f, t);
}

void GraArcInBlock(TCanvas& canvas, double cx, double cy, double r, double f, double t, double s, double w,
                   double x0, double y0, double a, double b, double c, double d, double divisor) {
    DrawArc(canvas, BlockMap(x0, y0, a, b, c, d, divisor), cx, cy, r, f, t, s, w);
}

void GraArcSolid(TCanvas& canvas, int32_t code, double cx, double cy, double r, double f, double t, double s,
                 double w, double p) {
    DrawArcSolid(canvas, kIdentity, code, cx, cy, r, f, t, s, w, p);
}

void GraArcSolidInBlock(TCanvas& canvas, int32_t code, double cx, double cy, double r, double f, double t,
                        double s, double w, double p, double x0, double y0, double a, double b, double c,
                        double d, double divisor) {
    DrawArcSolid(canvas, BlockMap(x0, y0, a, b, c, d, divisor), code, cx, cy, r, f, t, s, w, p);
}

void GraWorldPolyline(TCanvas& canvas) {
    const size_t n = WorldCount();
    if (n <= 1 || !AllFinite(n) || AllBeyondOneEdge(n)) return;
    ClearScreenPoints();
    if (AllInsideView(n)) {
        // Clipping would leave every segment as it is: one polyline through the mapped points.
        for (size_t i = 0; i < n; ++i)
            AddScreenPoint(WorldToScreenX(WorldPoints[i].X), WorldToScreenY(WorldPoints[i].Y));
        FlushScreenPolyline(canvas);
        return;
    }
    for (size_t i = 1; i < n; ++i) {
        double x1 = WorldPoints[i - 1].X, y1 = WorldPoints[i - 1].Y;
        double x2 = WorldPoints[i].X, y2 = WorldPoints[i].Y;
        // ClipSegment moves the local end points to the visible part, so the stored world points
        // stay as they were.
        const int result = ClipSegment(x1, y1, x2, y2, ViewLeft, ViewBottom, ViewRight, ViewTop);
        if (result == 2) {
            FlushScreenPolyline(canvas);
            continue;
        }
        // Inside a run the start is already there as the end of the segment before; adding it
        // again would double the vertex.
        if (ScreenPointCount == 0) AddScreenPoint(WorldToScreenX(x1), WorldToScreenY(y1));
        AddScreenPoint(WorldToScreenX(x2), WorldToScreenY(y2));
        // A cut segment ends the run, so the place where the line leaves the view is not joined to
        // the place where it comes back.
        if (result == 1) FlushScreenPolyline(canvas);
    }
    FlushScreenPolyline(canvas);
}

void GraWorldPolygon(TCanvas& canvas) {
    const size_t n = WorldCount();
    if (n <= 2 || !AllFinite(n) || AllBeyondOneEdge(n)) return;
    // Just the first edge is measured: at 100 pixels per unit, 150 units make 15000 pixels and the
    // shape becomes an outline without filling.
    if (Distance(WorldPoints[0].X, WorldPoints[0].Y, WorldPoints[1].X, WorldPoints[1].Y) * ViewScale >
        kPolygonEdgeLimit) {
        const TWorldPoint first = WorldPoints[0];
        // Drops entries beyond the count before the closing point is appended, or they would be
        // drawn as part of the outline.
        WorldPoints.resize(n);
        AddWorldPoint(first);
        GraWorldPolyline(canvas);
        return;
    }
    // The window is wider than the view by a margin in pixels, so the edges that clipping creates
    // along its sides fall outside the visible area.
    const double margin = kPolygonMargin / ViewScale;
    const double left = ViewLeft - margin, bottom = ViewBottom - margin;
    const double right = ViewRight + margin, top = ViewTop + margin;
    bool farPoint = false;
    for (size_t i = 0; i < n && !farPoint; ++i) {
        farPoint = ComputeOutcode(WorldPoints[i].X, WorldPoints[i].Y, left, bottom, right, top) != 0;
    }
    ClearScreenPoints();
    // An infinite or NaN window side cannot be clipped against; the points are then converted as
    // they are.
    if (farPoint && std::isfinite(left) && std::isfinite(right) && std::isfinite(bottom) &&
        std::isfinite(top)) {
        const std::vector<TWorldPoint> clipped = ClipPolygonToWindow(
            std::vector<TWorldPoint>(WorldPoints.begin(), WorldPoints.begin() + std::ptrdiff_t(n)), left,
            bottom, right, top);
        // Nothing with an area is left; the screen list was already emptied above.
        if (clipped.size() <= 2) return;
        for (const TWorldPoint& p : clipped)
            AddScreenPoint(WorldToScreenX(p.X), WorldToScreenY(p.Y));
    } else {
        for (size_t i = 0; i < n; ++i)
            AddScreenPoint(WorldToScreenX(WorldPoints[i].X), WorldToScreenY(WorldPoints[i].Y));
    }
    GraScreenPolygon(canvas);
    ClearScreenPoints();
}

} // namespace karvo
