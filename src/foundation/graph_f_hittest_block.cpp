// Hit tests of shapes inside a block insert: points are mapped through the insert's matrix, curves are
// tested as 36 mapped chords and arc solids by their outline only.
#include "foundation/graph_f.h"

#include "foundation/graph_f_curves.h"

namespace karvo {

using graph_f_detail::AllFinite;
using graph_f_detail::ChordRun;
using graph_f_detail::HitMappedCurve;
using graph_f_detail::MakeCurve;
using graph_f_detail::TCurve;
using graph_f_detail::TMatrix;
using graph_f_detail::TPoint;

namespace {

bool HitMappedSegment(TPoint p1, TPoint p2, double px, double py, double tol) {
    return HitTestSegment(p1.X, p1.Y, p2.X, p2.Y, px, py, tol);
}

} // namespace

// The pick and the tolerance stay in world units and only the shape is mapped, so the insert's
// scale does not change the reach of a pick. With x0 100, y0 50, a and d 2, b and c 0, the point
// (3,4) is tested at (106,58).
bool HitTestPointInBlock(double x, double y, double x0, double y0, double a, double b, double c, double d,
                         double px, double py, double tol) {
    const TPoint p = TMatrix{x0, y0, a, b, c, d}.Map(x, y);
    return HitTestPoint(p.X, p.Y, px, py, tol);
}

bool HitTestSegmentInBlock(double x1, double y1, double x2, double y2, double x0, double y0, double a,
                           double b, double c, double d, double px, double py, double tol) {
    const TMatrix m{x0, y0, a, b, c, d};
    return HitMappedSegment(m.Map(x1, y1), m.Map(x2, y2), px, py, tol);
}

// The matrix keeps straight lines straight, so mapping the corners maps the whole triangle. A
// mirroring insert reverses their order, which HitTestTriangle accepts.
bool HitTestTriangleInBlock(double x1, double y1, double x2, double y2, double x3, double y3, double x0,
                            double y0, double a, double b, double c, double d, double px, double py,
                            double tol) {
    const TMatrix m{x0, y0, a, b, c, d};
    const TPoint p1 = m.Map(x1, y1);
    const TPoint p2 = m.Map(x2, y2);
    const TPoint p3 = m.Map(x3, y3);
    return HitTestTriangle(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, px, py, tol);
}

bool HitTestQuadInBlock(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                        double y4, double x0, double y0, double a, double b, double c, double d, double px,
                        double py, double tol) {
    const TMatrix m{x0, y0, a, b, c, d};
    const TPoint p1 = m.Map(x1, y1);
    const TPoint p2 = m.Map(x2, y2);
    const TPoint p3 = m.Map(x3, y3);
    const TPoint p4 = m.Map(x4, y4);
    return HitTestQuad(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y, px, py, tol);
}

// The mapped rectangle can become a slanted parallelogram, so it is tested as a quad;
// HitTestTextBox would assume right angles. The corners come in order round the outline, as the
// side test of HitTestQuad needs.
bool HitTestTextBoxInBlock(double x1, double y1, double x2, double y2, double h, double x0, double y0,
                           double a, double b, double c, double d, double px, double py, double tol) {
    const auto box = graph_f_detail::TextBoxInBlockCorners(x1, y1, x2, y2, h);
    return HitTestQuadInBlock(box[0].X, box[0].Y, box[1].X, box[1].Y, box[2].X, box[2].Y, box[3].X, box[3].Y,
                              x0, y0, a, b, c, d, px, py, tol);
}

// The matrix is checked for finite values along with the curve, before any chord is computed. On a
// whole circle each chord spans 10 degrees and lies at most r (1 - cos 5°), about 0.4 % of r,
// inside the true line, so a very large circle can differ from its chords by more than a small
// tolerance.
bool HitTestArcInBlock(int32_t full, double cx, double cy, double r, double k, double s, double w,
                       double tilt, double x0, double y0, double a, double b, double c, double d, double px,
                       double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol})) return false;
    return HitMappedCurve(MakeCurve(cx, cy, r, k, tilt), s, ChordRun(full, w), TMatrix{x0, y0, a, b, c, d},
                          px, py, tol);
}

