/*
 * Passes image conversions to the platform converter while it is started. A save takes two steps:
 * ConverterSetSource stores the path and colour reduction in a file-level variable, then a
 * format's save function fills in its options and goes through Save, which adds the stored source.
 * That source serves any number of saves until it is replaced or ConverterExit clears it.
 * ConvertBoundImageToBmp takes its own path and leaves the stored source alone.
 */
#include "foundation/ImgConvert.h"

#include "platform/ImageConverter.h"

#include <algorithm>

namespace karvo {
namespace {

// Colour codes go to the platform layer as plain numbers, without translation, so both sets of
// constants must stay equal.
static_assert(kConvertMonochrome == kColorsMonochrome && kConvert16Colors == kColors16 &&
              kConvert256Colors == kColors256 && kConvert64KColors == kColors64K &&
              kConvertTrueColor == kColorsTrue && kConvertGray == kColorsGray);
// ConverterSaveTiff likewise hands its compression number on unchanged.
static_assert(kTiffCcittRle == 1 && kTiffGroup4 == 4 && kTiffPackBits == 5 && kTiffLzw == 6);

bool available = false;

// What ConverterSetSource chose, for the saves that follow it.
struct TSource {
    std::string Path;
    TColorReduction Colors;
};
TSource source;

bool Save(const std::string& target, const TImageSaveOptions& options) {
    if (!available) return false;
    return SaveConvertedImage(source.Path, source.Colors, options, target);
}

} // namespace

void ConverterStart() {
    available = StartImageConverter();
}

void ConverterExit() {
    available = false;
    // A save after a restart cannot pick up the path set before the exit.
    source = TSource{};
}

bool ConverterAvailable() {
    return available;
}

int ConverterColorCode(TConverterTarget target, int colorSetting, int tiffCompression) {
    switch (target) {
    case TConverterTarget::Gif:
        return std::min(colorSetting, static_cast<int>(kConvert64KColors));
    case TConverterTarget::Png:
    case TConverterTarget::Pcx:
        return colorSetting == kConvert64KColors ? kConvertTrueColor : colorSetting;
    case TConverterTarget::Jpeg:
    case TConverterTarget::Fpx:
        // Setting 0 gives 80, and every other setting gives 4, so 16 colours (1) also becomes
        // 24-bit.
        return colorSetting == kConvertMonochrome ? kConvertGray : kConvertTrueColor;
    case TConverterTarget::Tiff:
        // Compression 4 with setting 2 gives 0; compression 6 with setting 2 keeps 2.
        return tiffCompression >= 1 && tiffCompression <= 4 ? kConvertMonochrome : colorSetting;
    }
    // Reached only with a value outside the enumerators, since each case returns.
    return colorSetting;
}

void ConverterSetSource(const std::string& path, int colorCode, bool dither, int threshold) {
    source.Path = path;
    source.Colors.ColorCode = colorCode;
    source.Colors.Dither = dither;
    source.Colors.Threshold = std::clamp(threshold, 0, 255);
}

bool ConverterSaveGif(const std::string& target, bool interlace, bool transparent, uint32_t backColor) {
    TImageSaveOptions options;
    options.Format = TImageFormat::Gif;
    options.Interlace = interlace;
    options.Transparent = transparent;
    options.BackColor = backColor;
    return Save(target, options);
}

bool ConverterSavePng(const std::string& target, bool interlace, bool transparent, uint32_t backColor) {
    TImageSaveOptions options;
    options.Format = TImageFormat::Png;
    options.Interlace = interlace;
    options.Transparent = transparent;
    options.BackColor = backColor;
    return Save(target, options);
}

bool ConverterSaveJpeg(const std::string& target, int mode, int quality) {
    TImageSaveOptions options;
    options.Format = TImageFormat::Jpeg;
    // Every mode other than 1 counts as baseline.
    options.Progressive = mode == 1;
    options.Quality = std::clamp(quality, 0, 100);
    return Save(target, options);
}

bool ConverterSaveTiff(const std::string& target, int compression) {
    TImageSaveOptions options;
    options.Format = TImageFormat::Tiff;
    options.TiffCompression = compression;
    return Save(target, options);
}

bool ConverterSaveFpx(const std::string& /*target*/, int /*mode*/, int /*quality*/) {
    return false;
}

bool ConverterSavePcx(const std::string& target) {
    TImageSaveOptions options;
    options.Format = TImageFormat::Pcx;
    return Save(target, options);
}

bool ConvertBoundImageToBmp(const std::string& path, const std::string& target, int colorCode) {
    if (!available) return false;
    TColorReduction colors;
    // -1 is translated here; dithering and threshold keep the defaults of TColorReduction.
    colors.ColorCode = colorCode == -1 ? kColorsTrue : colorCode;
    return ConvertImageToBmp(path, colors, target);
}

} // namespace karvo
