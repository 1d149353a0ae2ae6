#pragma once
// Colour reduction for the image converter: median cut over a 5-bit-per-channel histogram, with
// optional Floyd-Steinberg dithering. It takes time in proportion to the pixels (GraphicsMagick's
// own quantizer needs minutes for an ordinary screen picture at 256 colours).

#include <cstdint>
#include <vector>

namespace karvo {

// `pixels` holds width x height colours 0x00RRGGBB, row by row; afterwards each is one of at most
// `colors` colours. A picture of no more than `colors` colours keeps them exactly.
void ReduceToPalette(std::vector<uint32_t>& pixels, int width, int height, int colors, bool dither);

} // namespace karvo
