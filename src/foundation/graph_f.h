#pragma once
// Plane geometry on doubles: drawing extents, distances from lines, segment intersection, the hit
// tests and snap points of every element shape, the block-insert transforms and the value text of
// dimensions.
//
// Coordinates are world coordinates (drawing millimetres, y up); angles are radians, counter-clockwise
// from +x. Every routine is a pure function: it touches only what the caller passes by reference.
//
// Pick: a world point (px, py) and a tolerance tol, the half side of an axis-parallel square around it.
// A point is near the pick when both of its coordinates lie within tol of the pick's, bounds included.
// Pick and tolerance are always the last three arguments. Outputs come first, by reference.
//
// Elliptic curves (arcs, circles, ellipses, arc solids): centre (cx, cy), radius r along the curve's
// own x axis, flatness k (the other semi-axis is r * k), tilt (the angle of the curve's own x axis),
// start s and sweep w as parameters of P(t) = centre + rot(tilt) * (r cos t, r k sin t); the arc runs
// from P(s) to P(s + w), counter-clockwise for a positive w. A sweep is first brought into
// [-2pi, 2pi]; a whole ellipse is a non-zero full flag or a sweep within 1e-14 of 0 or 2pi (a sweep
// of -2pi is an arc whose range covers every direction).
//
// Block-insert matrix: x0, y0, a, b, c, d map (x, y) to (x0 + a x + b y, y0 + c x + d y).
//
// Damaged input: a shape, matrix or pick with a value that is not finite never hits and never snaps
// (a miss with the point (0, 0)); angle normalisation ends for every input.

#include "foundation/Func_.h"

#include <cstdint>
#include <string>

namespace karvo {

// ---------------------------------------------------------------------------------------------------
// Extents. The point is divided by the scale first (every caller passes 1). Afterwards a minimum below
// -1e8 becomes -1e8 and a maximum above 1e8 becomes 1e8; only these two directions are limited, so a
// lone point at x = 2e8 gives minimum 2e8 and maximum 1e8.
// A point that is not finite is skipped. StartExtents with such a point leaves the extents empty
// (minimum +inf, maximum -inf), so that the next finite point grown in seeds them; extents that stay
// empty mean that no point was finite.

void StartExtents(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double scale);
void GrowExtents(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double scale);
// The scale comes last here, after the matrix.
void GrowExtentsInBlock(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double x0,
                        double y0, double a, double b, double c, double d, double scale);

// ---------------------------------------------------------------------------------------------------
// Lines. `Distance` is the routine of Func_.

// Distance of P from the line through points 1 and 2, not negative. For coinciding points
// (both differences below 1e-14) it is |py - y1|.
double PerpDistance(double x1, double y1, double x2, double y2, double px, double py);
// Positive when P lies to the left of the direction from point 1 to point 2.
double SignedPerpDistance(double x1, double y1, double x2, double y2, double px, double py);
// Foot point and distance of P on the line through the segment, always written; true when the foot lies
// strictly within the segment widened by 1e-14.
bool ProjectOnSegment(double& fx, double& fy, double& dist, double x1, double y1, double x2, double y2,
                      double px, double py);
// Crossing of the lines through segments A and B: 0 parallel (or both vertical on the 1e-12 grid; x and
// y then stay as they were), 1 on both segments (bounds widened by 1e-12), 2 outside at least one.
int IntersectSegments(double& x, double& y, double ax1, double ay1, double ax2, double ay2, double bx1,
                      double by1, double bx2, double by2);
// True when point 1 (the element's point) lies in the pick square of half side tol around point 2.
bool HitTestPoint(double x1, double y1, double x2, double y2, double tol);

// ---------------------------------------------------------------------------------------------------
// Hit tests, world shapes. Text box: it starts at (x1, y1), runs towards (x2, y2) for their distance and
// rises by h at right angles to the left of that direction (h may be negative).
// Ring width rule: 0 = the inner curve (radius rIn) has the outer flatness; 1 = it keeps the outer
// curve's difference between its semi-axes (inner semi-axes rIn and rIn + r k - r).

bool HitTestSegmentInterior(double x1, double y1, double x2, double y2, double px, double py, double tol);
bool HitTestSegment(double x1, double y1, double x2, double y2, double px, double py, double tol);
// Either winding; the edges are widened by tol.
bool HitTestTriangle(double x1, double y1, double x2, double y2, double x3, double y3, double px, double py,
                     double tol);
// Exact for convex corners in drawing order.
bool HitTestQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                 double px, double py, double tol);
bool HitTestTextBox(double x1, double y1, double x2, double y2, double h, double px, double py, double tol);

