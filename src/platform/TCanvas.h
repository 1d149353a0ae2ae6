#pragma once
// The drawing surface that the renderer, the main window and the dialogs draw on, modelled on the
// device-context canvas of the original platform: a pen, a brush and a font that stay set until they
// are changed, a current position for MoveTo/LineTo, and a few primitives in integer pixels
// (X to the right, Y downwards, (0, 0) the top-left pixel of the surface).
//
// Pixel conventions (those of the original device context):
// - LineTo and Polyline leave out the last pixel of each line, so joined lines meet without
//   drawing their common pixel twice; a line of length 0 draws nothing.
// - Rectangle, Ellipse and FillRect cover the pixels from (Left, Top) to (Right - 1, Bottom - 1);
//   the corners may come in any order.
// - Polygon is outlined with the pen and filled with the brush by the alternate (even-odd) rule.
// - Pen width 0 or 1 is the thinnest line the device draws (one pixel on a bitmap); a wider pen has
//   flat ends and mitred joins, and the dash styles apply only to the thin pen (a wider dashed pen
//   draws solid, as on the original platform).
// - Copy or XOR pen mode applies to lines and fills; XOR works only on raster surfaces (bitmaps),
//   a printer or metafile draws in copy mode.
// - Hatched brushes draw their lines in the brush colour and leave the space between them as it was.
//
// Colours are 0x00BBGGRR: red in the low byte.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace karvo {

class TPlacedImage;

using TCanvasColor = uint32_t;

struct TPixelPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPixelPoint&) const = default;
};

// Left, top, right and bottom edges; the right and bottom edges lie outside the area.
struct TPixelRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TPixelRect&) const = default;
};

// A box given by its top-left corner and size, as the image calls take it.
struct TPixelBox {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TPixelBox&) const = default;
};

enum class TPenStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class TPenMode : uint8_t { Copy, Xor };
enum class TBrushStyle : uint8_t {
    Solid,
    Clear,
    Horizontal,
    Vertical,
    FDiagonal, // lines from top left down to bottom right
    BDiagonal, // lines from bottom left up to top right
    Cross,
    DiagCross
};

struct TCanvasPen {
    TCanvasColor Color = 0x000000;
    int32_t Width = 1; // pixels
    TPenStyle Style = TPenStyle::Solid;
    TPenMode Mode = TPenMode::Copy;
    bool operator==(const TCanvasPen&) const = default;
};

struct TCanvasBrush {
    TCanvasColor Color = 0xFFFFFF;
    TBrushStyle Style = TBrushStyle::Solid;
    bool operator==(const TCanvasBrush&) const = default;
};

// A logical font, as the original platform describes one.
struct TCanvasFont {
    // Pixels: above 0 the height of the character cell, below 0 (negated) the height of the
    // characters without the internal leading, 0 the default size.
    int32_t Height = 0;
    // Average width of a one-byte character in pixels; 0 keeps the face's own proportions.
    int32_t Width = 0;
    // Direction of the text in tenths of a degree, counter-clockwise from the X axis.
    int32_t Escapement = 0;
    int32_t Weight = 400; // 400 normal, 700 bold; 0 means normal
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint8_t Charset = 1; // 1 = the default character set; the text is CP932 whatever it says
    // Face name, CP932 bytes. A face beginning with "@" is its vertical form: along the run each
    // two-byte character stands turned a quarter turn counter-clockwise, one-byte characters lie along
    // the run.
    std::string Face;
    TCanvasColor Color = 0x000000;
    bool operator==(const TCanvasFont&) const = default;
};

class TCanvas {
public:
    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;

    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas() = default;

    // Size of the surface in pixels.
    virtual int32_t PixelWidth() const = 0;
    virtual int32_t PixelHeight() const = 0;

    TPixelPoint PenPos() const { return penPos_; }
    virtual void MoveTo(int32_t x, int32_t y) { penPos_ = {x, y}; }
    // A line from the current position to (x, y), which becomes the current position.
    virtual void LineTo(int32_t x, int32_t y) = 0;
    // Lines through the points in turn; the current position is neither used nor changed.
    virtual void Polyline(std::span<const TPixelPoint> points) = 0;
    virtual void Polygon(std::span<const TPixelPoint> points) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // The ellipse inscribed in the rectangle, outlined with the pen, filled with the brush.
    virtual void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Fills with the brush, without outline, always in copy mode.
    virtual void FillRect(const TPixelRect& rect) = 0;
    // Writes CP932 text with the font: (x, y) is the top-left corner of the first character cell, and
    // the text runs along the font's escapement, turned about that point. With a solid brush the
    // cells are first filled with the brush colour; otherwise only the characters are drawn. The pen
    // mode does not apply to text.
    virtual void TextOut(int32_t x, int32_t y, std::string_view text) = 0;
    // Draws the image (or the part `source` of it, in image pixels) into the box `dest`, the whole
    // turned counter-clockwise on the screen by angleDegrees about `pivot`.
    virtual void DrawImage(const TPlacedImage& image, const TPixelBox& dest,
                           const std::optional<TPixelBox>& source, double angleDegrees,
                           TPixelPoint pivot) = 0;

protected:
    void SetPenPos(TPixelPoint p) { penPos_ = p; }

private:
    TPixelPoint penPos_;
};

} // namespace karvo
