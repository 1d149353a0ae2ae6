#include "foundation/Func_.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace karvo {
namespace {

using test::NumberedBy;
using test::Words;

struct FormatCase {
    int n;
    double x;
    std::string separated; // FormatSeparated
    std::string fixed;     // FormatFixed
};

class FormatNumbers : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumbers, RoundTheExactValueHalfAwayFromZero) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatSeparated(c.n, c.x), c.separated) << c.n << " " << c.x;
    EXPECT_EQ(FormatFixed(c.n, c.x), c.fixed) << c.n << " " << c.x;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumbers,
    testing::Values(FormatCase{2, 0.125, "0.13", "0.13"},    // an exact half goes away from zero
                    FormatCase{2, -0.125, "-0.13", "-0.13"}, //
                    FormatCase{8, 1.0 / 512, "0.00195313", "0.00195313"},
                    FormatCase{2, 2.675, "2.67", "2.67"}, // the double lies below 2.675
                    FormatCase{1, 0.35, "0.3", "0.3"},    // 0.34999999999999997779...
                    FormatCase{2, 1.005, "1.00", "1.00"}, // 1.00499999999999989...
                    FormatCase{0, 2.5, "3", "3"}, FormatCase{0, -0.5, "-1", "-1"},
                    FormatCase{0, 0.49999999999999994, "0", "0"},
                    FormatCase{2, 9.995, "9.99", "9.99"},    // 9.99499999999999921...
                    FormatCase{2, 9.9951, "10.00", "10.00"}, // the carry runs into the integer digits
                    FormatCase{3, 999999.9996, "1,000,000.000", "1000000.000"},
                    FormatCase{4, 1234567.891, "1,234,567.8910", "1234567.8910"},
                    FormatCase{2, -1234.5, "-1,234.50", "-1234.50"}, FormatCase{0, 123, "123", "123"},
                    FormatCase{0, 1234, "1,234", "1234"}, FormatCase{2, 100000, "100,000.00", "100000.00"},
                    // Zero and values that round to zero never show a sign.
                    FormatCase{2, -0.0, "0.00", "0.00"}, FormatCase{2, -0.004, "0.00", "0.00"},
                    FormatCase{0, -0.4, "0", "0"}, FormatCase{2, -0.005, "-0.01", "-0.01"},
                    FormatCase{3, 1e-300, "0.000", "0.000"},
                    FormatCase{2, 4.9406564584124654e-324, "0.00", "0.00"}, // the smallest subnormal
                    // Negative decimals count as 0; far more than a report uses are limited to 18.
                    FormatCase{-3, 7.7, "8", "8"},
                    FormatCase{40, 0.5, "0.500000000000000000", "0.500000000000000000"},
                    // Huge values keep all their integer digits.
                    FormatCase{0, 1e22, "10,000,000,000,000,000,000,000", "10000000000000000000000"},
                    FormatCase{1, -9007199254740993.0, "-9,007,199,254,740,992.0", "-9007199254740992.0"}),
    NumberedBy([](const FormatCase& c) { return Words(c.x, "to", c.n); }));

TEST(FormatNumber17, IsRightAlignedInSeventeenCharacters) {
    EXPECT_EQ(FormatNumber17(0), "       0.00000000");
    EXPECT_EQ(FormatNumber17(-0.0), "       0.00000000");
    EXPECT_EQ(FormatNumber17(1234.5), "   1,234.50000000");
    EXPECT_EQ(FormatNumber17(-1234.5), "  -1,234.50000000");
    EXPECT_EQ(FormatNumber17(1.0 / 512), "       0.00195313");
    EXPECT_EQ(FormatNumber17(-0.000000004), "       0.00000000");
    // A longer text is not cut.
    EXPECT_EQ(FormatNumber17(123456789.5), "123,456,789.50000000");
}

TEST(FormatNumbers, NonFiniteValuesHaveTexts) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatFixed(2, std::nan("")), "NAN");
    EXPECT_EQ(FormatSeparated(2, inf), "INF");
    EXPECT_EQ(FormatSeparated(2, -inf), "-INF");
    EXPECT_EQ(FormatNumber17(-inf), "             -INF");
}

TEST(FormatNumbers, IgnoreTheLocale) {
    // A locale with "," as decimal point, where the system has one; the texts stay the same.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old != nullptr ? old : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(FormatSeparated(2, 1234.5), "1,234.50");
    EXPECT_EQ(FormatFixed(3, 0.5), "0.500");
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace
} // namespace karvo
