// Drawing-extents accumulators.
#include "foundation/graph_f.h"

#include <cmath>
#include <limits>

namespace karvo {

namespace {

// Extents never reach beyond this in the directions that matter for fitting the view.
constexpr double kExtentsLimit = 1e8;

void LimitExtents(double& minX, double& minY, double& maxX, double& maxY) {
    if (minX < -kExtentsLimit) minX = -kExtentsLimit;
    if (minY < -kExtentsLimit) minY = -kExtentsLimit;
    if (maxX > kExtentsLimit) maxX = kExtentsLimit;
    if (maxY > kExtentsLimit) maxY = kExtentsLimit;
}

void TakeIn(double& minX, double& minY, double& maxX, double& maxY, double px, double py) {
    // A damaged coordinate (or a scale of 0) must not spoil the extents of everything else.
    if (std::isfinite(px) && std::isfinite(py)) {
        if (px < minX) minX = px;
        if (py < minY) minY = py;
        if (px > maxX) maxX = px;
        if (py > maxY) maxY = py;
    }
    LimitExtents(minX, minY, maxX, maxY);
}

} // namespace

void StartExtents(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double scale) {
    // Empty extents: the first finite point grown in sets all four bounds.
    constexpr double inf = std::numeric_limits<double>::infinity();
    minX = inf;
    minY = inf;
    maxX = -inf;
    maxY = -inf;
    TakeIn(minX, minY, maxX, maxY, x / scale, y / scale);
}

void GrowExtents(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double scale) {
    TakeIn(minX, minY, maxX, maxY, x / scale, y / scale);
}

void GrowExtentsInBlock(double& minX, double& minY, double& maxX, double& maxY, double x, double y, double x0,
                        double y0, double a, double b, double c, double d, double scale) {
    TakeIn(minX, minY, maxX, maxY, (x0 + a * x + b * y) / scale, (y0 + c * x + d * y) / scale);
}

} // namespace karvo
