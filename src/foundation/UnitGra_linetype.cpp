// Lines, arcs and circles with the dash patterns and zig-zags of their line
// types, at their real size, with the pattern carried from one segment to the
// next.
#include "foundation/UnitGra.h"

#include "foundation/CurveSamples.h"
#include "foundation/Func_.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewBox.h"
#include "foundation/clipping.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace karvo {

namespace {

constexpr double kEndTolerance = 1e-14;
// A pattern no longer than this on screen is drawn as a plain line.
constexpr double kPlainPatternPixels = 2;
constexpr int kArcChords = 72;

// A line type's pattern as the attributes give it.
struct TPattern {
    std::array<double, TgraLineType::MaxSegments> Lengths{};
    int32_t Count = 0;
    double Total = 0, Amplitude = 0;

    // No pattern, a damaged one, or one too short on screen to show.
    bool DrawnPlain() const {
        bool finite = std::isfinite(Total) && std::isfinite(Amplitude);
        for (int32_t k = 0; k < Count && finite; ++k)
            finite = std::isfinite(Lengths[size_t(k)]);
        return Count <= 0 || !finite || Total * ViewScale <= kPlainPatternPixels;
    }
};

TPattern PatternOf(int32_t lineType) {
    TPattern p;
    p.Count = GraAttribute->GetLineTypeSegments(lineType, p.Lengths);
    p.Total = GraAttribute->GetLineTypeLength(lineType);
    p.Amplitude = GraAttribute->GetLineTypeAmplitude(lineType);
    return p;
}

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

// The cosines and sines of the chords' angles from a start through a sweep, kept for the last pair:
// most curves are whole circles (0 through 2 pi), and a pass of tiny ones spent most of its time here.
struct TChordAngles {
    uint64_t Start = 0, Sweep = 0; // their bits
    bool Valid = false;
    std::array<double, kArcChords + 1> Cos{}, Sin{};
};

const TChordAngles& ChordAnglesOf(double s, double w) {
    static TChordAngles last; // UI thread only
    if (last.Valid && last.Start == std::bit_cast<uint64_t>(s) && last.Sweep == std::bit_cast<uint64_t>(w))
        return last;
    const double step = w / kArcChords;
    double angle = s;
    for (size_t k = 0; k <= size_t(kArcChords); ++k) {
        last.Cos[k] = std::cos(angle);
        last.Sin[k] = std::sin(angle);
        angle += step;
    }
    last.Start = std::bit_cast<uint64_t>(s);
    last.Sweep = std::bit_cast<uint64_t>(w);
    last.Valid = true;
    return last;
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
    // Within one pixel, a curve of a pattern drawn plain makes each chord the same line of no length
    // on that pixel (or, beyond an edge, none): one of them draws what all do.
    TPixelPoint pixel;
    if (GraSmallCurveShortcut && std::isfinite(s) && std::isfinite(w) && canvas.Pen.Mode == TPenMode::Copy &&
        PatternOf(lineType).DrawnPlain()) {
        switch (OnePixelOf(box, pixel)) {
        case TOnePixel::Beyond:
            return;
        case TOnePixel::Inside:
            GraScreenLine(canvas, pixel.X, pixel.Y, pixel.X, pixel.Y);
            return;
        case TOnePixel::No:
            break;
        }
    }
    const TChordAngles& angles = ChordAnglesOf(s, w);
    TWorldPoint previous{};
    for (int k = 0; k <= kArcChords; ++k) {
        const double u = r * angles.Cos[size_t(k)], v = r * f * angles.Sin[size_t(k)];
        const TWorldPoint p = MapPoint(block, cx + RotateX(u, v, 0, 0, t), cy + RotateY(u, v, 0, 0, t), x0,
                                       y0, a, b, c, d, divisor);
        if (k > 0) GraTypedSegment(layerIndex, lineType, canvas, previous.X, previous.Y, p.X, p.Y);
        previous = p;
    }
}

} // namespace

void GraResetDashPhase() {
    DashState = TDashState{};
}

void GraTypedSegment(int32_t layerIndex, int32_t lineType, TCanvas& canvas, double x1, double y1, double x2,
                     double y2) {
    const TPattern pattern = PatternOf(lineType);
    if (pattern.DrawnPlain()) {
        GraSegment(canvas, x1, y1, x2, y2);
        return;
    }
    const std::array<double, TgraLineType::MaxSegments>& lengths = pattern.Lengths;
    const int32_t count = pattern.Count;
    const double amplitude = pattern.Amplitude;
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
