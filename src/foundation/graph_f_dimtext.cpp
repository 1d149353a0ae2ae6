// The value text of a dimension: its mapped length formatted by the dimension's flag words.
#include "foundation/graph_f.h"

#include "platform/Cp932.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace karvo {

using namespace literals;

namespace {

// Flag word of the value text.
constexpr int32_t kFullWidth = 0x08;
// Where both bits are set the radius sign wins, because FormatDimensionValue tests it first.
constexpr int32_t kMetres = 0x10;
constexpr int32_t kWithUnit = 0x20;
constexpr int32_t kSeparated = 0x40;
constexpr int32_t kFixedDecimals = 0x80;
constexpr int32_t kTruncate = 0x100;
constexpr int32_t kRoundUp = 0x200;
constexpr int32_t kSignBefore = 0x400;
constexpr int32_t kSignAfter = 0x800;
// Second flag word.
constexpr int32_t kRadiusSign = 0x100;
constexpr int32_t kDiameterSign = 0x200;

// The two rounding bits cancel each other: with both set (0x300) the result is 2, the same as with
// neither, so a direction applies only when exactly one bit is present.
int RoundingMode(int32_t flags) {
    const bool truncate = (flags & kTruncate) != 0;
    const bool roundUp = (flags & kRoundUp) != 0;
    if (truncate && !roundUp) return 0;
    if (roundUp && !truncate) return 1;
    return 2; // half up
}

} // namespace

// Both ends are mapped through the block first and the length is measured between the mapped
// points, so a stretched or rotated insert shows its drawn length. A length that is not finite
// gives an empty string, without sign or unit.
std::string FormatDimensionValue(int32_t flags, int32_t flags2, double x1, double y1, double x2, double y2,
                                 double groupScale, double scale, double x0, double y0, double a, double b,
                                 double c, double d) {
    static const std::string metreSign = "ｍ"_sjis;
    static const std::string diameterSign = "φ"_sjis;

    double ax = 0;
    double ay = 0;
    double bx = 0;
    double by = 0;
    TransformSegmentByBlock(ax, ay, bx, by, x1, y1, x2, y2, scale, x0, y0, a, b, c, d);
    const double g = groupScale > 0 ? groupScale : 1.0; // also for a damaged (NaN) scale
    double length = Distance(ax, ay, bx, by) * g;
    if ((flags & kMetres) != 0) length /= 1000;
    if (!std::isfinite(length)) return {};

    // The decimals sit above the low twelve bits: flags 0x3020 is 12320, and 12320 / 4096 gives 3
    // digits. With the top bit set the division gives a negative remainder, hence the clamp to 0.
    int digits = (flags / 4096) % 10;
    if (digits < 0) digits = 0;
    length = RoundDecimals(digits, RoundingMode(flags), length);

    std::string number;
    if ((flags & kSeparated) != 0) {
        number = FormatSeparated(digits, length);
        // The search for a point protects whole numbers: without it "100" would be cut to "1".
        // With it "12.500" becomes "12.5".
        if ((flags & kFixedDecimals) == 0 && number.find('.') != std::string::npos) {
            // The cut stops at the first other character, so "12.000" keeps its point: "12.".
            while (!number.empty() && number.back() == '0')
                number.pop_back();
        }
    } else if ((flags & kFixedDecimals) != 0) {
        number = FormatFixed(digits, length);
    } else {
        number = FormatGeneral15(length, -5);
    }

    std::string sign;
    if ((flags2 & kRadiusSign) != 0)
        sign = "R";
    else if ((flags2 & kDiameterSign) != 0)
        sign = diameterSign;
    std::string text;
    if ((flags & kSignBefore) != 0)
        text = sign + number;
    else if ((flags & kSignAfter) != 0)
        text = number + sign;
    else
        text = number;

    // The unit is added after the widening, so "mm" keeps its narrow letters even in a full-width
    // text; only the number and its sign are converted.
    if ((flags & kFullWidth) != 0) text = ToFullWidth(text);
    if ((flags & kWithUnit) != 0) text += (flags & kMetres) != 0 ? metreSign : std::string("mm");
    return text;
}

} // namespace karvo
