// Snap points of shapes given in world coordinates.
#include "foundation/graph_f.h"

#include "foundation/graph_f_curves.h"

namespace karvo {

using graph_f_detail::AllFinite;
using graph_f_detail::kPi;
using graph_f_detail::MakeCurve;
using graph_f_detail::SnapToCurveArc;
using graph_f_detail::TCurve;
using graph_f_detail::TPoint;

namespace {

// Sets both outputs and yields true in one expression, so a caller can leave with a single return
// statement.
bool Found(double& x, double& y, double px, double py) {
    x = px;
    y = py;
    return true;
}

// The outputs are overwritten on a miss as well, so a caller must not expect its old point to
// survive. The callers here pass 0, 0, except for the last return of SnapToRing, which leaves the
// centre there.
bool Missed(double& x, double& y, double px, double py) {
    x = px;
    y = py;
    return false;
}

// The corner nearest to the pick, the earlier one on a tie.
void NearestCorner(double& x, double& y, std::initializer_list<TPoint> corners, double px, double py) {
    // Null means that no corner has been taken yet, so the first one is accepted whatever its
    // distance. The list must hold at least one corner, because best is dereferenced after the
    // loop.
    const TPoint* best = nullptr;
    double bestDistance = 0;
    for (const TPoint& corner : corners) {
        const double d = Distance(corner.X, corner.Y, px, py);
        if (best == nullptr || d < bestDistance) {
            best = &corner;
            bestDistance = d;
        }
    }
    x = best->X;
    y = best->Y;
}

} // namespace

// The ends are tried first, then the body of the segment, where the end nearer to the foot of the
// perpendicular wins. With the segment (0, 0) to (10, 0), tol 1 and a pick at (4, 0.5), neither
// end is in the pick square; the foot is (4, 0), 4 from the first end and 6 from the second, so
// the result is (0, 0).
bool SnapToSegmentEnd(double& x, double& y, double x1, double y1, double x2, double y2, double px, double py,
                      double tol) {
    if (!AllFinite({x1, y1, x2, y2, px, py, tol})) return Missed(x, y, 0, 0);
    // Point 1 is tested first and wins when both ends lie in the pick square, even if point 2 is
    // nearer.
    if (HitTestPoint(x1, y1, px, py, tol)) return Found(x, y, x1, y1);
    if (HitTestPoint(x2, y2, px, py, tol)) return Found(x, y, x2, y2);
    double fx = 0;
    double fy = 0;
    double dist = 0;
    // The foot has to fall between the ends, so a pick beyond an end is found only through the
    // squares above.
    if (ProjectOnSegment(fx, fy, dist, x1, y1, x2, y2, px, py) && dist <= tol) {
        if (Distance(x1, y1, fx, fy) <= Distance(x2, y2, fx, fy)) return Found(x, y, x1, y1);
        return Found(x, y, x2, y2);
    }
    return Missed(x, y, 0, 0);
}

bool SnapToTriangleCorner(double& x, double& y, double x1, double y1, double x2, double y2, double x3,
                          double y3, double px, double py, double tol) {
    // The hit test alone decides whether there is a snap. The corner chosen afterwards may lie
    // farther from the pick than tol.
    if (!HitTestTriangle(x1, y1, x2, y2, x3, y3, px, py, tol)) return Missed(x, y, 0, 0);
    NearestCorner(x, y, {{x1, y1}, {x2, y2}, {x3, y3}}, px, py);
    return true;
}

bool SnapToQuadCorner(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4, double px, double py, double tol) {
    if (!HitTestQuad(x1, y1, x2, y2, x3, y3, x4, y4, px, py, tol)) return Missed(x, y, 0, 0);
    NearestCorner(x, y, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}, px, py);
    return true;
}

// Only the two given points are candidates: a pick elsewhere in the text box goes to the nearer of
// them, not to a corner of the box.
bool SnapToTextEnd(double& x, double& y, double x1, double y1, double x2, double y2, double h, double px,
                   double py, double tol) {
    if (!AllFinite({x1, y1, x2, y2, h, px, py, tol})) return Missed(x, y, 0, 0);
    if (HitTestPoint(x1, y1, px, py, tol)) return Found(x, y, x1, y1);
    if (HitTestPoint(x2, y2, px, py, tol)) return Found(x, y, x2, y2);
    if (!HitTestTextBox(x1, y1, x2, y2, h, px, py, tol)) return Missed(x, y, 0, 0);
    NearestCorner(x, y, {{x1, y1}, {x2, y2}}, px, py);
    return true;
}

