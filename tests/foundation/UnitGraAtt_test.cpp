/*
 * Checks the drawing attribute table TgraAttribute: pens, background scheme, print colour rules,
 * layers and line types. Pens and line types are addressed either by a number, which has gaps, or
 * by a dense table index, and the tests often write through one and read through the other to
 * prove that both reach the same entry. Two steps are left to the caller: pen colours follow a new
 * background only after ResetPenColors, and a line type's length follows its segments only after
 * UpdateLineTypeLength. Values outside the tables must be ignored on writing and give defaults on
 * reading.
 */
#include "foundation/UnitGraAtt.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace karvo {
namespace {

using test::NamedBy;
using test::Words;

// Red sits in the lowest byte and blue in the third, so Rgb(0, 192, 192) is 0xC0C000. Channels are
// not masked, so each must stay within 0 to 255.
constexpr TColor Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;

// Pens

struct IndexCase {
    int32_t number;
    int32_t index;
};

class PenIndexRule : public testing::TestWithParam<IndexCase> {};

TEST_P(PenIndexRule, MapsPenNumbersToTableIndexes) {
    EXPECT_EQ(TgraAttribute::PenIndex(GetParam().number), GetParam().index);
}

// Numbers 1 to 9 map to indexes 0 to 8, and 101 to 356 map to 9 to 264 by subtracting 92, as in
// 116 - 92 = 24. The rows sit on both edges of each range, and -1 marks a number without a pen.
INSTANTIATE_TEST_SUITE_P(Table, PenIndexRule,
                         testing::Values(IndexCase{-1, -1}, IndexCase{0, -1}, IndexCase{1, 0},
                                         IndexCase{9, 8}, IndexCase{10, -1}, IndexCase{100, -1},
                                         IndexCase{101, 9}, IndexCase{116, 24}, IndexCase{356, 264},
                                         IndexCase{357, -1}),
                         NamedBy([](const IndexCase& c) { return Words("pen", c.number); }));

TEST(TgraAttributePens, NumbersThatAreNotPensGiveTheBackgroundAndDefaults) {
    TgraAttribute att;
    for (int32_t number : {0, 10, 100, 357, -5}) {
        EXPECT_EQ(att.GetPenColor(number), White) << number;
        EXPECT_EQ(att.GetPenWidth(number), 0.0) << number;
        EXPECT_EQ(att.GetPointSize(number), 0.1) << number;
    }
    // The last valid index is 264, so 265 is the first one past the table.
    for (int32_t index : {-1, 265}) {
        EXPECT_EQ(att.GetPenColorAt(index), White) << index;
        EXPECT_EQ(att.GetPenWidthAt(index), 0.0) << index;
        EXPECT_EQ(att.GetPointSizeAt(index), 0.1) << index;
    }
    // The colour for an unknown pen follows the current background and is not a fixed white.
    att.SetBackMode(1);
    EXPECT_EQ(att.GetPenColor(10), Black);
    // The rules apply only to real pens: an unknown number keeps the background colour.
    att.SetPrintColorRule(1, 0, 0, 0);
    EXPECT_EQ(att.GetPenColor(0), Black);
}

TEST(TgraAttributePens, SettersIgnoreNumbersAndIndexesOutsideTheTable) {
    TgraAttribute att;
    att.SetPen(10, 0x123456, 1, 1);
    att.SetPenAt(265, 0x123456, 1, 1);
    att.SetPenAt(-1, 0x123456, 1, 1);
    // Scanning the whole table also catches a bad index that was clamped or wrapped onto some
    // other pen.
    for (int32_t index = 0; index < TgraAttribute::PenTableSize; ++index)
        EXPECT_NE(att.GetPenColorAt(index), 0x123456u) << index;

    // The write uses the pen number and the reads use its index, 101 - 92 = 9.
    att.SetPen(101, 0x123456, 0.7, 0.9);
    EXPECT_EQ(att.GetPenColorAt(9), 0x123456u);
    EXPECT_EQ(att.GetPenWidthAt(9), 0.7);
    EXPECT_EQ(att.GetPointSizeAt(9), 0.9);
}

struct SchemeColorCase {
    int32_t pen;
    TColor onWhite;
    TColor onBlack;
};

class PenColorsPerScheme : public testing::TestWithParam<SchemeColorCase> {};

// Each scheme change needs its own ResetPenColors, since SetBackMode leaves the pens as they are.
// Going back to scheme 0 shows that the first colours are restored and not derived from the last
// ones.
TEST_P(PenColorsPerScheme, FollowTheSchemeAfterReset) {
    TgraAttribute att;
    EXPECT_EQ(att.GetPenColor(GetParam().pen), GetParam().onWhite);
    att.SetBackMode(1);
    att.ResetPenColors();
    EXPECT_EQ(att.GetPenColor(GetParam().pen), GetParam().onBlack);
    att.SetBackMode(0);
    att.ResetPenColors();
    EXPECT_EQ(att.GetPenColor(GetParam().pen), GetParam().onWhite);
}

// Pens 1 to 9 change with the scheme in these rows, while coloured pens such as 102 and 110 stay
// the same. Pens 101, 117 and 356 swap between black and white to remain visible on the
// background.
INSTANTIATE_TEST_SUITE_P(Table, PenColorsPerScheme,
                         testing::Values(SchemeColorCase{1, Rgb(0, 192, 192), Rgb(0, 255, 255)},
                                         SchemeColorCase{2, Rgb(0, 0, 0), Rgb(255, 255, 255)},
                                         SchemeColorCase{4, Rgb(192, 192, 0), Rgb(255, 255, 0)},
                                         SchemeColorCase{6, Rgb(0, 0, 255), Rgb(32, 32, 255)},
                                         SchemeColorCase{8, Rgb(255, 0, 128), Rgb(160, 0, 0)},
                                         SchemeColorCase{9, Rgb(255, 128, 255), Rgb(192, 128, 128)},
                                         SchemeColorCase{101, Rgb(0, 0, 0), Rgb(255, 255, 255)},
                                         SchemeColorCase{102, Rgb(255, 0, 0), Rgb(255, 0, 0)},
                                         SchemeColorCase{110, Rgb(192, 128, 64), Rgb(192, 128, 64)},
                                         SchemeColorCase{114, Rgb(128, 64, 255), Rgb(128, 64, 255)},
                                         SchemeColorCase{116, Rgb(128, 128, 128), Rgb(128, 128, 128)},
                                         // User-defined SXF pens hold the foreground colour.
                                         SchemeColorCase{117, Black, White},
                                         SchemeColorCase{356, Black, White}),
                         NamedBy([](const SchemeColorCase& c) { return Words("pen", c.pen); }));

TEST(TgraAttributePens, BuiltInWidthsAndPointSizes) {
    TgraAttribute att;
    // Both lists are ordered by pen number from 1, hence the pen - 1 below. Pen 9 breaks the
    // rising order with a width of 0.01.
    const std::vector<double> widths{0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};
    const std::vector<double> pointSizes{0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2};
    for (int32_t pen = 1; pen <= 9; ++pen) {
        EXPECT_EQ(att.GetPenWidth(pen), widths[static_cast<size_t>(pen - 1)]) << pen;
        EXPECT_EQ(att.GetPointSize(pen), pointSizes[static_cast<size_t>(pen - 1)]) << pen;
    }
    // First, middle and last pen of the upper range, which share one width and one point size.
    for (int32_t pen : {101, 200, 356}) {
        EXPECT_EQ(att.GetPenWidth(pen), 0.18) << pen;
        EXPECT_EQ(att.GetPointSize(pen), 0.2) << pen;
    }
}

TEST(TgraAttributeSwitches, BackModeOutsideTheSchemesChangesNothingAndPensKeepTheirColours) {
    TgraAttribute att;
    att.SetBackMode(2);
    EXPECT_EQ(att.GetBackMode(), 0);
    EXPECT_EQ(att.GetBackColor(), White);

    att.SetBackMode(1);
    EXPECT_EQ(att.GetBackMode(), 1);
    EXPECT_EQ(att.GetBackColor(), Black);
    EXPECT_EQ(att.GetPenColor(2), Black); // black on black until the caller resets the pen colours

    // The mode is now 1, so this shows that a rejected value keeps the current mode and does not
    // fall back to 0.
    att.SetBackMode(-1);
    EXPECT_EQ(att.GetBackMode(), 1);
    EXPECT_EQ(att.GetBackColor(), Black);
}

TEST(TgraAttributeSwitches, ResetAllRestoresDefaultsButKeepsTheAuxAndBasePointSwitches) {
    TgraAttribute att;
    EXPECT_FALSE(att.GetShowAux());
    EXPECT_FALSE(att.GetShowBasePoint());
    // Any nonzero value counts as on, negative ones included. Both switches start off, so finding
    // them on after ResetAll means they were kept, not set to a default.
    att.SetShowAux(5);
    att.SetShowBasePoint(-1);
    att.SetDrawMode(1);
    att.SetBackMode(1);
    att.SetGrayColor(0x010203);
    att.SetPrintColorRule(1, 0, 0, 0);
    att.SetPen(2, 0x123456, 3, 3);
    att.SetLayer(5, 3, 2.0, "g", "l");
    // This setter takes a table index, so 0 is line type 1, which is read back by number below.
    att.SetLineTypeCount(0, 4);

    att.ResetAll();
    EXPECT_TRUE(att.GetShowAux());
    EXPECT_TRUE(att.GetShowBasePoint());
    EXPECT_EQ(att.GetDrawMode(), 0);
    EXPECT_EQ(att.GetBackMode(), 0);
    EXPECT_EQ(att.GetBackColor(), White);
    EXPECT_EQ(att.GetGrayColor(), 0x808080u);
    EXPECT_EQ(att.GetPenColor(2), Black); // also proves the print colour rules are off again
    // With the rules still on and all set to 0, this colour would come out black, as the
    // "everything 0" rows of the print table show.
    EXPECT_EQ(att.GetPenColor(1), Rgb(0, 192, 192));
    EXPECT_EQ(att.GetPenWidth(2), 0.15);
    EXPECT_EQ(att.GetLayerState(5), 1);
    EXPECT_EQ(att.GetLineTypeCount(1), 0);

    att.SetShowAux(0);
    EXPECT_FALSE(att.GetShowAux());
}

// Print colour rules

struct PrintCase {
    const char* what;
    uint8_t on;
    int32_t threshold;
    int32_t tolerance1To9;
    int32_t tolerance101To356;
    int32_t pen;
    TColor color;
    TColor printed;
};

class PrintColorRules : public testing::TestWithParam<PrintCase> {};

// The rules act when a colour is read, so setting them after the pen still changes the answer.
// Reading by number and by index must agree.
TEST_P(PrintColorRules, GiveThePrintedColour) {
    const PrintCase& c = GetParam();
    TgraAttribute att;
    att.SetPen(c.pen, c.color, 0.1, 0.1);
    att.SetPrintColorRule(c.on, c.threshold, c.tolerance1To9, c.tolerance101To356);
    EXPECT_EQ(att.GetPenColor(c.pen), c.printed) << c.what;
    EXPECT_EQ(att.GetPenColorAt(TgraAttribute::PenIndex(c.pen)), c.printed) << c.what;
}

// The threshold works first: a colour turns white if it is pure white or if every channel plus the
// threshold exceeds 255, otherwise black. With 128, a channel of 200 gives 328 and passes, but 100
// gives 228 and fails. Then the tolerance of the pen's range turns near-white to black: with 10,
// channel 245 is within reach of 255 and 240 is not. The order matters, since grey 200 with
// threshold 128 and tolerance 0 first becomes white and then prints black. INT32_MAX checks that
// adding the threshold does not overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintColorRules,
    testing::Values(
        PrintCase{"rules off", 0, 0, 0, 0, 1, Rgb(200, 200, 200), Rgb(200, 200, 200)},
        PrintCase{"rules on, nothing set", 1, -1, -1, -1, 2, White, White},
        PrintCase{"any negative value is off", 1, -7, -2, -3, 2, White, White},
        PrintCase{"light grey passes 128", 1, 128, -1, -1, 1, Rgb(200, 200, 200), White},
        PrintCase{"one dark channel", 1, 128, -1, -1, 1, Rgb(200, 200, 100), Black},
        PrintCase{"white stays white", 1, 128, -1, -1, 101, White, White},
        PrintCase{"threshold 0: white", 1, 0, -1, -1, 2, White, White},
        PrintCase{"threshold 0: almost white", 1, 0, -1, -1, 2, Rgb(254, 255, 255), Black},
        PrintCase{"channel + t must pass 255", 1, 5, -1, -1, 3, Rgb(250, 250, 250), Black},
        PrintCase{"channel + t passes 255", 1, 5, -1, -1, 3, Rgb(251, 251, 251), White},
        PrintCase{"huge threshold", 1, INT32_MAX, -1, -1, 3, Rgb(1, 2, 3), White},
        PrintCase{"white pen 2 prints black", 1, -1, 10, -1, 2, White, Black},
        PrintCase{"within the tolerance", 1, -1, 10, -1, 2, Rgb(245, 250, 250), Black},
        PrintCase{"outside the tolerance", 1, -1, 10, -1, 2, Rgb(240, 250, 250), Rgb(240, 250, 250)},
        PrintCase{"pen 101 needs its own tolerance", 1, -1, 10, -1, 101, White, White},
        PrintCase{"pen 9 uses the tolerance of 1-9", 1, -1, -1, 10, 9, White, White},
        PrintCase{"SXF tolerance, pen 101", 1, -1, -1, 10, 101, White, Black},
        PrintCase{"SXF tolerance, pen 356", 1, -1, -1, 10, 356, White, Black},
        PrintCase{"everything 0: white prints black", 1, 0, 0, 0, 2, White, Black},
        PrintCase{"everything 0: colour prints black", 1, 0, 0, 0, 1, Rgb(0, 192, 192), Black},
        PrintCase{"monochrome white, then tolerance", 1, 128, 0, -1, 1, Rgb(200, 200, 200), Black},
        PrintCase{"monochrome white, no tolerance for 101", 1, 128, 0, -1, 101, Rgb(200, 200, 200), White}),
    NamedBy([](const PrintCase& c) { return c.what; }));