bool HitTestArcOrEllipse(int32_t full, double cx, double cy, double r, double k, double s, double w,
                         double tilt, double px, double py, double tol);
bool HitTestEllipse(double cx, double cy, double r, double k, double tilt, double px, double py, double tol);
bool HitTestArc(double cx, double cy, double r, double k, double s, double w, double tilt, double px,
                double py, double tol);
// Disc: the whole ellipse area.
bool HitTestEllipseArea(double cx, double cy, double r, double k, double tilt, double px, double py,
                        double tol);
// Sector: the fan from the centre to the arc.
bool HitTestSector(double cx, double cy, double r, double k, double s, double w, double tilt, double px,
                   double py, double tol);
// Bow: the arc closed by its chord.
bool HitTestBow(double cx, double cy, double r, double k, double s, double w, double tilt, double px,
                double py, double tol);
// Arc with tangents: between the arc and the tangents at its ends up to their crossing.
bool HitTestArcOutside(double cx, double cy, double r, double k, double s, double w, double tilt, double px,
                       double py, double tol);
bool HitTestRing(int32_t widthRule, double cx, double cy, double r, double k, double s, double w, double tilt,
                 double rIn, double px, double py, double tol);

// Start point P(s), end point P(s + w) and the crossing Q of the tangents at them; parallel tangents
// (sweeps of 0, pi, 2pi ...) put Q at the centre.
void ComputeArcCorner(double& startX, double& startY, double& endX, double& endY, double& cornerX,
                      double& cornerY, double cx, double cy, double r, double k, double s, double w,
                      double tilt);

// ---------------------------------------------------------------------------------------------------
// Hit tests inside a block insert: the shape's points are mapped through the matrix first. Curves are
// tested as 36 mapped chords, and arc solids by their outline only.

bool HitTestPointInBlock(double x, double y, double x0, double y0, double a, double b, double c, double d,
                         double px, double py, double tol);
bool HitTestSegmentInBlock(double x1, double y1, double x2, double y2, double x0, double y0, double a,
                           double b, double c, double d, double px, double py, double tol);
bool HitTestTriangleInBlock(double x1, double y1, double x2, double y2, double x3, double y3, double x0,
                            double y0, double a, double b, double c, double d, double px, double py,
                            double tol);
bool HitTestQuadInBlock(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                        double y4, double x0, double y0, double a, double b, double c, double d, double px,
                        double py, double tol);
// The rectangle with sides parallel to the block's axes that has the start point and the far corner
// of the text box as opposite corners.
bool HitTestTextBoxInBlock(double x1, double y1, double x2, double y2, double h, double x0, double y0,
                           double a, double b, double c, double d, double px, double py, double tol);
bool HitTestArcInBlock(int32_t full, double cx, double cy, double r, double k, double s, double w,
                       double tilt, double x0, double y0, double a, double b, double c, double d, double px,
                       double py, double tol);
bool HitTestSectorInBlock(double cx, double cy, double r, double k, double s, double w, double tilt,
                          double x0, double y0, double a, double b, double c, double d, double px, double py,
                          double tol);
bool HitTestBowInBlock(double cx, double cy, double r, double k, double s, double w, double tilt, double x0,
                       double y0, double a, double b, double c, double d, double px, double py, double tol);
bool HitTestArcOutsideInBlock(double cx, double cy, double r, double k, double s, double w, double tilt,
                              double x0, double y0, double a, double b, double c, double d, double px,
                              double py, double tol);
bool HitTestRingInBlock(int32_t widthRule, double cx, double cy, double r, double k, double s, double w,
                        double tilt, double rIn, double x0, double y0, double a, double b, double c, double d,
                        double px, double py, double tol);