bool SnapToArcOrEllipse(double& x, double& y, int32_t full, double cx, double cy, double r, double k,
                        double s, double w, double tilt, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, px, py, tol})) return Missed(x, y, 0, 0);
    // The test for a whole curve and the arc snap must see the same normalised sweep. On the
    // whole-curve branch the start angle and the sweep play no further part.
    const double sweep = graph_f_detail::NormalizeSweep(w);
    if (graph_f_detail::IsWholeCurve(full, sweep))
        return SnapToEllipse(x, y, cx, cy, r, k, tilt, px, py, tol);
    return SnapToArc(x, y, cx, cy, r, k, s, sweep, tilt, px, py, tol);
}

// A pick on the curve snaps to one of four points a quarter turn of the parameter apart if one is
// in the pick square, and otherwise to the centre.
bool SnapToEllipse(double& x, double& y, double cx, double cy, double r, double k, double tilt, double px,
                   double py, double tol) {
    if (!HitTestEllipse(cx, cy, r, k, tilt, px, py, tol)) return Missed(x, y, 0, 0);
    const TCurve curve = MakeCurve(cx, cy, r, k, tilt);
    for (const double t : {0.0, kPi / 2, kPi, 3 * kPi / 2}) {
        const TPoint p = curve.At(t);
        if (HitTestPoint(p.X, p.Y, px, py, tol)) return Found(x, y, p.X, p.Y);
    }
    return Found(x, y, cx, cy);
}

bool SnapToArc(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
               double tilt, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, px, py, tol})) return Missed(x, y, 0, 0);
    return SnapToCurveArc(x, y, MakeCurve(cx, cy, r, k, tilt), s, w, px, py, tol);
}

bool SnapToEllipseArea(double& x, double& y, double cx, double cy, double r, double k, double tilt, double px,
                       double py, double tol) {
    // The curve goes first so that its quarter points win over the centre; the area is tested only
    // when the curve was missed.
    const bool onCurve = SnapToEllipse(x, y, cx, cy, r, k, tilt, px, py, tol);
    if (!onCurve && HitTestEllipseArea(cx, cy, r, k, tilt, px, py, tol)) return Found(x, y, cx, cy);
    return onCurve;
}

bool SnapToSector(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
                  double tilt, double px, double py, double tol) {
    // The arc's result takes precedence, and the centre is offered only for a pick that misses the
    // arc but hits the sector.
    const bool onArc = SnapToArc(x, y, cx, cy, r, k, s, w, tilt, px, py, tol);
    if (!onArc && HitTestSector(cx, cy, r, k, s, w, tilt, px, py, tol)) return Found(x, y, cx, cy);
    return onArc;
}

bool SnapToBow(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
               double tilt, double px, double py, double tol) {
    const bool onArc = SnapToArc(x, y, cx, cy, r, k, s, w, tilt, px, py, tol);
    if (!onArc && HitTestBow(cx, cy, r, k, s, w, tilt, px, py, tol)) return Found(x, y, cx, cy);
    return onArc;
}

bool SnapToArcOutside(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
                      double tilt, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, px, py, tol})) return Missed(x, y, 0, 0);
    TPoint start;
    TPoint end;
    TPoint corner;
    ComputeArcCorner(start.X, start.Y, end.X, end.Y, corner.X, corner.Y, cx, cy, r, k, s, w, tilt);
    // The order sets the priority when several of these points lie in the pick square. They
    // precede the arc snap, which could otherwise answer with another point.
    for (const TPoint& p : {start, end, corner})
        if (HitTestPoint(p.X, p.Y, px, py, tol)) return Found(x, y, p.X, p.Y);
    const bool onArc = SnapToArc(x, y, cx, cy, r, k, s, w, tilt, px, py, tol);
    if (!onArc && HitTestArcOutside(cx, cy, r, k, s, w, tilt, px, py, tol)) return Found(x, y, cx, cy);
    return onArc;
}

bool SnapToRing(double& x, double& y, int32_t widthRule, double cx, double cy, double r, double k, double s,
                double w, double tilt, double rIn, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, rIn, px, py, tol})) return Missed(x, y, 0, 0);
    // An arc snap that lands on the centre does not count here: the ring's centre is only found by a
    // pick on the band.
    for (const TCurve& curve : {MakeCurve(cx, cy, r, k, tilt),
                                graph_f_detail::InnerRingCurve(widthRule, cx, cy, r, k, tilt, rIn)}) {
        // SamePoint may only run after a successful snap, since it reads the point just written. A
        // rejected centre does not end the search: the inner curve and then the band still get
        // their turn.
        if (SnapToCurveArc(x, y, curve, s, w, px, py, tol) && !SamePoint(x, y, cx, cy)) return true;
    }
    if (HitTestRing(widthRule, cx, cy, r, k, s, w, tilt, rIn, px, py, tol)) return Found(x, y, cx, cy);
    return Missed(x, y, cx, cy);
}

} // namespace karvo
