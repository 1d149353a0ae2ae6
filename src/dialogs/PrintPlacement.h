#pragma once
// The arithmetic that the print, split print and batch print dialogs share: the drawing's paper as
// they show it, the scale and centre of a print at a magnification or fitted, the preview's size,
// the colour-rule thresholds and the size labels.

#include "foundation/ViewMath.h"

#include <cstdint>
#include <optional>
#include <string>

namespace karvo {

class TPrintDocument;

// |x| rounded half up to 0.01: Int(|x| x 100 + 0.5) / 100.
double PaperLength(double x);
// The drawing's paper: the document's own (paper code, stored extents) or else, and without a
// document, the size of DrawingExtents; each side rounded with PaperLength.
TPaperSize DrawingPaperOf(const TPrintDocument* doc);

// A magnification not above 0 (or not a number) counts as 1.
double EffectiveMagnification(double s);
// A threshold edit's value for the colour rules: the value when its box is ticked and it lies in
// 0..255, else -1 (the rule off).
int32_t ThresholdOrOff(bool ticked, int32_t value);
// A threshold as the dialogs hand it back: outside 0..255 it becomes 0.
int32_t ThresholdInRange(int32_t value);

struct TPlacementRequest {
    int32_t Style = 0; // 0 at a magnification, otherwise fitted
    double Magnification = 1;
    double OffsetX = 0; // drawing units
    double OffsetY = 0;
    // At a magnification, ScaleWidthPx pixels stand for ScaleWidthMm millimetres of printer paper.
    double ScaleWidthPx = 0;
    double ScaleWidthMm = 0;
    // A fit fills this many pixels: a page, a grid of pages or the preview image.
    double FitWidthPx = 0;
    double FitHeightPx = 0;
    // Where a print at a magnification is centred (the document's rule).
    TWorldPoint MagnificationCentre;
};

struct TPrintPlacement {
    double Scale = 1; // pixels per drawing unit
    double CentreX = 0;
    double CentreY = 0;
};

// At a magnification: ScaleWidthPx x s / ScaleWidthMm pixels per unit, about the document's centre.
// Fitted: the smaller of FitWidthPx and FitHeightPx over 1.01 times DrawingExtents' spans (a span of
// at most 1e-14 counting as 1e-14), about the extents' centre. Then the offsets move the centre.
// None when the target has no pixels or no millimetres.
std::optional<TPrintPlacement> PlacePrint(const TPlacementRequest& request);
// ViewWidth, ViewHeight and the world window of a width x height surface centred on the placement.
void ApplyPlacement(const TPrintPlacement& placement, int32_t width, int32_t height);

struct TPreviewSize {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TPreviewSize&) const = default;
};
// A target of width x height pixels shown at 200 pixels on its longer side, the other side rounded
// half to even; 0 x 0 for a target without pixels.
TPreviewSize PreviewSizeFor(int64_t width, int64_t height);

// "横：" width "mm　縦：" height "mm" (Shift-JIS).
std::string SizeLabel(double width, double height);
// "KARVO-" and the file name of the path.
std::string PrintTitleOf(const std::string& path);

} // namespace karvo
