#pragma once
// The canvas on a Qt paint device: a QImage (the paint box, bitmaps, thumbnails), a QPrinter page or
// a QPicture recorder. Lines and fills are drawn without antialiasing, so that a bitmap shows the
// same pixels as the original device context; XOR takes effect only on raster devices.

#include "platform/TCanvas.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <memory>

class QImage;
class QPaintDevice;

namespace karvo {
struct TSmallPolygonPixels;
}

namespace karvo {

class TPainterCanvas : public TCanvas {
public:
    // Begins painting on the device and ends it when the canvas goes. The pixel size is the device's
    // own unless given (a picture recorder has none of its own).
    explicit TPainterCanvas(QPaintDevice& device, int32_t width = -1, int32_t height = -1);
    // Draws with a painter that the caller has begun (a printer job that turns its own pages).
    explicit TPainterCanvas(QPainter& painter, int32_t width = -1, int32_t height = -1);
    ~TPainterCanvas() override;

    // True while the painter is active (begin fails on a null image, for example).
    bool IsActive() const;
    QPainter& Painter() { return *painter_; }
    // After the painter was used directly: the canvas sets its pen and brush again before it draws.
    void Invalidate();

    int32_t PixelWidth() const override { return width_; }
    int32_t PixelHeight() const override { return height_; }

    void LineTo(int32_t x, int32_t y) override;
    void Polyline(std::span<const TPixelPoint> points) override;
    void Polygon(std::span<const TPixelPoint> points) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void FillRect(const TPixelRect& rect) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    void DrawImage(const TPlacedImage& image, const TPixelBox& dest, const std::optional<TPixelBox>& source,
                   double angleDegrees, TPixelPoint pivot) override;

private:
    void Setup(QPaintDevice* device, int32_t width, int32_t height);
    // Make the painter's pen, brush and composition mode those of the canvas.
    void ApplyPen();
    void ApplyBrush();
    void SetComposition(TPenMode mode);
    const QPolygon& ToPolygon(std::span<const TPixelPoint> points);
    // A polygon of a few pixels from the pixels QPainter sets for its shape; false when not such a one.
    bool DrawSmallPolygon(std::span<const TPixelPoint> points);
    // Those pixels written into the picture itself where that is what the painter would do.
    bool WritePixels(const TSmallPolygonPixels& pixels, QPoint origin, bool outlined);

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool raster_ = false;
    QImage* image_ = nullptr; // the device, when it is a picture in memory

    // What the painter holds now, so that unchanged state is not set again for every line.
    bool penValid_ = false;
    TCanvasPen appliedPen_;
    bool brushValid_ = false;
    TCanvasBrush appliedBrush_;
    bool modeValid_ = false;
    TPenMode appliedMode_ = TPenMode::Copy;

    bool fontValid_ = false;
    TCanvasFont realizedFor_;
    QFont realizedFont_;
    double ascent_ = 0;
    double cellHeight_ = 0;

    QPolygon polygon_;
};

} // namespace karvo
