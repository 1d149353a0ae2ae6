/*
 * Chooses the length units for pen widths and line types from the header's width mode and
 * resolution code, falling back on a 300 dpi option, the printer's resolution or a given unit, and
 * splits 32-bit line patterns into signed runs.
 */
#include "jww/JwwPenUnits.h"

#include "jww/jwwunit.h"

#include <cmath>

namespace karvo {

double JwwPenWidthUnit(const TJwwData& doc, int32_t use300Dpi, const std::function<int32_t()>& printerDpi) {
    const int32_t w = doc.Header.LineWidthMode;
    if (w >= -100 && w <= -1) return 1.0 / -w;
    if (w < -100) return 0.01;
    const int32_t code = doc.Header.ResolutionTens;
    if (doc.Header.Version > 420 && code > 0) return code == 1 ? 0.085 : 0.042;
    if (use300Dpi != 0) return 0.085;
    const int32_t dpi = printerDpi ? printerDpi() : 0;
    if (dpi <= 0) return 0.01;
    // At 600 dpi, 42.33 + 0.5 is cut to 42, which gives 0.042.
    return std::trunc(25400.0 / dpi + 0.5) / 1000;
}

double JwwLineTypeUnit(const TJwwData& doc, int32_t use300Dpi, double lineTypeUnit) {
    if (doc.Header.LineWidthMode >= 0) {
        const int32_t code = doc.Header.ResolutionTens;
        if (doc.Header.Version > 420 && code > 0) return code == 1 ? 0.085 : 0.042;
        if (use300Dpi != 0) return 0.085;
    }
    return lineTypeUnit;
}

// Goes from bit 31 down; runs of set bits become positive lengths, clear ones negative. 0xFFFF0000
// with bit length 0.5 gives 8 and -8; strictly alternating bits fill all 32 entries.
int32_t DecodeLineTypePattern(uint32_t pattern, double bitLength, std::array<double, 32>& segments) {
    int32_t count = 0;
    int32_t run = (pattern & 0x80000000u) != 0 ? 1 : -1;
    for (int bit = 30; bit >= 0; --bit) {
        const bool set = ((pattern >> bit) & 1u) != 0;
        if (set == (run > 0)) {
            run += run > 0 ? 1 : -1;
        } else {
            segments[static_cast<size_t>(count++)] = run * bitLength;
            run = set ? 1 : -1;
        }
    }
    segments[static_cast<size_t>(count++)] = run * bitLength;
    return count;
}

} // namespace karvo
