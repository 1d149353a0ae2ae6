#pragma once
// The image-format converter: the view, drawn into a 24-bit BMP, saved as GIF, PNG, JPEG, TIFF, FPX
// or PCX; and the images bound into a drawing turned into BMP files. Paths are full program paths;
// true means done. A save returns true only when its target was completely written; on false the
// target is as it was before (a target that existed keeps its old content). The source BMP is never
// changed.

#include <cstdint>
#include <string>

namespace karvo {

// Once, when the main window is shown, and once when it closes.
void ConverterStart();
void ConverterExit();
// True between ConverterStart and ConverterExit when the converter library could be started.
bool ConverterAvailable();

// Colour codes of ConverterSetSource and ConvertBoundImageToBmp.
constexpr int kConvertMonochrome = 0;
constexpr int kConvert16Colors = 1;
constexpr int kConvert256Colors = 2;
constexpr int kConvert64KColors = 3;
constexpr int kConvertTrueColor = 4;
constexpr int kConvertGray = 80; // 8-bit grey (a monochrome JPEG or FPX)

enum class TConverterTarget { Gif, Png, Jpeg, Tiff, Fpx, Pcx };

// The colour code to pass for a target, from the colour setting (IMGCC: 0 monochrome, 1 16 colours,
// 2 256 colours, 3 64K colours, 4 24-bit) and, for TIFF, its compression (IMGTM): GIF holds at most
// 256 colours, PNG and PCX have no 64K form, JPEG and FPX are grey or 24-bit, and the CCITT TIFF
// compressions are bilevel.
int ConverterColorCode(TConverterTarget target, int colorSetting, int tiffCompression = 0);

// The image the saves below convert, and how its colours are reduced: colour code, dithering, and
// the threshold of a monochrome picture without dithering (0 ... 255; lighter pixels become white).
void ConverterSetSource(const std::string& source, int colorCode, bool dither, int threshold);

// Pixels of exactly the background colour (0x00BBGGRR) become transparent when asked.
bool ConverterSaveGif(const std::string& target, bool interlace, bool transparent, uint32_t backColor);
bool ConverterSavePng(const std::string& target, bool interlace, bool transparent, uint32_t backColor);
// mode: 0 baseline, 1 progressive; quality 0 ... 100.
bool ConverterSaveJpeg(const std::string& target, int mode, int quality);
// compression: 0 none, 1 CCITT RLE, 2 CCITT Group 3 1-D, 3 CCITT Group 3 2-D, 4 CCITT Group 4,
// 5 PackBits, 6 LZW; any other value fails.
bool ConverterSaveTiff(const std::string& target, int compression);
// There is no FlashPix encoder on this platform: always false, and no file is written.
bool ConverterSaveFpx(const std::string& target, int mode, int quality);
bool ConverterSavePcx(const std::string& target);

// Writes the image file `source` (BMP, PNG, JPEG, GIF, TIFF, PCX, ICO, EMF, WMF) as a BMP; colorCode
// -1 is 24-bit colour, else a colour code as above.
bool ConvertBoundImageToBmp(const std::string& source, const std::string& target, int colorCode);

} // namespace karvo
