#pragma once
// Image-format conversion on GraphicsMagick: a picture (the program's own BMP, or an image unpacked
// from a drawing) to GIF, PNG, JPEG, TIFF or PCX with colour reduction, and an image file to BMP.
//
// Sources come from outside: only a regular file below kConverterMaxFileBytes is read, only the
// image kinds listed at ConvertImageToBmp are decoded (never GraphicsMagick's other coders or
// delegates), and a picture of more than kConverterMaxPixels pixels is refused. A target is written
// completely or not at all: the bytes go to a temporary file beside it, which replaces the target
// only when it is whole; on any failure the target stays as it was.

#include <cstdint>
#include <string>

namespace karvo {

constexpr uint64_t kConverterMaxFileBytes = uint64_t{256} << 20;
constexpr int64_t kConverterMaxPixels = int64_t{32} << 20; // 256 MiB of 16-bit RGBA pixels

// Colour codes of the converted picture.
constexpr int kColorsMonochrome = 0;
constexpr int kColors16 = 1;
constexpr int kColors256 = 2;
constexpr int kColors64K = 3;   // 5 bits of red and blue, 6 of green, stored as 24-bit colour
constexpr int kColorsTrue = 4;  // 24-bit colour
constexpr int kColorsGray = 80; // 8-bit grey

struct TColorReduction {
    int ColorCode = kColorsTrue; // an unknown code keeps 24-bit colour
    // Dithering when reducing to 2, 16 or 256 colours; without it a monochrome picture is cut at
    // Threshold (0 ... 255: pixels lighter than it become white).
    bool Dither = false;
    int Threshold = 128;
};

enum class TImageFormat : uint8_t { Gif, Png, Jpeg, Tiff, Pcx };

// TIFF compressions, by the program's setting numbers.
constexpr int kTiffNone = 0;
constexpr int kTiffCcittRle = 1;
constexpr int kTiffGroup3OneD = 2;
constexpr int kTiffGroup3TwoD = 3;
constexpr int kTiffGroup4 = 4;
constexpr int kTiffPackBits = 5;
constexpr int kTiffLzw = 6;

struct TImageSaveOptions {
    TImageFormat Format = TImageFormat::Png;
    bool Interlace = false;        // GIF, PNG
    bool Transparent = false;      // GIF, PNG: pixels of exactly BackColor become transparent
    uint32_t BackColor = 0xFFFFFF; // 0x00BBGGRR
    bool Progressive = false;      // JPEG
    int Quality = 75;              // JPEG, 0 ... 100
    // TIFF: one of kTiff...; the CCITT ones make the picture bilevel first, whatever the colour code.
    int TiffCompression = kTiffNone;
};

// Starts GraphicsMagick; later calls do nothing. False when it cannot be started.
bool StartImageConverter();
bool ImageConverterStarted();

// Converts `source` to `target` (program paths: CP932, native separators). False when the converter
// is not started, the source cannot be read or decoded, an option is out of range, or the target
// cannot be written; the target is then unchanged. The source is never changed.
bool SaveConvertedImage(const std::string& source, const TColorReduction& colors,
                        const TImageSaveOptions& options, const std::string& target);

// Writes `source` as a Windows BMP (24-bit unless `colors` asks for fewer colours; transparency is
// laid on white). Sources: BMP, PNG, JPEG, GIF, TIFF, PCX, ICO, EMF and WMF.
bool ConvertImageToBmp(const std::string& source, const TColorReduction& colors, const std::string& target);

} // namespace karvo
