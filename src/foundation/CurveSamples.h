#pragma once
// The sampled points of the curve drawers (UnitGra_shapes.cpp), shared with the drawer of curves of a
// few pixels (UnitGra_smallcurves.cpp), which must find the very bits the sampler computes: the
// parameters' cosines and sines, the point formula and the block map are defined once, here.

#include "foundation/UnitGval.h"
#include "foundation/ViewBox.h"
#include "platform/TCanvas.h"

#include <cmath>

namespace karvo {

// The points of a whole ellipse.
inline constexpr int kEllipsePoints = 72;
// Polygon points beyond the view by more than this (pixels) are cut away before they become pixels;
// it is far more than the widest pen, so the cut edges never show.
inline constexpr double kPolygonMargin = 4096;

// Where the sampled points of a shape go: through the block matrix, or unchanged.
struct TPointMap {
    bool block = false;
    double x0 = 0, y0 = 0, a = 1, b = 0, c = 0, d = 1, divisor = 1;

    TWorldPoint operator()(double x, double y) const {
        if (!block) return {x, y};
        return {(x0 + a * x + b * y) / divisor, (y0 + c * x + d * y) / divisor};
    }
    TViewBox operator()(const TViewBox& box) const {
        return block ? box.Placed(x0, y0, a, b, c, d, divisor) : box;
    }
};

// Calls f(cos t, sin t) for `count` parameters t from `start`, each one `step` further. The cosine and
// sine advance by the rotation of one step (a curve has at most 146 points, so the error stays near
// the last bit); every pixel of every curve is sampled here, and per-point sines were most of a pass.
template <typename F> void ForCurveParameters(double start, double step, int count, F&& f) {
    const double cosStep = std::cos(step);
    const double sinStep = std::sin(step);
    double cosT = std::cos(start);
    double sinT = std::sin(start);
    for (int i = 0; i < count; ++i) {
        f(cosT, sinT);
        const double nextCos = cosT * cosStep - sinT * sinStep;
        sinT = sinT * cosStep + cosT * sinStep;
        cosT = nextCos;
    }
}

// The point of parameter t (given by its cosine and sine) of the ellipse of semi-axes semiX and semiY
// about (cx, cy) turned by the tilt (given by its cosine and sine): centre + rot(tilt) (semiX cos t,
// semiY sin t), through the map.
inline TWorldPoint CurvePoint(const TPointMap& map, double cx, double cy, double semiX, double semiY,
                              double cosTilt, double sinTilt, double cosT, double sinT) {
    const double u = semiX * cosT;
    const double v = semiY * sinT;
    return map(cx + (cosTilt * u - sinTilt * v), cy + (sinTilt * u + cosTilt * v));
}

// Off only where a test compares the pictures of curves of a few pixels with their sampled polygons.
inline bool GraSmallCurveShortcut = true;

// A whole ellipse (72 points from parameter 0) whose pixels, as the sampler's points round to them,
// span at most three in each direction, drawn as that polygon without its repeated points: the
// figure is the same, and mostly no point is computed. `box` is the ellipse's box through the map and meets
// the view. False, having drawn nothing, when the ellipse is not such a one.
bool DrawSmallEllipse(TCanvas& canvas, const TPointMap& map, const TViewBox& box, double cx, double cy,
                      double r, double f, double t);

// Whether a curve's `box` (through the map) lies within one pixel, that `pixel`, and whether every
// point of it is then beyond one edge of the view or inside it (No also when it crosses an edge).
enum class TOnePixel { No, Beyond, Inside };
TOnePixel OnePixelOf(const TViewBox& box, TPixelPoint& pixel);

// A curve whose `box` (through the map) lies within one pixel: every sampled point rounds to it, so
// the polygon (or polyline) is that pixel, drawn as two copies of it. False, having drawn nothing,
// when the box is larger or crosses an edge of the view.
bool DrawOnePixelCurve(TCanvas& canvas, const TViewBox& box, bool polygon);

} // namespace karvo
