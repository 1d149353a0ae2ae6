/*
 * Paints the canvas's primitives through a QPainter, bringing the painter to the current Pen,
 * Brush and Font only when a primitive needs them. The public drawing methods drop out when the
 * painter is inactive or the shape is empty, then apply the state and paint. ApplyPen, ApplyBrush
 * and SetComposition compare with what they applied last, so code that sets the painter's pen,
 * brush or mode by another way must clear the matching flag or call Invalidate. Text and images
 * change the painter between save and restore, which keeps those records true. Small polygons
 * first try stored pixels and fall back to the painter.
 */
#include "platform/TPainterCanvas.h"

#include "platform/Cp932.h"
#include "platform/PainterFont.h"
#include "platform/PainterPen.h"
#include "platform/PlacedImage.h"
#include "platform/SmallPolygon.h"
#include "platform/VectorState.h"
#include "platform/VerticalText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPen>

#include <algorithm>

namespace karvo {

namespace {

// The hatch patterns colour just their lines; the gaps show what lies below, because Setup makes
// the background mode transparent. The return after the switch serves a value outside the
// enumeration and paints nothing.
QBrush ToQBrush(const TCanvasBrush& brush) {
    const QColor color = ToQColor(brush.Color);
    switch (brush.Style) {
    case TBrushStyle::Solid:
        return QBrush(color);
    case TBrushStyle::Clear:
        return QBrush(Qt::NoBrush);
    case TBrushStyle::Horizontal:
        return QBrush(color, Qt::HorPattern);
    case TBrushStyle::Vertical:
        return QBrush(color, Qt::VerPattern);
    case TBrushStyle::FDiagonal:
        return QBrush(color, Qt::FDiagPattern);
    case TBrushStyle::BDiagonal:
        return QBrush(color, Qt::BDiagPattern);
    case TBrushStyle::Cross:
        return QBrush(color, Qt::CrossPattern);
    case TBrushStyle::DiagCross:
        return QBrush(color, Qt::DiagCrossPattern);
    }
    return QBrush(Qt::NoBrush);
}

// Fonts that differ only in colour or direction are the same Qt font.
bool SameRealization(const TCanvasFont& a, const TCanvasFont& b) {
    // TextOut applies Escapement and Color itself on each call, so they may differ here. A new
    // font field that changes glyphs or metrics must be compared too, or TextOut keeps using the
    // old font.
    return a.Height == b.Height && a.Width == b.Width && a.Weight == b.Weight && a.Italic == b.Italic &&
           a.Underline == b.Underline && a.StrikeOut == b.StrikeOut && a.Face == b.Face;
}

struct TNormalRect {
    int32_t left, top, width, height;
};

TNormalRect Normalize(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The corners may come in any order: (10,8) and (4,2) give left 4, top 2, width 6, height 6.
    // The differences are taken in 64 bits because they can exceed 32: from -2000000000 to
    // 2000000000 is 4000000000, which is then capped at INT32_MAX.
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int64_t width = int64_t(std::max(x1, x2)) - left, height = int64_t(std::max(y1, y2)) - top;
    return {int32_t(left), int32_t(top), int32_t(std::min<int64_t>(width, INT32_MAX)),
            int32_t(std::min<int64_t>(height, INT32_MAX))};
}

// What a rectangle or an ellipse covers: a pen outlines the pixels from left to right - 1 through
// their centres; without one the fill alone covers them.
QRectF ShapeRect(const TNormalRect& r, TPenStyle pen) {
    // Qt's outline reaches one pixel beyond the width it is given. A box from 0,0 to 10,5 is
    // passed as 9 by 4 with a pen, so the outline ends on column 9 and row 4; with a clear pen it
    // stays 10 by 5.
    const int32_t inset = pen == TPenStyle::Clear ? 0 : 1;
    return QRectF(r.left, r.top, r.width - inset, r.height - inset);
}

} // namespace

// The device must outlive the canvas, whose destructor ends the painting. A failed begin is not
// reported here: Setup leaves the canvas inactive and the drawing methods then do nothing.
TPainterCanvas::TPainterCanvas(QPaintDevice& device, int32_t width, int32_t height)
    : ownPainter_(std::make_unique<QPainter>()) {
    painter_ = ownPainter_.get();
    painter_->begin(&device);
    Setup(&device, width, height);
}

// The painter stays the caller's: ownPainter_ is empty, so the destructor does not end it. It must
// outlive the canvas, and it keeps the render hint and background mode that Setup gives it.
TPainterCanvas::TPainterCanvas(QPainter& painter, int32_t width, int32_t height) : painter_(&painter) {
    Setup(painter.device(), width, height);
}

TPainterCanvas::~TPainterCanvas() {
    if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

void TPainterCanvas::Setup(QPaintDevice* device, int32_t width, int32_t height) {
    // A negative size means the device's own; zero is taken as given. This comes before the check
    // for an active painter, so an inactive canvas still reports its size.
    width_ = width >= 0 ? width : (device ? device->width() : 0);
    height_ = height >= 0 ? height : (device ? device->height() : 0);
    if (!painter_->isActive()) return;
    raster_ = painter_->paintEngine() && painter_->paintEngine()->type() == QPaintEngine::Raster;
    // A non-null image_ lets WritePixels bypass the painter, so it is set only for a raster engine
    // on a device that says it is an image; that same test is what permits the downcast.
    image_ =
        raster_ && device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setBackgroundMode(Qt::TransparentMode);
    Invalidate();
}

bool TPainterCanvas::IsActive() const {
    return painter_->isActive();
}

// The font needs no flag here: realizedFont_ does not depend on the painter, and TextOut sets it
// again for each horizontal text.
void TPainterCanvas::Invalidate() {
    penValid_ = false;
    brushValid_ = false;
    modeValid_ = false;
}

void TPainterCanvas::SetComposition(TPenMode mode) {
    if (modeValid_ && mode == appliedMode_) return;
    // Raster operations exist only on raster engines; elsewhere Qt would warn and draw in copy mode.
    if (raster_) {
        painter_->setCompositionMode(mode == TPenMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                           : QPainter::CompositionMode_SourceOver);
    }
    // The mode is noted even where it was not set, so a canvas without raster operations also
    // returns early next time.
    appliedMode_ = mode;
    modeValid_ = true;
}

void TPainterCanvas::ApplyPen() {
    if (!penValid_ || !(Pen == appliedPen_)) {
        painter_->setPen(ToQPen(Pen));
        appliedPen_ = Pen;
        penValid_ = true;
    }
    // The mode comes from the pen but also governs the fill painted by the same call, as in
    // Rectangle. FillRect, TextOut and DrawImage ask for copy mode themselves.
    SetComposition(Pen.Mode);
}

void TPainterCanvas::ApplyBrush() {
    if (!brushValid_ || !(Brush == appliedBrush_)) {
        painter_->setBrush(ToQBrush(Brush));
        appliedBrush_ = Brush;
        brushValid_ = true;
    }
}

// The result is the member buffer, reused to save allocations. The next call overwrites it, so it
// must be drawn at once and not kept.
const QPolygon& TPainterCanvas::ToPolygon(std::span<const TPixelPoint> points) {
    polygon_.resize(qsizetype(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        polygon_[qsizetype(i)] = QPoint(points[i].X, points[i].Y);
    return polygon_;
}

void TPainterCanvas::LineTo(int32_t x, int32_t y) {
    // A named local lives until the method returns, early returns included, so it is destroyed
    // after the painting; an unnamed temporary would be gone before it.
    const UpperVectorStateClearer afterPainting;
    // The start must be read before SetPenPos replaces it. The position moves even when nothing is
    // drawn, so the following line starts in the right place.
    const TPixelPoint from = PenPos();
    SetPenPos({x, y});
    if (!IsActive() || (from.X == x && from.Y == y)) return;
    ApplyPen();
    painter_->drawLine(QPoint(from.X, from.Y), QPoint(x, y));
}

void TPainterCanvas::Polyline(std::span<const TPixelPoint> points) {
    const UpperVectorStateClearer afterPainting;
    if (!IsActive() || points.size() < 2) return;
    ApplyPen();
    painter_->drawPolyline(ToPolygon(points));
}

void TPainterCanvas::Polygon(std::span<const TPixelPoint> points) {
    const UpperVectorStateClearer afterPainting;
    if (!IsActive() || points.size() < 2) return;
    // The shortcut comes first because it may need no painter state at all. Otherwise the odd-even
    // rule leaves areas enclosed twice unfilled.
    if (DrawSmallPolygon(points)) return;
    ApplyPen();
    ApplyBrush();
    painter_->drawPolygon(ToPolygon(points), Qt::OddEvenFill);
}

bool TPainterCanvas::DrawSmallPolygon(std::span<const TPixelPoint> points) {
    // The learnt pixels are those of a thin pen (or none) and a solid brush (or none) in copy mode,
    // opaque and without a transform (a picture's pixel ratio is one); anything else is left to the
    // painter.
    const bool outlined = Pen.Style != TPenStyle::Clear, filled = Brush.Style != TBrushStyle::Clear;
    // Width counts only with an outline and the brush style only with a fill: a clear pen of width
    // 5 with a solid brush still qualifies.
    if (!SmallPolygonShortcut || !raster_ || Pen.Mode != TPenMode::Copy || (!outlined && !filled) ||
        (outlined && Pen.Width > 1) || (filled && Brush.Style != TBrushStyle::Solid) ||
        painter_->opacity() != 1 || painter_->deviceTransform().type() != QTransform::TxNone)
        return false;
    QPoint origin;
    const TSmallPolygonPixels* pixels = SmallPolygonPixels(points, Pen.Style, filled, origin);
    if (pixels == nullptr) return false;
    // The painter clips what crosses the picture's edges, which moves the pixels of a clipped outline:
    // only polygons well inside are drawn from the learnt pixels.
    constexpr int kEdgeMargin = 2, kSpan = 3;
    // With a width of 100, an origin x from 2 to 95 is accepted: 95 + 3 + 2 is 100, while 96 would
    // give 101.
    if (origin.x() < kEdgeMargin || origin.y() < kEdgeMargin || origin.x() + kSpan + kEdgeMargin > width_ ||
        origin.y() + kSpan + kEdgeMargin > height_ || painter_->hasClipping())
        return false;
    if (WritePixels(*pixels, origin, outlined)) return true;
    QPoint at[std::size(pixels->Fill) + std::size(pixels->Outline)];
    int count = 0;
    auto add = [&](const QPoint* from, int n) {
        for (int i = 0; i < n; ++i)
            at[count++] = from[i] + origin;
    };
    add(pixels->Fill, pixels->FillCount);
    // The fill's pixels in the brush's colour, unless the pen has it (a dot's own colours).
    if (count > 0 && (!outlined || Brush.Color != Pen.Color)) {
        // This pen is set behind ApplyPen's back, so penValid_ is cleared below; otherwise the
        // next outline could come out in the brush's colour. When pen and brush share a colour
        // this step is skipped, and the fill's points go out together with the outline's.
        painter_->setPen(QPen(ToQColor(Brush.Color), 0));
        SetComposition(TPenMode::Copy);
        painter_->drawPoints(at, count);
        penValid_ = false;
        count = 0;
    }
    if (outlined) add(pixels->Outline, pixels->OutlineCount);
    if (count > 0) {
        ApplyPen();
        painter_->drawPoints(at, count);
    }
    return true;
}

bool TPainterCanvas::WritePixels(const TSmallPolygonPixels& pixels, QPoint origin, bool outlined) {
    // An opaque point of the thin pen replaces its pixel: on a 32-bit picture the pixels are written
    // where the painter would set them (a call to it costs more than the dot).
    if (image_ == nullptr) return false;
    // These formats hold one 32-bit QRgb per pixel, and an opaque colour has the same value in all
    // three. With another format the caller draws points instead.
    const QImage::Format format = image_->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    // Through the constant lines: the painter holds the picture, which must not be detached from it.
    auto write = [&](const QPoint* from, int n, TCanvasColor color) {
        const QRgb value = ToQColor(color).rgba();
        for (int i = 0; i < n; ++i) {
            const QPoint at = from[i] + origin;
            // The check uses the image's own size because width_ and height_ may have been given
            // by the caller and be larger than the image.
            if (at.x() < 0 || at.y() < 0 || at.x() >= image_->width() || at.y() >= image_->height()) continue;
            auto* line = reinterpret_cast<QRgb*>(const_cast<uchar*>(image_->constScanLine(at.y())));
            line[at.x()] = value;
        }
    };
    // The fill goes first so that the pen wins on a pixel that both lists hold.
    write(pixels.Fill, pixels.FillCount, Brush.Color);
    if (outlined) write(pixels.Outline, pixels.OutlineCount, Pen.Color);
    return true;
}

void TPainterCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const UpperVectorStateClearer afterPainting;
    const TNormalRect r = Normalize(x1, y1, x2, y2);
    if (!IsActive() || r.width <= 0 || r.height <= 0) return;
    ApplyPen();
    ApplyBrush();
    painter_->drawRect(ShapeRect(r, Pen.Style));
}

void TPainterCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const UpperVectorStateClearer afterPainting;
    const TNormalRect r = Normalize(x1, y1, x2, y2);
    if (!IsActive() || r.width <= 0 || r.height <= 0) return;
    ApplyPen();
    ApplyBrush();
    painter_->drawEllipse(ShapeRect(r, Pen.Style));
}

void TPainterCanvas::FillRect(const TPixelRect& rect) {
    const UpperVectorStateClearer afterPainting;
    const TNormalRect r = Normalize(rect.Left, rect.Top, rect.Right, rect.Bottom);
    // The pen plays no part here, so there is no inset: a box from 0,0 to 10,5 fills 10 by 5
    // pixels. The brush is passed directly, which leaves the painter's own brush and its record
    // unchanged.
    if (!IsActive() || r.width <= 0 || r.height <= 0 || Brush.Style == TBrushStyle::Clear) return;
    SetComposition(TPenMode::Copy);
    painter_->fillRect(QRect(r.left, r.top, r.width, r.height), ToQBrush(Brush));
}

void TPainterCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
    const UpperVectorStateClearer afterPainting;
    if (!IsActive() || text.empty()) return;
    // One font is kept, so a run of texts in the same font measures it once.
    if (!fontValid_ || !SameRealization(Font, realizedFor_)) {
        realizedFont_ = RealizeFont(Font);
        const QFontMetricsF metrics(realizedFont_);
        ascent_ = metrics.ascent();
        cellHeight_ = metrics.ascent() + metrics.descent();
        realizedFor_ = Font;
        fontValid_ = true;
    }
    const QString string = Cp932ToQString(text);
    // The mode must be set before save. Set after it, restore would bring back the old mode while
    // appliedMode_ still said copy.
    SetComposition(TPenMode::Copy);
    painter_->save();
    painter_->translate(x, y);
    // Escapement is in tenths of a degree, counter-clockwise: 900 becomes a Qt rotation of -90.
    // The translation before it makes x, y the centre of the turn.
    if (Font.Escapement != 0) painter_->rotate(-Font.Escapement / 10.0);
    // Vertical text is drawn from the CP932 bytes rather than the converted string, and gets a
    // null brush when no background is wanted. This path needs its own restore.
    if (IsVerticalFace(Font.Face)) {
        DrawVerticalText(*painter_, Font, text, Brush.Style == TBrushStyle::Solid ? &Brush : nullptr);
        painter_->restore();
        return;
    }
    painter_->setFont(realizedFont_);
    if (Brush.Style == TBrushStyle::Solid) {
        const double advance = QFontMetricsF(realizedFont_).horizontalAdvance(string);
        painter_->fillRect(QRectF(0, 0, advance, cellHeight_), ToQColor(Brush.Color));
    }
    painter_->setPen(ToQColor(Font.Color));
    // y is the top of the text but Qt wants the baseline: at y 100 with an ascent of 12 the
    // baseline lies at 112.
    painter_->drawText(QPointF(0, ascent_), string);
    painter_->restore();
}

void TPainterCanvas::DrawImage(const TPlacedImage& image, const TPixelBox& dest,
                               const std::optional<TPixelBox>& source, double angleDegrees,
                               TPixelPoint pivot) {
    const UpperVectorStateClearer afterPainting;
    if (!IsActive() || dest.Width <= 0 || dest.Height <= 0) return;
    // A missing source means the whole image, whereas an empty one draws nothing.
    if (source && (source->Width <= 0 || source->Height <= 0)) return;
    SetComposition(TPenMode::Copy);
    painter_->save();
    // Scaled images are filtered, as the original image library does by default.
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Qt applies the last transform first: the pivot goes to the origin, the turn follows, and the
    // pivot moves back. With 90 degrees about (10,10), the point (20,10) lands on (10,0), straight
    // above the pivot.
    if (angleDegrees != 0) {
        // Counter-clockwise on a screen whose y grows downwards is a negative Qt rotation.
        painter_->translate(pivot.X, pivot.Y);
        painter_->rotate(-angleDegrees);
        painter_->translate(-pivot.X, -pivot.Y);
    }
    const QRectF target(dest.X, dest.Y, dest.Width, dest.Height);
    if (source) {
        image.Paint(*painter_, target, QRectF(source->X, source->Y, source->Width, source->Height));
    } else {
        image.Paint(*painter_, target);
    }
    painter_->restore();
}

} // namespace karvo
