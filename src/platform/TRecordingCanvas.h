#pragma once
// A canvas that draws nothing and keeps a log of every drawing call with the pen, brush and font in
// effect at that moment: the tests check what a drawer drew against it, and tools print the log.

#include "platform/TCanvas.h"

#include <cstddef>
#include <string>
#include <vector>

namespace karvo {

enum class TCanvasCallKind : uint8_t {
    MoveTo,
    LineTo,
    Polyline,
    Polygon,
    Rectangle,
    Ellipse,
    FillRect,
    TextOut,
    DrawImage
};

struct TCanvasCall {
    TCanvasCallKind Kind = TCanvasCallKind::MoveTo;
    // MoveTo: the new position. LineTo: the start (the current position) and the end.
    // Polyline, Polygon: every point. Rectangle, Ellipse, FillRect: the two corners as given.
    // TextOut: the reference point. DrawImage: the pivot.
    std::vector<TPixelPoint> Points;
    std::string Text;                    // TextOut
    const TPlacedImage* Image = nullptr; // valid only while the caller holds the image
    int32_t ImageWidth = 0;              // DrawImage: the image's size when it was drawn
    int32_t ImageHeight = 0;
    TPixelBox Dest;                  // DrawImage
    std::optional<TPixelBox> Source; // DrawImage
    double Angle = 0;                // DrawImage, degrees
    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;
};

class TRecordingCanvas : public TCanvas {
public:
    explicit TRecordingCanvas(int32_t width = 1000, int32_t height = 1000) : width_(width), height_(height) {}

    int32_t PixelWidth() const override { return width_; }
    int32_t PixelHeight() const override { return height_; }

    void MoveTo(int32_t x, int32_t y) override;
    void LineTo(int32_t x, int32_t y) override;
    void Polyline(std::span<const TPixelPoint> points) override;
    void Polygon(std::span<const TPixelPoint> points) override;
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void FillRect(const TPixelRect& rect) override;
    void TextOut(int32_t x, int32_t y, std::string_view text) override;
    void DrawImage(const TPlacedImage& image, const TPixelBox& dest, const std::optional<TPixelBox>& source,
                   double angleDegrees, TPixelPoint pivot) override;

    const std::vector<TCanvasCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    size_t Count(TCanvasCallKind kind) const;
    // Number of calls other than MoveTo: what actually puts something on the surface.
    size_t DrawCount() const;
    // The n-th (0-based) call of a kind, or nullptr when there are fewer.
    const TCanvasCall* Nth(TCanvasCallKind kind, size_t n) const;
    std::vector<const TCanvasCall*> All(TCanvasCallKind kind) const;

private:
    TCanvasCall& Record(TCanvasCallKind kind);

    int32_t width_;
    int32_t height_;
    std::vector<TCanvasCall> calls_;
};

const char* CallKindName(TCanvasCallKind kind);
// One line per call, e.g. "LineTo (10,20)-(30,40) pen 0x0000ff w1 solid copy".
std::string DescribeCall(const TCanvasCall& call);
std::string DescribeCalls(const std::vector<TCanvasCall>& calls);

} // namespace karvo
