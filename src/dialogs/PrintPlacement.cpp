/*
 * Turns the dialogs' numbers and the global DrawingExtents into paper sizes, thresholds and the
 * scale and centre of a print or preview. PlacePrint only computes and can refuse; ApplyPlacement
 * then writes an accepted placement into the global view state that the drawing passes rely on.
 */
#include "dialogs/PrintPlacement.h"

#include "dialogs/PrintDocument.h"
#include "foundation/DrawingPath.h"
#include "foundation/Func_.h"
#include "platform/Cp932.h"

#include <algorithm>
#include <cmath>

namespace karvo {

using namespace literals;

namespace {

// The smallest span a fit divides by, as the main window's fit.
constexpr double kSpanFloor = 1e-14;
constexpr double kFitMargin = 1.01;
constexpr double kPreviewSide = 200;

double FitSpan(double a, double b) {
    const double span = std::fabs(b - a);
    return span <= kSpanFloor ? kSpanFloor : span;
}

} // namespace

double PaperLength(double x) {
    // 209.996 gives trunc(20999.6 + 0.5) / 100 = 210. The absolute value also keeps a side
    // positive when stored extents are reversed.
    return std::trunc(std::fabs(x) * 100 + 0.5) / 100;
}

TPaperSize DrawingPaperOf(const TPrintDocument* doc) {
    TPaperSize paper{PaperLength(DrawingExtents.MaxX - DrawingExtents.MinX),
                     PaperLength(DrawingExtents.MaxY - DrawingExtents.MinY)};
    if (const std::optional<TPaperSize> own = doc ? doc->OwnPaper() : std::nullopt)
        paper = TPaperSize{PaperLength(own->Width), PaperLength(own->Height)};
    return paper;
}

double EffectiveMagnification(double s) {
    // Infinity counts as 1 too, so the scale built from it stays usable.
    return std::isfinite(s) && s > 0 ? s : 1.0;
}

int32_t ThresholdOrOff(bool ticked, int32_t value) {
    // Off has to be -1 because 0 is a valid threshold; a ticked 300 also switches the rule off.
    return ticked && value >= 0 && value <= 255 ? value : -1;
}

int32_t ThresholdInRange(int32_t value) {
    return value >= 0 && value <= 255 ? value : 0;
}

std::optional<TPrintPlacement> PlacePrint(const TPlacementRequest& r) {
    TPrintPlacement p;
    if (r.Style == 0) {
        // Written as a negated test so that NaN is refused along with zero and negatives.
        if (!(r.ScaleWidthPx > 0 && r.ScaleWidthMm > 0)) return std::nullopt;
        p.Scale = r.ScaleWidthPx * EffectiveMagnification(r.Magnification) / r.ScaleWidthMm;
        p.CentreX = r.MagnificationCentre.X;
        p.CentreY = r.MagnificationCentre.Y;
    } else {
        if (!(r.FitWidthPx > 0 && r.FitHeightPx > 0)) return std::nullopt;
        const TExtents& e = DrawingExtents;
        // The tighter side decides: 1000 x 1000 pixels over extents of 100 x 50 give min(9.90,
        // 19.80) = 9.90.
        p.Scale = std::min(r.FitWidthPx / (FitSpan(e.MinX, e.MaxX) * kFitMargin),
                           r.FitHeightPx / (FitSpan(e.MinY, e.MaxY) * kFitMargin));
        p.CentreX = (e.MinX + e.MaxX) / 2;
        p.CentreY = (e.MinY + e.MaxY) / 2;
    }
    // Moving the centre right shifts the drawing left on the page.
    p.CentreX += r.OffsetX;
    p.CentreY += r.OffsetY;
    return p;
}

void ApplyPlacement(const TPrintPlacement& placement, int32_t width, int32_t height) {
    ViewWidth = width;
    ViewHeight = height;
    SetViewWindow(CenteredWindow(placement.CentreX, placement.CentreY, placement.Scale, width, height));
}

TPreviewSize PreviewSizeFor(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) return {};
    const auto w = static_cast<double>(width);
    const auto h = static_cast<double>(height);
    // nearbyint rounds halves to even in the default rounding mode.
    if (width >= height)
        return {static_cast<int32_t>(kPreviewSide),
                static_cast<int32_t>(std::nearbyint(h / (w / kPreviewSide)))};
    // 2100 x 2970 gives 2100 / 14.85 = 141.4, so 141 x 200. A very thin target can round to 0 on
    // its short side.
    return {static_cast<int32_t>(std::nearbyint(w / (h / kPreviewSide))), static_cast<int32_t>(kPreviewSide)};
}

std::string SizeLabel(double width, double height) {
    return "横："_sjis + FormatGeneral15(width, -5) + "mm　縦："_sjis + FormatGeneral15(height, -5) + "mm";
}

std::string PrintTitleOf(const std::string& path) {
    return "KARVO-" + StoredFileName(path);
}

} // namespace karvo
