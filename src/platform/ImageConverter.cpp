/*
 * Turns picture files into other formats in memory and writes the target only once encoding has
 * succeeded. Both public conversions run ReadSource first, which checks the leading bytes, draws
 * metafiles into a bitmap and hands the rest to GraphicsMagick. The save path then goes through
 * Encode to the encoder of the chosen format, while the BMP path flattens transparency and reduces
 * colours. The steps change one Magick::Image in place, so their order matters: pixels to be made
 * transparent are found before the reduction shifts colours. GraphicsMagick errors travel as
 * exceptions up to the public functions, which then answer false.
 */
#include "platform/ImageConverter.h"

#include "platform/AtomicFile.h"
#include "platform/CcittTiff.h"
#include "platform/ColorQuantizer.h"
#include "platform/MetafileSvg.h"
#include "platform/OutsideFile.h"
#include "platform/PlacedImage.h"

#include <Magick++.h>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace karvo {
namespace {

using MagickLib::Quantum; // GraphicsMagick's scaling macros name it unqualified

bool started = false;

// GraphicsMagick decides the decoder by the content, so the content is checked here first: only
// these kinds reach it.
const char* RasterKind(std::string_view b) {
    auto starts = [&](std::string_view magic) { return b.substr(0, magic.size()) == magic; };
    if (starts("BM")) return "BMP";
    if (starts("\x89PNG\r\n\x1a\n")) return "PNG";
    if (starts("\xFF\xD8\xFF")) return "JPEG";
    if (starts("GIF87a") || starts("GIF89a")) return "GIF";
    // The length is passed because the signature holds a zero byte: built from the bare literal,
    // the view would end after three characters.
    if (starts(std::string_view("II*\0", 4)) || starts(std::string_view("MM\0*", 4))) return "TIFF";
    // These four bytes are a weak mark, so the 16-bit image count in bytes 4 and 5 must be nonzero
    // as well; the size test comes first because both are indexed.
    if (starts(std::string_view("\0\0\1\0", 4)) && b.size() > 6 && (b[4] != 0 || b[5] != 0)) return "ICO";
    // PCX: manufacturer 10, version 0 ... 5, run-length encoding, within its 128-byte header.
    if (b.size() > 128 && b[0] == 0x0A && static_cast<unsigned char>(b[1]) <= 5 && b[2] == 1) return "PCX";
    return nullptr;
}

// A metafile is drawn on white at its own size and handed over as a BMP.
bool RenderMetafile(const std::string& bytes, std::string& bmp) {
    const std::shared_ptr<const TPlacedImage> image = DecodePlacedImage(bytes);
    // Widened before multiplying: 50000 by 50000 is 2,500,000,000, which overflows a 32-bit int
    // and could slip under the limit.
    if (!image || int64_t{image->Width()} * image->Height() > kConverterMaxPixels) return false;
    QImage canvas(image->Width(), image->Height(), QImage::Format_RGB32);
    if (canvas.isNull()) return false;
    canvas.fill(Qt::white);
    {
        // The inner block destroys the painter, which ends painting, before the canvas is saved.
        QPainter painter(&canvas);
        image->Paint(painter, QRectF(0, 0, image->Width(), image->Height()));
    }
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly) || !canvas.save(&buffer, "BMP")) return false;
    bmp.assign(data.constData(), static_cast<size_t>(data.size()));
    return true;
}

