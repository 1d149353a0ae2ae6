// Hit tests of shapes given in world coordinates.
#include "foundation/graph_f.h"

#include "foundation/graph_f_curves.h"

#include <algorithm>
#include <cmath>

namespace karvo {

using graph_f_detail::AllFinite;
using graph_f_detail::InRange;
using graph_f_detail::kPi;
using graph_f_detail::MakeCurve;
using graph_f_detail::NearArcEnd;
using graph_f_detail::OnCurveBand;
using graph_f_detail::TCurve;
using graph_f_detail::TPoint;

namespace {

// A NaN among the values fails the comparison, so it makes the result false rather than being
// ignored.
bool AllAtLeast(std::initializer_list<double> values, double limit) {
    return std::all_of(values.begin(), values.end(), [limit](double v) { return v >= limit; });
}

bool AllAtMost(std::initializer_list<double> values, double limit) {
    return std::all_of(values.begin(), values.end(), [limit](double v) { return v <= limit; });
}

// A figure whose corners lie on one line (a text box of height 0, a solid drawn as a segment) has
// no inside: the side-of-edge test alone would accept picks anywhere along that line, so such a
// figure is hit only within its box widened by the tolerance.
bool OutsideFlatFigure(std::initializer_list<TPoint> corners, double px, double py, double tol) {
    // Twice the signed area by the shoelace sum, starting from the last corner so that the closing
    // edge counts too. For (0,0), (4,0), (0,3) it is 12 with a longest edge of 5, far above the
    // limit of 25e-12, so that triangle is not flat.
    double area2 = 0;
    double longest = 0;
    const TPoint* prev = std::prev(corners.end());
    for (const TPoint& p : corners) {
        area2 += prev->X * p.Y - p.X * prev->Y;
        longest = std::max(longest, std::hypot(p.X - prev->X, p.Y - prev->Y));
        prev = &p;
    }
    // The limit grows with the square of the longest edge, so the verdict does not depend on the
    // drawing's size. When all corners coincide both sides are 0 and the figure counts as flat,
    // which leaves a box around that single point.
    if (std::abs(area2) > 1e-12 * longest * longest) return false;
    double lowX = corners.begin()->X, highX = lowX, lowY = corners.begin()->Y, highY = lowY;
    for (const TPoint& p : corners) {
        lowX = std::min(lowX, p.X);
        highX = std::max(highX, p.X);
        lowY = std::min(lowY, p.Y);
        highY = std::max(highY, p.Y);
    }
    return px < lowX - tol || px > highX + tol || py < lowY - tol || py > highY + tol;
}

} // namespace

// The distance is read only after ProjectOnSegment has returned true, so the initial 0 can never
// pass for a hit.
bool HitTestSegmentInterior(double x1, double y1, double x2, double y2, double px, double py, double tol) {
    if (!AllFinite({x1, y1, x2, y2, px, py, tol})) return false;
    double fx = 0;
    double fy = 0;
    double dist = 0;
    return ProjectOnSegment(fx, fy, dist, x1, y1, x2, y2, px, py) && dist <= tol;
}

// The ends are tested as points of their own, so a pick a little beyond an end still hits although
// the interior test may refuse it.
bool HitTestSegment(double x1, double y1, double x2, double y2, double px, double py, double tol) {
    return HitTestPoint(x1, y1, px, py, tol) || HitTestPoint(x2, y2, px, py, tol) ||
           HitTestSegmentInterior(x1, y1, x2, y2, px, py, tol);
}

// A pick is inside when it lies on the same side of all three edges. Either sign is accepted, so
// the corners may run clockwise or anticlockwise, and the tolerance moves each edge outwards.
bool HitTestTriangle(double x1, double y1, double x2, double y2, double x3, double y3, double px, double py,
                     double tol) {
    if (!AllFinite({x1, y1, x2, y2, x3, y3, px, py, tol})) return false;
    const double d1 = SignedPerpDistance(x1, y1, x2, y2, px, py);
    const double d2 = SignedPerpDistance(x2, y2, x3, y3, px, py);
    const double d3 = SignedPerpDistance(x3, y3, x1, y1, px, py);
    if (OutsideFlatFigure({{x1, y1}, {x2, y2}, {x3, y3}}, px, py, tol)) return false;
    return AllAtLeast({d1, d2, d3}, -tol) || AllAtMost({d1, d2, d3}, tol);
}

// The same-side test of HitTestTriangle with a fourth edge. It describes a convex figure whose
// corners are given in order round the outline; a caller that swaps two neighbours changes which
// edges are tested.
bool HitTestQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                 double px, double py, double tol) {
    if (!AllFinite({x1, y1, x2, y2, x3, y3, x4, y4, px, py, tol})) return false;
    const double d1 = SignedPerpDistance(x1, y1, x2, y2, px, py);
    const double d2 = SignedPerpDistance(x2, y2, x3, y3, px, py);
    const double d3 = SignedPerpDistance(x3, y3, x4, y4, px, py);
    const double d4 = SignedPerpDistance(x4, y4, x1, y1, px, py);
    if (OutsideFlatFigure({{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}, px, py, tol)) return false;
    return AllAtLeast({d1, d2, d3, d4}, -tol) || AllAtMost({d1, d2, d3, d4}, tol);
}

// The pick is turned about the start point by minus the text's angle, after which the box is
// parallel to the axes and two range checks suffice. From (10,5) to (10,25) with h 4, the pick
// (8,15) turns to (20,7), inside 10..30 by 5..9. The min and max let h be negative.
bool HitTestTextBox(double x1, double y1, double x2, double y2, double h, double px, double py, double tol) {
    if (!AllFinite({x1, y1, x2, y2, h, px, py, tol})) return false;
    const double theta = VectorAngle(x2 - x1, y2 - y1);
    const double length = Distance(x1, y1, x2, y2);
    const double u = RotateX(px, py, x1, y1, -theta);
    const double v = RotateY(px, py, x1, y1, -theta);
    return x1 - tol <= u && u <= x1 + length + tol && std::min(y1, y1 + h) - tol <= v &&
           v <= std::max(y1, y1 + h) + tol;
}

// The sweep is normalised before the choice, so a sweep of 0 is taken as the whole curve here, and
// HitTestArc receives the normalised value.
bool HitTestArcOrEllipse(int32_t full, double cx, double cy, double r, double k, double s, double w,
                         double tilt, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, px, py, tol})) return false;
    const double sweep = graph_f_detail::NormalizeSweep(w);
    if (graph_f_detail::IsWholeCurve(full, sweep)) return HitTestEllipse(cx, cy, r, k, tilt, px, py, tol);
    return HitTestArc(cx, cy, r, k, s, sweep, tilt, px, py, tol);
}