// Layers

TEST(TgraAttributeLayers, SetLayerCorrectsStateAndScaleAndBuildsDisplayNames) {
    TgraAttribute att;
    // The high hex digit of the index is the group and the low one the layer, so 0x2F gives "[2]"
    // and "(F)". State 0 and scale -1.0 are not accepted, and both become 1.
    att.SetLayer(0x2F, 0, -1.0, "A", "B");
    EXPECT_EQ(att.GetLayerState(0x2F), 1);
    EXPECT_EQ(att.GetLayerScale(0x2F), 1.0);
    EXPECT_EQ(att.GetGroupName(0x2F), "[2] A");
    EXPECT_EQ(att.GetLayerName(0x2F), "(F) B");

    att.SetLayer(0xFF, 3, 50.0, "\x89\xAE", ""); // Shift-JIS bytes pass unchanged
    EXPECT_EQ(att.GetLayerState(0xFF), 3);
    EXPECT_EQ(att.GetLayerScale(0xFF), 50.0);
    EXPECT_EQ(att.GetGroupName(0xFF), "[F] \x89\xAE");
    // An empty name still leaves the prefix with its trailing space.
    EXPECT_EQ(att.GetLayerName(0xFF), "(F) ");
}

TEST(TgraAttributeLayers, DefaultDisplayNamesCarryTheHexDigits) {
    TgraAttribute att;
    EXPECT_EQ(att.GetGroupName(0x3A), "[3] ");
    EXPECT_EQ(att.GetLayerName(0x3A), "(A) ");
    EXPECT_EQ(att.GetGroupName(0), "[0] ");
    EXPECT_EQ(att.GetLayerName(0), "(0) ");
}