// Loads and decodes `path` into `image`. False means the source was refused, while a decoding
// error of GraphicsMagick comes out as an exception for the caller to catch. A metafile is swapped
// for its drawn BMP and then takes the same way as a raster file, signature check included.
bool ReadSource(const std::string& path, Magick::Image& image) {
    std::string bytes;
    TFileStamp stamp;
    if (!ReadOutsideFile(path, kConverterMaxFileBytes, bytes, stamp)) return false;
    if (LooksLikeEmf(bytes) || LooksLikeWmf(bytes)) {
        std::string bmp;
        if (!RenderMetafile(bytes, bmp)) return false;
        bytes = std::move(bmp);
    }
    const char* kind = RasterKind(bytes);
    if (kind == nullptr) return false;
    image.quiet(true); // warnings (an unknown tag, say) are no failures
    image.subImage(0); // the first page or frame only, however many the file holds
    image.subRange(1);
    image.read(Magick::Blob(bytes.data(), bytes.size()), Magick::Geometry(), kind);
    if (image.columns() == 0 || image.rows() == 0) return false;
    if (int64_t{image.columns()} * image.rows() > kConverterMaxPixels) return false;
    image.depth(8);
    return true;
}

// Calls read(y, row) with each row of pixels, top to bottom.
template <typename Read> void ReadRows(const Magick::Image& image, Read&& read) {
    const unsigned width = image.columns();
    const unsigned height = image.rows();
    for (unsigned y = 0; y < height; ++y) {
        const MagickLib::PixelPacket* p = image.getConstPixels(0, static_cast<int>(y), width, 1);
        if (p == nullptr) throw Magick::Exception("pixels unavailable");
        read(y, p);
    }
}

// Calls edit(y, row) with each row of pixels, top to bottom, and stores the row after each call.
template <typename Edit> void EditRows(Magick::Image& image, Edit&& edit) {
    const unsigned width = image.columns();
    const unsigned height = image.rows();
    for (unsigned y = 0; y < height; ++y) {
        MagickLib::PixelPacket* p = image.getPixels(0, static_cast<int>(y), width, 1);
        if (p == nullptr) throw Magick::Exception("pixels unavailable");
        edit(y, p);
        // Writes the fetched row back; without it the edits may stay in the pixel cache's row
        // buffer and be lost when the next row is fetched.
        image.syncPixels();
    }
}

// Pixels of exactly `color` (0x00BBGGRR), noted before the colours are reduced, since reducing
// may move them to a neighbouring colour.
std::vector<bool> PixelsOfColor(const Magick::Image& image, uint32_t color) {
    // The lowest byte is red: 0x0000FF asks for pure red, not blue.
    const unsigned char r = color & 0xFF;
    const unsigned char g = (color >> 8) & 0xFF;
    const unsigned char b = (color >> 16) & 0xFF;
    const unsigned width = image.columns();
    const unsigned height = image.rows();
    std::vector<bool> mask(static_cast<size_t>(width) * height);
    ReadRows(image, [&](unsigned y, const MagickLib::PixelPacket* p) {
        for (unsigned x = 0; x < width; ++x)
            mask[static_cast<size_t>(y) * width + x] = ScaleQuantumToChar(p[x].red) == r &&
                                                       ScaleQuantumToChar(p[x].green) == g &&
                                                       ScaleQuantumToChar(p[x].blue) == b;
    });
    return mask;
}

// `mask` has one entry per pixel in row order, as PixelsOfColor fills it, so the image must still
// have the size it was taken from.
void MakeTransparent(Magick::Image& image, const std::vector<bool>& mask) {
    // The opacity values count only while the image has a matte channel.
    image.matte(true);
    // Magick++ images share pixel data by reference count; this makes sure the edits go to this
    // image alone.
    image.modifyImage();
    const unsigned width = image.columns();
    EditRows(image, [&](unsigned y, MagickLib::PixelPacket* p) {
        for (unsigned x = 0; x < width; ++x)
            if (mask[static_cast<size_t>(y) * width + x]) p[x].opacity = TransparentOpacity;
    });
}

// Keeps the high `bits` of an 8-bit channel, repeated into the low ones (so white stays white).
MagickLib::Quantum KeepBits(MagickLib::Quantum q, int bits) {
    // For 5 bits, 157 gives v = 157 >> 3 = 19, then 19 << 3 = 152 with 19 >> 2 = 4 filled in: 156.
    // Likewise 255 gives 248 | 7 = 255. `bits` must be 4 to 8, since a smaller value makes the
    // last shift count negative.
    const unsigned v = ScaleQuantumToChar(q) >> (8 - bits);
    const unsigned c = (v << (8 - bits)) | (v >> (2 * bits - 8));
    return ScaleCharToQuantum(c);
}

