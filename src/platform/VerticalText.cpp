#include "platform/VerticalText.h"

#include "platform/Cp932.h"
#include "platform/PainterFont.h"
#include "platform/SjisBytes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace karvo {

namespace {

// A full-width character whose advance is the face's full width.
constexpr char16_t kFullWidthProbe = 0x3042;

QColor ToColor(TCanvasColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

double FullWidthAdvance(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QChar probe(kFullWidthProbe);
    return metrics.inFont(probe) ? metrics.horizontalAdvance(probe) : 2 * metrics.averageCharWidth();
}

// The two Qt fonts of a vertical font: the plain face for one-byte characters, and the face for the
// turned characters, sized so that a turned character fills its cell.
struct TVerticalFonts {
    TCanvasFont For;
    QFont Lying;
    double LyingAscent = 0;
    double Depth = 0; // across the run: the cell height
    QFont Turned;
    double TurnedAscent = 0;
    double Length = 0; // along the run: the cell of a two-byte character
    double UnderlineY = 0;
    double StrikeOutY = 0;
    double LineWidth = 1;
};

bool SameFont(const TCanvasFont& a, const TCanvasFont& b) {
    return a.Height == b.Height && a.Width == b.Width && a.Weight == b.Weight && a.Italic == b.Italic &&
           a.Underline == b.Underline && a.StrikeOut == b.StrikeOut && a.Face == b.Face;
}

TVerticalFonts Realize(const TCanvasFont& font) {
    TVerticalFonts fonts;
    fonts.For = font;
    TCanvasFont plain = font;
    plain.Face = font.Face.substr(IsVerticalFace(font.Face) ? 1 : 0);
    fonts.Lying = RealizeFont(plain);
    const QFontMetricsF lying(fonts.Lying);
    fonts.LyingAscent = lying.ascent();
    fonts.Depth = lying.ascent() + lying.descent();
    fonts.UnderlineY = lying.ascent() + lying.underlinePos();
    fonts.StrikeOutY = lying.ascent() - lying.strikeOutPos();
    fonts.LineWidth = std::max(1.0, lying.lineWidth());
    // A font width of 0 keeps the face's proportions: the cell is as long as a full-width character.
    fonts.Length = font.Width > 0 ? 2.0 * font.Width : FullWidthAdvance(fonts.Lying);

    // Turned, the character's height runs along the cell and its width across it.
    TCanvasFont turned = plain;
    turned.Height = std::max(1, static_cast<int32_t>(std::lround(fonts.Length)));
    turned.Width = 0;
    turned.Underline = false; // the lines of the run are drawn along the run, not under each character
    turned.StrikeOut = false;
    fonts.Turned = RealizeFont(turned);
    const double natural = FullWidthAdvance(fonts.Turned);
    if (natural > 0 && fonts.Depth > 0)
        fonts.Turned.setStretch(
            std::clamp(static_cast<int>(std::lround(100.0 * fonts.Depth / natural)), 1, 4000));
    fonts.TurnedAscent = QFontMetricsF(fonts.Turned).ascent();
    return fonts;
}

// The text of one drawing call comes character by character; its font is mostly the last one.
const TVerticalFonts& FontsFor(const TCanvasFont& font) {
    thread_local TVerticalFonts cached;
    thread_local bool valid = false;
    if (!valid || !SameFont(cached.For, font)) {
        cached = Realize(font);
        valid = true;
    }
    return cached;
}

} // namespace

bool IsVerticalFace(std::string_view face) {
    return !face.empty() && face[0] == '@';
}

void DrawVerticalText(QPainter& painter, const TCanvasFont& font, std::string_view text,
                      const TCanvasBrush* fill) {
    const TVerticalFonts& fonts = FontsFor(font);
    struct TPiece {
        QString Text;
        bool Turned;
        double Advance;
    };
    std::vector<TPiece> pieces;
    double total = 0;
    const QFontMetricsF lying(fonts.Lying);
    for (size_t i = 0; i < text.size();) {
        const bool twoBytes = IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        const size_t length = twoBytes ? 2 : 1;
        TPiece piece{Cp932ToQString(text.substr(i, length)), twoBytes, 0};
        piece.Advance = twoBytes ? fonts.Length : lying.horizontalAdvance(piece.Text);
        total += piece.Advance;
        pieces.push_back(std::move(piece));
        i += length;
    }

    if (fill != nullptr) painter.fillRect(QRectF(0, 0, total, fonts.Depth), ToColor(fill->Color));
    const QColor color = ToColor(font.Color);
    painter.setPen(color);
    double position = 0;
    for (const TPiece& piece : pieces) {
        if (piece.Turned) {
            // The upright character's box (Depth wide, Length high) turned a quarter turn
            // counter-clockwise: its top-left corner comes to the start of the cell's bottom edge.
            painter.save();
            painter.translate(position, fonts.Depth);
            painter.rotate(-90);
            painter.setFont(fonts.Turned);
            painter.drawText(QPointF(0, fonts.TurnedAscent), piece.Text);
            painter.restore();
            if (font.Underline)
                painter.fillRect(QRectF(position, fonts.UnderlineY, piece.Advance, fonts.LineWidth), color);
            if (font.StrikeOut)
                painter.fillRect(QRectF(position, fonts.StrikeOutY, piece.Advance, fonts.LineWidth), color);
        } else {
            painter.setFont(fonts.Lying);
            painter.drawText(QPointF(position, fonts.LyingAscent), piece.Text);
        }
        position += piece.Advance;
    }
}

} // namespace karvo
