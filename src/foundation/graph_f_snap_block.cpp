// Snap points of shapes inside a block insert; every point found is mapped into world coordinates.
#include "foundation/graph_f.h"

#include "foundation/graph_f_curves.h"

namespace karvo {

using graph_f_detail::AllFinite;
using graph_f_detail::MakeCurve;
using graph_f_detail::SnapToMappedCurve;
using graph_f_detail::TCurve;
using graph_f_detail::TMatrix;
using graph_f_detail::TPoint;

namespace {

// Clears the outputs, so a point written by an earlier attempt does not remain after a miss.
bool Missed(double& x, double& y) {
    x = 0;
    y = 0;
    return false;
}

bool FoundAt(double& x, double& y, TPoint p) {
    x = p.X;
    y = p.Y;
    return true;
}

} // namespace

bool SnapToPointInBlock(double& x, double& y, double ex, double ey, double x0, double y0, double a, double b,
                        double c, double d, double px, double py, double tol) {
    // The point is mapped before the comparison, so tol is measured in world coordinates and does
    // not grow or shrink with the scale of the insert.
    const TPoint p = TMatrix{x0, y0, a, b, c, d}.Map(ex, ey);
    if (HitTestPoint(p.X, p.Y, px, py, tol)) return FoundAt(x, y, p);
    return Missed(x, y);
}

// Once both ends are mapped, the world version does the rest, including the choice of the nearer
// end. It also tests the mapped coordinates for being finite, which is why no such test stands
// here.
bool SnapToSegmentEndInBlock(double& x, double& y, double x1, double y1, double x2, double y2, double x0,
                             double y0, double a, double b, double c, double d, double px, double py,
                             double tol) {
    const TMatrix m{x0, y0, a, b, c, d};
    const TPoint p1 = m.Map(x1, y1);
    const TPoint p2 = m.Map(x2, y2);
    return SnapToSegmentEnd(x, y, p1.X, p1.Y, p2.X, p2.Y, px, py, tol);
}

// The corners are compared after mapping, so in an unevenly stretched insert the winner is the one
// nearest to the pick in the drawing, which may differ from the nearest in the definition.
bool SnapToTriangleCornerInBlock(double& x, double& y, double x1, double y1, double x2, double y2, double x3,
                                 double y3, double x0, double y0, double a, double b, double c, double d,
                                 double px, double py, double tol) {
    const TMatrix m{x0, y0, a, b, c, d};
    const TPoint p1 = m.Map(x1, y1);
    const TPoint p2 = m.Map(x2, y2);
    const TPoint p3 = m.Map(x3, y3);
    return SnapToTriangleCorner(x, y, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, px, py, tol);
}

bool SnapToQuadCornerInBlock(double& x, double& y, double x1, double y1, double x2, double y2, double x3,
                             double y3, double x4, double y4, double x0, double y0, double a, double b,
                             double c, double d, double px, double py, double tol) {
    const TMatrix m{x0, y0, a, b, c, d};
    const TPoint p1 = m.Map(x1, y1);
    const TPoint p2 = m.Map(x2, y2);
    const TPoint p3 = m.Map(x3, y3);
    const TPoint p4 = m.Map(x4, y4);
    return SnapToQuadCorner(x, y, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y, px, py, tol);
}

bool SnapToTextBoxCornerInBlock(double& x, double& y, double x1, double y1, double x2, double y2, double h,
                                double x0, double y0, double a, double b, double c, double d, double px,
                                double py, double tol) {
    // The box is built in the block's own coordinates and mapped afterwards, so h is a height in
    // the definition and the box follows the insert's matrix. All four box corners are candidates
    // here, whereas SnapToTextEnd offers only the two text points.
    const auto box = graph_f_detail::TextBoxInBlockCorners(x1, y1, x2, y2, h);
    return SnapToQuadCornerInBlock(x, y, box[0].X, box[0].Y, box[1].X, box[1].Y, box[2].X, box[2].Y, box[3].X,
                                   box[3].Y, x0, y0, a, b, c, d, px, py, tol);
}

bool SnapToArcInBlock(double& x, double& y, int32_t full, double cx, double cy, double r, double k, double s,
                      double w, double tilt, double x0, double y0, double a, double b, double c, double d,
                      double px, double py, double tol) {
    // The matrix and the pick are tested together with the shape, because all of them enter the
    // mapped curve snap.
    if (!AllFinite({cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol})) return Missed(x, y);
    return SnapToMappedCurve(x, y, full, MakeCurve(cx, cy, r, k, tilt), s, w, TMatrix{x0, y0, a, b, c, d}, px,
                             py, tol);
}

bool SnapToSectorInBlock(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
                         double tilt, double x0, double y0, double a, double b, double c, double d, double px,
                         double py, double tol) {
    // The 0 passed for full means that the sector is not declared a whole curve. The arc comes
    // first, so the centre is given only when the arc yields nothing.
    if (SnapToArcInBlock(x, y, 0, cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol)) return true;
    // The hit test receives the unmapped shape together with the matrix, so only the centre that
    // is returned has to be mapped here.
    if (HitTestSectorInBlock(cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol))
        return FoundAt(x, y, TMatrix{x0, y0, a, b, c, d}.Map(cx, cy));
    return Missed(x, y);
}

bool SnapToBowInBlock(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
                      double tilt, double x0, double y0, double a, double b, double c, double d, double px,
                      double py, double tol) {
    // Same order as for the sector: a point found through the arc wins, and a hit on the bow alone
    // gives the mapped centre.
    if (SnapToArcInBlock(x, y, 0, cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol)) return true;
    if (HitTestBowInBlock(cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol))
        return FoundAt(x, y, TMatrix{x0, y0, a, b, c, d}.Map(cx, cy));
    return Missed(x, y);
}

bool SnapToArcOutsideInBlock(double& x, double& y, double cx, double cy, double r, double k, double s,
                             double w, double tilt, double x0, double y0, double a, double b, double c,
                             double d, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol})) return Missed(x, y);
    TPoint start;
    TPoint end;
    TPoint corner;
    // The three points are computed in the block's coordinates; SnapToPointInBlock maps each one.
    // Mapping them here as well would apply the matrix twice.
    ComputeArcCorner(start.X, start.Y, end.X, end.Y, corner.X, corner.Y, cx, cy, r, k, s, w, tilt);
    for (const TPoint& p : {start, end, corner})
        if (SnapToPointInBlock(x, y, p.X, p.Y, x0, y0, a, b, c, d, px, py, tol)) return true;
    // The arc itself is not tried for snap points, unlike in SnapToArcOutside: a hit away from the
    // three points gives the mapped centre.
    if (HitTestArcOutsideInBlock(cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol))
        return FoundAt(x, y, TMatrix{x0, y0, a, b, c, d}.Map(cx, cy));
    return Missed(x, y);
}