void ReduceTo64K(Magick::Image& image) {
    // A palette picture takes its colours from the colour map, so the image is made direct-colour
    // first; otherwise the map could override the edited pixels.
    image.type(Magick::TrueColorType);
    image.modifyImage();
    const unsigned width = image.columns();
    EditRows(image, [&](unsigned, MagickLib::PixelPacket* p) {
        for (unsigned x = 0; x < width; ++x) {
            p[x].red = KeepBits(p[x].red, 5);
            p[x].green = KeepBits(p[x].green, 6);
            p[x].blue = KeepBits(p[x].blue, 5);
        }
    });
}

void ReduceToBilevel(Magick::Image& image, const TColorReduction& colors) {
    if (!colors.Dither) {
        // The 0 to 255 setting is scaled to the quantum range: with 16-bit quanta 128 becomes 128
        // * 65535 / 255 = 32896. Cutting first leaves only black and white, so the type change
        // below has nothing to dither.
        const int threshold = std::clamp(colors.Threshold, 0, 255);
        image.threshold(static_cast<double>(threshold) * MaxRGB / 255.0);
    }
    image.type(Magick::BilevelType); // dithers what is not bilevel yet
}

// Our own median cut, then the picture becomes a palette picture (which GraphicsMagick's writers
// store as such without quantizing again).
void Quantize(Magick::Image& image, unsigned count, bool dither) {
    const unsigned width = image.columns();
    const unsigned height = image.rows();
    // Packed as 0x00RRGGBB, the reverse of the 0x00BBGGRR order of BackColor; the unpacking below
    // must match.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    ReadRows(image, [&](unsigned y, const MagickLib::PixelPacket* p) {
        for (unsigned x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = uint32_t{ScaleQuantumToChar(p[x].red)} << 16 |
                                                         uint32_t{ScaleQuantumToChar(p[x].green)} << 8 |
                                                         ScaleQuantumToChar(p[x].blue);
    });
    ReduceToPalette(pixels, static_cast<int>(width), static_cast<int>(height), static_cast<int>(count),
                    dither);
    image.modifyImage();
    EditRows(image, [&](unsigned y, MagickLib::PixelPacket* p) {
        for (unsigned x = 0; x < width; ++x) {
            const uint32_t c = pixels[static_cast<size_t>(y) * width + x];
            p[x].red = ScaleCharToQuantum((c >> 16) & 0xFF);
            p[x].green = ScaleCharToQuantum((c >> 8) & 0xFF);
            p[x].blue = ScaleCharToQuantum(c & 0xFF);
        }
    });
    // Comes last, because the palette is built from the pixels just written.
    image.type(Magick::PaletteType);
}

// `maxColors` is what the format can hold (256 for GIF, 255 beside a transparent entry); deeper
// codes are reduced to it.
void ReduceColors(Magick::Image& image, const TColorReduction& colors, unsigned maxColors) {
    // A limit above 256 means the format holds full colour; the callers pass 1 << 24 for that.
    // With a palette limit the stricter side wins: the 256-colour code with a transparent GIF
    // entry gives 255, while the 16-colour code stays at 16.
    switch (colors.ColorCode) {
    case kColorsMonochrome:
        ReduceToBilevel(image, colors);
        return;
    case kColors16:
        Quantize(image, std::min(16U, maxColors), colors.Dither);
        return;
    case kColors256:
        Quantize(image, std::min(256U, maxColors), colors.Dither);
        return;
    case kColorsGray:
        image.type(Magick::GrayscaleType);
        // Going to grey can leave 256 levels, one more than a GIF with a transparent entry holds,
        // so a palette limit still has to be applied.
        if (maxColors <= 256) Quantize(image, maxColors, colors.Dither);
        return;
    case kColors64K:
        if (maxColors <= 256) {
            Quantize(image, maxColors, colors.Dither);
            return;
        }
        ReduceTo64K(image);
        return;
    default:
        if (maxColors <= 256) {
            Quantize(image, maxColors, colors.Dither);
            return;
        }
        image.type(Magick::TrueColorType);
        return;
    }
}

