#pragma once
// The pieces that the curve hit tests, snaps and transforms of graph_f share: angle normalisation that
// ends for every input, the elliptic curve with its semi-axes, the angular range test, the block-insert
// matrix and the 36 mapped chords of a curve inside a block. Only the graph_f sources include this.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace karvo::graph_f_detail {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A curve inside a block insert is tested as this many chords.
inline constexpr int kBlockChords = 36;

bool AllFinite(std::initializer_list<double> values);

// Into [0, 2pi] by steps of 2pi; both ends stay reachable, so a span of 2pi covers every direction.
// A value beyond 64pi is first reduced with fmod, so the steps end for every input (NaN stays NaN).
double NormalizeClosed(double x);
// Into [0, 2pi), the same way.
double NormalizeHalfOpen(double x);
// A sweep into [-2pi, 2pi]: plus 2pi while below -2pi, then minus 2pi while above 2pi.
double NormalizeSweep(double w);
// A non-zero full flag, or a normalised sweep within 1e-14 of 0 or 2pi.
bool IsWholeCurve(int32_t full, double normalizedSweep);

struct TPoint {
    double X = 0;
    double Y = 0;
};

// An elliptic curve by its semi-axes: SemiX along the curve's own x axis (the radius r), SemiY across
// it (r times the flatness). Keeping SemiY instead of the flatness lets the inner curve of a ring of
// constant width exist for an inner radius of 0.
struct TCurve {
    double CX = 0;
    double CY = 0;
    double SemiX = 0;
    double SemiY = 0;
    double Tilt = 0;

    // P(t) = centre + rot(tilt) * (SemiX cos t, SemiY sin t).
    TPoint At(double t) const;
    // The pick's direction seen in the curve's frame: VectorAngle(pick - centre) - tilt.
    double PickAngle(double px, double py) const;
    // Length of (SemiX cos phi, SemiY sin phi): the exact radius of a circle in that direction, an
    // approximation for a flattened ellipse.
    double RadiusToward(double phi) const;
    double DistanceTo(double px, double py) const;
};

TCurve MakeCurve(double cx, double cy, double r, double k, double tilt);
// Width rule 0: the inner curve has the outer flatness; any other: the inner semi-axes are rIn and
// rIn + r k - r (the same difference between the semi-axes as the outer curve).
TCurve InnerRingCurve(int32_t widthRule, double cx, double cy, double r, double k, double tilt, double rIn);

// The angular range test of arcs and arc solids: lo = min(s, s + w), span = |w| brought into [0, 2pi];
// true when phi - lo, brought into [0, 2pi], is at most the span.
bool InRange(double s, double w, double phi);
// The pick lies on the curve: the distance from the centre within tol of the radius in its direction.
bool OnCurveBand(const TCurve& curve, double px, double py, double tol);
// The pick square holds P(s) or P(s + w).
bool NearArcEnd(const TCurve& curve, double s, double w, double px, double py, double tol);
// The snap of an arc on any curve: P(s), P(s + w), else the centre when the pick lies on the curve in
// range. A miss leaves the centre in the point.
bool SnapToCurveArc(double& x, double& y, const TCurve& curve, double s, double w, double px, double py,
                    double tol);

struct TMatrix {
    double X0 = 0;
    double Y0 = 0;
    double A = 1;
    double B = 0;
    double C = 0;
    double D = 1;

    TPoint Map(double x, double y) const { return {X0 + A * x + B * y, Y0 + C * x + D * y}; }
    TPoint Map(TPoint p) const { return Map(p.X, p.Y); }
    bool IsFinite() const;
};

// The rectangle that stands for a text box inside a block, before mapping: sides parallel to the block's
// axes, the start point and the far corner C of the text box as opposite corners, in the order
// (x1, y1), (x1, C.y), (C.x, C.y), (C.x, y1).
std::array<TPoint, 4> TextBoxInBlockCorners(double x1, double y1, double x2, double y2, double h);

// The run of the chords of a curve inside a block: 2pi for a whole curve, else the normalised sweep.
double ChordRun(int32_t full, double w);

// Calls test(x1, y1, x2, y2) for the 36 mapped chords from P(s) over the run, in order, and stops at the
// first that returns true.
template <class SegmentTest>
bool AnyMappedChord(const TCurve& curve, double s, double run, const TMatrix& m, SegmentTest test) {
    const double step = run / kBlockChords;
    TPoint previous = m.Map(curve.At(s));
    for (int i = 1; i <= kBlockChords; ++i) {
        const TPoint next = m.Map(curve.At(s + i * step));
        if (test(previous.X, previous.Y, next.X, next.Y)) return true;
        previous = next;
    }
    return false;
}

// The 36 mapped chords tested with HitTestSegment.
bool HitMappedCurve(const TCurve& curve, double s, double run, const TMatrix& m, double px, double py,
                    double tol);
// The snap of an arc inside a block on any curve (the first step of SnapToArcInBlock).
bool SnapToMappedCurve(double& x, double& y, int32_t full, const TCurve& curve, double s, double w,
                       const TMatrix& m, double px, double py, double tol);

} // namespace karvo::graph_f_detail
