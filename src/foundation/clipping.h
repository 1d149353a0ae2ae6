#pragma once
// Whether world geometry lies inside, across or outside an axis-parallel window, and the clipping of a
// segment to it before it becomes pixels (Cohen-Sutherland, one fixed clipping pass per end point).
//
// The window is left, bottom, right, top in world coordinates. A point on an edge, or less than 1e-12
// inside it, counts as beyond that edge. Results of the classifications: 0 entirely inside, 1 crossing,
// 2 entirely outside. A point with a coordinate that is not finite is beyond every edge, and a shape with
// such a point is entirely outside.

namespace karvo {

// Outcode bits.
inline constexpr int kBeyondLeft = 1;
inline constexpr int kBeyondRight = 2;
inline constexpr int kBeyondBottom = 4;
inline constexpr int kBeyondTop = 8;

// The four tests are independent: in a window narrower than 2e-12 a point carries both bits of one axis.
int ComputeOutcode(double x, double y, double left, double bottom, double right, double top);
int ClassifyPoint(double x, double y, double left, double bottom, double right, double top);
int ClassifySegment(double x1, double y1, double x2, double y2, double left, double bottom, double right,
                    double top);
// The order of the corners does not matter.
int ClassifyQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                 double left, double bottom, double right, double top);
// The rectangle from (x, y) with the given width and height, turned about (x, y) by angle (radians).
int ClassifyRotatedRect(double x, double y, double width, double height, double angle, double left,
                        double bottom, double right, double top);
// 0 unchanged inside, 1 clipped, 2 outside (unchanged, or clipped down to a point). Each end meets each edge
// at most once, so a segment passing outside a corner can come back as 1 with its ends on the extended
// edge lines outside the window; drawn, it shows nothing.
int ClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double bottom, double right,
                double top);

} // namespace karvo