// Only the line itself is hit: a pick deep inside misses, unlike in HitTestEllipseArea.
bool HitTestEllipse(double cx, double cy, double r, double k, double tilt, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, tilt, px, py, tol})) return false;
    return OnCurveBand(MakeCurve(cx, cy, r, k, tilt), px, py, tol);
}

// The band test comes first, so the range and end tests see only picks already near the curve. The
// end test then catches picks whose direction falls just outside the sweep but which are still
// within reach of P(s) or P(s + w).
bool HitTestArc(double cx, double cy, double r, double k, double s, double w, double tilt, double px,
                double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, px, py, tol})) return false;
    const TCurve curve = MakeCurve(cx, cy, r, k, tilt);
    if (!OnCurveBand(curve, px, py, tol)) return false;
    return InRange(s, w, curve.PickAngle(px, py)) || NearArcEnd(curve, s, w, px, py, tol);
}

// There is no lower bound on the distance, so the centre and everything between it and the curve
// hit as well.
bool HitTestEllipseArea(double cx, double cy, double r, double k, double tilt, double px, double py,
                        double tol) {
    if (!AllFinite({cx, cy, r, k, tilt, px, py, tol})) return false;
    const TCurve curve = MakeCurve(cx, cy, r, k, tilt);
    return curve.DistanceTo(px, py) <= curve.RadiusToward(curve.PickAngle(px, py)) + tol;
}

