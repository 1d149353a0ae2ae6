/*
 * Builds bitmap bytes by hand, low byte first. EncodeBmp converts the picture to 32-bit pixels and
 * makes the rows, through IndexedRows for 4 and 8 bits or DirectRows for the deeper formats. The
 * headers come after that, because their sizes and offsets depend on the palette or masks and the
 * rows. MakeDib24 uses the same row and header helpers but leaves out the file header.
 */
#include "platform/BmpFile.h"

#include "platform/ColorQuantizer.h"

#include <cstdint>
#include <map>
#include <vector>

namespace karvo {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr int32_t kPixelsPerMetre = 3780; // 96 pixels per inch

void Put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The low half goes first, so 0x12345678 is stored as 78 56 34 12.
void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

uint32_t RowBytes(int width, int bitsPerPixel) {
    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which gives 4
    // words or 16 bytes, the last one padding.
    return ((static_cast<uint32_t>(width) * static_cast<uint32_t>(bitsPerPixel) + 31) / 32) * 4;
}

std::string InfoHeader(int width, int height, int bitsPerPixel, uint32_t compression, uint32_t imageBytes,
                       uint32_t colorsUsed) {
    std::string out;
    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height)); // positive: bottom up
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bitsPerPixel));
    Put32(out, compression);
    Put32(out, imageBytes);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    // For indexed pictures this must equal the number of palette entries written, since a reader
    // finds the end of the palette by it; 0 would mean a full palette of 16 or 256.
    Put32(out, colorsUsed);
    Put32(out, 0);
    return out;
}

// The picture's pixels as 0x00RRGGBB, row by row from the top.
std::vector<uint32_t> PixelsOf(const QImage& rgb) {
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            pixels.push_back(line[x] & 0xFFFFFF);
    }
    return pixels;
}

// Rows bottom up of indexed pixels (4 or 8 bits) and the palette they index.
void IndexedRows(const QImage& rgb, int bitsPerPixel, std::string& palette, std::string& bits,
                 uint32_t& colorsUsed) {
    const int width = rgb.width();
    const int height = rgb.height();
    std::vector<uint32_t> pixels = PixelsOf(rgb);
    // The limit is 16 or 256 colours. The packing below relies on it: an index of 16 would not fit
    // in a nibble.
    ReduceToPalette(pixels, width, height, 1 << bitsPerPixel, false);
    std::map<uint32_t, uint32_t> indexOf;
    for (uint32_t c : pixels)
        indexOf.emplace(c, 0);
    uint32_t next = 0;
    // The map runs in ascending colour value, and each index is given in the same pass that writes
    // its palette entry, so entry n belongs to index n. With pure blue 0x0000FF and pure red
    // 0xFF0000, blue gets 0 and red 1.
    for (auto& [color, index] : indexOf) {
        index = next++;
        palette.push_back(static_cast<char>(color & 0xFF));         // blue
        palette.push_back(static_cast<char>((color >> 8) & 0xFF));  // green
        palette.push_back(static_cast<char>((color >> 16) & 0xFF)); // red
        palette.push_back('\0');
    }
    colorsUsed = next;
    const uint32_t rowBytes = RowBytes(width, bitsPerPixel);
    bits.assign(static_cast<size_t>(rowBytes) * static_cast<size_t>(height), '\0');
    for (int y = 0; y < height; ++y) {
        // Turns the picture over: with a height of 3, the top line y = 0 goes to stored row 2.
        char* row = bits.data() + static_cast<size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint32_t index =
                indexOf[pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]];
            if (bitsPerPixel == 8) {
                row[x] = static_cast<char>(index);
            } else {
                const int shift = (x % 2 == 0) ? 4 : 0; // the left pixel in the high nibble
                // Two pixels share a byte, so the value is merged into a row that was zero-filled
                // beforehand. Indexes 3 and 5 give 0x35.
                row[x / 2] = static_cast<char>(static_cast<uint8_t>(row[x / 2]) | (index << shift));
            }
        }
    }
}

// Rows bottom up of direct colours (16, 24 or 32 bits).
std::string DirectRows(const QImage& rgb, int bitsPerPixel) {
    const int width = rgb.width();
    const int height = rgb.height();
    const uint32_t rowBytes = RowBytes(width, bitsPerPixel);
    // The zero fill also supplies the row padding and the unused fourth byte of 32-bit pixels,
    // which the loop does not write.
    std::string bits(static_cast<size_t>(rowBytes) * static_cast<size_t>(height), '\0');
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
        auto* row = reinterpret_cast<uint8_t*>(bits.data() + static_cast<size_t>(height - 1 - y) * rowBytes);
        const size_t step = static_cast<size_t>(bitsPerPixel / 8);
        for (int x = 0; x < width; ++x) {
            const uint32_t red = (line[x] >> 16) & 0xFF;
            const uint32_t green = (line[x] >> 8) & 0xFF;
            const uint32_t blue = line[x] & 0xFF;
            uint8_t* pixel = row + static_cast<size_t>(x) * step;
            if (bitsPerPixel == 16) {
                // Keeps the top 5, 6 and 5 bits. Red 255, green 128, blue 0 become 0xF800 | 0x0400
                // = 0xFC00, stored as 00 FC.
                const uint32_t v = ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3);
                pixel[0] = static_cast<uint8_t>(v & 0xFF);
                pixel[1] = static_cast<uint8_t>(v >> 8);
            } else {
                pixel[0] = static_cast<uint8_t>(blue);
                pixel[1] = static_cast<uint8_t>(green);
                pixel[2] = static_cast<uint8_t>(red);
            }
        }
    }
    return bits;
}

} // namespace

std::string EncodeBmp(const QImage& image, int bitsPerPixel) {
    if (image.isNull()) return {};
    if (bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
        return {};
    // The row helpers read each scan line as 32-bit words, so they depend on this format.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::string extra; // palette or bit-field masks
    std::string bits;
    uint32_t colorsUsed = 0;
    uint32_t compression = kBiRgb;
    if (bitsPerPixel <= 8) {
        IndexedRows(rgb, bitsPerPixel, extra, bits, colorsUsed);
    } else {
        bits = DirectRows(rgb, bitsPerPixel);
        if (bitsPerPixel == 16) {
            compression = kBiBitfields;
            // The masks must match the packing in DirectRows. Without them a reader would take
            // 16-bit pixels as 5-5-5.
            Put32(extra, 0xF800);
            Put32(extra, 0x07E0);
            Put32(extra, 0x001F);
        }
    }
    // The pixels start after both headers and the extra block: at 54 for 24 bits, at 66 with the
    // three masks, at 1078 with a full 256-colour palette.
    const uint32_t offBits = kFileHeaderBytes + kInfoHeaderBytes + static_cast<uint32_t>(extra.size());
    std::string out = "BM";
    Put32(out, offBits + static_cast<uint32_t>(bits.size()));
    Put32(out, 0);
    Put32(out, offBits);
    out += InfoHeader(rgb.width(), rgb.height(), bitsPerPixel, compression,
                      static_cast<uint32_t>(bits.size()), colorsUsed);
    out += extra;
    out += bits;
    return out;
}

TDib24 MakeDib24(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    TDib24 dib;
    dib.Bits = DirectRows(rgb, 24);
    // The rows are made first because the header records their size.
    dib.Header = InfoHeader(rgb.width(), rgb.height(), 24, kBiRgb, static_cast<uint32_t>(dib.Bits.size()), 0);
    return dib;
}

} // namespace karvo
