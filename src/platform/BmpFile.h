#pragma once
// Windows bitmaps (BMP files and the device-independent bitmaps that metafile records carry) from
// pictures, at the colour depths the image export offers. Qt's own BMP writer knows only some of
// them, so the bytes are made here.

#include <QImage>

#include <string>

namespace karvo {

// The BMP file of the picture with `bitsPerPixel` 4 (16 colours), 8 (256 colours), 16 (5-6-5 with
// bit-field masks), 24 or 32. The palettes of 4 and 8 bits hold the picture's own colours when it has
// no more than 16 or 256, else those of a reduction without dithering. Rows are stored bottom up at
// 96 pixels per inch. Empty for a null picture or another depth.
std::string EncodeBmp(const QImage& image, int bitsPerPixel);

// A 24-bit device-independent bitmap: its 40-byte information header and its rows, bottom up, each
// padded to four bytes. Both empty for a null picture.
struct TDib24 {
    std::string Header;
    std::string Bits;
};
TDib24 MakeDib24(const QImage& image);

} // namespace karvo