TEST(TgraAttributeLayers, StateAndScaleCorrections) {
    TgraAttribute att;
    struct Case {
        int32_t state;
        double scale;
        int32_t storedState;
        double storedScale;
    };
    // NaN fails every ordered comparison, so a correction written as "scale <= 0" would let it
    // through. The check has to accept what is greater than 0 and replace the rest.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // States 1 to 3 are kept and others become 1; scales above 0 are kept, however small, and
    // others become 1.0. The two are corrected separately: the NaN case keeps its state 2.
    for (const Case& c : {Case{1, 0.5, 1, 0.5}, Case{2, 2.0, 2, 2.0}, Case{3, 1e-9, 3, 1e-9},
                          Case{4, 0.0, 1, 1.0}, Case{-1, -3.0, 1, 1.0}, Case{2, nan, 2, 1.0}}) {
        att.SetLayerStateScale(7, c.state, c.scale);
        EXPECT_EQ(att.GetLayerState(7), c.storedState) << c.state;
        EXPECT_EQ(att.GetLayerScale(7), c.storedScale) << c.scale;
    }
    att.SetLayerState(7, 3);
    EXPECT_EQ(att.GetLayerState(7), 3);
    // Setting the state alone applies the same correction, so 0 replaces the stored 3 with 1 and
    // is not ignored.
    att.SetLayerState(7, 0);
    EXPECT_EQ(att.GetLayerState(7), 1);
}

