// Cohen-Sutherland classification and clipping against the view window.
#include "foundation/clipping.h"

#include "foundation/Func_.h"

#include <cmath>

namespace karvo {

namespace {

// Serves both as the depth of the band inside an edge that counts as beyond it and as the smallest
// dx or dy that may be divided by.
constexpr double kEdgeTolerance = 1e-12;

bool Finite(double x, double y) {
    return std::isfinite(x) && std::isfinite(y);
}

// A common bit puts both points beyond the same edge, and so everything on the line between them.
bool ShareAnEdge(int c1, int c2) {
    return (c1 & c2) != 0;
}

// Moves one end onto the edges its outcode names, in the order left, right, bottom, top, always
// interpolating from the first end as it came.
void ClipEnd(double& x, double& y, double fromX, double fromY, double dx, double dy, double left,
             double bottom, double right, double top) {
    // In the window 0..10 by 0..10, the end (15, 15) of a segment from (-5, 5) first moves to (10,
    // 12.5) on the right edge, then to (5, 10) on the top edge.
    int code = ComputeOutcode(x, y, left, bottom, right, top);
    if ((code & kBeyondLeft) != 0 && std::fabs(dx) > kEdgeTolerance) {
        x = left;
        y = fromY + (x - fromX) * dy / dx;
        // The new y may have entered or left the bottom and top bands, so the code must be taken
        // again before those tests. The left bit stays set, as a point on the edge counts as
        // beyond, but it is not tested again.
        code = ComputeOutcode(x, y, left, bottom, right, top);
    }
    if ((code & kBeyondRight) != 0 && std::fabs(dx) > kEdgeTolerance) {
        x = right;
        y = fromY + (x - fromX) * dy / dx;
        code = ComputeOutcode(x, y, left, bottom, right, top);
    }
    if ((code & kBeyondBottom) != 0 && std::fabs(dy) > kEdgeTolerance) {
        y = bottom;
        x = fromX + (y - fromY) * dx / dy;
        code = ComputeOutcode(x, y, left, bottom, right, top);
    }
    if ((code & kBeyondTop) != 0 && std::fabs(dy) > kEdgeTolerance) {
        y = top;
        x = fromX + (y - fromY) * dx / dy;
    }
}

} // namespace

int ComputeOutcode(double x, double y, double left, double bottom, double right, double top) {
    // Comparisons with a value that is not a number are false, so without this line such a point
    // would get code 0 and pass as inside.
    if (!Finite(x, y)) return kBeyondLeft | kBeyondRight | kBeyondBottom | kBeyondTop;
    int code = 0;
    if (y > top - kEdgeTolerance) code += kBeyondTop;
    if (y < bottom + kEdgeTolerance) code += kBeyondBottom;
    if (x > right - kEdgeTolerance) code += kBeyondRight;
    if (x < left + kEdgeTolerance) code += kBeyondLeft;
    return code;
}

int ClassifyPoint(double x, double y, double left, double bottom, double right, double top) {
    return ComputeOutcode(x, y, left, bottom, right, top) != 0 ? 2 : 0;
}

int ClassifySegment(double x1, double y1, double x2, double y2, double left, double bottom, double right,
                    double top) {
    // A bad point carries all four bits but shares none with an end inside the window, so the
    // codes alone would report a crossing.
    if (!Finite(x1, y1) || !Finite(x2, y2)) return 2;
    const int c1 = ComputeOutcode(x1, y1, left, bottom, right, top);
    const int c2 = ComputeOutcode(x2, y2, left, bottom, right, top);
    if (c1 == 0 && c2 == 0) return 0;
    // The answer 1 means not ruled out. In a window of 0..10 each way, (-5, 8) to (3, 20) passes
    // outside the upper left corner and still gives 1.
    return ShareAnEdge(c1, c2) ? 2 : 1;
}

int ClassifyQuad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                 double left, double bottom, double right, double top) {
    if (!Finite(x1, y1) || !Finite(x2, y2) || !Finite(x3, y3) || !Finite(x4, y4)) return 2;
    const int c1 = ComputeOutcode(x1, y1, left, bottom, right, top);
    const int c2 = ComputeOutcode(x2, y2, left, bottom, right, top);
    const int c3 = ComputeOutcode(x3, y3, left, bottom, right, top);
    const int c4 = ComputeOutcode(x4, y4, left, bottom, right, top);
    if (c1 == 0 && c2 == 0 && c3 == 0 && c4 == 0) return 0;
    // A quad lying around the window can have corners with codes 9 (left, top) and 6 (right,
    // bottom). They share no bit, so it counts as crossing although no corner is inside.
    const bool outside = ShareAnEdge(c1, c2) && ShareAnEdge(c1, c3) && ShareAnEdge(c1, c4) &&
                         ShareAnEdge(c2, c3) && ShareAnEdge(c2, c4) && ShareAnEdge(c3, c4);
    return outside ? 2 : 1;
}

int ClassifyRotatedRect(double x, double y, double width, double height, double angle, double left,
                        double bottom, double right, double top) {
    double x2 = 0;
    double y2 = 0;
    double x3 = 0;
    double y3 = 0;
    double x4 = 0;
    double y4 = 0;
    // The corner (x, y) is the pivot and does not move, so only the other three are turned.
    RotatePoint(x2, y2, x + width, y, x, y, angle);
    RotatePoint(x3, y3, x, y + height, x, y, angle);
    RotatePoint(x4, y4, x + width, y + height, x, y, angle);
    return ClassifyQuad(x, y, x2, y2, x3, y3, x4, y4, left, bottom, right, top);
}

int ClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double bottom, double right,
                double top) {
    if (!Finite(x1, y1) || !Finite(x2, y2)) return 2;
    const int c1 = ComputeOutcode(x1, y1, left, bottom, right, top);
    const int c2 = ComputeOutcode(x2, y2, left, bottom, right, top);
    if (c1 == 0 && c2 == 0) return 0;
    if (ShareAnEdge(c1, c2)) return 2;
    // The first ClipEnd call overwrites x1 and y1. The second needs the original start, because dx
    // and dy belong to it and both ends must be placed on the same line.
    const double fromX = x1;
    const double fromY = y1;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    ClipEnd(x1, y1, fromX, fromY, dx, dy, left, bottom, right, top);
    ClipEnd(x2, y2, fromX, fromY, dx, dy, left, bottom, right, top);
    // The visible part shrank to a point.
    if (std::fabs(x2 - x1) < kEdgeTolerance && std::fabs(y2 - y1) < kEdgeTolerance) return 2;
    return 1;
}

} // namespace karvo
