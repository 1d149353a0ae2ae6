// Angle normalisation, the elliptic curve, the range test and the mapped chords shared by the hit tests,
// snaps and transforms.
#include "foundation/graph_f_curves.h"

#include "foundation/Func_.h"
#include "foundation/graph_f.h"

#include <cmath>

namespace karvo::graph_f_detail {

namespace {

// Below this the stepwise normalisation takes at most 33 steps; beyond it a step of 2pi may no longer
// change a huge value, so fmod reduces it first.
constexpr double kStepwiseLimit = 64.0 * kPi;

// The remainder keeps the sign of x, so the callers still shift negative values themselves. An
// infinite x becomes NaN here, which fails each loop condition, so the normalisations end and
// return NaN.
double ReduceHuge(double x) {
    return std::fabs(x) <= kStepwiseLimit ? x : std::fmod(x, kTwoPi);
}

} // namespace

bool AllFinite(std::initializer_list<double> values) {
    for (const double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// 2pi stays 2pi instead of folding to 0; InRange needs this so that a full-turn range keeps its
// width.
double NormalizeClosed(double x) {
    x = ReduceHuge(x);
    while (x < 0)
        x += kTwoPi;
    while (x > kTwoPi)
        x -= kTwoPi;
    return x;
}

// The order of the loops matters: a tiny negative x plus 2pi can round to exactly 2pi, which the
// second loop then turns into 0.
double NormalizeHalfOpen(double x) {
    x = ReduceHuge(x);
    while (x < 0)
        x += kTwoPi;
    while (x >= kTwoPi)
        x -= kTwoPi;
    return x;
}

// Direction survives: -3pi becomes -pi and 5pi becomes pi.
double NormalizeSweep(double w) {
    w = ReduceHuge(w);
    while (w < -kTwoPi)
        w += kTwoPi;
    while (w > kTwoPi)
        w -= kTwoPi;
    return w;
}

// The sweep must come from NormalizeSweep; a raw 4pi would match neither comparison.
bool IsWholeCurve(int32_t full, double normalizedSweep) {
    return full != 0 || std::fabs(normalizedSweep) < 1e-14 || std::fabs(normalizedSweep - kTwoPi) < 1e-14;
}

TPoint TCurve::At(double t) const {
    const double u = SemiX * std::cos(t);
    const double v = SemiY * std::sin(t);
    return {CX + RotateX(u, v, 0, 0, Tilt), CY + RotateY(u, v, 0, 0, Tilt)};
}

double TCurve::PickAngle(double px, double py) const {
    return VectorAngle(px - CX, py - CY) - Tilt;
}

// The length of At(phi) minus the centre; the tilt drops out because turning keeps lengths.
double TCurve::RadiusToward(double phi) const {
    return std::hypot(SemiX * std::cos(phi), SemiY * std::sin(phi));
}

double TCurve::DistanceTo(double px, double py) const {
    return Distance(CX, CY, px, py);
}

TCurve MakeCurve(double cx, double cy, double r, double k, double tilt) {
    return {cx, cy, r, r * k, tilt};
}

// With r = 10, k = 0.5 and rIn = 8, rule 0 gives semiY = 4, while rule 1 gives 8 + 5 - 10 = 3, a
// ring 2 wide on both axes.
TCurve InnerRingCurve(int32_t widthRule, double cx, double cy, double r, double k, double tilt, double rIn) {
    // Rule 1 is usually written as the inner flatness (r k - r) / rIn + 1; the inner semi-axis
    // rIn times that flatness needs no division.
    const double semiY = widthRule == 0 ? rIn * k : rIn + r * k - r;
    return {cx, cy, rIn, semiY, tilt};
}

// A negative sweep is counted from its lower end: s = pi/2, w = -pi gives lo = -pi/2 and width pi,
// so phi = pi/4 (3pi/4 past lo) is inside and phi = pi (3pi/2 past lo) is not. A sweep of 0 has
// width 0, so whole curves must be recognised beforehand.
bool InRange(double s, double w, double phi) {
    const double lo = std::fmin(s, s + w);
    const double hi = std::fmax(s, s + w);
    return NormalizeClosed(phi - lo) <= NormalizeClosed(hi - lo);
}

// The tolerance counts along the ray from the centre. Where rho is below tol the lower bound is
// negative, and even the centre itself hits.
bool OnCurveBand(const TCurve& curve, double px, double py, double tol) {
    const double rho = curve.RadiusToward(curve.PickAngle(px, py));
    const double dist = curve.DistanceTo(px, py);
    return rho - tol <= dist && dist <= rho + tol;
}

bool NearArcEnd(const TCurve& curve, double s, double w, double px, double py, double tol) {
    const TPoint start = curve.At(s);
    const TPoint end = curve.At(s + w);
    return HitTestPoint(start.X, start.Y, px, py, tol) || HitTestPoint(end.X, end.Y, px, py, tol);
}

// The start wins when both ends are near. A pick elsewhere on the arc returns true with the centre
// as its snap point.
bool SnapToCurveArc(double& x, double& y, const TCurve& curve, double s, double w, double px, double py,
                    double tol) {
    const TPoint start = curve.At(s);
    if (HitTestPoint(start.X, start.Y, px, py, tol)) {
        x = start.X;
        y = start.Y;
        return true;
    }
    const TPoint end = curve.At(s + w);
    if (HitTestPoint(end.X, end.Y, px, py, tol)) {
        x = end.X;
        y = end.Y;
        return true;
    }
    x = curve.CX;
    y = curve.CY;
    return OnCurveBand(curve, px, py, tol) && InRange(s, w, curve.PickAngle(px, py));
}

bool TMatrix::IsFinite() const {
    return AllFinite({X0, Y0, A, B, C, D});
}

// The corners run around the rectangle and are not mapped yet. A text from (0, 0) to (0, 10) with
// h = 2 has its far corner at (-2, 10).
std::array<TPoint, 4> TextBoxInBlockCorners(double x1, double y1, double x2, double y2, double h) {
    const double theta = VectorAngle(x2 - x1, y2 - y1);
    const double length = Distance(x1, y1, x2, y2);
    const double farX = x1 + RotateX(length, h, 0, 0, theta);
    const double farY = y1 + RotateY(length, h, 0, 0, theta);
    return {TPoint{x1, y1}, TPoint{x1, farY}, TPoint{farX, farY}, TPoint{farX, y1}};
}

// A whole curve given as sweep 0 must become 2pi, or its chords would shrink to one point.
double ChordRun(int32_t full, double w) {
    const double sweep = NormalizeSweep(w);
    return IsWholeCurve(full, sweep) ? kTwoPi : sweep;
}

bool HitMappedCurve(const TCurve& curve, double s, double run, const TMatrix& m, double px, double py,
                    double tol) {
    return AnyMappedChord(curve, s, run, m, [&](double x1, double y1, double x2, double y2) {
        return HitTestSegment(x1, y1, x2, y2, px, py, tol);
    });
}

bool SnapToMappedCurve(double& x, double& y, int32_t full, const TCurve& curve, double s, double w,
                       const TMatrix& m, double px, double py, double tol) {
    const double sweep = NormalizeSweep(w);
    const bool whole = IsWholeCurve(full, sweep);
    auto snapPoint = [&](double t) {
        const TPoint p = curve.At(t);
        return SnapToPointInBlock(x, y, p.X, p.Y, m.X0, m.Y0, m.A, m.B, m.C, m.D, px, py, tol);
    };
    // A whole curve ignores s and w here and offers the mapped ends of its own axes, which a
    // shearing matrix need not leave on the axes of the mapped ellipse.
    if (whole) {
        for (const double t : {0.0, kPi / 2, kPi, 3 * kPi / 2})
            if (snapPoint(t)) return true;
    } else if (snapPoint(s) || snapPoint(s + w)) {
        return true;
    }
    // Written only now because the failed attempts above share x and y and may have overwritten
    // them.
    const TPoint centre = m.Map(curve.CX, curve.CY);
    x = centre.X;
    y = centre.Y;
    return AnyMappedChord(curve, s, whole ? kTwoPi : sweep, m,
                          [&](double x1, double y1, double x2, double y2) {
                              return HitTestSegmentInterior(x1, y1, x2, y2, px, py, tol);
                          });
}

} // namespace karvo::graph_f_detail