TEST(TgraAttributeLayers, IndexesOutsideTheTableAreIgnored) {
    TgraAttribute att;
    att.SetLayer(256, 3, 2.0, "g", "l");
    att.SetLayer(-1, 3, 2.0, "g", "l");
    att.SetLayerStateScale(256, 3, 2.0);
    att.SetLayerState(-1, 3);
    // Each entry is checked because an index of 256 or -1 that wrapped to a byte would change
    // layer 0 or 255. ASSERT stops at the first damaged entry.
    for (int32_t index = 0; index < TgraAttribute::LayerTableSize; ++index) {
        ASSERT_EQ(att.GetLayerState(index), 1) << index;
        ASSERT_EQ(att.GetLayerScale(index), 1.0) << index;
    }
    EXPECT_EQ(att.GetLayerState(256), 1);
    EXPECT_EQ(att.GetLayerScale(-1), 1.0);
    // Outside the table the name is wholly empty, without the bracketed digit that a valid unnamed
    // layer has.
    EXPECT_EQ(att.GetGroupName(256), "");
    EXPECT_EQ(att.GetLayerName(-1), "");
}

// Line types

class LineTypeIndexRule : public testing::TestWithParam<IndexCase> {};

TEST_P(LineTypeIndexRule, MapsLineTypeNumbersToTableIndexes) {
    EXPECT_EQ(TgraAttribute::LineTypeIndex(GetParam().number), GetParam().index);
}

