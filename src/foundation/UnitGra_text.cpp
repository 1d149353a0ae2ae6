// Text output: the canvas font of a run and the characters written one by one at positions computed
// in world units, so that a text covers the same length whatever the device's own text metrics.
#include "foundation/UnitGra_text.h"

#include "foundation/Func_.h"
#include "foundation/UnitGval.h"
#include "foundation/clipping.h"

#include <cmath>
#include <numbers>

namespace karvo {

namespace {

// The face field of the logical font holds 31 bytes and the terminating zero.
constexpr int kFaceBytes = 31;
// Pixel values saturate here, as RoundToInt does, so that a text far off the view stays a number.
constexpr double kPixelLimit = 1073741824.0;

// Text sizes and anchors round to the nearest integer with ties to the even neighbour (the other
// pixel conversions round halves away from zero).
int32_t RoundHalfEven(double x) {
    if (!(x == x)) return 0; // NaN
    if (x >= kPixelLimit) return static_cast<int32_t>(kPixelLimit);
    if (x <= -kPixelLimit) return -static_cast<int32_t>(kPixelLimit);
    return static_cast<int32_t>(std::nearbyint(x));
}

size_t CharLength(std::string_view s, size_t i) {
    return IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The face as the font holds it: at most 31 bytes, never half a two-byte character. The "@" that
// marks the vertical form stays in front of the cut name.
std::string FontFace(std::string_view face) {
    if (StartsWith(face, "@")) return "@" + CopyBytesSjis(face.substr(1), 1, kFaceBytes);
    return CopyBytesSjis(face, 1, kFaceBytes);
}

} // namespace

void GraTextRun(TCanvas& canvas, int32_t fontFlags, std::string_view face, double x, double y, double angle,
                double height, double width, double spacing, std::string_view text) {
    const double scale = ViewScale;
    TCanvasFont font;
    font.Height = RoundHalfEven(std::fabs(height) * scale);
    font.Width = RoundHalfEven(std::fabs(width) * scale / 2);
    // Tenths of a degree, not wrapped: the device takes any multiple of a turn.
    font.Escapement = RoundHalfEven(angle / std::numbers::pi * 1800);

    // "@@": each character turned half a turn about the far corner of its cell, which the start
    // moves to (|w| along the run, |h| across it), so that a two-byte character covers its own cell.
    if (StartsWith(face, "@@")) {
        face.remove_prefix(2);
        font.Escapement += 1800;
        if (font.Escapement >= 3600) font.Escapement -= 3600;
        x = x + std::fabs(width) * std::cos(angle) +
            std::fabs(height) * std::cos(angle - std::numbers::pi / 2);
        y = y + std::fabs(width) * std::sin(angle) +
            std::fabs(height) * std::sin(angle - std::numbers::pi / 2);
    }

    font.Weight = (fontFlags & 1) != 0 ? 700 : 400;
    font.Italic = (fontFlags & 2) != 0;
    font.Underline = (fontFlags & 4) != 0;
    font.StrikeOut = (fontFlags & 8) != 0;
    font.Charset = 1;
    font.Face = FontFace(face);
    font.Color = canvas.Pen.Color;
    canvas.Font = font;
    canvas.Brush.Style = TBrushStyle::Clear;

    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    for (size_t i = 0; i < text.size();) {
        const size_t length = CharLength(text, i);
        GraGlyph(canvas, GlyphBottomLeft, x, y, height, width, angle, text.substr(i, length));
        // Signed: a negative width or spacing runs the characters backwards or makes them overlap.
        const double advance = length == 1 ? (width + spacing) / 2 : width + spacing;
        x += advance * cosA;
        y += advance * sinA;
        i += length;
    }
}

void GraGlyph(TCanvas& canvas, int32_t position, double x, double y, double height, double width,
              double angle, std::string_view character) {
    if (character.empty()) return;
    if (position < 0 || position > 8) position = GlyphBottomLeft;
    double h = height;
    if (h < 0) {
        // The cell hangs below the point: top and bottom change places.
        h = -h;
        if (position <= GlyphBottomRight)
            position += 6;
        else if (position >= GlyphTopLeft)
            position -= 6;
    }
    const bool twoBytes = character.size() >= 2 && IsSjisLeadByte(static_cast<unsigned char>(character[0]));
    const double gw = twoBytes ? std::fabs(width) : std::fabs(width) / 2;

    // Offset of the cell's top-left corner: u along the run, v across it to the left.
    double u = 0;
    switch (position % 3) {
    case 1:
        u = -gw / 2;
        break;
    case 2:
        u = -gw;
        break;
    default:
        break;
    }
    double v = 0;
    switch (position / 3) {
    case 0:
        v = h;
        break;
    case 1:
        v = h / 2;
        break;
    default:
        break;
    }
    const double ax = x + RotateX(u, v, 0, 0, angle);
    const double ay = y + RotateY(u, v, 0, 0, angle);

    // The cell is culled by its corners: one corner inside the view writes the whole character.
    const double alongX = gw * std::cos(angle);
    const double alongY = gw * std::sin(angle);
    const double downX = h * std::cos(angle - std::numbers::pi / 2);
    const double downY = h * std::sin(angle - std::numbers::pi / 2);
    const auto inside = [](double px, double py) {
        return ClassifyPoint(px, py, ViewLeft, ViewBottom, ViewRight, ViewTop) == 0;
    };
    if (!inside(ax, ay) && !inside(ax + alongX, ay + alongY) && !inside(ax + downX, ay + downY) &&
        !inside(ax + alongX + downX, ay + alongY + downY))
        return;

    const int32_t px = RoundHalfEven((ax - ViewLeft) * ViewScale);
    const int32_t py = ViewHeight - RoundHalfEven((ay - ViewBottom) * ViewScale);
    canvas.TextOut(px, py, character);
}

} // namespace karvo
