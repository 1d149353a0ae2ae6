// The converter's settings, rounding, colour and flag maps, curve-group numbering and the image
// references of converted texts.
#include "legacy/jwtrans.h"

#include "platform/Cp932.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

// Precision is the factor a coordinate is multiplied by before rounding, so 1000 means three
// decimals. A curve counter of 0 means that no curve has begun.
TEST(JwTransState, ANewConverterRoundsToThousandthsAndKeepsNothingTiny) {
    const TJwTrans trans;
    EXPECT_EQ(trans.Precision, 1000);
    EXPECT_FALSE(trans.Truncate);
    EXPECT_FALSE(trans.KeepTiny);
    EXPECT_EQ(trans.SnapLimit, 0);
    EXPECT_EQ(trans.CurveGroup, 0);
    EXPECT_EQ(trans.FontName, "ＭＳ ゴシック"_sjis);
    EXPECT_EQ(trans.ColorSet, 0);
    EXPECT_TRUE(trans.Tokens.empty());
    EXPECT_TRUE(trans.Numbers.empty());
}

// Both setters bring n into 0 to 6: -3 acts as 0 and 9 as 6. Precision is 10 to the power n, and
// the snap limit is one unit of that place plus 1e-12, so 2 gives 100 and 0.010000000001.
TEST(JwTransState, RoundDigitsAndSnapToleranceAreLimitedToSixPlaces) {
    TJwTrans trans;
    struct Case {
        int32_t n;
        double precision;
        double snapLimit;
    };
    for (const Case& c :
         {Case{-3, 1, 1.000000000001}, Case{0, 1, 1.000000000001}, Case{2, 100, 0.010000000001},
          Case{6, 1000000, 0.000001000001}, Case{9, 1000000, 0.000001000001}}) {
        trans.SetRoundDigits(c.n);
        trans.SetSnapTolerance(c.n);
        EXPECT_EQ(trans.Precision, c.precision) << c.n;
        EXPECT_DOUBLE_EQ(trans.SnapLimit, c.snapLimit) << c.n;
    }
    trans.SetTruncate(5);
    trans.SetKeepTiny(-1);
    EXPECT_TRUE(trans.Truncate);
    EXPECT_TRUE(trans.KeepTiny);
    trans.SetTruncate(0);
    EXPECT_FALSE(trans.Truncate);
}

namespace {

// The sign is kept apart because EXPECT_DOUBLE_EQ takes 0.0 and -0.0 as equal.
struct RoundCase {
    float v;
    bool truncate;
    double expected;
    bool negative; // the sign bit of the result
};

class RoundCoordTest : public ::testing::TestWithParam<RoundCase> {};

} // namespace

// At precision 10.
TEST_P(RoundCoordTest, HalvesGoAwayFromZeroOrEverythingTowardIt) {
    const RoundCase& c = GetParam();
    TJwTrans trans;
    trans.SetRoundDigits(1);
    trans.SetTruncate(c.truncate ? 1 : 0);
    const double r = trans.RoundCoord(c.v);
    EXPECT_DOUBLE_EQ(r, c.expected);
    EXPECT_EQ(std::signbit(r), c.negative);
}

// 1.25 is exact in a float, so 12.5 is a true half and goes to 13. Zero takes the side of the
// negative values and returns -0.0, as -0.04 does, while 0.04 returns +0.0.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundCoordTest,
    ::testing::Values(RoundCase{1.25f, false, 1.3, false}, RoundCase{-1.25f, false, -1.3, true},
                      RoundCase{1.29f, true, 1.2, false}, RoundCase{-1.29f, true, -1.2, true},
                      RoundCase{0.0f, false, 0, true}, RoundCase{-0.04f, false, 0, true},
                      RoundCase{0.04f, false, 0, false}, RoundCase{0.0f, true, 0, true}),
    [](const ::testing::TestParamInfo<RoundCase>& info) {
        // std::to_string writes a point and perhaps a minus sign, which gtest refuses in names,
        // hence CaseName; "_cut" keeps the two rows of 0.0 apart.
        return CaseName(std::to_string(info.param.v) + (info.param.truncate ? "_cut" : ""));
    });

// RoundWithFactor is static, so no converter's Truncate setting reaches it: 0.25 * 10 = 2.5 goes
// to 3, hence 0.3.
TEST(JwTransRounding, RoundWithFactorNeverTruncatesAndKeepsTheNegativeZero) {
    EXPECT_DOUBLE_EQ(TJwTrans::RoundWithFactor(0.25f, 10), 0.3);
    EXPECT_DOUBLE_EQ(TJwTrans::RoundWithFactor(-2.5f, 1), -3);
    EXPECT_TRUE(std::signbit(TJwTrans::RoundWithFactor(0.0f, 1000000)));
    // A value from a damaged file passes as it is, neither cut through an integer nor made finite.
    EXPECT_EQ(TJwTrans::RoundWithFactor(3e38f, 1000000), static_cast<double>(3e38f));
    EXPECT_TRUE(std::isnan(TJwTrans::RoundWithFactor(std::numeric_limits<float>::quiet_NaN(), 1000000)));
    EXPECT_EQ(TJwTrans::RoundWithFactor(-std::numeric_limits<float>::infinity(), 1),
              -std::numeric_limits<double>::infinity());
}