// Distance limits the pick outwards and direction limits it sideways. With r 10, k 1, s 0, w pi/2
// and tol 0.5, the offset (3,3) from the centre hits at distance 4.24, while (-3,3) is as near but
// has the direction 3pi/4 and misses.
bool HitTestSector(double cx, double cy, double r, double k, double s, double w, double tilt, double px,
                   double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, px, py, tol})) return false;
    const TCurve curve = MakeCurve(cx, cy, r, k, tilt);
    const double phi = curve.PickAngle(px, py);
    if (curve.DistanceTo(px, py) > curve.RadiusToward(phi) + tol) return false;
    return InRange(s, w, phi) || NearArcEnd(curve, s, w, px, py, tol);
}

// The pick must first lie within the outer curve; the chord then cuts off the part that a sector
// would have and a bow has not.
bool HitTestBow(double cx, double cy, double r, double k, double s, double w, double tilt, double px,
                double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, px, py, tol})) return false;
    const TCurve curve = MakeCurve(cx, cy, r, k, tilt);
    const double phi = curve.PickAngle(px, py);
    if (curve.DistanceTo(px, py) > curve.RadiusToward(phi) + tol) return false;
    const double sweep = graph_f_detail::NormalizeSweep(w);
    const TPoint start = curve.At(s);
    const TPoint end = curve.At(s + sweep);
    // The bow lies on the side of the chord where the arc's midpoint is. The centre is on the other side
    // only for sweeps below pi; a bow of more than half the curve contains the centre.
    bool onBowSide = true; // a chord shrunk to a point (a whole turn) leaves no side to keep
    if (!SamePoint(start.X, start.Y, end.X, end.Y)) {
        // The sign of the arc's midpoint is the reference, so the direction of the sweep does not
        // matter. For r 10 from 0 to pi/2 the chord joins (10,0) and (0,10): (6,6) is on the
        // midpoint's side, while (3,3) is 2.83 on the other side and misses with tol 1.
        const TPoint middle = curve.At(s + sweep / 2);
        const double dMiddle = SignedPerpDistance(start.X, start.Y, end.X, end.Y, middle.X, middle.Y);
        const double dPick = SignedPerpDistance(start.X, start.Y, end.X, end.Y, px, py);
        onBowSide = dMiddle >= 0 ? dPick >= -tol : dPick <= tol;
    }
    if (std::fabs(sweep) >= kPi) {
        // Every direction from the centre reaches into the bow, so the angle decides nothing.
        if (onBowSide) return true;
    } else if (InRange(s, sweep, phi)) {
        // The chord side is final here, as it already includes the tolerance. Picks outside the
        // angular range go on to the end points below.
        return onBowSide;
    }
    return HitTestPoint(start.X, start.Y, px, py, tol) || HitTestPoint(end.X, end.Y, px, py, tol);
}