// ---------------------------------------------------------------------------------------------------
// Snap points: the characteristic point of an element near the pick. Each returns found and writes the
// point (x, y); on a miss the point is (0, 0), or the centre where noted. Callers use the point only
// when found is true.

bool SnapToSegmentEnd(double& x, double& y, double x1, double y1, double x2, double y2, double px, double py,
                      double tol);
bool SnapToTriangleCorner(double& x, double& y, double x1, double y1, double x2, double y2, double x3,
                          double y3, double px, double py, double tol);
bool SnapToQuadCorner(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4, double px, double py, double tol);
bool SnapToTextEnd(double& x, double& y, double x1, double y1, double x2, double y2, double h, double px,
                   double py, double tol);
// A miss leaves the point of the routine it chose.
bool SnapToArcOrEllipse(double& x, double& y, int32_t full, double cx, double cy, double r, double k,
                        double s, double w, double tilt, double px, double py, double tol);
// Axis ends P(0), P(pi/2), P(pi), P(3pi/2) in this order, else the centre, for a pick on the curve.
bool SnapToEllipse(double& x, double& y, double cx, double cy, double r, double k, double tilt, double px,
                   double py, double tol);
// A miss leaves the centre.
bool SnapToArc(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
               double tilt, double px, double py, double tol);
bool SnapToEllipseArea(double& x, double& y, double cx, double cy, double r, double k, double tilt, double px,
                       double py, double tol);
// A miss leaves the centre.
bool SnapToSector(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
                  double tilt, double px, double py, double tol);
// A miss leaves the centre.
bool SnapToBow(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
               double tilt, double px, double py, double tol);
// A miss leaves the centre.
bool SnapToArcOutside(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
                      double tilt, double px, double py, double tol);
// A miss leaves the centre.
bool SnapToRing(double& x, double& y, int32_t widthRule, double cx, double cy, double r, double k, double s,
                double w, double tilt, double rIn, double px, double py, double tol);

// Inside a block insert; the point found is a mapped (world) point.
bool SnapToPointInBlock(double& x, double& y, double ex, double ey, double x0, double y0, double a, double b,
                        double c, double d, double px, double py, double tol);
bool SnapToSegmentEndInBlock(double& x, double& y, double x1, double y1, double x2, double y2, double x0,
                             double y0, double a, double b, double c, double d, double px, double py,
                             double tol);
bool SnapToTriangleCornerInBlock(double& x, double& y, double x1, double y1, double x2, double y2, double x3,
                                 double y3, double x0, double y0, double a, double b, double c, double d,
                                 double px, double py, double tol);
bool SnapToQuadCornerInBlock(double& x, double& y, double x1, double y1, double x2, double y2, double x3,
                             double y3, double x4, double y4, double x0, double y0, double a, double b,
                             double c, double d, double px, double py, double tol);
// The nearest corner of the rectangle of HitTestTextBoxInBlock, for a pick inside it.
bool SnapToTextBoxCornerInBlock(double& x, double& y, double x1, double y1, double x2, double y2, double h,
                                double x0, double y0, double a, double b, double c, double d, double px,
                                double py, double tol);
// A miss leaves the mapped centre.
bool SnapToArcInBlock(double& x, double& y, int32_t full, double cx, double cy, double r, double k, double s,
                      double w, double tilt, double x0, double y0, double a, double b, double c, double d,
                      double px, double py, double tol);
bool SnapToSectorInBlock(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
                         double tilt, double x0, double y0, double a, double b, double c, double d, double px,
                         double py, double tol);
bool SnapToBowInBlock(double& x, double& y, double cx, double cy, double r, double k, double s, double w,
                      double tilt, double x0, double y0, double a, double b, double c, double d, double px,
                      double py, double tol);
bool SnapToArcOutsideInBlock(double& x, double& y, double cx, double cy, double r, double k, double s,
                             double w, double tilt, double x0, double y0, double a, double b, double c,
                             double d, double px, double py, double tol);
bool SnapToRingInBlock(double& x, double& y, int32_t widthRule, double cx, double cy, double r, double k,
                       double s, double w, double tilt, double rIn, double x0, double y0, double a, double b,
                       double c, double d, double px, double py, double tol);

