// Images placed in drawings (detailed display): the whole image into its box, or a trimmed part of it
// turned about the box's first corner; a small placeholder when the box is tiny on screen.
#include "foundation/UnitGra.h"

#include "foundation/DrawingPath.h"
#include "foundation/Func_.h"
#include "foundation/UnitGval.h"
#include "foundation/clipping.h"
#include "platform/PlacedImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace karvo {

namespace {

// Both limits apply to the box after scaling to the screen, so the same image can appear or vanish
// with the zoom.
constexpr double kMinBoxPixels = 2;
constexpr double kMaxBoxPixels = 1000000;
// A box of this many pixels or less in either direction shows the placeholder.
constexpr int64_t kPlaceholderPixels = 4;
constexpr double kTrimTolerance = 1e-14;
constexpr TColor kWhite = 0xFFFFFF;

bool Finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Narrower or lower than 2 pixels, or wider or higher than a million: not drawn.
bool BoxDrawable(double width, double height) {
    const double w = width * ViewScale, h = height * ViewScale;
    return !(w < kMinBoxPixels || h < kMinBoxPixels || w > kMaxBoxPixels || h > kMaxBoxPixels);
}

// Null means that the path was not resolved or the image not loaded; both callers then draw
// nothing, not even the placeholder.
std::shared_ptr<const TPlacedImage> FindAndLoad(const std::string& storedPath) {
    const std::string path = ResolveDrawingPath(storedPath, FolderOfPath(CurrentFilePath));
    if (path.empty()) return nullptr;
    return LoadPlacedImage(path);
}

// The pen comes first because GraSetEntityPen also clears the brush style. In the other order the
// placeholder would lose its white fill.
void SetPlaceholderPenAndBrush(TCanvas& canvas) {
    GraSetEntityPen(canvas, -1, 0, 0, 0.5);
    GraSetBrush(canvas, kWhite, 1);
}

// Cut towards zero, within the range of pixel coordinates.
int32_t TruncatePixels(double v) {
    // The limit of 2^30 keeps the conversion to 32 bits defined. Cutting towards zero makes 7.9
    // into 7 and -0.7 into 0.
    return static_cast<int32_t>(std::clamp(std::trunc(v), -1073741824.0, 1073741824.0));
}

bool ShowsImage(int32_t pl, int32_t pb, int32_t pr, int32_t pt) {
    // Subtracts in 64 bits, since pixel coordinates far apart with opposite signs would overflow
    // 32.
    return std::llabs(int64_t(pr) - pl) > kPlaceholderPixels &&
           std::llabs(int64_t(pt) - pb) > kPlaceholderPixels;
}

// Screen y grows downwards, so the top edge pt is the origin. Only the size is made absolute; pl
// and pt are taken as left and top as they stand.
TPixelBox DestinationBox(int32_t pl, int32_t pb, int32_t pr, int32_t pt) {
    return {pl, pt, static_cast<int32_t>(std::llabs(int64_t(pr) - pl)),
            static_cast<int32_t>(std::llabs(int64_t(pt) - pb))};
}

} // namespace

bool IsImageExtension(std::string_view storedPath) {
    const std::string name = StoredFileName(storedPath);
    // The last dot counts, so "plan.v2.jpeg" is tested as ".JPEG".
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    // Folds only a to z by hand, so the result does not depend on the locale.
    for (char& c : ext) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const char* known :
         {".BMP", ".WMF", ".EMF", ".ICO", ".PNG", ".TIF", ".TIFF", ".JPG", ".JPE", ".JPEG", ".GIF"}) {
        if (ext == known) return true;
    }
    return false;
}

