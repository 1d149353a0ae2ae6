// Distances from lines, the projection on a segment, the segment intersection and the pick square.
#include "foundation/graph_f.h"

#include <algorithm>
#include <cmath>

namespace karvo {

namespace {

// The 1e-12 grid of the intersection: Int(v / 1e-12 + 0.5) * 1e-12 with the fraction dropped towards
// zero, so it is 0 for -1.5e-12 < v < 0.5e-12. std::trunc keeps huge and damaged values defined.
double OnGrid(double v) {
    return std::trunc(v / 1e-12 + 0.5) * 1e-12;
}

bool WithinWidened(double v, double end1, double end2) {
    return std::min(end1, end2) - 1e-12 <= v && v <= std::max(end1, end2) + 1e-12;
}

} // namespace

double SignedPerpDistance(double x1, double y1, double x2, double y2, double px, double py) {
    const double theta = VectorAngle(x2 - x1, y2 - y1);
    return RotateY(px, py, x1, y1, -theta) - y1;
}

double PerpDistance(double x1, double y1, double x2, double y2, double px, double py) {
    return std::fabs(SignedPerpDistance(x1, y1, x2, y2, px, py));
}

bool ProjectOnSegment(double& fx, double& fy, double& dist, double x1, double y1, double x2, double y2,
                      double px, double py) {
    const double theta = VectorAngle(x2 - x1, y2 - y1);
    // Along-line coordinates of P and of point 2 in the frame turned about point 1.
    const double t = RotateX(px, py, x1, y1, -theta);
    const double e = RotateX(x2, y2, x1, y1, -theta);
    fx = RotateX(t, y1, x1, y1, theta);
    fy = RotateY(t, y1, x1, y1, theta);
    dist = std::fabs(RotateY(px, py, x1, y1, -theta) - y1);
    return x1 - 1e-14 < t && t < e + 1e-14;
}

int IntersectSegments(double& x, double& y, double ax1, double ay1, double ax2, double ay2, double bx1,
                      double by1, double bx2, double by2) {
    const bool aVertical = OnGrid(ax1 - ax2) == 0;
    const bool bVertical = OnGrid(bx1 - bx2) == 0;
    if (aVertical && bVertical) return 0;
    if (aVertical) {
        const double mB = (by2 - by1) / (bx2 - bx1);
        x = ax1;
        y = by1 + mB * (ax1 - bx1);
    } else if (bVertical) {
        const double mA = (ay2 - ay1) / (ax2 - ax1);
        x = bx1;
        y = ay1 + mA * (bx1 - ax1);
    } else {
        const double mA = (ay2 - ay1) / (ax2 - ax1);
        const double mB = (by2 - by1) / (bx2 - bx1);
        if (OnGrid(mA - mB) == 0) return 0;
        const double kA = ay1 - mA * ax1;
        const double kB = by1 - mB * bx1;
        x = (kB - kA) / (mA - mB);
        y = mA * x + kA;
    }
    const bool onBoth = WithinWidened(x, ax1, ax2) && WithinWidened(y, ay1, ay2) &&
                        WithinWidened(x, bx1, bx2) && WithinWidened(y, by1, by2);
    return onBoth ? 1 : 2;
}

bool HitTestPoint(double x1, double y1, double x2, double y2, double tol) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        !std::isfinite(tol))
        return false;
    return x2 - tol <= x1 && x1 <= x2 + tol && y2 - tol <= y1 && y1 <= y2 + tol;
}

} // namespace karvo
