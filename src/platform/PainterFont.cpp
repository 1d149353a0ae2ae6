#include "platform/PainterFont.h"

#include "platform/Cp932.h"

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace karvo {

namespace {

// Pixel size of a font whose cell height is not given.
constexpr int kDefaultPixelSize = 12;
// Sizes beyond this are larger than any page; the font engines refuse far larger ones.
constexpr int kMaxPixelSize = 32767;
// The face used when a drawing names one that this system does not have.
const char* const kFallbackFace = "IPAGothic";

} // namespace

void InstallFontSubstitutions() {
    static const bool installed = [] {
        const struct {
            const char* windowsFace; // UTF-8
            const char* face;
        } table[] = {
            {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},        {"ＭＳ 明朝", "IPAMincho"},
            {"MS Mincho", "IPAMincho"},     {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
            {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"MS PMincho", "IPAPMincho"},      {"MS UI Gothic", "IPAPGothic"},
        };
        for (const auto& entry : table) {
            QFont::insertSubstitution(QString::fromUtf8(entry.windowsFace), QString::fromLatin1(entry.face));
        }
        return true;
    }();
    (void)installed;
}

QFont RealizeFont(const TCanvasFont& font) {
    InstallFontSubstitutions();
    QFont result;
    // The vertical form of a face ("@" in front) has the glyphs of the face itself.
    std::string_view name = font.Face;
    if (!name.empty() && name[0] == '@') name.remove_prefix(1);
    const QString face = Cp932ToQString(name);
    // Qt applies the substitutions only to a family that stands alone: list them before the face.
    QStringList families;
    if (!face.isEmpty()) families << QFont::substitutes(face) << face;
    families << QString::fromLatin1(kFallbackFace);
    result.setFamilies(families);
    result.setStyleStrategy(QFont::PreferDefault);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    result.setWeight(static_cast<QFont::Weight>(std::clamp(font.Weight <= 0 ? 400 : font.Weight, 1, 1000)));

    // A positive height is the cell (ascent + descent); measure the face's cell at a known size.
    int pixelSize = kDefaultPixelSize;
    if (font.Height < 0) {
        pixelSize = -std::max(font.Height, -kMaxPixelSize);
    } else if (font.Height > 0) {
        result.setPixelSize(100);
        const QFontMetricsF metrics(result);
        const double cell = metrics.ascent() + metrics.descent();
        const double size = cell > 0 ? font.Height * 100.0 / cell : font.Height;
        pixelSize = static_cast<int>(std::clamp(std::lround(size), 1L, long(kMaxPixelSize)));
    }
    result.setPixelSize(pixelSize);

    // The average width is that of a one-byte character: half a full-width character where the face
    // has one, else the face's own average.
    if (font.Width > 0) {
        const QFontMetricsF metrics(result);
        const QChar fullWidth(0x3042);
        const double natural =
            metrics.inFont(fullWidth) ? metrics.horizontalAdvance(fullWidth) / 2 : metrics.averageCharWidth();
        if (natural > 0) {
            result.setStretch(
                static_cast<int>(std::clamp(std::lround(100.0 * font.Width / natural), 1L, 4000L)));
        }
    }
    return result;
}

} // namespace karvo
