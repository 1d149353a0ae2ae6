// Canvas set-up, the pixel primitives, the pens and brushes of elements, and
// the world segment.
#include "foundation/UnitGra.h"

#include "foundation/Func_.h"
#include "foundation/UnitGval.h"
#include "foundation/clipping.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace karvo {

namespace {

constexpr double kMaxEntityPenWidth = 400; // pixels

TPenStyle PenStyleOf(int32_t code) {
    switch (code) {
    case 1:
        return TPenStyle::Dash;
    case 2:
        return TPenStyle::Dot;
    case 3:
        return TPenStyle::DashDot;
    case 4:
        return TPenStyle::DashDotDot;
    case 5:
        return TPenStyle::Clear;
    default:
        return TPenStyle::Solid;
    }
}

TBrushStyle BrushStyleOf(int32_t code) {
    switch (code) {
    case 1:
        return TBrushStyle::Solid;
    case 2:
        return TBrushStyle::Horizontal;
    case 3:
        return TBrushStyle::Vertical;
    case 4:
        return TBrushStyle::FDiagonal;
    case 5:
        return TBrushStyle::BDiagonal;
    case 6:
        return TBrushStyle::Cross;
    case 7:
        return TBrushStyle::DiagCross;
    default:
        return TBrushStyle::Clear;
    }
}

// The colour of an element by the state of its layer, else by its pen number.
TColor EntityColor(int32_t layerIndex, int32_t penNumber) {
    switch (GraAttribute->GetLayerState(layerIndex)) {
    case 2:
        return GraAttribute->GetGrayColor();
    case 3:
        return GraAttribute->GetBackColor();
    default:
        return GraAttribute->GetPenColor(penNumber);
    }
}

// The screen list as canvas points; reused so that drawing allocates nothing
// once warm.
std::span<const TPixelPoint> ScreenPointsForCanvas() {
    static std::vector<TPixelPoint> points;
    const size_t n = std::min(ScreenPoints.size(), size_t(std::max(ScreenPointCount, 0)));
    points.resize(n);
    for (size_t i = 0; i < n; ++i)
        points[i] = {ScreenPoints[i].X, ScreenPoints[i].Y};
    return points;
}

} // namespace

int32_t WorldToScreenX(double x) {
    return RoundToInt((x - ViewLeft) * ViewScale);
}

int32_t WorldToScreenY(double y) {
    return ViewHeight - RoundToInt((y - ViewBottom) * ViewScale);
}

void GraFillBackground(TCanvas& canvas, int32_t width, int32_t height) {
    const TColor c = GraAttribute->GetBackColor();
    canvas.Pen.Mode = TPenMode::Copy;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = c;
    canvas.Brush.Color = c;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Rectangle(0, 0, width, height);
    canvas.Brush.Style = TBrushStyle::Clear;
}

void GraSetPen(TCanvas& canvas, TColor color, int32_t style, int32_t width) {
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Pen.Color = color;
    canvas.Pen.Width = width;
    canvas.Pen.Style = PenStyleOf(style);
}

void GraSetBrush(TCanvas& canvas, TColor color, int32_t style) {
    canvas.Brush.Color = color;
    canvas.Brush.Style = BrushStyleOf(style);
}

void GraSetCopyMode(TCanvas& canvas) {
    canvas.Pen.Mode = TPenMode::Copy;
}

void GraSetXorMode(TCanvas& canvas) {
    canvas.Pen.Mode = TPenMode::Xor;
}

void GraScreenLine(TCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void GraScreenRect(TCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // In 64 bits: saturated coordinates of opposite signs differ by 2^31.
    const int64_t dx = std::llabs(int64_t(x1) - x2);
    const int64_t dy = std::llabs(int64_t(y1) - y2);
    if (dx <= 2 && dy <= 2) return;
    if (dx <= 2) {
        GraScreenLine(canvas, x1, y1, x1, y2);
    } else if (dy <= 2) {
        GraScreenLine(canvas, x1, y1, x2, y1);
    } else {
        canvas.Rectangle(x1, y1, x2, y2);
    }
}

void GraScreenPolyline(TCanvas& canvas) {
    canvas.Polyline(ScreenPointsForCanvas());
}

void GraScreenPolygon(TCanvas& canvas) {
    canvas.Polygon(ScreenPointsForCanvas());
}

int32_t GraEntityPenPixels(double width) {
    // Simple display draws every element with the thinnest pen.
    if (GraAttribute->GetDrawMode() == 0) return 0;
    double w = width * ViewScale;
    if (!(w > 0)) w = 0; // also a width that is not a number
    if (w > kMaxEntityPenWidth) w = kMaxEntityPenWidth;
    return static_cast<int32_t>(std::nearbyint(w)); // ties to even
}

void GraSetEntityPen(TCanvas& canvas, int32_t layerIndex, int32_t penNumber, int32_t lineType, double width) {
    const TColor color = EntityColor(layerIndex, penNumber);
    TPenStyle style = TPenStyle::Solid;
    if (GraAttribute->GetDrawMode() == 0 && lineType != 1 && lineType != 31) style = TPenStyle::Dot;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Pen.Color = color;
    canvas.Pen.Width = GraEntityPenPixels(width);
    canvas.Pen.Style = style;
}

void GraSetEntityBrush(TCanvas& canvas, int32_t layerIndex, int32_t penNumber, int32_t brushStyle) {
    canvas.Brush.Color = EntityColor(layerIndex, penNumber);
    canvas.Brush.Style = BrushStyleOf(brushStyle);
}

void GraSegment(TCanvas& canvas, double x1, double y1, double x2, double y2) {
    // Outcodes count a NaN as inside, so a damaged coordinate is refused before
    // clipping.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    if (ClipSegment(x1, y1, x2, y2, ViewLeft, ViewBottom, ViewRight, ViewTop) == 2) return;
    // Clipping a segment of astronomic length can overflow.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    GraScreenLine(canvas, WorldToScreenX(x1), WorldToScreenY(y1), WorldToScreenX(x2), WorldToScreenY(y2));
}

} // namespace karvo