// Three ranges are packed into 50 entries: 1 to 9 become 0 to 8, 11 to 19 become 9 to 17 (minus
// 2), and 31 to 62 become 18 to 49 (minus 13). The rows take both ends of each range and numbers
// in the gaps between them.
INSTANTIATE_TEST_SUITE_P(Table, LineTypeIndexRule,
                         testing::Values(IndexCase{0, -1}, IndexCase{1, 0}, IndexCase{9, 8},
                                         IndexCase{10, -1}, IndexCase{11, 9}, IndexCase{19, 17},
                                         IndexCase{20, -1}, IndexCase{30, -1}, IndexCase{31, 18},
                                         IndexCase{62, 49}, IndexCase{63, -1}, IndexCase{-1, -1}),
                         NamedBy([](const IndexCase& c) { return Words("type", c.number); }));

// Segment lengths carry a sign, and the table keeps it. The total length adds up the magnitudes,
// so the signs do not cancel.
struct PatternCase {
    int32_t number;
    std::vector<double> segments;
};

class BuiltInLineTypes : public testing::TestWithParam<PatternCase> {};

TEST_P(BuiltInLineTypes, HoldTheirPatternsAndLengths) {
    TgraAttribute att;
    const PatternCase& c = GetParam();
    std::array<double, TgraLineType::MaxSegments> segments{};
    // The count must match before the loop compares segments. An ASSERT stops here, so a wrong
    // count is not followed by misleading segment errors.
    ASSERT_EQ(att.GetLineTypeSegments(c.number, segments), static_cast<int32_t>(c.segments.size()));
    ASSERT_EQ(att.GetLineTypeCount(c.number), static_cast<int32_t>(c.segments.size()));
    double total = 0;
    for (size_t i = 0; i < c.segments.size(); ++i) {
        EXPECT_DOUBLE_EQ(segments[i], c.segments[i]) << "segment " << i;
        total += std::fabs(c.segments[i]);
    }
    // The total is summed here separately, and a different order of additions may round
    // differently, hence a small tolerance and not exact equality.
    EXPECT_NEAR(att.GetLineTypeLength(c.number), total, 1e-12);
    EXPECT_EQ(att.GetLineTypeAmplitude(c.number), 0.0);
}