void ComputeArcCorner(double& startX, double& startY, double& endX, double& endY, double& cornerX,
                      double& cornerY, double cx, double cy, double r, double k, double s, double w,
                      double tilt) {
    // In the curve's own frame: centre at the origin, tilt 0.
    const TCurve own = MakeCurve(0, 0, r, k, 0);
    const TPoint s0 = own.At(s);
    // With the centre at the origin, P(t + pi/2) is the derivative of P at t, so it serves as the
    // tangent direction. For r 10, k 1, s 0, w pi/2 the tangents are x = 10 from (10,0) and y = 10
    // from (0,10), and they cross at (10,10).
    const TPoint sDir = own.At(s + kPi / 2);
    const TPoint e0 = own.At(s + w);
    const TPoint eDir = own.At(s + w - kPi / 2);
    double qx = 0;
    double qy = 0;
    // Results 1 and 2 both give the crossing of the two tangent lines; parallel tangents leave (0, 0).
    IntersectSegments(qx, qy, s0.X, s0.Y, s0.X + sDir.X, s0.Y + sDir.Y, e0.X, e0.Y, e0.X + eDir.X,
                      e0.Y + eDir.Y);
    const TCurve curve = MakeCurve(cx, cy, r, k, tilt);
    const TPoint start = curve.At(s);
    const TPoint end = curve.At(s + w);
    startX = start.X;
    startY = start.Y;
    endX = end.X;
    endY = end.Y;
    // The crossing is turned by the tilt and moved to the real centre. When the tangents are
    // parallel, as after a half turn, the crossing is still (0, 0) and the corner becomes the
    // centre.
    cornerX = cx + RotateX(qx, qy, 0, 0, tilt);
    cornerY = cy + RotateY(qx, qy, 0, 0, tilt);
}

// The area is what lies between the arc and the two tangents that meet at the corner from
// ComputeArcCorner.
bool HitTestArcOutside(double cx, double cy, double r, double k, double s, double w, double tilt, double px,
                       double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, px, py, tol})) return false;
    const TCurve curve = MakeCurve(cx, cy, r, k, tilt);
    const double phi = curve.PickAngle(px, py);
    // The pick must not lie inside the curve by more than tol.
    if (curve.DistanceTo(px, py) < curve.RadiusToward(phi) - tol) return false;
    TPoint start;
    TPoint end;
    TPoint corner;
    ComputeArcCorner(start.X, start.Y, end.X, end.Y, corner.X, corner.Y, cx, cy, r, k, s, w, tilt);
    if (!InRange(s, w, phi))
        return HitTestPoint(start.X, start.Y, px, py, tol) || HitTestPoint(end.X, end.Y, px, py, tol);
    // The side of the chord on which the centre lies tells which way the path start, corner, end
    // turns, and so which sign means inside. With start (10,0), corner (10,10), end (0,10) and the
    // centre at the origin, the pick (9,9) lies on the centre's side of both tangents and hits.
    const double dCentre = SignedPerpDistance(start.X, start.Y, end.X, end.Y, cx, cy);
    const double d1 = SignedPerpDistance(start.X, start.Y, corner.X, corner.Y, px, py);
    const double d2 = SignedPerpDistance(corner.X, corner.Y, end.X, end.Y, px, py);
    return dCentre >= 0 ? d1 >= -tol && d2 >= -tol : d1 <= tol && d2 <= tol;
}

bool HitTestRing(int32_t widthRule, double cx, double cy, double r, double k, double s, double w, double tilt,
                 double rIn, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, rIn, px, py, tol})) return false;
    const TCurve outer = MakeCurve(cx, cy, r, k, tilt);
    const TCurve inner = graph_f_detail::InnerRingCurve(widthRule, cx, cy, r, k, tilt, rIn);
    // Both curves share centre and tilt, so one direction and one distance serve for the outer and
    // the inner limit.
    const double phi = outer.PickAngle(px, py);
    const double dist = outer.DistanceTo(px, py);
    if (dist > outer.RadiusToward(phi) + tol || dist < inner.RadiusToward(phi) - tol) return false;
    // A sweep of a whole number of turns, 0 included, is a whole ring.
    const double turns = std::fabs(w) / graph_f_detail::kTwoPi;
    if (std::fabs(turns - std::trunc(turns)) < 1e-14) return true;
    if (InRange(s, w, phi)) return true;
    // A ring has four end points, two on each curve, and a pick just outside the sweep can still
    // reach one of them.
    return NearArcEnd(outer, s, w, px, py, tol) || NearArcEnd(inner, s, w, px, py, tol);
}

} // namespace karvo