std::string BytesOf(Magick::Image& image, const char* magick) {
    image.magick(magick);
    Magick::Blob blob;
    image.write(&blob);
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

std::string EncodeGifOrPng(Magick::Image& image, const TColorReduction& colors,
                           const TImageSaveOptions& options) {
    const bool gif = options.Format == TImageFormat::Gif;
    std::vector<bool> mask;
    if (options.Transparent) mask = PixelsOfColor(image, options.BackColor);
    // A GIF keeps one of its 256 entries for the transparent pixels.
    ReduceColors(image, colors, gif ? (options.Transparent ? 255 : 256) : 1U << 24);
    if (options.Transparent) MakeTransparent(image, mask);
    const uint32_t bg = options.BackColor;
    image.backgroundColor(Magick::Color(ScaleCharToQuantum(bg & 0xFF), ScaleCharToQuantum((bg >> 8) & 0xFF),
                                        ScaleCharToQuantum((bg >> 16) & 0xFF)));
    image.interlaceType(options.Interlace ? Magick::LineInterlace : Magick::NoInterlace);
    if (gif) return BytesOf(image, "GIF");
    // With transparency GraphicsMagick writes RGBA, keeping the reduced colours.
    if (options.Transparent) return BytesOf(image, "PNG32");
    switch (colors.ColorCode) {
    case kColorsMonochrome:
    case kColors16:
    case kColorsGray:
        return BytesOf(image, "PNG"); // 1-bit, 4-bit palette, 8-bit grey
    case kColors256:
        return BytesOf(image, "PNG8");
    default:
        return BytesOf(image, "PNG24");
    }
}

std::string EncodeJpeg(Magick::Image& image, const TColorReduction& colors,
                       const TImageSaveOptions& options) {
    // JPEG has no palette, so every code but grey, even monochrome, is written as full colour
    // without reduction.
    image.type(colors.ColorCode == kColorsGray ? Magick::GrayscaleType : Magick::TrueColorType);
    image.quality(static_cast<unsigned>(std::clamp(options.Quality, 1, 100)));
    image.interlaceType(options.Progressive ? Magick::LineInterlace : Magick::NoInterlace);
    return BytesOf(image, "JPEG");
}

std::string EncodeCcitt(Magick::Image& image, const TColorReduction& colors, TCcittCompression compression) {
    TColorReduction bilevel = colors;
    bilevel.ColorCode = kColorsMonochrome;
    ReduceToBilevel(image, bilevel);
    const unsigned width = image.columns();
    const unsigned height = image.rows();
    // Rows are padded to whole bytes: a width of 10 needs (10 + 7) / 8 = 2 bytes.
    const size_t stride = (static_cast<size_t>(width) + 7) / 8;
    std::vector<uint8_t> rows(stride * height);
    // A set bit is black, with the highest bit leftmost: pixel 10 is 0x80 >> 2 = 0x20 in byte 1.
    // Red alone decides, because the three channels of a bilevel picture are equal.
    ReadRows(image, [&](unsigned y, const MagickLib::PixelPacket* p) {
        for (unsigned x = 0; x < width; ++x)
            if (p[x].red < MaxRGB / 2) rows[y * stride + x / 8] |= static_cast<uint8_t>(0x80U >> (x % 8));
    });
    std::string tiff;
    if (!EncodeCcittTiff(static_cast<int>(width), static_cast<int>(height), rows, compression, tiff))
        return {};
    return tiff;
}

std::string EncodeTiff(Magick::Image& image, const TColorReduction& colors,
                       const TImageSaveOptions& options) {
    switch (options.TiffCompression) {
    case kTiffCcittRle:
        return EncodeCcitt(image, colors, TCcittCompression::ModifiedHuffman);
    case kTiffGroup3OneD:
        return EncodeCcitt(image, colors, TCcittCompression::Group3OneD);
    case kTiffGroup3TwoD:
        return EncodeCcitt(image, colors, TCcittCompression::Group3TwoD);
    case kTiffGroup4:
        return EncodeCcitt(image, colors, TCcittCompression::Group4);
    case kTiffNone:
        image.compressType(Magick::NoCompression);
        break;
    case kTiffPackBits:
        image.compressType(Magick::RLECompression);
        break; // PackBits in TIFF
    case kTiffLzw:
        image.compressType(Magick::LZWCompression);
        break;
    default:
        // An unknown setting gives no bytes, so SaveConvertedImage fails without touching the
        // target.
        return {};
    }
    ReduceColors(image, colors, 1U << 24);
    return BytesOf(image, "TIFF");
}

std::string EncodePcx(Magick::Image& image, const TColorReduction& colors) {
    ReduceColors(image, colors, 1U << 24);
    return BytesOf(image, "PCX");
}

std::string Encode(Magick::Image& image, const TColorReduction& colors, const TImageSaveOptions& options) {
    switch (options.Format) {
    case TImageFormat::Gif:
    case TImageFormat::Png:
        return EncodeGifOrPng(image, colors, options);
    case TImageFormat::Jpeg:
        return EncodeJpeg(image, colors, options);
    case TImageFormat::Tiff:
        return EncodeTiff(image, colors, options);
    case TImageFormat::Pcx:
        return EncodePcx(image, colors);
    }
    return {};
}

// Blends the picture over a white one of the same size, so half-transparent pixels become the
// mixed colour, and drops the matte channel. A picture without a matte channel is left untouched.
void LayOnWhite(Magick::Image& image) {
    if (!image.matte()) return;
    Magick::Image white(Magick::Geometry(image.columns(), image.rows()), Magick::Color("white"));
    white.composite(image, 0, 0, Magick::OverCompositeOp);
    white.matte(false);
    image = white;
}

} // namespace

