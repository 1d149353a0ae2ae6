/*
 * Works out view windows as plain values and links them to the shared view variables. Most rules
 * reduce their input to a scale and a centre and leave the edges to CenteredWindow; panning and
 * wheel zoom move the edges of the old window instead. The paper and symbol functions yield frames
 * that PaperWindow and JumpWindow turn into windows. A computed window has no effect on the shared
 * view until SetViewWindow stores it.
 */
#include "foundation/ViewMath.h"

#include "foundation/Func_.h"
#include "platform/Cp932.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr double kExtentsFloor = 1e-14;
constexpr double kBoxFloor = 0.001;
constexpr double kPaperMargin = 1.05;
constexpr double kFitMargin = 0.9;
// A drag of at most this many pixels in x or in y is a click on the point where it began.
constexpr int32_t kDragSlack = 5;

// The comparison is false for a span that is not a number, so such a span also becomes the floor;
// std::max(span, floor) would pass it on.
double AtLeast(double span, double floor) {
    return span > floor ? span : floor;
}

// A paint box of no size still gives a scale that can be divided by.
double Pixels(int32_t n) {
    return std::max(n, 1);
}

bool PositiveFinite(double v) {
    return std::isfinite(v) && v > 0;
}

} // namespace

TViewWindow CurrentViewWindow() {
    return TViewWindow{ViewLeft, ViewBottom, ViewRight, ViewTop, ViewScale};
}

// The window must have been computed for the current ViewWidth and ViewHeight. These are not set
// here, and with another size ViewRight and ViewTop would no longer agree with the scale.
void SetViewWindow(const TViewWindow& window) {
    ViewLeft = window.Left;
    ViewBottom = window.Bottom;
    ViewRight = window.Right;
    ViewTop = window.Top;
    ViewScale = window.Scale;
}

// The scale must not be zero. Centre (100, 50) at scale 2 on 800 x 600 pixels reaches 200 units
// sideways and 150 up and down, giving -100..300 by -100..200.
TViewWindow CenteredWindow(double cx, double cy, double scale, int32_t width, int32_t height) {
    TViewWindow w;
    w.Scale = scale;
    w.Left = cx - width / 2.0 / scale;
    w.Right = cx + width / 2.0 / scale;
    w.Bottom = cy - height / 2.0 / scale;
    w.Top = cy + height / 2.0 / scale;
    return w;
}