// An empty list means a count of 0 and so a length of 0. Types 11 to 15 are absent because they
// are built from a digit pattern and have their own test below.
INSTANTIATE_TEST_SUITE_P(
    Table, BuiltInLineTypes,
    testing::Values(
        PatternCase{1, {}}, PatternCase{2, {0.36, -0.72, 0.36}}, PatternCase{3, {0.72, -1.44, 0.72}},
        PatternCase{4, {1.08, -0.72, 1.08}}, PatternCase{5, {1.8, -0.72, 0.72, -0.72, 1.8}},
        PatternCase{6, {4.68, -0.72, 0.72, -0.72, 4.68}},
        PatternCase{7, {1.44, -0.72, 0.36, -0.72, 0.36, -0.72, 1.44}},
        PatternCase{8, {4.32, -0.72, 0.36, -0.72, 0.36, -0.72, 4.32}}, PatternCase{9, {0.18, -1.08, 0.18}},
        PatternCase{16, {8.4, -1.2, 1.6, -1.2, 8.4}},
        PatternCase{17, {10.6, -1.6, 1.2, -1.6, 1.2, -1.6, 10.6}}, PatternCase{18, {13.6, -1.6, 13.6}},
        PatternCase{19, {22, -3, 22}}, PatternCase{31, {}}, PatternCase{32, {6, -1.5}},
        PatternCase{33, {6, -6}}, PatternCase{34, {12, -1.5, 0.25, -1.5}},
        PatternCase{35, {12, -1.5, 0.25, -1.5, 0.25, -1.5}},
        PatternCase{36, {12, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}}, PatternCase{37, {0.25, -1.5}},
        PatternCase{38, {12, -1.5, 3.5, -1.5}}, PatternCase{39, {12, -1.5, 3.5, -1.5, 3.5, -1.5}},
        PatternCase{40, {6, -1.5, 0.25, -1.5}}, PatternCase{41, {6, -1.5, 6, -1.5, 0.25, -1.5}},
        PatternCase{42, {6, -1.5, 0.25, -1.5, 0.25, -1.5}},
        PatternCase{43, {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5}},
        PatternCase{44, {6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
        PatternCase{45, {6, -1.5, 6, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}}, PatternCase{46, {}},
        PatternCase{47, {}}, PatternCase{62, {}}),
    NamedBy([](const PatternCase& c) { return Words("type", c.number); }));

TEST(TgraAttributeLineTypes, LengthsOfTheExamples) {
    TgraAttribute att;
    // Type 2 gives 0.36 + 0.72 + 0.36 = 1.44. Type 11 has 32 segments of 0.6, which is 19.2. Type
    // 45 has two pairs of 6 + 1.5 and three of 0.25 + 1.5, so 15 + 5.25 = 20.25.
    EXPECT_NEAR(att.GetLineTypeLength(2), 1.44, 1e-12);
    EXPECT_NEAR(att.GetLineTypeLength(11), 19.2, 1e-12);
    EXPECT_NEAR(att.GetLineTypeLength(45), 20.25, 1e-12);
}

TEST(TgraAttributeLineTypes, RandomTypesFollowTheDigitPattern) {
    TgraAttribute att;
    // One digit per segment, 32 in all: '2' gives plus one unit and '0' minus one unit. Types 11
    // to 15 share this sequence and differ in unit and amplitude, so type 12 begins 1.2, 1.2,
    // -1.2, -1.2.
    const char* pattern = "22002200202200202022002200202020";
    struct Case {
        int32_t number;
        double unit;
        double amplitude;
    };
    for (const Case& c : {Case{11, 0.6, 0.3}, Case{12, 1.2, 0.3}, Case{13, 1.8, 0.6}, Case{14, 2.4, 0.6},
                          Case{15, 3.0, 0.6}}) {
        std::array<double, TgraLineType::MaxSegments> segments{};
        ASSERT_EQ(att.GetLineTypeSegments(c.number, segments), 32) << c.number;
        EXPECT_EQ(att.GetLineTypeAmplitude(c.number), c.amplitude) << c.number;
        for (size_t i = 0; i < 32; ++i)
            EXPECT_EQ(segments[i], pattern[i] == '2' ? c.unit : -c.unit) << c.number << " segment " << i;
        EXPECT_NEAR(att.GetLineTypeLength(c.number), 32 * c.unit, 1e-12) << c.number;
    }
}

TEST(TgraAttributeLineTypes, NumbersThatAreNotLineTypesGiveZero) {
    TgraAttribute att;
    std::array<double, TgraLineType::MaxSegments> segments{};
    // The marker value shows that a failed lookup leaves the caller's array untouched, so callers
    // must go by the returned count and not expect zeros.
    segments.fill(99);
    for (int32_t number : {0, 10, 20, 30, 63, -1}) {
        EXPECT_EQ(att.GetLineTypeCount(number), 0) << number;
        EXPECT_EQ(att.GetLineTypeAmplitude(number), 0.0) << number;
        EXPECT_EQ(att.GetLineTypeLength(number), 0.0) << number;
        EXPECT_EQ(att.GetLineTypeSegments(number, segments), 0) << number;
    }
    EXPECT_EQ(segments[0], 99);
}

TEST(TgraAttributeLineTypes, SegmentsBehindTheCountAreNeitherWrittenNorRead) {
    TgraAttribute att;
    // Type 5 has index 4 and five segments, so 0 to 4 are the usable positions and 5 is the first
    // one refused.
    const int32_t type5 = TgraAttribute::LineTypeIndex(5);
    att.SetLineTypeSegment(type5, 5, 7.0); // i equal to the count
    att.SetLineTypeSegment(type5, -1, 7.0);
    EXPECT_EQ(att.GetLineTypeSegmentAt(type5, 5), 0.0);
    EXPECT_EQ(att.GetLineTypeSegmentAt(type5, -1), 0.0);

    // Lowering the count from 5 to 3 hides positions 3 and 4 but does not clear them. Code that
    // raises the count again must set the added segments itself or it gets the old values.
    att.SetLineTypeCount(type5, 3);
    EXPECT_EQ(att.GetLineTypeSegmentAt(type5, 3), 0.0);
    att.SetLineTypeCount(type5, 6);
    // Raising the count shows what the record still holds.
    EXPECT_DOUBLE_EQ(att.GetLineTypeSegmentAt(type5, 3), -0.72);
    EXPECT_DOUBLE_EQ(att.GetLineTypeSegmentAt(type5, 4), 1.8);
    EXPECT_EQ(att.GetLineTypeSegmentAt(type5, 5), 0.0); // cleared at reset, never set since
}

TEST(TgraAttributeLineTypes, TheTotalChangesOnlyThroughUpdateLineTypeLength) {
    TgraAttribute att;
    const int32_t type1 = TgraAttribute::LineTypeIndex(1);
    att.SetLineTypeCount(type1, 2);
    att.SetLineTypeSegment(type1, 0, 3.0);
    att.SetLineTypeSegment(type1, 1, -2.0);
    att.SetLineTypeAmplitude(type1, 0.5);
    // The length is a stored value, still 0 here although two segments are set. After the update
    // it is |3.0| + |-2.0| = 5.0, so a caller must finish count and segments before asking for the
    // length.
    EXPECT_EQ(att.GetLineTypeLength(1), 0.0);
    att.UpdateLineTypeLength(type1);
    EXPECT_EQ(att.GetLineTypeLength(1), 5.0);
    EXPECT_EQ(att.GetLineTypeAmplitudeAt(type1), 0.5);

    // ResetLineTypes clears the stored length along with count and amplitude, so no update is
    // needed after it.
    att.ResetLineTypes();
    EXPECT_EQ(att.GetLineTypeCount(1), 0);
    EXPECT_EQ(att.GetLineTypeAmplitude(1), 0.0);
    EXPECT_EQ(att.GetLineTypeLength(1), 0.0);
}

TEST(TgraAttributeLineTypes, CountsAreKeptWithinTheRecord) {
    TgraAttribute att;
    const int32_t type47 = TgraAttribute::LineTypeIndex(47);
    att.SetLineTypeCount(type47, 1000); // as a damaged settings file may hold
    // The count is limited to 32, the capacity of the record. Without that limit, the loops over
    // the segments would run past the array.
    EXPECT_EQ(att.GetLineTypeCountAt(type47), 32);
    // Position 31 is the last valid one; the writes to 32 and 999 must have no effect. A length of
    // exactly 1.0 then shows that neither was counted and that the other 31 segments are 0.
    att.SetLineTypeSegment(type47, 31, 1.0);
    att.SetLineTypeSegment(type47, 32, 1.0);
    att.SetLineTypeSegment(type47, 999, 1.0);
    att.UpdateLineTypeLength(type47);
    EXPECT_EQ(att.GetLineTypeLength(47), 1.0);
    EXPECT_EQ(att.GetLineTypeSegmentAt(type47, 32), 0.0);
    std::array<double, TgraLineType::MaxSegments> segments{};
    EXPECT_EQ(att.GetLineTypeSegments(47, segments), 32);
    EXPECT_EQ(segments[31], 1.0);

    // A negative count becomes 0. The length still needs its own update to drop from 1.0 to 0.
    att.SetLineTypeCount(type47, -5);
    EXPECT_EQ(att.GetLineTypeCount(47), 0);
    att.UpdateLineTypeLength(type47);
    EXPECT_EQ(att.GetLineTypeLength(47), 0.0);
}

TEST(TgraAttributeLineTypes, TableIndexesOutsideTheTableAreIgnored) {
    TgraAttribute att;
    // Valid indexes end at 49, so these are the nearest ones outside on each side.
    for (int32_t index : {-1, 50}) {
        att.SetLineTypeCount(index, 3);
        att.SetLineTypeAmplitude(index, 1.0);
        att.SetLineTypeSegment(index, 0, 1.0);
        att.UpdateLineTypeLength(index);
        EXPECT_EQ(att.GetLineTypeCountAt(index), 0);
        EXPECT_EQ(att.GetLineTypeAmplitudeAt(index), 0.0);
        EXPECT_EQ(att.GetLineTypeSegmentAt(index, 0), 0.0);
    }
    // Types 1 and 62 occupy indexes 0 and 49, the entries that a clamped index would have hit.
    EXPECT_EQ(att.GetLineTypeCount(1), 0);
    EXPECT_EQ(att.GetLineTypeCount(62), 0);
}

} // namespace
} // namespace karvo
