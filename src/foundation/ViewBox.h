#pragma once
// A box around a curve, to leave out before sampling a shape that lies wholly outside the view. The
// box is never smaller than the curve: it holds every point the samplers compute (their rounding is
// far inside the margin), so a shape whose box misses the view would have drawn nothing.

#include "foundation/UnitGval.h"

#include <algorithm>
#include <cmath>

namespace karvo {

// Both ends beyond one same edge of the view: GraSegment and the typed segments draw nothing of such a
// segment and leave the dash phase alone, so a drawer can leave it out before it sets its pen. A
// coordinate that is not a number never counts as beyond (the renderers refuse it themselves).
inline bool SegmentMissesView(double x1, double y1, double x2, double y2) {
    return (x1 < ViewLeft && x2 < ViewLeft) || (x1 > ViewRight && x2 > ViewRight) ||
           (y1 < ViewBottom && y2 < ViewBottom) || (y1 > ViewTop && y2 > ViewTop);
}

struct TViewBox {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

    // The ellipse of semi-axes semiX and semiY about (cx, cy), turned by `tilt`.
    static TViewBox OfEllipse(double cx, double cy, double semiX, double semiY, double tilt) {
        // Most curves are not turned: their box needs no trigonometry (cos 0 and sin 0 are exact).
        const double c = tilt == 0 ? 1.0 : std::fabs(std::cos(tilt));
        const double s = tilt == 0 ? 0.0 : std::fabs(std::sin(tilt));
        const double ax = std::fabs(semiX), ay = std::fabs(semiY);
        const double hx = ax * c + ay * s, hy = ax * s + ay * c;
        return {cx - hx, cy - hy, cx + hx, cy + hy};
    }
    void Add(const TViewBox& other) {
        MinX = std::min(MinX, other.MinX);
        MinY = std::min(MinY, other.MinY);
        MaxX = std::max(MaxX, other.MaxX);
        MaxY = std::max(MaxY, other.MaxY);
    }
    void Add(double x, double y) { Add(TViewBox{x, y, x, y}); }
    // The box of this box placed by ((x0 + a x + b y) / divisor, (y0 + c x + d y) / divisor).
    TViewBox Placed(double x0, double y0, double a, double b, double c, double d, double divisor) const {
        const double mx = (MinX + MaxX) / 2, my = (MinY + MaxY) / 2;
        const double hx = (MaxX - MinX) / 2, hy = (MaxY - MinY) / 2;
        const double px = (x0 + a * mx + b * my) / divisor, py = (y0 + c * mx + d * my) / divisor;
        const double qx = (std::fabs(a) * hx + std::fabs(b) * hy) / std::fabs(divisor);
        const double qy = (std::fabs(c) * hx + std::fabs(d) * hy) / std::fabs(divisor);
        return {px - qx, py - qy, px + qx, py + qy};
    }
    // Wholly beyond one side of the view widened by `penPixels`, with a margin for rounding; a box
    // that is not finite never counts as outside.
    bool MissesView(double penPixels) const {
        if (!std::isfinite(MinX) || !std::isfinite(MinY) || !std::isfinite(MaxX) || !std::isfinite(MaxY))
            return false;
        const double size = std::max({std::fabs(MinX), std::fabs(MinY), std::fabs(MaxX), std::fabs(MaxY)});
        const double pen = std::max(penPixels, 1.0) / ViewScale;
        const double margin = 1e-9 * size + (std::isfinite(pen) ? pen : 0);
        return MaxX + margin < ViewLeft || MinX - margin > ViewRight || MaxY + margin < ViewBottom ||
               MinY - margin > ViewTop;
    }
};

} // namespace karvo