// ---------------------------------------------------------------------------------------------------
// Block-insert transforms. The point and text forms divide the mapped coordinates (offset included) and
// the lengths derived from them by the scale; every caller passes 1. The arc form takes no scale.

void TransformPointByBlock(double& xOut, double& yOut, double x, double y, double scale, double x0, double y0,
                           double a, double b, double c, double d);
void TransformSegmentByBlock(double& x1Out, double& y1Out, double& x2Out, double& y2Out, double x1, double y1,
                             double x2, double y2, double scale, double x0, double y0, double a, double b,
                             double c, double d);

struct TPointSymbolPlacement {
    double X = 0;
    double Y = 0;
    double Angle = 0;
    double PointScale = 1;
    int32_t Code = 0;
};
// Only points of line type 100 carry code, angle and point scale; any other gets code 0, angle 0 and
// point scale 1. The angle follows the symbol's own direction through the matrix, so a mirrored arrowhead
// points the other way; it stays within pi of the stored angle and is not brought into [0, 2pi).
TPointSymbolPlacement TransformPointEntityByBlock(int32_t lineType, int32_t code, double x, double y,
                                                  double angle, double pointScale, double scale, double x0,
                                                  double y0, double a, double b, double c, double d);

struct TEllipsePlacement {
    double CenterX = 0;
    double CenterY = 0;
    double Radius = 0;
    double Flatness = 1;
    double Start = 0;
    double Sweep = 0;
    double Tilt = 0;
};
// The mapped curve: its major axis, flatness and, unless the full flag is exactly 1 (which keeps start
// and sweep as they came), the start and sweep of the mapped arc, counter-clockwise, in [0, 2pi).
// A curve that the matrix (or a flatness of 0) lays onto a line keeps its start and sweep, brought into
// [0, 2pi).
TEllipsePlacement TransformEllipseByBlock(int32_t full, double cx, double cy, double r, double k, double s,
                                          double w, double tilt, double x0, double y0, double a, double b,
                                          double c, double d);

struct TTextPlacement {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    // Rounded to 4 decimals half up; width and height at least 1e-4.
    double Width = 0;
    double Height = 0;
    double Spacing = 0;
    // The same three before rounding.
    double RawWidth = 0;
    double RawHeight = 0;
    double RawSpacing = 0;
    int32_t Kind = 0;
};
// Under any matrix but the identity the sizes are measured along the mapped text, a mirroring matrix
// exchanges start and end, and the kind loses its last three decimal digits.
TTextPlacement TransformTextByBlock(int32_t kind, double x1, double y1, double x2, double y2, double width,
                                    double height, double spacing, double scale, double x0, double y0,
                                    double a, double b, double c, double d);
// Dimension value texts: as TransformTextByBlock; under any matrix but the identity the text is then laid
// about the midpoint of the mapped start and end with the length its characters need.
TTextPlacement TransformCenteredTextByBlock(int32_t kind, const std::string& text, double x1, double y1,
                                            double x2, double y2, double width, double height, double spacing,
                                            double scale, double x0, double y0, double a, double b, double c,
                                            double d);

// ---------------------------------------------------------------------------------------------------
// The value text (Shift-JIS) of a dimension whose line runs from (x1, y1) to (x2, y2), mapped through the
// matrix: its length times the group scale (0 or below counts as 1), formatted by the flag words.
// flags: 0x08 full-width, 0x10 metres (length / 1000, unit "ｍ"), 0x20 append the unit ("mm" or "ｍ"),
// 0x40 thousands separators with trailing zeros cut (unless 0x80), 0x80 fixed decimals, 0x100 alone
// truncate, 0x200 alone round up (otherwise half up), 0x400 sign before, 0x800 sign after,
// (flags div 4096) mod 10 decimals. flags2: 0x100 radius sign "R", else 0x200 diameter sign "φ".
// A length that is not finite gives the empty text.
std::string FormatDimensionValue(int32_t flags, int32_t flags2, double x1, double y1, double x2, double y2,
                                 double groupScale, double scale, double x0, double y0, double a, double b,
                                 double c, double d);

} // namespace karvo