// Arc first, then the two radii: a pick well inside the sector touches none of them and misses,
// unlike in HitTestSector. For a whole turn the radii coincide but are still tested.
bool HitTestSectorInBlock(double cx, double cy, double r, double k, double s, double w, double tilt,
                          double x0, double y0, double a, double b, double c, double d, double px, double py,
                          double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol})) return false;
    const TCurve curve = MakeCurve(cx, cy, r, k, tilt);
    const TMatrix m{x0, y0, a, b, c, d};
    if (HitMappedCurve(curve, s, ChordRun(0, w), m, px, py, tol)) return true;
    const TPoint centre = m.Map(cx, cy);
    // The sweep can be used as given here, since P(t) repeats after each turn and s + w names the
    // same end as the normalised sweep.
    return HitMappedSegment(m.Map(curve.At(s)), centre, px, py, tol) ||
           HitMappedSegment(m.Map(curve.At(s + w)), centre, px, py, tol);
}

// The outline is the arc and the chord between its ends. After a whole turn the chord shrinks to a
// point on the curve and adds nothing.
bool HitTestBowInBlock(double cx, double cy, double r, double k, double s, double w, double tilt, double x0,
                       double y0, double a, double b, double c, double d, double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol})) return false;
    const TCurve curve = MakeCurve(cx, cy, r, k, tilt);
    const TMatrix m{x0, y0, a, b, c, d};
    if (HitMappedCurve(curve, s, ChordRun(0, w), m, px, py, tol)) return true;
    return HitMappedSegment(m.Map(curve.At(s)), m.Map(curve.At(s + w)), px, py, tol);
}

bool HitTestArcOutsideInBlock(double cx, double cy, double r, double k, double s, double w, double tilt,
                              double x0, double y0, double a, double b, double c, double d, double px,
                              double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, x0, y0, a, b, c, d, px, py, tol})) return false;
    const TMatrix m{x0, y0, a, b, c, d};
    if (HitMappedCurve(MakeCurve(cx, cy, r, k, tilt), s, ChordRun(0, w), m, px, py, tol)) return true;
    TPoint start;
    TPoint end;
    TPoint corner;
    // The corner is found in the block's own coordinates and mapped afterwards. That is exact,
    // because the matrix takes the crossing of two lines to the crossing of the mapped lines, even
    // when it stretches the arc unevenly.
    ComputeArcCorner(start.X, start.Y, end.X, end.Y, corner.X, corner.Y, cx, cy, r, k, s, w, tilt);
    const TPoint mappedCorner = m.Map(corner);
    // For a half turn the corner is the centre, so these two segments run from the ends to the
    // centre.
    return HitMappedSegment(m.Map(start), mappedCorner, px, py, tol) ||
           HitMappedSegment(m.Map(end), mappedCorner, px, py, tol);
}

// Both curves use the same start and run, so their ends face each other and the connectors join
// matching points.
bool HitTestRingInBlock(int32_t widthRule, double cx, double cy, double r, double k, double s, double w,
                        double tilt, double rIn, double x0, double y0, double a, double b, double c, double d,
                        double px, double py, double tol) {
    if (!AllFinite({cx, cy, r, k, s, w, tilt, rIn, x0, y0, a, b, c, d, px, py, tol})) return false;
    const TCurve outer = MakeCurve(cx, cy, r, k, tilt);
    const TCurve inner = graph_f_detail::InnerRingCurve(widthRule, cx, cy, r, k, tilt, rIn);
    const TMatrix m{x0, y0, a, b, c, d};
    const double sweep = graph_f_detail::NormalizeSweep(w);
    const bool whole = graph_f_detail::IsWholeCurve(0, sweep);
    // This is worked out here instead of through ChordRun because the verdict on a whole ring is
    // needed again below for the connectors.
    const double run = whole ? graph_f_detail::kTwoPi : sweep;
    if (HitMappedCurve(outer, s, run, m, px, py, tol) || HitMappedCurve(inner, s, run, m, px, py, tol))
        return true;
    // The end connectors exist only for a ring that is not whole by the sweep rule.
    if (whole) return false;
    return HitMappedSegment(m.Map(outer.At(s)), m.Map(inner.At(s)), px, py, tol) ||
           HitMappedSegment(m.Map(outer.At(s + w)), m.Map(inner.At(s + w)), px, py, tol);
}

} // namespace karvo
