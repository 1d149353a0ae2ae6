// Lines, arcs and circles with the dash patterns and zig-zags of their line
// types, at their real size, with the pattern carried from one segment to the
// next.
#include "foundation/UnitGra.h"

#include "foundation/Func_.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewBox.h"
#include "foundation/clipping.h"

#include <array>
#include <cmath>
#include <numbers>

namespace karvo {

namespace {

constexpr double kEndTolerance = 1e-14;
// A pattern no longer than this on screen is drawn as a plain line.
constexpr double kPlainPatternPixels = 2;
constexpr int kArcChords = 72;

bool Finite(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Hands the canvas only the pieces of a pattern that can set a pixel, with the pixels GraSegment
// would give them: a piece whose two ends round to one pixel draws nothing (a line leaves out its
// last pixel), and a piece that begins on the pixel where the last one ended needs no move. Of a
// pattern a few pixels long most pieces are such, and the canvas calls were most of the pass.
class PatternPen {
public:
    explicit PatternPen(TCanvas& canvas) : canvas_(canvas) {}

    void Segment(double x1, double y1, double x2, double y2) {
        if (!Finite(x1, y1, x2, y2)) return;
        if (ClipSegment(x1, y1, x2, y2, ViewLeft, ViewBottom, ViewRight, ViewTop) == 2) return;
        if (!Finite(x1, y1, x2, y2)) return;
        const TPixelPoint from{WorldToScreenX(x1), WorldToScreenY(y1)};
        const TPixelPoint to{WorldToScreenX(x2), WorldToScreenY(y2)};
        if (from == to) return;
        if (!placed_ || !(from == at_)) canvas_.MoveTo(from.X, from.Y);
        canvas_.LineTo(to.X, to.Y);
        at_ = to;
        placed_ = true;
    }

private:
    TCanvas& canvas_;
    TPixelPoint at_;
    bool placed_ = false; // the canvas's position is at_
};

// Walks the pattern along the clipped segment from (x1, y1); returns the
// segment index and used length where it stopped. A dash pattern draws its
// pieces of non-negative length; a zig-zag joins the pattern's vertices, each
// moved by the amplitude to the left (positive length) or right (negative) of
// the line, beginning and ending on the line.
void WalkPattern(TCanvas& canvas, const std::array<double, TgraLineType::MaxSegments>& lengths, int32_t count,
                 double amplitude, double x1, double y1, double x2, double y2, int32_t& i, double& used) {
    double remaining = Distance(x1, y1, x2, y2);
    const double theta = VectorAngle(x2 - x1, y2 - y1);
    const double ux = std::cos(theta), uy = std::sin(theta);
    const bool zigzag = std::fabs(amplitude) >= 1e-14;
    const double leftX = amplitude * std::cos(theta + std::numbers::pi / 2);
    const double leftY = amplitude * std::sin(theta + std::numbers::pi / 2);
    const double rightX = amplitude * std::cos(theta - std::numbers::pi / 2);
    const double rightY = amplitude * std::sin(theta - std::numbers::pi / 2);
    double cx = x1, cy = y1; // current point on the line
    double qx = x1, qy = y1; // last vertex of the zig-zag
    // A whole period that does not shorten what is left (lengths far below the
    // rounding of the coordinates) would never end: the walk stops there.
    int32_t stalled = 0;
    PatternPen pen(canvas);
    for (;;) {
        const double length = lengths[size_t(i)];
        double step = std::fabs(length) - used;
        if (step > remaining) step = remaining;
        if (step < 0) step = 0; // a used length carried over from a longer pattern piece
        const double nx = cx + step * ux, ny = cy + step * uy;
        const double left = remaining - step;
        if (!zigzag) {
            if (length >= 0) pen.Segment(cx, cy, nx, ny);
        } else {
            double dx = nx, dy = ny;
            if (left > kEndTolerance) {
                if (length > 0) {
                    dx += leftX;
                    dy += leftY;
                } else if (length < 0) {
                    dx += rightX;
                    dy += rightY;
                }
            }
            pen.Segment(qx, qy, dx, dy);
            qx = dx;
            qy = dy;
        }
        cx = nx;
        cy = ny;
        stalled = left < remaining ? 0 : stalled + 1;
        remaining = left;
        if (remaining <= kEndTolerance || stalled > count) {
            used += step;
            return;
        }
        used = 0;
        i = i + 1 < count ? i + 1 : 0;
    }
}

TWorldPoint MapPoint(bool block, double x, double y, double x0, double y0, double a, double b, double c,
                     double d, double divisor) {
    if (!block) return {x, y};
    return {(x0 + a * x + b * y) / divisor, (y0 + c * x + d * y) / divisor};
}

void TypedArc(int32_t layerIndex, int32_t lineType, TCanvas& canvas, double cx, double cy, double r, double f,
              double t, double s, double w, bool block, double x0, double y0, double a, double b, double c,
              double d, double divisor) {
    // Every chord of a curve whose box misses the view lies outside it: nothing is drawn and the
    // dash phase stays as it is, so the curve is left out before it is sampled.
    TViewBox box = TViewBox::OfEllipse(cx, cy, r, r * f, t);
    if (block) box = box.Placed(x0, y0, a, b, c, d, divisor);
    if (box.MissesView(canvas.Pen.Width)) return;
    const double step = w / kArcChords;
    double angle = s;
    TWorldPoint previous{};
    for (int k = 0; k <= kArcChords; ++k) {
        const double u = r * std::cos(angle), v = r * f * std::sin(angle);
        const TWorldPoint p = MapPoint(block, cx + RotateX(u, v, 0, 0, t), cy + RotateY(u, v, 0, 0, t), x0,
                                       y0, a, b, c, d, divisor);
        if (k > 0) GraTypedSegment(layerIndex, lineType, canvas, previous.X, previous.Y, p.X, p.Y);
        previous = p;
        angle += step;
    }
}

} // namespace

void GraResetDashPhase() {
    DashState = TDashState{};
}

void GraTypedSegment(int32_t layerIndex, int32_t lineType, TCanvas& canvas, double x1, double y1, double x2,
                     double y2) {
    std::array<double, TgraLineType::MaxSegments> lengths{};
    const int32_t count = GraAttribute->GetLineTypeSegments(lineType, lengths);
    const double total = GraAttribute->GetLineTypeLength(lineType);
    const double amplitude = GraAttribute->GetLineTypeAmplitude(lineType);
    bool finitePattern = std::isfinite(total) && std::isfinite(amplitude);
    for (int32_t k = 0; k < count && finitePattern; ++k)
        finitePattern = std::isfinite(lengths[size_t(k)]);
    if (count <= 0 || !finitePattern || total * ViewScale <= kPlainPatternPixels) {
        GraSegment(canvas, x1, y1, x2, y2);
        return;
    }
    if (!Finite(x1, y1, x2, y2)) return;
    if (ClipSegment(x1, y1, x2, y2, ViewLeft, ViewBottom, ViewRight, ViewTop) == 2) return;
    if (!Finite(x1, y1, x2, y2) || !std::isfinite(Distance(x1, y1, x2, y2))) return;

    int32_t i = 0;
    double used = 0;
    if (DashState.LayerIndex == layerIndex && DashState.LineType == lineType &&
        std::fabs(DashState.EndX - x1) <= kEndTolerance && std::fabs(DashState.EndY - y1) <= kEndTolerance) {
        i = DashState.SegmentIndex;
        used = DashState.UsedLength;
    }
    if (i < 0 || i >= count) {
        i = 0;
        used = 0;
    }
    WalkPattern(canvas, lengths, count, amplitude, x1, y1, x2, y2, i, used);
    DashState = {layerIndex, lineType, x2, y2, i, used};
}

void GraTypedArc(int32_t layerIndex, int32_t lineType, TCanvas& canvas, double cx, double cy, double r,
                 double f, double t, double s, double w) {
    TypedArc(layerIndex, lineType, canvas, cx, cy, r, f, t, s, w, false, 0, 0, 1, 0, 0, 1, 1);
}

void GraTypedArcInBlock(int32_t layerIndex, int32_t lineType, TCanvas& canvas, double cx, double cy, double r,
                        double f, double t, double s, double w, double x0, double y0, double a, double b,
                        double c, double d, double divisor) {
    TypedArc(layerIndex, lineType, canvas, cx, cy, r, f, t, s, w, true, x0, y0, a, b, c, d, divisor);
}

} // namespace karvo
