// The value text of dimensions: rounding, separators, decimals, signs, full-width characters and units.
#include "foundation/graph_f.h"

#include "platform/Cp932.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace karvo {
namespace {

using test::NamedBy;

using namespace literals;

// The number of decimals sits above the low twelve bits of the flags: Digits(2) is 0x2000 and can
// be combined with flags up to 0x800 without touching them.
constexpr int32_t Digits(int n) {
    return n * 4096;
}

struct DimCase {
    const char* what;
    double length;
    // As the table shows: 0x08 full width, 0x10 metres, 0x20 unit, 0x40 separators, 0x80 fixed
    // decimals, 0x100 truncate, 0x200 round up, 0x400 sign before, 0x800 sign after.
    int32_t flags;
    // Chooses the sign, 0x100 for radius and 0x200 for diameter. It shows only if the other flags
    // give it a place.
    int32_t flags2;
    std::string text; // Shift-JIS
};

void PrintTo(const DimCase& c, std::ostream* out) {
    *out << c.what;
}

class DimensionValues : public testing::TestWithParam<DimCase> {};

TEST_P(DimensionValues, AreFormattedByTheFlags) {
    const DimCase& c = GetParam();
    // A horizontal dimension line of the given length; identity matrix, group scale 1.
    EXPECT_EQ(FormatDimensionValue(c.flags, c.flags2, 0, 0, c.length, 0, 1, 1, 0, 0, 1, 0, 0, 1), c.text)
        << c.what;
}

// In metres 1250 becomes 1.25, which one decimal turns into 1.3 by rounding and 1.2 by truncation.
// Cutting zeros from 12.000 leaves the point, "12.", while 1,200 has no point and keeps its zeros.
// With both rounding bits set, 1234.4 gives 1234, where rounding up would give 1235.
INSTANTIATE_TEST_SUITE_P(
    Table, DimensionValues,
    testing::Values(
        DimCase{"no decimals, half up", 1234.5, 0, 0, "1235"}, DimCase{"truncate", 1234.5, 0x100, 0, "1234"},
        DimCase{"round up", 1234.1, 0x200, 0, "1235"},
        DimCase{"both rounding bits: half up", 1234.4, 0x300, 0, "1234"},
        DimCase{"two decimals, general form", 1234.5, Digits(2), 0, "1234.5"},
        DimCase{"separators cut trailing zeros", 1234.5, Digits(2) | 0x40, 0, "1,234.5"},
        DimCase{"separators with fixed decimals", 1234.5, Digits(2) | 0x40 | 0x80, 0, "1,234.50"},
        DimCase{"fixed decimals", 1234.5, Digits(2) | 0x80, 0, "1234.50"},
        DimCase{"separators, no point: nothing cut", 1200, 0x40, 0, "1,200"},
        DimCase{"the cut stops at the point", 12, Digits(3) | 0x40, 0, "12."},
        DimCase{"metres with unit", 1250, Digits(1) | 0x10 | 0x20, 0, "1.3ｍ"_sjis},
        DimCase{"metres, rounding up", 1250, Digits(1) | 0x10 | 0x20 | 0x200, 0, "1.3ｍ"_sjis},
        DimCase{"metres, truncated", 1250, Digits(1) | 0x10 | 0x20 | 0x100, 0, "1.2ｍ"_sjis},
        DimCase{"millimetres", 1250, 0x20, 0, "1250mm"},
        DimCase{"radius sign before", 1234.5, Digits(2) | 0x400, 0x100, "R1234.5"},
        DimCase{"radius sign after", 1234.5, Digits(2) | 0x800, 0x100, "1234.5R"},
        DimCase{"sign bits without a place", 1234.5, Digits(2), 0x100, "1234.5"},
        DimCase{"radius wins over diameter", 1234.5, Digits(2) | 0x400, 0x300, "R1234.5"},
        DimCase{"diameter sign", 1234.5, Digits(2) | 0x400, 0x200, "φ1234.5"_sjis},
        DimCase{"full width, sign included", 1234.5, Digits(2) | 0x08 | 0x400, 0x100, "Ｒ１２３４．５"_sjis},
        DimCase{"full width with separators", 1234.5, Digits(2) | 0x08 | 0x40, 0, "１，２３４．５"_sjis},
        // The unit comes after the conversion and stays half-width.
        DimCase{"full width, then the unit", 1234.5, 0x08 | 0x20, 0, "１２３５mm"_sjis},
        DimCase{"general form of a small value", 0.00005, Digits(5), 0, "0.00005"},
        DimCase{"general form below 1e-5", 0.000005, Digits(6), 0, "5E-6"},
        DimCase{"general form of a huge value", 1e15, 0, 0, "1E15"},
        DimCase{"general form: fifteen digits", 123456789012.5, 0, 0, "123456789013"}),
    NamedBy([](const DimCase& c) { return c.what; }));

TEST(FormatDimensionValue, MeasuresTheMappedLineTimesTheGroupScale) {
    // 10 long, under a uniform scale 2 and a quarter turn moved away: 20.
    EXPECT_EQ(FormatDimensionValue(0, 0, 0, 0, 10, 0, 1, 1, 5, 7, 0, -2, 2, 0), "20");
    // The length is the straight distance between the ends: 3 across and 4 up give 5.
    EXPECT_EQ(FormatDimensionValue(0, 0, 0, 0, 3, 4, 1, 1, 0, 0, 1, 0, 0, 1), "5");
    EXPECT_EQ(FormatDimensionValue(0, 0, 0, 0, 1234.5, 0, 2, 1, 0, 0, 1, 0, 0, 1), "2469");
    // A group scale of 0 or less counts as 1, so the text shows the plain length.
    EXPECT_EQ(FormatDimensionValue(0, 0, 0, 0, 1234.5, 0, 0, 1, 0, 0, 1, 0, 0, 1), "1235"); // group scale 0
    EXPECT_EQ(FormatDimensionValue(0, 0, 0, 0, 1234.5, 0, -100, 1, 0, 0, 1, 0, 0, 1), "1235"); // below 0
    // The divisor follows the group scale and works the other way: 10 / 2 = 5.
    EXPECT_EQ(FormatDimensionValue(0, 0, 0, 0, 10, 0, 1, 2, 0, 0, 1, 0, 0, 1), "5");           // the divisor
}

TEST(FormatDimensionValue, DamagedCoordinatesGiveNoText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The unit flag is set, yet the result is empty: no "mm" is left standing without a number.
    EXPECT_EQ(FormatDimensionValue(0x20, 0, 0, 0, nan, 0, 1, 1, 0, 0, 1, 0, 0, 1), "");
    // Both ends are finite, but their difference of 2e308 exceeds the range of a double and
    // becomes infinite.
    EXPECT_EQ(FormatDimensionValue(0, 0, -1e308, 0, 1e308, 0, 1, 1, 0, 0, 1, 0, 0, 1), "");
}

} // namespace
} // namespace karvo
