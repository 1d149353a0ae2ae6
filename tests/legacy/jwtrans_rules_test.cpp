// The element rules of the conversions, seen through the clipboard conversions of in-memory JWC
// drawings and JWK symbols: rounding and snapping of lines, dropped collapses, arc extents, text
// angles and styles, points and virtual points, curve groups, symbol scales, damaged values.
#include "legacy/jwtrans.h"

#include "clipfile/jclfunit.h"
#include "foundation/Func_.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "support/CaseName.h"
#include "support/JwTransFixture.h"
#include "support/JwcModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace karvo;
using namespace karvo::test;

namespace {

constexpr double kPi = std::numbers::pi;

// A coordinate kept at its unrounded 32-bit value, to 12 decimals.
double Unrounded(float v) {
    // 1.2f widens to about 1.2000000476837, which becomes 1.200000047684 here, not the plain
    // literal 1.2.
    return RoundTo12Decimals(v);
}

// A test adds elements to the prepared jwc_, converts it and reads clip_. A further Convert()
// fills clip_ afresh, while trans_ keeps its settings and its curve counter.
class RulesTest : public JwTransTest {
protected:
    RulesTest() { PrepareDrawing(jwc_); }

    bool Convert() { return trans_.ConvertJwcToClip(); }
};

// The expected ends are read only when kept is true, so the row of a dropped line may leave them
// 0.
struct LineCase {
    const char* name;
    int32_t digits, snap;
    bool keepTiny;
    float x1, y1, x2, y2;
    bool kept;
    double ex1, ey1, ex2, ey2;
};

class LineRuleTest : public RulesTest, public ::testing::WithParamInterface<LineCase> {};

} // namespace