// Colours 1 to 6 pass unchanged. -7 becomes 1, so a sign is not dropped before the test for 7.
TEST(JwTransMaps, PenColoursAboveSixBecomeOneButSevenIsTheAuxiliaryColour) {
    struct Case {
        int32_t in, out;
    };
    for (const Case& c :
         {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{6, 6}, Case{7, 9}, Case{8, 1}, Case{255, 1}, Case{-7, 1}})
        EXPECT_EQ(TJwTrans::MapPenColor(c.in), c.out) << c.in;
}

// The second call clears exactly the bits that the first one brings through: 0x20 of the second
// argument and 0xB8 of the third, which lands eight bits higher. The first argument is full in
// both calls and adds nothing.
TEST(JwTransMaps, FlagsKeepOnlyTheirNamedBits) {
    EXPECT_EQ(TJwTrans::MapLineFlags(0xFF, 0xFF, 0xFF), 0xB820);
    EXPECT_EQ(TJwTrans::MapLineFlags(0xFF, 0xDF, 0x47), 0);
    EXPECT_EQ(TJwTrans::MapArcFlags(0, 0xC5, 0), 0xC0);
    EXPECT_EQ(TJwTrans::MapArcFlags(0xFF, 0x0F, 0xFF), 0);
    EXPECT_EQ(TJwTrans::MapPointFlags(0x3C, 0xFF), 0x30);
    EXPECT_EQ(TJwTrans::MapTextFlags(0x2F, 0x81), 0x8120);
}

// 0x80 goes on with the current number, 0x40 takes the next, and without either the result is 0
// and the counter stays. At 5000 a new start returns 5000 again, so later curves share that
// number.
TEST(JwTransCurveGroups, ContinueStartAndStopAtTheLimit) {
    TJwTrans trans;
    EXPECT_EQ(trans.NextCurveGroup(0x80), 1) << "a curve going on before any began is curve 1";
    EXPECT_EQ(trans.NextCurveGroup(0x40), 2);
    EXPECT_EQ(trans.NextCurveGroup(0x40), 3);
    EXPECT_EQ(trans.NextCurveGroup(0xC0), 3) << "going on wins over starting";
    EXPECT_EQ(trans.NextCurveGroup(0x00), 0);
    EXPECT_EQ(trans.NextCurveGroup(0x3F), 0);
    EXPECT_EQ(trans.CurveGroup, 3);
    trans.CurveGroup = 4999;
    EXPECT_EQ(trans.NextCurveGroup(0x40), 5000);
    EXPECT_EQ(trans.NextCurveGroup(0x40), 5000);
    EXPECT_EQ(trans.NextCurveGroup(0x80), 5000);
}

namespace {

// factor counts only when scale is true: the first row passes 0.1 and still keeps 10 and 20.
struct ImageCase {
    const char* name;
    std::string text;
    bool scale;
    double factor;
    std::string expected;
};

class ImageTextTest : public ::testing::TestWithParam<ImageCase> {};

} // namespace

TEST_P(ImageTextTest, TheTemporaryFolderGoesAndSymbolSizesFollowTheScale) {
    const ImageCase& c = GetParam();
    EXPECT_EQ(ConvertedImageText(c.text, c.scale, c.factor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImageTextTest,
    ::testing::Values(ImageCase{"DrawingKeepsSizes", "^@BM%temp%pic.bmp,10,20", false, 0.1,
                                "^@BMpic.bmp,10,20"},
                      ImageCase{"SymbolScalesSizes", "^@BM%temp%pic.bmp,10,20", true, 0.1, "^@BMpic.bmp,1,2"},
                      ImageCase{"ThirdFieldStays", "^@BMa.bmp,100,50,1,x", true, 0.5, "^@BMa.bmp,50,25,1,x"},
                      ImageCase{"NothingAfterTheComma", "^@BMa.bmp,", true, 0.5, "^@BMa.bmp,0"},
                      ImageCase{"OneField", "^@BMa.bmp,30", true, 0.5, "^@BMa.bmp,15"},
                      ImageCase{"NotANumber", "^@BMa.bmp,abc,8", true, 0.5, "^@BMa.bmp,0,4"},
                      ImageCase{"NoComma", "^@BMa.bmp", true, 0.5, "^@BMa.bmp"},
                      ImageCase{"UpperCaseTemp", "^@BM%TEMP%pic.bmp", false, 1, "^@BM%TEMP%pic.bmp"},
                      ImageCase{"PlainText", "10,20", true, 0.5, "10,20"}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });
