// Pens and line types taken from a JWW drawing's header: the width units, the two sets, the
// background choice, the decoding of 32-bit patterns, and values from damaged headers held to what
// the settings file accepts.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "jww/jwwunit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace karvo;

namespace {

// A document holding the header tables as a read leaves them: every entry zero.
std::unique_ptr<TJwwData> HeaderTables(int32_t version, int32_t widthSetting, int32_t dotCode) {
    // The tables need their full sizes even though the entries are zero, because an empty table
    // counts as a header that was not read and leaves the attributes alone.
    auto doc = std::make_unique<TJwwData>();
    doc->Header.Version = version;
    doc->Header.LineWidthMode = widthSetting;
    doc->Header.ResolutionTens = dotCode;
    doc->PenSettings.assign(10, {});
    doc->LineTypeSettings.assign(8, {});
    doc->RandomLineSettings.assign(5, {});
    doc->DoubleLineSettings.assign(4, {});
    doc->SxfColors.assign(257, {});
    doc->SxfLineTypes.assign(33, {});
    return doc;
}

// The width unit is settled by the first rule that applies: a negative width setting, the
// resolution code of a header newer than version 420, the 300-dpi switch, then the printer. The
// resolution results are the dot size in millimetres, rounded: 25.4 / 600 gives 0.042, 25.4 / 360
// gives 0.071 and 25.4 / 300 gives 0.085.
TEST(JwwPenUnits, TheHeaderThenThe300DpiSwitchThenThePrinterDecide) {
    struct Case {
        int32_t version, width, code, use300, dpi;
        double pen, lineType;
    };
    const Case cases[] = {
        {600, -4, 0, 0, 600, 0.25, 0.035}, // 1 / |w| for pens; line types keep the setting
        {600, -10, 2, 1, 600, 0.1, 0.035}, // a negative setting wins over everything else
        {600, -100, 0, 0, 0, 0.01, 0.035}, // hundredths of a millimetre
        {600, -250, 0, 0, 0, 0.01, 0.035}, // below -100 as at -100
        {600, 0, 2, 0, 300, 0.042, 0.042}, // 600 dpi in the header, whatever the printer
        {600, 0, 1, 0, 600, 0.085, 0.085}, // 300 dpi in the header
        {420, 0, 2, 0, 600, 0.042, 0.035}, // version 420: the code is not read; a 600-dpi printer
        {420, 0, 0, 1, 600, 0.085, 0.085}, // the 300-dpi switch
        {600, 5, 0, 0, 360, 0.071, 0.035}, // 360 dpi
        {600, 0, 0, 0, 300, 0.085, 0.035}, // 300 dpi
        {600, 0, 0, 0, 0, 0.01, 0.035},    // no printer
    };
    for (const Case& c : cases) {
        const auto doc = HeaderTables(c.version, c.width, c.code);
        bool asked = false;
        // The resolution is handed over as a function, so the printer can be left alone when it is
        // not needed; the flag records whether it was asked.
        const double pen = JwwPenWidthUnit(*doc, c.use300, [&] {
            asked = true;
            return c.dpi;
        });
        EXPECT_DOUBLE_EQ(pen, c.pen) << c.version << " " << c.width << " " << c.code;
        // Line types follow the header code and the switch but neither the printer nor a negative
        // width setting. In those cases the 0.035 passed in comes back, as in the row with -10,
        // code 2 and the switch on.
        EXPECT_DOUBLE_EQ(JwwLineTypeUnit(*doc, c.use300, 0.035), c.lineType) << c.width << " " << c.code;
        // The printer is asked only when neither the header nor the switch decide.
        EXPECT_EQ(asked, c.width >= 0 && !(c.version > 420 && c.code > 0) && c.use300 == 0);
    }
}

TEST(JwwPens, TheScreenOrPrinterSetGoesIntoThePens) {
    auto doc = HeaderTables(600, -4, 0);
    // Entry 0 holds the background. Grey in both sets keeps the scheme unchanged, so this test
    // sees the pens alone.
    doc->PenSettings[0] = {0x808080, 0, 0x808080, 0, 0};
    // The fields are screen colour and width, printer colour and width, then the point size that
    // both sets share.
    doc->PenSettings[3] = {0x123456, 2, 0x654321, 8, 0.7};
    doc->PenSettings[9] = {0x111111, 9, 0x111111, 9, 0.9};
    doc->SxfColors[1] = {0x00FF00, 35, "", 0x0000FF, 50, 0.4};
    for (const int32_t source : {1, 2}) {
        TgraAttribute attributes;
        // Read before the call, since pen 9 must still have its default colour afterwards although
        // the document offers another.
        const TColor pen9 = attributes.GetPenColor(9);
        int32_t background = 0;
        ApplyJwwPensTo(*doc, source, 0.25, background, attributes);
        EXPECT_EQ(attributes.GetPenColor(3), source == 1 ? 0x123456u : 0x654321u);
        // Widths are multiplied by the unit: 2 * 0.25 = 0.5 for the screen set and 8 * 0.25 = 2.0
        // for the printer set. The point size is taken as it stands.
        EXPECT_DOUBLE_EQ(attributes.GetPenWidth(3), source == 1 ? 0.5 : 2.0);
        EXPECT_DOUBLE_EQ(attributes.GetPointSize(3), 0.7);
        EXPECT_EQ(attributes.GetPenColor(101), source == 1 ? 0x00FF00u : 0x0000FFu);
        // SXF colour n goes into pen 100 + n. Its width is in hundredths of a millimetre and
        // ignores the unit, so 35 becomes 0.35.
        EXPECT_DOUBLE_EQ(attributes.GetPenWidth(101), source == 1 ? 0.35 : 0.5);
        EXPECT_DOUBLE_EQ(attributes.GetPointSize(101), 0.4);
        // The auxiliary pen is never taken; a grey background changes no scheme.
        EXPECT_EQ(attributes.GetPenColor(9), pen9);
        EXPECT_EQ(background, 0);
        EXPECT_EQ(attributes.GetBackMode(), 0);
    }
}

TEST(JwwPens, SourceZeroLeavesEveryPen) {
    auto doc = HeaderTables(600, 0, 0);
    doc->PenSettings[1] = {0x123456, 2, 0x654321, 8, 0.7};
    TgraAttribute attributes;
    TgraAttribute untouched;
    int32_t background = 0;
    // Background entry 0 is zero here, which is black and would switch the scheme under source 1.
    // Source 0 must leave that alone as well as the pens.
    ApplyJwwPensTo(*doc, 0, 0.25, background, attributes);
    for (int32_t i = 0; i < TgraAttribute::PenTableSize; ++i) {
        EXPECT_EQ(attributes.GetPenColorAt(i), untouched.GetPenColorAt(i));
        EXPECT_EQ(attributes.GetPenWidthAt(i), untouched.GetPenWidthAt(i));
    }
    EXPECT_EQ(background, 0);
    // An empty pen table (nothing was read) changes nothing either.
    TJwwData empty;
    ApplyJwwPensTo(empty, 1, 0.25, background, attributes);
    EXPECT_EQ(attributes.GetPenColor(1), untouched.GetPenColor(1));
}

// Nearly black chooses scheme 1, nearly white chooses scheme 0, and anything between keeps the
// scheme in force. A channel of 0x14 (20) still counts as black, while 0x15 (21) in a single
// channel no longer does; 0xEB (235) is as far from white. Source 3 takes the background too,
// although it is neither the screen nor the printer set.
TEST(JwwPens, ANearlyBlackOrNearlyWhiteBackgroundChoosesTheScheme) {
    struct Case {
        int32_t color;
        int32_t source;
        int32_t before, after;
    };
    const Case cases[] = {
        {0x000000, 1, 0, 1}, {0x141414, 1, 0, 1}, {0x150000, 1, 0, 0}, {0xEBEBEB, 1, 1, 0},
        {0xFFFFFF, 2, 1, 0}, {0x808080, 1, 1, 1}, {0x000000, 0, 0, 0}, {0x000000, 3, 0, 1},
    };
    for (const Case& c : cases) {
        auto doc = HeaderTables(600, 0, 0);
        // Both sets get the same colour, so a row's result depends on the source number itself and
        // not on which colour was picked.
        doc->PenSettings[0].ScreenColor = c.color;
        doc->PenSettings[0].PrinterColor = c.color;
        TgraAttribute attributes;
        // The scheme is held twice, in the attributes and in the caller's variable. Both start
        // equal and must end equal.
        attributes.SetBackMode(c.before);
        int32_t background = c.before;
        ApplyJwwPensTo(*doc, c.source, 0.1, background, attributes);
        EXPECT_EQ(background, c.after) << std::hex << c.color << " source " << c.source;
        EXPECT_EQ(attributes.GetBackMode(), c.after);
    }
}

TEST(JwwPens, ValuesOfADamagedHeaderAreHeldToTheSettingsRanges) {
    auto doc = HeaderTables(600, -1, 0);
    doc->PenSettings[1] = {-1, 100000, 0, 0, std::numeric_limits<double>::quiet_NaN()};
    doc->PenSettings[2] = {0x7F123456, -50, 0, 0, 1e300};
    doc->SxfColors[5] = {0, std::numeric_limits<int32_t>::max(), "", 0, 0, -3};
    TgraAttribute attributes;
    int32_t background = 0;
    // With a unit of 1.0 the raw header widths meet the limits directly.
    ApplyJwwPensTo(*doc, 1, 1.0, background, attributes);
    // Colours keep their low 24 bits: -1 becomes white, and 0x7F123456 loses its top byte.
    EXPECT_EQ(attributes.GetPenColor(1), 0xFFFFFFu);
    // Widths are held to 0 to 500 and point sizes to 0.01 to 500. NaN needs care because it
    // compares false with both limits; it ends at the lower one.
    EXPECT_EQ(attributes.GetPenWidth(1), 500.0);
    EXPECT_EQ(attributes.GetPointSize(1), 0.01);
    EXPECT_EQ(attributes.GetPenColor(2), 0x123456u);
    EXPECT_EQ(attributes.GetPenWidth(2), 0.0);
    EXPECT_EQ(attributes.GetPointSize(2), 500.0);
    EXPECT_EQ(attributes.GetPenWidth(105), 500.0);
    EXPECT_EQ(attributes.GetPointSize(105), 0.01);
}

// The bits are read from the highest down. A run of ones gives a positive length, a run of zeros a
// negative one, so 0xFF00FF00 with a bit length of 0.5 becomes 4, -4, 4, -4. Runs at the two ends
// are not joined, as 0x80000001 shows.
TEST(JwwLineTypePatterns, RunsOfBitsBecomeDashesAndGaps) {
    struct Case {
        uint32_t pattern;
        std::vector<double> segments; // in bit lengths
    };
    const Case cases[] = {
        {0xFF00FF00u, {8, -8, 8, -8}},
        {0xFFFFFFFFu, {32}},
        {0x00000000u, {-32}},
        {0x80000001u, {1, -30, 1}},
        {0x55555555u, {-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1,
                       -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1}},
    };
    for (const Case& c : cases) {
        // Alternating bits give the most runs, one per bit, so 32 places are enough for every
        // pattern.
        std::array<double, 32> segments{};
        const int32_t count = DecodeLineTypePattern(c.pattern, 0.5, segments);
        ASSERT_EQ(count, static_cast<int32_t>(c.segments.size())) << std::hex << c.pattern;
        for (int32_t k = 0; k < count; ++k)
            EXPECT_EQ(segments[static_cast<size_t>(k)], c.segments[static_cast<size_t>(k)] * 0.5);
    }
}

// The accessors ending in At take a record number, while GetLineTypeLength takes a type number.
// The entries checked here fit one sequence of records: 0 solid, 1 to 8 ordinary, 9 to 13 random,
// 14 to 17 double-length, 18 to 49 SXF.
TEST(JwwLineTypes, EveryRecordComesFromItsTableWithTheChosenSet) {
    auto doc = HeaderTables(600, 0, 0);
    doc->LineTypeSettings[0] = {static_cast<int32_t>(0xFF00FF00u), 7, 2, 4};
    // After the pattern come amplitude and pitch for the screen, then the same pair for the
    // printer.
    doc->RandomLineSettings[2] = {static_cast<int32_t>(0xF0F0F0F0u), 10, 3, 20, 6};
    // As a signed number -1 has all 32 bits set, which is one unbroken dash.
    doc->DoubleLineSettings[3] = {-1, 0, 1, 2};
    doc->SxfLineTypes[1].SegmentCount = 4;
    doc->SxfLineTypes[1].Segments = {5, 1, 0.5, 1.5};
    // The count claims 99 lengths but the entry holds 10, so trusting it would read past the end.
    doc->SxfLineTypes[32].SegmentCount = 99;
    doc->SxfLineTypes[32].Segments = {1, 2, 3, 4, 5, 6, 7, 8, 9, std::numeric_limits<double>::infinity()};
    for (const int32_t source : {1, 2}) {
        TgraAttribute attributes;
        ApplyJwwLineTypesTo(*doc, source, 0.1, attributes);
        // The pitch is the set's own value times the unit: 2 * 0.1 for the screen, 4 * 0.1 for the
        // printer.
        const double pitch = source == 1 ? 0.2 : 0.4;
        // Record 0 is solid.
        EXPECT_EQ(attributes.GetLineTypeCountAt(0), 0);
        EXPECT_EQ(attributes.GetLineTypeLength(1), 0.0);
        // Type 2: 8 on, 8 off, twice.
        ASSERT_EQ(attributes.GetLineTypeCountAt(1), 4);
        EXPECT_DOUBLE_EQ(attributes.GetLineTypeSegmentAt(1, 0), 8 * pitch);
        EXPECT_DOUBLE_EQ(attributes.GetLineTypeSegmentAt(1, 1), -8 * pitch);
        // The length adds dashes and gaps alike, without their signs: 8 + 8 + 8 + 8 = 32 bits.
        EXPECT_DOUBLE_EQ(attributes.GetLineTypeLength(2), 32 * pitch);
        EXPECT_EQ(attributes.GetLineTypeAmplitudeAt(1), 0.0);
        // Random type 13 (record 11): the set's amplitude and pitch.
        EXPECT_DOUBLE_EQ(attributes.GetLineTypeAmplitudeAt(11), source == 1 ? 1.0 : 2.0);
        ASSERT_EQ(attributes.GetLineTypeCountAt(11), 8);
        EXPECT_DOUBLE_EQ(attributes.GetLineTypeSegmentAt(11, 0), 4 * (source == 1 ? 0.3 : 0.6));
        // Double-length type 19 (record 17): one dash of 32 bits.
        ASSERT_EQ(attributes.GetLineTypeCountAt(17), 1);
        EXPECT_DOUBLE_EQ(attributes.GetLineTypeSegmentAt(17, 0), 32 * (source == 1 ? 0.1 : 0.2));
        // SXF type 31 (record 18): lengths in millimetres, dash and gap alternating.
        ASSERT_EQ(attributes.GetLineTypeCountAt(18), 4);
        // SXF lengths ignore both source and unit, so the expected values are the same in each
        // round.
        EXPECT_EQ(attributes.GetLineTypeSegmentAt(18, 0), 5.0);
        EXPECT_EQ(attributes.GetLineTypeSegmentAt(18, 1), -1.0);
        EXPECT_EQ(attributes.GetLineTypeSegmentAt(18, 2), 0.5);
        EXPECT_EQ(attributes.GetLineTypeSegmentAt(18, 3), -1.5);
        // SXF type 62 of a damaged header: at most 10 lengths, every one finite.
        ASSERT_EQ(attributes.GetLineTypeCountAt(49), 10);
        // The infinite tenth length is replaced by zero; left in, it would make the total length
        // infinite.
        EXPECT_EQ(attributes.GetLineTypeSegmentAt(49, 9), 0.0);
        EXPECT_TRUE(std::isfinite(attributes.GetLineTypeLength(62)));
    }
}

TEST(JwwLineTypes, OtherSourcesAndAnUnreadHeaderLeaveTheLineTypes) {
    auto doc = HeaderTables(600, 0, 0);
    // If this entry were taken, record 1 would become a single dash of 32 * 9 * 0.1 = 28.8, which
    // the comparison with untouched attributes is there to catch.
    doc->LineTypeSettings[0] = {-1, 0, 9, 9};
    TgraAttribute untouched;
    // Source 3 is refused here although it does choose the background scheme in ApplyJwwPensTo, so
    // the two functions do not share one rule for sources.
    for (const int32_t source : {0, 3, -1}) {
        TgraAttribute attributes;
        ApplyJwwLineTypesTo(*doc, source, 0.1, attributes);
        EXPECT_EQ(attributes.GetLineTypeCountAt(1), untouched.GetLineTypeCountAt(1));
        EXPECT_EQ(attributes.GetLineTypeSegmentAt(1, 0), untouched.GetLineTypeSegmentAt(1, 0));
    }
    TJwwData empty;
    TgraAttribute attributes;
    // Source 1 is valid, so it is the empty tables that must stop the change, without being
    // indexed.
    ApplyJwwLineTypesTo(empty, 1, 0.1, attributes);
    EXPECT_EQ(attributes.GetLineTypeCountAt(1), untouched.GetLineTypeCountAt(1));
}

} // namespace