TEST_P(LineRuleTest, EndsAreRoundedSnappedOrTheLineIsDropped) {
    const LineCase& c = GetParam();
    trans_.SetRoundDigits(c.digits);
    trans_.SetSnapTolerance(c.snap);
    trans_.SetKeepTiny(c.keepTiny ? 1 : 0);
    jwc_.Lines.push_back(LineOf(c.x1, c.y1, c.x2, c.y2));
    ASSERT_TRUE(Convert());
    ASSERT_EQ(clip_.LineCount, c.kept ? 1 : 0);
    ASSERT_EQ(clip_.OrderList.size(), c.kept ? 1u : 0u);
    if (!c.kept) return;
    const TEntJwwSen& line = clip_.Lines[0];
    EXPECT_DOUBLE_EQ(line.StartX, c.ex1);
    EXPECT_DOUBLE_EQ(line.StartY, c.ey1);
    EXPECT_DOUBLE_EQ(line.EndX, c.ex2);
    EXPECT_DOUBLE_EQ(line.EndY, c.ey2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineRuleTest,
    ::testing::Values(LineCase{"Rounded", 3, 6, false, 1.23456f, 2.0004f, 5, -6.0006f, true, 1.235, 2, 5,
                               -6.001},
                      LineCase{"SnappedVertical", 6, 6, false, 0, 0, 0.0000004f, 10, true, 0, 0, 0, 10},
                      LineCase{"SnappedHorizontal", 6, 6, false, 0, 0, 10, 0.0000004f, true, 0, 0, 10, 0},
                      LineCase{"EqualExtentsNotSnapped", 6, 6, false, 0, 0, 0.0000008f, 0.0000008f, true, 0,
                               0, 0.000001, 0.000001},
                      LineCase{"CollapsedDropped", 0, 6, false, 1.2f, 1.2f, 1.4f, 1.4f, false, 0, 0, 0, 0},
                      LineCase{"CollapsedKept", 0, 6, true, 1.2f, 1.2f, 1.4f, 1.4f, true, Unrounded(1.2f),
                               Unrounded(1.2f), Unrounded(1.4f), Unrounded(1.4f)},
                      LineCase{"HalfAUnitLongKeptUnrounded", 0, 6, false, 0.6f, 0, 1.4f, 0, true,
                               Unrounded(0.6f), 0, Unrounded(1.4f), 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Counts and order list number only the kept elements, so Index 0 is the second input line. A
// curve number is used up even by a dropped line.
TEST_F(RulesTest, ALineTakesItsBaseFromTheMapsAndADroppedOneLeavesNoGap) {
    trans_.SetRoundDigits(0);
    TEntJwcSen tiny = LineOf(1.2f, 1.2f, 1.4f, 1.4f);
    tiny.Flag2 = 0x40; // starts curve 1, though dropped
    TEntJwcSen line = LineOf(0, 0, 10, 0);
    // Colour 7 maps to pen 9, and layer 0x3A splits into group 3 from the high four bits and layer
    // 0xA from the low four. Flag2 0x60 holds the curve start 0x40 and the bit 0x20; that bit and
    // 0x08 of Flag3 make the flags 0x820.
    line.LineType = 5;
    line.Color = 7;
    line.Layer = 0x3A;
    line.Flag1 = 0xFF;
    line.Flag2 = 0x60;
    line.Flag3 = 0x08;
    jwc_.Lines = {tiny, line};
    jwc_.Points.push_back(TEntJwcTen{});
    ASSERT_TRUE(Convert());
    ASSERT_EQ(clip_.LineCount, 1);
    const TEntJwwBase& base = clip_.Lines[0].Base;
    EXPECT_EQ(base.CurveAttr, 2) << "the dropped line took curve 1";
    EXPECT_EQ(base.LineType, 5);
    EXPECT_EQ(base.PenColor, 9);
    EXPECT_EQ(base.PenWidth, 0);
    EXPECT_EQ(base.Layer, 0xA);
    EXPECT_EQ(base.LayerGroup, 3);
    EXPECT_EQ(base.Flags, 0x820);
    ASSERT_EQ(clip_.OrderList.size(), 2u);
    EXPECT_EQ(clip_.OrderList[0].Kind, JwwKindLine);
    EXPECT_EQ(clip_.OrderList[0].Index, 0);
    EXPECT_EQ(clip_.OrderList[1].Kind, JwwKindPoint);
    EXPECT_EQ(clip_.ObjectCount, 2);
}

// The counter belongs to trans_ and a conversion does not reset it: the first run hands out 1 and
// 2, the second 3 and 4. With a reset, curves of two runs would share numbers.
TEST_F(RulesTest, CurveNumbersGoOnFromOneConversionToTheNext) {
    TEntJwcSen line = LineOf(0, 0, 10, 0);
    line.Flag2 = 0x40;
    jwc_.Lines = {line, line};
    ASSERT_TRUE(Convert());
    EXPECT_EQ(clip_.Lines[1].Base.CurveAttr, 2);
    ASSERT_TRUE(Convert());
    EXPECT_EQ(clip_.Lines[0].Base.CurveAttr, 3);
    EXPECT_EQ(clip_.Lines[1].Base.CurveAttr, 4);
    EXPECT_TRUE(trans_.Tokens.empty() && trans_.Numbers.empty()) << "the work lists are emptied";
}

namespace {

// All angles are in degrees here; extent is the expected sweep, above 0 and at most 360.
struct ArcCase {
    float start, end;
    double extent;
    int32_t full;
};

class ArcRuleTest : public RulesTest, public ::testing::WithParamInterface<ArcCase> {};

} // namespace

// The sweep is end minus start, brought above 0 and up to 360. 350 to 10 gives -340, plus one turn
// 20; 400 to 100000 gives 99600, less 276 turns 240. No difference, or whole turns as in 10 to
// 730, counts as 360.
TEST_P(ArcRuleTest, TheExtentLiesInOneTurnAndAWholeTurnIsAFullCircle) {
    const ArcCase& c = GetParam();
    jwc_.Arcs.push_back(ArcOf(c.start, c.end));
    ASSERT_TRUE(Convert());
    ASSERT_EQ(clip_.ArcCount, 1);
    const TEntJwwEnko& arc = clip_.Arcs[0];
    EXPECT_DOUBLE_EQ(arc.ArcAngle, c.extent * kPi / 180);
    EXPECT_DOUBLE_EQ(arc.StartAngle, c.start * kPi / 180) << "the start is not brought into a range";
    EXPECT_EQ(arc.FullCircle, c.full);
}

INSTANTIATE_TEST_SUITE_P(Table, ArcRuleTest,
                         ::testing::Values(ArcCase{30, 30, 360, 1}, ArcCase{350, 10, 20, 0},
                                           ArcCase{10, 730, 360, 1}, ArcCase{0, 90, 90, 0},
                                           ArcCase{-90, 0, 90, 0}, ArcCase{400, 100000, 240, 0}),
                         [](const ::testing::TestParamInfo<ArcCase>& info) {
                             return CaseName(std::to_string(static_cast<int>(info.param.start)) + "_to_" +
                                             std::to_string(static_cast<int>(info.param.end)));
                         });

// The default precision of 1000 makes a unit of 0.001: the centre 1.0004 rounds to 1, and the
// radius 0.0001 lies below 0.0005. Of Flag2 0xC5 only 0xC0 comes through.
TEST_F(RulesTest, AnArcKeepsItsCentreRadiusAndShapeAndATinyOneIsDropped) {
    TEntJwcEnko arc = ArcOf(0, 90);
    arc.CX = 1.0004f;
    arc.Tilt = 45;
    arc.Flatness = 0.5f;
    arc.Color = 4;
    arc.Layer = 0x21;
    arc.Flag2 = 0xC5;
    TEntJwcEnko tiny = ArcOf(0, 360);
    tiny.Radius = 0.0001f;
    jwc_.Arcs = {arc, tiny};
    ASSERT_TRUE(Convert());
    ASSERT_EQ(clip_.ArcCount, 1) << "a radius below half a unit is dropped";
    const TEntJwwEnko& a = clip_.Arcs[0];
    EXPECT_DOUBLE_EQ(a.CenterX, 1);
    EXPECT_DOUBLE_EQ(a.CenterY, 20);
    EXPECT_DOUBLE_EQ(a.Radius, 5);
    EXPECT_DOUBLE_EQ(a.Tilt, kPi / 4);
    EXPECT_DOUBLE_EQ(a.Flatness, 0.5);
    EXPECT_EQ(a.Base.PenColor, 4);
    EXPECT_EQ(a.Base.LayerGroup, 2);
    EXPECT_EQ(a.Base.Layer, 1);
    EXPECT_EQ(a.Base.Flags, 0xC0);

    trans_.SetKeepTiny(1);
    ASSERT_TRUE(Convert());
    ASSERT_EQ(clip_.ArcCount, 2);
    // Compared with the widened float itself: unlike the ends of a kept line, this radius does not
    // go through RoundTo12Decimals, which would turn 0.00009999999975 into 0.0001.
    EXPECT_DOUBLE_EQ(clip_.Arcs[1].Radius, static_cast<double>(0.0001f)) << "kept at its own radius";
}

TEST_F(RulesTest, TextsTakeTheirStyleAngleAndFont) {
    struct Case {
        float x2, y2;
        double angle;
    };
    // The angle is the direction from the text's start to its end, in degrees and not negative.
    // For (-1, -1) the arctangent gives -135, and one turn more makes 225.
    for (const Case& c : {Case{-1, -1, 225}, Case{0, -1, 270}, Case{1, 0, 0}, Case{0, 1, 90}, Case{1, 1, 45}})
        jwc_.Texts.push_back(TextOf(0, 0, c.x2, c.y2));
    jwc_.Texts[0].Layer = 0x5F;
    jwc_.Texts[0].Flag1 = 0x2F;
    jwc_.Texts[0].Flag2 = 0x81;
    ASSERT_TRUE(Convert());
    ASSERT_EQ(clip_.TextCount, 5);
    for (int32_t i = 0; i < 5; ++i) {
        const TEntJwwMoji2& t = clip_.Texts[i];
        EXPECT_DOUBLE_EQ(t.Angle, (std::array<double, 5>{225, 270, 0, 90, 45})[i]) << i;
        EXPECT_EQ(t.TextType, 1);
        EXPECT_DOUBLE_EQ(t.SizeX, 2.5);
        EXPECT_DOUBLE_EQ(t.SizeY, 3);
        EXPECT_DOUBLE_EQ(t.Spacing, 0.5);
        EXPECT_EQ(t.FontName, trans_.FontName);
        EXPECT_EQ(t.Text, "abc");
        EXPECT_EQ(t.Base.PenColor, 3) << "the style's colour";
        EXPECT_EQ(t.Base.LineType, 1);
        EXPECT_EQ(t.Base.PenWidth, 1);
    }
    EXPECT_EQ(clip_.Texts[0].Base.Flags, 0x8120);
    EXPECT_EQ(clip_.Texts[0].Base.LayerGroup, 5);
    EXPECT_EQ(clip_.Texts[0].Base.Layer, 15);
}

TEST_F(RulesTest, AnImageTextOfADrawingKeepsItsSizes) {
    jwc_.Texts.push_back(TextOf(0, 0, 10, 0, "^@BM%temp%pic.bmp,10,20"));
    jwc_.Texts.push_back(TextOf(0, 0, 10, 0, "^@BM%TEMP%pic.bmp"));
    ASSERT_TRUE(Convert());
    EXPECT_EQ(clip_.Texts[0].Text, "^@BMpic.bmp,10,20");
    EXPECT_EQ(clip_.Texts[1].Text, "^@BM%TEMP%pic.bmp");
}

// With both ends at (5, 5) there is no direction to take an angle from, so a kept text gets a
// defined 0.
TEST_F(RulesTest, ACollapsedTextIsDroppedUnlessKeptThenItsAngleIsZero) {
    jwc_.Texts.push_back(TextOf(5, 5, 5, 5));
    ASSERT_TRUE(Convert());
    EXPECT_EQ(clip_.TextCount, 0);
    trans_.SetKeepTiny(1);
    ASSERT_TRUE(Convert());
    ASSERT_EQ(clip_.TextCount, 1);
    EXPECT_EQ(clip_.Texts[0].Angle, 0);
}

// Style 11 is the last one accepted; 12 and 200 make the whole conversion return false, though the
// line alone would convert. The same converter then succeeds with style 11, so an error does not
// block the next run.
TEST_F(RulesTest, ATextWithAStyleTheDrawingHasNotStopsTheConversion) {
    jwc_.Lines.push_back(LineOf(0, 0, 1, 1));
    for (uint8_t style : {12, 200}) {
        jwc_.Texts = {TextOf(0, 0, 1, 0)};
        jwc_.Texts[0].StyleNumber = style;
        EXPECT_FALSE(Convert()) << int(style);
        EXPECT_TRUE(trans_.Tokens.empty()) << "the work lists are emptied also after an error";
    }
    jwc_.Texts[0].StyleNumber = 11;
    EXPECT_TRUE(Convert()) << "style 11 exists, all zero";
}

// Virtual points are stored from entry 1 and end at the header's count, so the filled entry 4 must
// not appear: one real point and three virtual ones make 4. Their indexes go on from those of the
// real points.
TEST_F(RulesTest, VirtualPointsFollowThePointsAsTemporaryPointsOfPenTwo) {
    TEntJwcTen point;
    point.X = 1.0006f;
    point.Y = 2;
    point.Color = 5;
    point.Layer = 0x12;
    point.Flag1 = 0x3C;
    jwc_.Points.push_back(point);
    jwc_.Header.VirtualPointCount() = 3;
    for (int32_t k = 1; k <= 3; ++k)
        jwc_.VirtualPoints[k] = TEntJwcTen{static_cast<float>(k), 0, 0x34, 0, 0, 0};
    jwc_.VirtualPoints[4] = TEntJwcTen{99, 99, 0, 0, 0, 0}; // beyond the count
    ASSERT_TRUE(Convert());
    ASSERT_EQ(clip_.PointCount, 4);
    const TEntJwwTen& p = clip_.Points[0];
    EXPECT_DOUBLE_EQ(p.X, 1.001);
    EXPECT_EQ(p.Temporary, 0);
    EXPECT_EQ(p.Base.PenColor, 5);
    EXPECT_EQ(p.Base.Flags, 0x30);
    EXPECT_EQ(p.Scale, 1);
    for (int32_t k = 1; k <= 3; ++k) {
        const TEntJwwTen& v = clip_.Points[k];
        EXPECT_DOUBLE_EQ(v.X, k);
        EXPECT_EQ(v.Temporary, 1);
        // Pen 2 is set outright: the source colour here is 0, which MapPenColor would turn into 1.
        EXPECT_EQ(v.Base.PenColor, 2);
        EXPECT_EQ(v.Base.LineType, 1);
        EXPECT_EQ(v.Base.Flags, 0);
        EXPECT_EQ(v.Base.LayerGroup, 3);
        EXPECT_EQ(v.Base.Layer, 4);
        EXPECT_EQ(clip_.OrderList[k].Kind, JwwKindPoint);
        EXPECT_EQ(clip_.OrderList[k].Index, k);
    }
}

// Reducing an angle turn by turn would not end for infinity, nor at 1e30, where taking away 360 no
// longer changes the value. The counts show that elements with NaN or infinite values are not
// dropped as collapsed.
TEST_F(RulesTest, DamagedValuesPassThroughAndTheConversionEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    jwc_.Lines = {LineOf(nan, 0, 1, 1), LineOf(3e38f, -3e38f, inf, 0)};
    TEntJwcEnko arc = ArcOf(0, inf);
    arc.Radius = nan;
    jwc_.Arcs = {arc, ArcOf(nan, 1e30f), ArcOf(-3e38f, 3e38f)};
    jwc_.Texts = {TextOf(nan, 0, inf, 0)};
    TEntJwcTen point;
    point.X = inf;
    jwc_.Points = {point};
    jwc_.LayerGroups[4].Scale = 0;
    jwc_.LayerGroups[5].Scale = nan;
    jwc_.LayerGroups[6].Scale = -2;
    ASSERT_TRUE(Convert());
    EXPECT_EQ(clip_.LineCount, 2);
    EXPECT_TRUE(std::isnan(clip_.Lines[0].StartX));
    EXPECT_EQ(clip_.Lines[1].StartX, static_cast<double>(3e38f));
    EXPECT_EQ(clip_.ArcCount, 3);
    EXPECT_EQ(clip_.TextCount, 1);
    EXPECT_EQ(clip_.PointCount, 1);
    for (int g : {4, 5, 6})
        EXPECT_EQ(clip_.LayerGroups[g].Scale, 1) << "a scale that is no drawing scale is 1";
}

// ---- Symbols ----

namespace {

// JwkTextKinds is shared between tests, and some here overwrite it. The destructor puts the
// defaults back even when an ASSERT leaves a test early, so later tests do not inherit changed
// kinds.
class SymbolRulesTest : public JwTransTest {
protected:
    ~SymbolRulesTest() override { JwkTextKinds = DefaultJwkTextKinds; }
};

} // namespace

TEST_F(SymbolRulesTest, CoordinatesAndImageSizesAreDividedByTheScale) {
    jwk_.Header.Scale = 2;
    jwk_.Lines.push_back(LineOf(10, 0, 30, 0));
    jwk_.Texts.push_back(TextOf(0, 0, 20, 0, "^@BMlogo.bmp,40,20"));
    ASSERT_TRUE(trans_.ConvertJwkToClip());
    EXPECT_EQ(clip_.Version, 420);
    EXPECT_EQ(clip_.BasePoint.X, 0);
    EXPECT_EQ(clip_.BasePoint.Y, 0);
    for (const TEntJwwLayerGroup& g : clip_.LayerGroups)
        EXPECT_EQ(g.Scale, 2);
    ASSERT_EQ(clip_.LineCount, 1);
    EXPECT_DOUBLE_EQ(clip_.Lines[0].StartX, 5);
    EXPECT_DOUBLE_EQ(clip_.Lines[0].EndX, 15);
    ASSERT_EQ(clip_.TextCount, 1);
    EXPECT_EQ(clip_.Texts[0].Text, "^@BMlogo.bmp,20,10");
    EXPECT_DOUBLE_EQ(clip_.Texts[0].EndX, 10);
}

TEST_F(SymbolRulesTest, TextStylesComeFromTheTextKindsOfTheSettings) {
    // 3.25 * 10 = 32.5 goes to the even 32 and so to 3.2; the rule for coordinates, halves away
    // from zero, would give 3.3.
    JwkTextKinds[0] = {4, 3.25, 2.5, -1.5}; // 32.5 tenths: halves to even
    jwk_.Header.Scale = 1;
    jwk_.Texts.push_back(TextOf(0, 0, 20, 0));
    ASSERT_TRUE(trans_.ConvertJwkToClip());
    ASSERT_EQ(clip_.TextCount, 1);
    EXPECT_EQ(clip_.Texts[0].Base.PenColor, 4);
    EXPECT_DOUBLE_EQ(clip_.Texts[0].SizeX, 3.2);
    EXPECT_DOUBLE_EQ(clip_.Texts[0].SizeY, 2.5);
    EXPECT_DOUBLE_EQ(clip_.Texts[0].Spacing, -1.5) << "a negative spacing is kept";
}

// The symbol holds no text, so entry 9 is refused although no element uses it. Sizes count in
// tenths: 7000 becomes 70000, above 65535. The size -1, the colour 70000 and NaN do not fit
// either.
TEST_F(SymbolRulesTest, ATextKindBeyondSixteenBitsStopsTheConversion) {
    jwk_.Header.Scale = 1;
    jwk_.Lines.push_back(LineOf(0, 0, 1, 0));
    for (TJwkTextKind kind :
         {TJwkTextKind{1, 7000, 2, 0}, TJwkTextKind{1, 2, -1, 0}, TJwkTextKind{70000, 2, 2, 0},
          TJwkTextKind{1, std::numeric_limits<double>::quiet_NaN(), 2, 0}}) {
        JwkTextKinds = DefaultJwkTextKinds;
        JwkTextKinds[9] = kind;
        EXPECT_FALSE(trans_.ConvertJwkToClip());
    }
    JwkTextKinds = DefaultJwkTextKinds;
    EXPECT_TRUE(trans_.ConvertJwkToClip());
}

// 3e38 / 1e-13 is about 3e51, beyond the largest float of about 3.4e38 but well within a double,
// so the infinity shows that the quotient passes through a float. The conversion still succeeds.
TEST_F(SymbolRulesTest, ATinyScaleGivesHugeCoordinatesThatStayAsTheyAre) {
    jwk_.Header.Scale = 1e-13f;
    jwk_.Lines.push_back(LineOf(3e38f, 0, 1, 1));
    ASSERT_TRUE(trans_.ConvertJwkToClip());
    ASSERT_EQ(clip_.LineCount, 1);
    EXPECT_TRUE(std::isinf(clip_.Lines[0].StartX));
}
