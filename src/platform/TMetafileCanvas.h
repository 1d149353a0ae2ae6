#pragma once
// The canvas on a Windows metafile being recorded: an enhanced metafile (EMF) or a Windows metafile
// (WMF, with its placeable header), written through libUEMF. The picture is `width` x `height`
// pixels at 96 pixels per inch, in the canvas's own pixel coordinates (EMF in its text mapping, WMF
// with a window of that size).
//
// What it records: pens (solid, dashed, dotted, clear; a dashed pen wider than one pixel draws solid,
// as on every canvas), brushes (solid, the six hatches, clear), lines, polylines, polygons (alternate
// fill), rectangles, ellipses, texts and placed images (as bitmaps). Texts are CP932: an EMF stores
// them as UTF-16 with a font whose face is given in UTF-16, a WMF as the CP932 bytes with the
// Shift-JIS character set. A WMF holds 16-bit coordinates: a primitive that does not fit lies far
// outside the picture and is left out, never wrapped. The pen mode is always copy: XOR exists only
// on raster surfaces.

#include "platform/TCanvas.h"

#include <memory>
#include <optional>
#include <string>

namespace karvo {

enum class TMetafileKind { Wmf, Emf };

class TMetafileCanvas : public TCanvas {
public:
    TMetafileCanvas(TMetafileKind kind, int32_t width, int32_t height);
    ~TMetafileCanvas() override;

    // False when the recording could not be started or a record could not be made.
    bool IsActive() const;
    // A WMF has no transform to turn an image with: a turned image is stored as the bitmap of its
    // turned box, whose corners get this colour (the picture's background).
    TCanvasColor TurnedImageBackground = 0xFFFFFF;

    // Ends the recording and gives the file's bytes; nothing when anything failed. The canvas
    // records nothing afterwards.
    std::optional<std::string> Finish();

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
    struct TRecorder;
    std::unique_ptr<TRecorder> recorder_;
    int32_t width_;
    int32_t height_;
};

} // namespace karvo