bool SnapToRingInBlock(double& x, double& y, int32_t widthRule, double cx, double cy, double r, double k,
                       double s, double w, double tilt, double rIn, double x0, double y0, double a, double b,
                       double c, double d, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, rIn, x0, y0, a, b, c, d, px, py, tol})) return Missed(x, y);
    const TMatrix m{x0, y0, a, b, c, d};
    // Mapped once for two uses: to recognise a curve snap that landed on the centre, and as the
    // result of a hit on the ring.
    const TPoint centre = m.Map(cx, cy);
    // A snap that lands on the mapped centre does not count: the centre is only found by a pick on the
    // ring's outline.
    for (const TCurve& curve : {MakeCurve(cx, cy, r, k, tilt),
                                graph_f_detail::InnerRingCurve(widthRule, cx, cy, r, k, tilt, rIn)}) {
        // SnapToMappedCurve gives world coordinates, so the comparison needs the mapped centre and
        // not cx, cy.
        if (SnapToMappedCurve(x, y, 0, curve, s, w, m, px, py, tol) && !SamePoint(x, y, centre.X, centre.Y))
            return true;
    }
    if (HitTestRingInBlock(widthRule, cx, cy, r, k, s, w, tilt, rIn, x0, y0, a, b, c, d, px, py, tol))
        return FoundAt(x, y, centre);
    // This also clears a centre that the loop wrote and rejected. SnapToRing differs here and
    // leaves the centre in the outputs.
    return Missed(x, y);
}

} // namespace karvo