bool StartImageConverter() {
    if (started) return true;
    try {
        Magick::InitializeMagick(nullptr);
        // Applies while decoding, before ReadSource can compare the finished picture's size.
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, kConverterMaxPixels);
        // Set last, so an exception above leaves the converter marked as not started and a later
        // call tries again.
        started = true;
    } catch (const std::exception&) {
        return false;
    }
    return started;
}

bool ImageConverterStarted() {
    return started;
}

bool SaveConvertedImage(const std::string& source, const TColorReduction& colors,
                        const TImageSaveOptions& options, const std::string& target) {
    if (!started) return false;
    std::string bytes;
    try {
        Magick::Image image;
        if (!ReadSource(source, image)) return false;
        bytes = Encode(image, colors, options);
    } catch (const std::exception&) {
        return false;
    }
    // Empty bytes stand for a refused option or a failed CCITT encoding; the target is touched
    // only after the source has been read and encoded in full.
    return !bytes.empty() && WriteFileAtomically(target, bytes);
}

bool ConvertImageToBmp(const std::string& source, const TColorReduction& colors, const std::string& target) {
    if (!started) return false;
    std::string bytes;
    try {
        Magick::Image image;
        if (!ReadSource(source, image)) return false;
        // Done before the reduction, since blending creates mixed colours that could exceed the
        // reduced set if it came after.
        LayOnWhite(image);
        ReduceColors(image, colors, 1U << 24);
        bytes = BytesOf(image, "BMP3"); // the Windows 3 header every reader knows
    } catch (const std::exception&) {
        return false;
    }
    return !bytes.empty() && WriteFileAtomically(target, bytes);
}

} // namespace karvo