TViewWindow FitWindow(const TExtents& e, double zoomFactor, int32_t width, int32_t height) {
    const double w = AtLeast(std::fabs(e.MaxX - e.MinX), kExtentsFloor);
    const double h = AtLeast(std::fabs(e.MaxY - e.MinY), kExtentsFloor);
    // Extents of 200 x 100 on 1000 x 800 pixels give 4.5 and 7.2; the smaller wins, so the width
    // fills 900 pixels and the height fits as well. Pixels only protects the scale: CenteredWindow
    // gets the raw size, so a surface of width 0 has equal left and right edges.
    const double scale =
        std::min(kFitMargin * Pixels(width) / w, kFitMargin * Pixels(height) / h) * zoomFactor;
    return CenteredWindow((e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2, scale, width, height);
}

TViewWindow BoxWindow(double x1, double y1, double x2, double y2, int32_t width, int32_t height) {
    const double w = AtLeast(std::fabs(x2 - x1), kBoxFloor);
    const double h = AtLeast(std::fabs(y2 - y1), kBoxFloor);
    const double scale = std::min(Pixels(width) / w, Pixels(height) / h);
    return CenteredWindow((x1 + x2) / 2, (y1 + y2) / 2, scale, width, height);
}

TViewWindow ZoomOutWindow(const TViewWindow& old, double x1, double y1, double x2, double y2, int32_t width,
                          int32_t height) {
    // Only the centre of the dragged box matters here, not its size. The scale comes from the old
    // window's span: 400 units across 800 pixels give 800 / (2 * 400) = 1, half of the former 2.
    double scale =
        std::min(Pixels(width) / (2 * (old.Right - old.Left)), Pixels(height) / (2 * (old.Top - old.Bottom)));
    // A window of no extent (or a damaged one) still halves the scale.
    if (!PositiveFinite(scale)) scale = old.Scale / 2;
    return CenteredWindow((x1 + x2) / 2, (y1 + y2) / 2, scale, width, height);
}

TViewWindow PannedWindow(const TViewWindow& old, double x, double y) {
    // The shift is the wanted centre minus the present one, so the spans stay and no surface size
    // is needed.
    return ShiftedWindow(old, x - (old.Left + old.Right) / 2, y - (old.Bottom + old.Top) / 2);
}

TViewWindow ShiftedWindow(const TViewWindow& old, double dx, double dy) {
    TViewWindow w = old;
    w.Left += dx;
    w.Right += dx;
    w.Bottom += dy;
    w.Top += dy;
    return w;
}

TViewWindow ZoomedWindow(const TViewWindow& old, double px, double py, double f) {
    if (!PositiveFinite(f)) return old;
    // Pixel y runs down while drawing y runs up, so the fixed point is measured from the left and
    // top edges.
    const double wx = old.Left + px / old.Scale;
    const double wy = old.Top - py / old.Scale;
    TViewWindow w;
    w.Scale = old.Scale * f;
    // Each edge's distance to the fixed point shrinks by f while the scale grows by f, so their
    // product, the pixel offset, stays. With edges 0 and 400, scale 2, px 200 and f 2, the fixed
    // point is 100 and the edges become 50 and 250; at scale 4 the point is still at pixel 200.
    w.Left = wx - (wx - old.Left) / f;
    w.Right = wx + (old.Right - wx) / f;
    w.Bottom = wy - (wy - old.Bottom) / f;
    w.Top = wy + (old.Top - wy) / f;
    // Turning the wheel on and on would end in a scale of zero or infinity, from which no later
    // zoom returns; the view stops at the last usable window instead.
    const bool usable = PositiveFinite(w.Scale) && std::isfinite(w.Left) && std::isfinite(w.Right) &&
                        std::isfinite(w.Bottom) && std::isfinite(w.Top) && w.Left < w.Right &&
                        w.Bottom < w.Top;
    // The strict edge comparisons also refuse a zoom so deep that opposite edges round to the same
    // number, which the finite tests alone would accept.
    return usable ? w : old;
}

// ---- Paper and jump views ----

bool LookUpPaperSize(int32_t paperCode, TPaperSize& size) {
    // Codes 5 to 7 are a gap and end in the default branch like any unknown code. That branch must
    // not touch size, because PaperSizeOf relies on its preset value surviving.
    switch (paperCode) {
    case 0:
        size = {1189, 841};
        return true;
    case 1:
        size = {841, 594};
        return true;
    case 2:
        size = {594, 420};
        return true;
    case 3:
        size = {420, 297};
        return true;
    case 4:
        size = {297, 210};
        return true;
    case 8:
        size = {1682, 1189};
        return true;
    case 9:
        size = {2378, 1682};
        return true;
    case 10:
        size = {3364, 2378};
        return true;
    case 11:
        size = {4756, 3364};
        return true;
    case 12:
        size = {10000, 7073};
        return true;
    case 13:
        size = {50000, 35366};
        return true;
    case 14:
        size = {100000, 70732};
        return true;
    default:
        return false;
    }
}

TPaperSize PaperSizeOf(int32_t paperCode) {
    TPaperSize size{1189, 841};
    LookUpPaperSize(paperCode, size);
    return size;
}

TFrame PaperFrameFromOrigin(int32_t paperCode) {
    const TPaperSize p = PaperSizeOf(paperCode);
    return {0, 0, p.Width, p.Height};
}

TFrame PaperFrameCentred(int32_t paperCode) {
    const TPaperSize p = PaperSizeOf(paperCode);
    return {-p.Width / 2, -p.Height / 2, p.Width / 2, p.Height / 2};
}

TFrame DefaultFrame() {
    return {0, 0, 100, 100};
}

TFrame SymbolFrame(const std::array<double, 10>& headerReals) {
    // Testing the differences covers the single values too, since an infinite or invalid one
    // spoils its difference. It also catches finite values too far apart, such as -1e308 and
    // 1e308. Swapped corners are let through; the window functions take absolute spans.
    const TFrame frame{headerReals[6], headerReals[7], headerReals[8], headerReals[9]};
    if (!std::isfinite(frame.X2 - frame.X1) || !std::isfinite(frame.Y2 - frame.Y1)) return DefaultFrame();
    return frame;
}

TViewWindow PaperWindow(const TFrame& f, int32_t width, int32_t height) {
    // The floor applies after the margin. A 420 x 297 frame counts as 441 x 311.85, so 882 x 882
    // pixels give a scale of 2.
    const double fw = AtLeast(std::fabs(f.X2 - f.X1) * kPaperMargin, kBoxFloor);
    const double fh = AtLeast(std::fabs(f.Y2 - f.Y1) * kPaperMargin, kBoxFloor);
    const double scale = std::min(Pixels(width) / fw, Pixels(height) / fh);
    return CenteredWindow((f.X1 + f.X2) / 2, (f.Y1 + f.Y2) / 2, scale, width, height);
}

TViewWindow JumpWindow(const TFrame& f, double dx, double dy, double m, int32_t width, int32_t height) {
    // The jump values come from the drawing's header.
    if (!(m > kExtentsFloor) || !std::isfinite(m)) m = 1;
    if (!std::isfinite(dx)) dx = 0;
    if (!std::isfinite(dy)) dy = 0;
    const double fw = AtLeast(std::fabs(f.X2 - f.X1), kBoxFloor);
    const double fh = AtLeast(std::fabs(f.Y2 - f.Y1), kBoxFloor);
    // The magnification is applied after the fit, and the shift stays in drawing units whatever m
    // is. A 420 x 297 frame on 840 x 594 pixels fits at 2; m = 3 makes it 6 and shows 140 x 99
    // units.
    const double scale = std::min(Pixels(width) / fw, Pixels(height) / fh) * m;
    return CenteredWindow((f.X1 + f.X2) / 2 + dx, (f.Y1 + f.Y2) / 2 + dy, scale, width, height);
}

// ---- Zoom factors ----

double ZoomMenuFactor(int n) {
    static constexpr std::array<double, 9> kFactors{1, 2, 3, 4, 5, 10, 20, 50, 100};
    return n >= 1 && n <= 9 ? kFactors[static_cast<size_t>(n - 1)] : 1.0;
}

double ZoomInFactor(double wheelZoomRatio, int32_t wheelReverse) {
    // Any value other than 1 means not reversed. The two functions give reciprocal factors, such
    // as 1.25 and 0.8, so one step in and one out cancel apart from rounding.
    return wheelReverse == 1 ? 1 / wheelZoomRatio : wheelZoomRatio;
}

double ZoomOutFactor(double wheelZoomRatio, int32_t wheelReverse) {
    return wheelReverse == 1 ? wheelZoomRatio : 1 / wheelZoomRatio;
}

// ---- The drag box ----

TDragBoxAction DragBoxActionOf(int32_t dx, int32_t dy) {
    // This test has to come first: after it neither distance is zero and the signs alone decide. A
    // drag of (200, 4) pans, while (6, 6) zooms in.
    if (std::abs(dx) <= kDragSlack || std::abs(dy) <= kDragSlack) return TDragBoxAction::Pan;
    if (dx > 0 && dy > 0) return TDragBoxAction::ZoomIn;
    if (dx < 0 && dy < 0) return TDragBoxAction::ZoomOut;
    if (dx < 0) return TDragBoxAction::PaperRange;
    return TDragBoxAction::Fit;
}

std::string DragBoxModeText(TDragBoxAction action) {
    switch (action) {
    case TDragBoxAction::Pan:
        return "[画面移動]"_sjis;
    case TDragBoxAction::ZoomIn:
        return "[画面拡大]"_sjis;
    case TDragBoxAction::ZoomOut:
        return "[画面縮小]"_sjis;
    case TDragBoxAction::PaperRange:
        return "[用紙範囲表示]"_sjis;
    case TDragBoxAction::Fit:
        break;
    }
    return "[全体表示]"_sjis;
}

// ---- Status bar ----

std::string PointerPositionText(double x, double y) {
    RoundPoint(4, 0, x, y);
    return "X:" + FormatSeparated(4, x) + "，Y:"_sjis + FormatSeparated(4, y);
}

} // namespace karvo
