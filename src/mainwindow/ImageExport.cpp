/*
 * Holds the fixed choices behind saving a drawing as a picture. An extension leads to a file kind
 * and the kind to its four status texts, while separate functions settle the bit depth, the
 * permitted size and the part of the drawing shown. The functions share no changing state and can
 * be called in any order.
 */
#include "mainwindow/ImageExport.h"

#include "platform/Cp932.h"

#include <algorithm>
#include <array>
#include <utility>

namespace karvo {

using namespace karvo::literals;

// The match is exact, so ".bmp" or "BMP" gives None; the caller upper-cases the extension and
// keeps its dot.
TImageFileKind ImageFileKindOf(const std::string& upperExtension) {
    static const std::array<std::pair<const char*, TImageFileKind>, 12> kinds{{
        {".BMP", TImageFileKind::Bmp},
        {".GIF", TImageFileKind::Gif},
        {".PNG", TImageFileKind::Png},
        {".JPG", TImageFileKind::Jpeg},
        {".JPE", TImageFileKind::Jpeg},
        {".JPEG", TImageFileKind::Jpeg},
        {".TIF", TImageFileKind::Tiff},
        {".TIFF", TImageFileKind::Tiff},
        {".FPX", TImageFileKind::Fpx},
        {".PCX", TImageFileKind::Pcx},
        {".WMF", TImageFileKind::Wmf},
        {".EMF", TImageFileKind::Emf},
    }};
    for (const auto& [extension, kind] : kinds)
        if (upperExtension == extension) return kind;
    return TImageFileKind::None;
}

TImageFileTexts ImageFileTextsOf(TImageFileKind kind) {
    // The converted kinds share their wording with the format's name in front.
    auto converted = [](const char* name) {
        const std::string n = name;
        return TImageFileTexts{n + "ファイル保存中です（作業用ファイル作成中）..."_sjis,
                               n + "ファイル保存中です（変換作業中）..."_sjis,
                               n + "ファイル保存を行いました。"_sjis,
                               n + "ファイル保存出来ませんでした。"_sjis};
    };
    // Converting stays empty here because these kinds are written in one step, without a work file
    // to convert.
    auto direct = [](const char* name) {
        const std::string n = name;
        return TImageFileTexts{n + "ファイル保存中です..."_sjis, std::string(),
                               n + "ファイル保存を行いました。"_sjis,
                               n + "ファイル保存出来ませんでした。"_sjis};
    };
    switch (kind) {
    case TImageFileKind::Bmp:
        return direct("BMP");
    case TImageFileKind::Gif:
        return converted("GIF");
    case TImageFileKind::Png:
        return converted("PNG");
    case TImageFileKind::Jpeg:
        return converted("JPEG");
    case TImageFileKind::Tiff:
        return converted("TIFF");
    case TImageFileKind::Fpx:
        return converted("FPX");
    case TImageFileKind::Pcx:
        return converted("PCX");
    case TImageFileKind::Wmf:
        return direct("WMF");
    case TImageFileKind::Emf:
        return direct("EMF");
    case TImageFileKind::None:
        break;
    }
    // None ends here with four empty texts.
    return {};
}

int BmpBitsOfColorMode(int32_t mode) {
    switch (mode) {
    case 1:
        return 4;
    case 2:
        return 8;
    case 3:
        return 16;
    case 4:
        return 24;
    default:
        return 32;
    }
}

// Both limits are inclusive: 8 and 9999 pass, 7 and 10000 do not. One bad side refuses the
// picture.
bool ImageSizeAllowed(int32_t width, int32_t height) {
    return width >= 8 && width <= 9999 && height >= 8 && height <= 9999;
}

TViewWindow ExportWindow(const TViewWindow& current, int32_t width, int32_t height) {
    const double cx = (current.Left + current.Right) / 2;
    const double cy = (current.Bottom + current.Top) / 2;
    // The smaller ratio keeps both axes inside the picture. A window 200 wide and 100 high in 800
    // x 600 pixels gives min(4, 6) = 4, so the height has room for 150 units. The subtractions
    // count on Right above Left and Top above Bottom.
    const double scale =
        std::min(width / (current.Right - current.Left), height / (current.Top - current.Bottom));
    return CenteredWindow(cx, cy, scale, width, height);
}

} // namespace karvo