void GraImage(TCanvas& canvas, int32_t fitMode, double x1, double y1, double x2, double y2,
              const std::string& path) {
    if (!IsImageExtension(path) || !Finite({x1, y1, x2, y2})) return;
    double dx = x2 - x1, dy = y2 - y1;
    // This test and the view test come before the file is looked up, so an image that won't be
    // drawn costs no loading.
    if (!BoxDrawable(std::fabs(dx), std::fabs(dy))) return;
    if (ClassifyRotatedRect(std::min(x1, x2), std::min(y1, y2), std::fabs(dx), std::fabs(dy), 0, ViewLeft,
                            ViewBottom, ViewRight, ViewTop) == 2) {
        return;
    }
    const std::shared_ptr<const TPlacedImage> image = FindAndLoad(path);
    if (!image) return;
    // Width over height: mode 1 divides the box width by it to get a height, mode 2 multiplies the
    // box height by it to get a width. Both keep the side at the first corner fixed. A mode other
    // than 1, 2 or 3 stretches the image to the box.
    const double r = static_cast<double>(image->Width()) / image->Height();

    double left, right, bottom, top;
    if (dx > 0) {
        left = x1;
        right = x2;
        if (fitMode == 2) right = x1 + std::fabs(dy) * r;
    } else {
        left = x2;
        right = x1;
        // Mode 3 below relies on dx and dy being positive.
        dx = -dx;
        if (fitMode == 2) left = x1 - std::fabs(dy) * r;
    }
    if (dy > 0) {
        bottom = y1;
        top = y2;
        if (fitMode == 1) top = y1 + std::fabs(dx) / r;
    } else {
        bottom = y2;
        top = y1;
        dy = -dy;
        if (fitMode == 1) bottom = y1 - std::fabs(dx) / r;
    }
    // Fits the whole image inside the box and centres it. With r = 2, a 10 by 4 box gives t = 8
    // and a margin of 1 left and right; a 6 by 4 box gives a height of 3 and a margin of 0.5 below
    // and above.
    if (fitMode == 3) {
        double t = dy * r;
        if (t <= dx) {
            left = left + (dx - t) / 2;
            right = left + t;
        } else {
            t = dx / r;
            bottom = bottom + (dy - t) / 2;
            top = bottom + t;
        }
    }
    const int32_t pl = WorldToScreenX(left), pb = WorldToScreenY(bottom);
    const int32_t pr = WorldToScreenX(right), pt = WorldToScreenY(top);
    if (ShowsImage(pl, pb, pr, pt)) {
        canvas.DrawImage(*image, DestinationBox(pl, pb, pr, pt), std::nullopt, 0, {pl, pb});
    } else {
        SetPlaceholderPenAndBrush(canvas);
        // GraScreenRect reduces this further: a box at most 2 pixels across in one direction
        // becomes a line, and in both directions nothing.
        GraScreenRect(canvas, pl, pb, pr, pt);
    }
}

void GraImageInBlock(TCanvas& canvas, double x1, double y1, double x2, double y2, double trimX, double trimY,
                     double trimScale, double angleDegrees, const std::string& path) {
    if (!IsImageExtension(path)) return;
    if (!Finite({x1, y1, x2, y2, trimX, trimY, trimScale, angleDegrees})) return;
    // Zero, tiny or negative values select the defaults: start at the left edge and show the full
    // width.
    if (trimX <= kTrimTolerance) trimX = 0;
    if (trimScale <= kTrimTolerance) trimScale = 1;
    const double bw = std::fabs(x2 - x1), bh = std::fabs(y2 - y1);
    if (!BoxDrawable(bw, bh)) return;
    // Radians serve the view test and the placeholder, while DrawImage below gets the angle in
    // degrees.
    const double angle = angleDegrees * std::numbers::pi / 180;
    if (ClassifyRotatedRect(std::min(x1, x2), std::min(y1, y2), bw, bh, angle, ViewLeft, ViewBottom,
                            ViewRight, ViewTop) == 2) {
        return;
    }
    const std::shared_ptr<const TPlacedImage> image = FindAndLoad(path);
    if (!image) return;
    // For an 800 by 600 image in a 4 by 2 box with trim x 0.25, trim y 0.1 and scale 0.5, the part
    // is 400 wide and 800 * 0.5 * 0.5 = 200 high. It starts at x 200 and y 600 - 200 - 60 = 340,
    // so it ends 60 pixels above the image's bottom.
    const double w = image->Width(), h = image->Height();

    // The part shown, in image pixels from the image's top-left corner: its height follows from the
    // box's proportions, and trim y counts from the image's bottom.
    const TPixelBox source{
        TruncatePixels(w * trimX), TruncatePixels(h - w * (bh / bw) * trimScale - h * trimY),
        TruncatePixels(std::fabs(w * trimScale)), TruncatePixels(std::fabs(w * (bh / bw) * trimScale))};
    const int32_t pl = WorldToScreenX(x1), pb = WorldToScreenY(y1);
    const int32_t pr = WorldToScreenX(x2), pt = WorldToScreenY(y2);
    if (ShowsImage(pl, pb, pr, pt)) {
        // A full turn counts as none, and both cases pass exactly 0.
        const bool unturned = std::fabs(angleDegrees) <= 1e-12 || std::fabs(angleDegrees - 360) <= 1e-12;
        canvas.DrawImage(*image, DestinationBox(pl, pb, pr, pt), source, unturned ? 0 : angleDegrees,
                         {pl, pb});
    } else {
        // The placeholder is turned like the image, so it is drawn from world corners instead of
        // the pixel box.
        SetPlaceholderPenAndBrush(canvas);
        GraRotatedRect(canvas, x1, y1, x2, y2, angle);
    }
}

} // namespace karvo
