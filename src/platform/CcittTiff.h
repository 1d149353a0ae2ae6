#pragma once
// Bilevel TIFF files with the CCITT compressions, written with libtiff (GraphicsMagick does not
// write the modified Huffman one).

#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

enum class TCcittCompression : uint8_t {
    ModifiedHuffman, // CCITT RLE (TIFF compression 2)
    Group3OneD,      // T.4, one-dimensional coding (compression 3)
    Group3TwoD,      // T.4, two-dimensional coding (compression 3, 2-D option)
    Group4           // T.6 (compression 4)
};

// `rows` holds `height` rows of (width + 7) / 8 bytes, the leftmost pixel in the high bit, 1 for
// black. The whole TIFF file, or false when libtiff refuses.
bool EncodeCcittTiff(int width, int height, const std::vector<uint8_t>& rows, TCcittCompression compression,
                     std::string& tiff);

} // namespace karvo
