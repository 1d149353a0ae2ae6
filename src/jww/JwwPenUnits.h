#pragma once
// The units in which a JWW drawing stores its pen widths and line-type patterns, and the dashes of
// a pattern word: what the main window and the settings dialog need to turn a drawing's pen and
// line-type tables into millimetres.

#include <array>
#include <cstdint>
#include <functional>

namespace karvo {

class TJwwData;

// Millimetres per dot of the pens: from the header's width setting and dot-unit code, else
// 0.085 with use300Dpi, else from the printer's resolution in dots per inch (0: no printer, 0.01).
// The printer is asked only when nothing else decides.
double JwwPenWidthUnit(const TJwwData& doc, int32_t use300Dpi, const std::function<int32_t()>& printerDpi);
// Millimetres per dot of the line-type patterns: lineTypeUnit unless the header decides.
double JwwLineTypeUnit(const TJwwData& doc, int32_t use300Dpi, double lineTypeUnit);

// The dashes and gaps of a 32-bit pattern, highest bit first: a run of n set bits is +n x bitLength,
// a run of n clear bits -n x bitLength. Returns the number of segments (1 ... 32).
int32_t DecodeLineTypePattern(uint32_t pattern, double bitLength, std::array<double, 32>& segments);

} // namespace karvo
