// The element information lines of the JWW family, line by line against the exact texts.
#include "mainwindow/ElementInfo.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

using namespace karvo;
using namespace karvo::literals;

namespace {

// The attribute object with layer 0-1 at scale 0.01; every other layer 1.
class FormatterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The formatters are given no scale, so they take it from this shared object, which must
        // exist before they are called. Real size is drawing size divided by the layer scale.
        GraAttribute = std::make_unique<TgraAttribute>();
        GraAttribute->SetLayerStateScale(1, 1, 0.01);
    }
    // Dropping the shared object keeps one test's scales out of the next.
    void TearDown() override { GraAttribute.reset(); }

    // Layer 1 gives real sizes a hundred times the drawing sizes. Layer 0 has scale 1, so there
    // both come out equal.
    static TEntJwwBase OnLayer(uint16_t layer) {
        TEntJwwBase b;
        b.LineType = 1;
        b.PenColor = 1;
        b.Layer = layer;
        return b;
    }
    // Fills from line 2 of a list of 2 + n lines, as the report does for a top-level element.
    template <typename Format, typename Record> TInfoLines Lines(Format format, const Record& r, int32_t n) {
        // The filler text shows which lines were written: the two before the start must keep it,
        // and the rest must lose it. An n larger than the formatter's real line count fails here.
        TInfoLines lines(static_cast<size_t>(2 + n), "untouched");
        format(2, r, lines);
        EXPECT_EQ(lines[0], "untouched");
        EXPECT_EQ(lines[1], "untouched");
        for (size_t i = 2; i < lines.size(); ++i)
            EXPECT_NE(lines[i], "untouched") << "line " << i;
        return lines;
    }
};

TEST_F(FormatterTest, ALineShowsItsFieldsInDrawingAndRealSizes) {
    TEntJwwSen line;
    line.Base = OnLayer(1);
    line.Base.PenWidth = 35;
    line.StartX = 12.5;
    line.EndX = -1;
    line.EndY = 0;
    const TInfoLines l = Lines(FormatSenInfo, line, kSenInfoLines);
    EXPECT_EQ(l[2], "曲線属性番号　：0"_sjis);
    EXPECT_EQ(l[4], "レイヤ　　　　：1"_sjis);
    // Lines and arcs show the stored width in hundredths of a millimetre: 35 becomes 0.35mm.
    // Points, solids and texts show the same number as a code.
    EXPECT_EQ(l[7], "線幅　　　　　：0.35mm"_sjis);
    EXPECT_EQ(l[8], "属性フラグ　　：0x0000"_sjis);
    EXPECT_EQ(l[9], "開始点Ｘ(図寸)：      12.50000000mm"_sjis);
    EXPECT_EQ(l[14], "--------------");
    // 12.5 / 0.01 = 1250. Numbers are right-aligned to 17 places with eight decimals, and the
    // thousands comma takes one of these places.
    EXPECT_EQ(l[15], "開始点Ｘ(実寸)：   1,250.00000000mm"_sjis);
    // The line runs from (12.5, 0) to (-1, 0), straight towards negative X, hence 180 degrees.
    EXPECT_EQ(l[20], "傾き角度　　　：180°"_sjis);
}

TEST_F(FormatterTest, FlagsAreFourUpperCaseHexDigitsAndAZeroLengthLineHasAngleZero) {
    TEntJwwSen line;
    line.Base = OnLayer(0);
    line.Base.Flags = 0xABCD;
    line.Base.CurveAttr = -1;
    const TInfoLines l = Lines(FormatSenInfo, line, kSenInfoLines);
    // The curve number is printed as an unsigned 32-bit value, so -1 appears as 4294967295.
    EXPECT_EQ(l[2], "曲線属性番号　：4294967295"_sjis);
    EXPECT_EQ(l[8], "属性フラグ　　：0xABCD"_sjis);
    // Both ends lie at (0, 0), which gives no direction, and the report shows 0.
    EXPECT_EQ(l[20], "傾き角度　　　：0°"_sjis);
}

TEST_F(FormatterTest, AnArcSaysFlatnessWithItsOwnFirstCharacter) {
    TEntJwwEnko arc;
    arc.Base = OnLayer(0);
    arc.Base.PenWidth = 35;
    arc.Radius = 2;
    arc.Flatness = 0.5;
    // Arc angles are stored in radians and shown in degrees: pi / 2 becomes 90 and pi becomes 180.
    arc.StartAngle = std::numbers::pi / 2;
    arc.ArcAngle = std::numbers::pi;
    arc.FullCircle = 1;
    const TInfoLines l = Lines(FormatEnkoInfo, arc, kEnkoInfoLines);
    EXPECT_EQ(l[7], "線幅　　　　　：0.35mm"_sjis);
    EXPECT_EQ(l[11], "半　径　(図寸)：       2.00000000mm"_sjis);
    // The arc's label begins with 偏, while the arc solid's label for the same property begins with
    // 扁, so the two cannot share one string.
    EXPECT_EQ(l[17], "偏平率　　　　：       0.50000000"_sjis);
    EXPECT_EQ(l[18], "開始角度　　　：90°"_sjis);
    EXPECT_EQ(l[19], "円弧角度　　　：180°"_sjis);
    EXPECT_EQ(l[21], "全円フラグ　　：1"_sjis);
}

TEST_F(FormatterTest, APointShowsItsPenWidthAsStoredAndItsCodeSigned) {
    TEntJwwTen point;
    point.Base = OnLayer(0);
    point.Base.PenWidth = 35;
    point.Code = -3;
    point.Scale = 1.5;
    const TInfoLines l = Lines(FormatTenInfo, point, kTenInfoLines);
    EXPECT_EQ(l[7], "線幅コード　　：35"_sjis);
    // The code keeps its sign, unlike the curve attribute number.
    EXPECT_EQ(l[15], "点コード　　　：-3"_sjis);
    EXPECT_EQ(l[17], "倍率　　　　　：       1.50000000"_sjis);
}

TEST_F(FormatterTest, ATextShowsItsPenWidthInHexAndAnEmptyFontNameAsTheLabelAlone) {
    TEntJwwMoji text;
    text.Base = OnLayer(0);
    text.Base.PenWidth = 35;
    text.SizeX = 2.5;
    text.Angle = 30;
    text.Text = "文字"_sjis;
    const TInfoLines l = Lines(FormatMojiInfo, text, kMojiInfoLines);
    // 35 is 2 * 16 + 3, printed as four hex digits.
    EXPECT_EQ(l[7], "線幅コード　　：0x0023"_sjis);
    // Text sizes and angles drop trailing zeros, unlike coordinates with their fixed eight
    // decimals.
    EXPECT_EQ(l[22], "文字　横(図寸)：2.5mm"_sjis);
    // A text's angle is already in degrees and is shown unchanged.
    EXPECT_EQ(l[25], "傾き角度　　　：30°"_sjis);
    EXPECT_EQ(l[26], "フォント名　　："_sjis);
    EXPECT_EQ(l[27], "文字内容　　　：文字"_sjis);
    // The JWS and clipboard records are the same.
    TInfoLines again(l.size(), "untouched");
    FormatMoji2Info(2, text, again);
    EXPECT_EQ(again, l);
}

TEST_F(FormatterTest, ADimensionFillsFortySevenLinesOrOneHundredSixtyWithItsSxfParts) {
    TEntJwwSunpo dim;
    dim.Line.Base = OnLayer(1);
    dim.Line.EndX = 10;
    dim.Text.Text = "10";
    TInfoLines l = Lines(FormatSunpoInfo, dim, kSunpoInfoLines);
    // The 2 is where the element starts in the list, and the second number is the line within the
    // element. EndX 10 on layer 1 gives 10 / 0.01 = 1000.
    EXPECT_EQ(l[2 + 15], "終了点Ｘ(実寸)：   1,000.00000000mm"_sjis); // the line's own layer scale
    EXPECT_EQ(l[2 + 19], "============================");
    EXPECT_EQ(l[2 + 45], "文字内容　　　：10"_sjis);
    EXPECT_EQ(l[2 + 46], "============================");

    dim.SxfMode = 1;
    l = Lines(FormatSunpoInfo, dim, kSxfSunpoInfoLines);
    EXPECT_EQ(l[2 + 47], "SXF対応：補助線１"_sjis);
    EXPECT_EQ(l[2 + 67], "============================");
    EXPECT_EQ(l[2 + 68], "SXF対応：補助線２"_sjis);
    EXPECT_EQ(l[2 + 89], "SXF対応：端点１"_sjis);
    EXPECT_EQ(l[2 + 106], "============================");
    EXPECT_EQ(l[2 + 125], "SXF対応：基点１"_sjis);
    EXPECT_EQ(l[2 + 143], "SXF対応：基点２"_sjis);
    EXPECT_EQ(l[2 + 159], "倍率　　　　　：       0.00000000"_sjis);
    // The count comes from the record itself, so a caller can size the list before formatting.
    EXPECT_EQ(SunpoInfoLineCount(dim), 160);
}

TEST_F(FormatterTest, TheUnitSquareHasSidesOnePerimeterFourAndAreaOne) {
    TEntJwwSolid solid;
    solid.Base = OnLayer(0);
    solid.Base.LineType = 100;
    solid.Base.PenWidth = 35;
    // With the fields left at 0 the corners are (0, 0), (1, 0), (1, 1) and (0, 1), in order around
    // the square.
    solid.X2 = 1;
    solid.X3 = 1;
    solid.Y3 = 1;
    solid.Y4 = 1;
    const TInfoLines l = Lines(FormatSolidInfo, solid, kSolidInfoLines);
    EXPECT_EQ(l[7], "線幅コード　　：35"_sjis);
    EXPECT_EQ(l[28], "第1～2長(図寸)：       1.00000000mm"_sjis);
    EXPECT_EQ(l[32], "第1～4長(図寸)：       4.00000000mm"_sjis);
    EXPECT_EQ(l[33], "第1～4面積(図)：       1.00000000mm2"_sjis);
    EXPECT_EQ(l[40], "第1～4面積(実)：       1.00000000mm2"_sjis);
}

TEST_F(FormatterTest, ThreeCornersOnOneLineHaveTheAreaZeroNeverNaN) {
    TEntJwwSolid solid;
    solid.Base = OnLayer(0);
    // Corners on one line whose Heron product rounds to -2e-15 for the first triangle.
    solid.X2 = 0.1;
    solid.Y2 = 0.6000000000000001;
    solid.X3 = 0.5;
    solid.Y3 = 3.0000000000000004;
    // Corner 4 repeats corner 3, so the second triangle is empty and the result rests on the
    // first. The square root of its slightly negative product would be NaN, so the area has to
    // come out as 0.
    solid.X4 = solid.X3;
    solid.Y4 = solid.Y3;
    const TInfoLines l = Lines(FormatSolidInfo, solid, kSolidInfoLines);
    EXPECT_EQ(l[33], "第1～4面積(図)：       0.00000000mm2"_sjis);
}

TEST_F(FormatterTest, ArcSolidsEndByTheirLineType) {
    TEntJwwSolid solid;
    solid.Base = OnLayer(1);
    solid.X2 = 3; // radius
    solid.Y2 = 1; // flatness
    solid.Y4 = 2; // last value
    solid.Base.LineType = 101;
    // The line type decides what the last value means. Type 101 prints it as a plain number and
    // ends with a rule; type 105 prints it as an inner diameter in both sizes, 2 and 2 / 0.01 =
    // 200, in the same number of lines.
    TInfoLines l = Lines(FormatSolidInfo, solid, kArcSolidInfoLines);
    EXPECT_EQ(l[18], "扁平率　　　　：       1.00000000"_sjis);
    EXPECT_EQ(l[22], "他　　　　　　：       2.00000000"_sjis);
    EXPECT_EQ(l[23], "--------------");
    solid.Base.LineType = 105;
    l = Lines(FormatSolidInfo, solid, kArcSolidInfoLines);
    EXPECT_EQ(l[22], "内　径　(図寸)：       2.00000000mm"_sjis);
    EXPECT_EQ(l[23], "内　径　(実寸)：     200.00000000mm"_sjis);
}

struct GeneralCase {
    const char* name;
    double value;
    const char* text;
};

class GeneralFormTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormTest, WritesTheValue) {
    EXPECT_EQ(ReportGeneral(GetParam().value), GetParam().text);
}

// The cases sit on both sides of each switch to exponent form: 0.00001 is written out but 1.5e-6
// is not, and fifteen digits are written out but 1e15 is not. The exponent has no plus sign or
// leading zeros, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralFormTest,
    ::testing::Values(GeneralCase{"Small", 1.5e-6, "1.5E-6"}, GeneralCase{"Lowest", 0.00001, "0.00001"},
                      GeneralCase{"Large", 1e15, "1E15"},
                      GeneralCase{"BelowLarge", 999999999999999.0, "999999999999999"},
                      GeneralCase{"NegativeZero", -0.0, "0"},
                      GeneralCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "NAN"},
                      GeneralCase{"Infinite", -std::numeric_limits<double>::infinity(), "-INF"},
                      GeneralCase{"Fraction", 0.35, "0.35"}),
    [](const ::testing::TestParamInfo<GeneralCase>& info) { return std::string(info.param.name); });

} // namespace

// ---- JWC drawings and JWK symbols ----

namespace {

// One element of each kind on layer 0-1 (layer scale 0.01): a JWC drawing stores drawing sizes, a
// JWK symbol real sizes.
struct LegacyElements {
    // After the two end points come line type 2, colour 3 and the layer byte. The line runs from
    // (20, 0) to (20, 30), so its length is 30 and its angle 90 degrees.
    std::vector<TEntJwcSen> Lines{TEntJwcSen{20, 0, 20, 30, 2, 3, 0x01}};
    std::vector<TEntJwcEnko> Arcs{TEntJwcEnko{1, 2, 5, 0.5f, 12.3f, 90, 30, 1, 4, 0x01}};
    std::vector<TEntJwcTen> Points{TEntJwcTen{7, 8, 0x01, 5}};
    std::vector<TEntJwcTen> Virtual{TEntJwcTen{3, 4, 0x01, 0}, TEntJwcTen{9, 9, 0x01, 0}};
    // The first text uses style 2, the third entry of Styles. The second asks for style 99, beyond
    // the list.
    std::vector<TEntJwcMoji2> Texts{TEntJwcMoji2{0, 0, 0, 10, 0, 2, 0x01, 0, 0, "文字"_sjis},
                                    TEntJwcMoji2{0, 0, 0, 10, 0, 99, 0x01, 0, 0, "x"}};
    std::vector<TEntJwcMojiStyle> Styles{{}, {}, TEntJwcMojiStyle{6, 25, 30, 5}};

    LegacyDrawingView View(bool symbol) const {
        LegacyDrawingView v;
        v.Lines = Lines;
        v.Arcs = Arcs;
        v.Points = Points;
        v.Texts = Texts;
        v.Styles = Styles;
        // A symbol's view is given no virtual points, and kind 4 then means its texts.
        if (!symbol) v.VirtualPoints = Virtual;
        v.IsSymbol = symbol;
        return v;
    }
};

class LegacyInfoTest : public FormatterTest {
protected:
    LegacyElements e_;
};

struct LegacyKindCase {
    const char* name;
    bool symbol;
    // The pick is a kind followed by an element index. The index counts from 0, except for virtual
    // points, which count from 1.
    TLegacyPick pick;
    size_t lines;
    const char* label;
};

// A virtual point has one line less than a point because it has no colour. A symbol's text has
// four less than a drawing's: the style's colour, width, height and spacing.
const LegacyKindCase kLegacyKinds[] = {
    {"JwcLine", false, {1, 0}, 18, "要素種別：直線"}, {"JwcArc", false, {2, 0}, 18, "要素種別：円円弧"},
    {"JwcPoint", false, {3, 0}, 9, "要素種別：点"},   {"JwcVirtualPoint", false, {4, 2}, 8, "要素種別：仮点"},
    {"JwcText", false, {5, 0}, 23, "要素種別：文字"}, {"JwkLine", true, {1, 0}, 18, "要素種別：直線"},
    {"JwkArc", true, {2, 0}, 18, "要素種別：円円弧"}, {"JwkPoint", true, {3, 0}, 9, "要素種別：点"},
    {"JwkText", true, {4, 0}, 19, "要素種別：文字"},
};

TEST_F(LegacyInfoTest, EachKindHasItsLineCountLabelAndLayer) {
    for (const LegacyKindCase& c : kLegacyKinds) {
        SCOPED_TRACE(c.name);
        const TInfoLines l = LegacyElementReport(e_.View(c.symbol), c.pick);
        // Stops the test on a wrong count, since the fixed indices below would otherwise reach
        // past a short report.
        ASSERT_EQ(l.size(), c.lines);
        EXPECT_EQ(l[0], Utf8ToCp932(c.label));
        EXPECT_EQ(l[2], "レイヤグループ：0"_sjis);
        EXPECT_EQ(l[3], "レイヤ　　　　：1"_sjis);
        for (size_t i = 0; i < l.size(); ++i)
            EXPECT_FALSE(l[i].empty()) << "line " << i;
    }
}

TEST_F(LegacyInfoTest, AJwcLineShowsItsStoredSizeAsDrawingSizeAndAJwkLineAsRealSize) {
    const TInfoLines jwc = LegacyElementReport(e_.View(false), {1, 0});
    // The shown number is the index plus one.
    EXPECT_EQ(jwc[1], "要素番号：1"_sjis);
    EXPECT_EQ(jwc[4], "線色番号　　　：3"_sjis);
    EXPECT_EQ(jwc[5], "線種番号　　　：2"_sjis);
    EXPECT_EQ(jwc[6], "開始点Ｘ(図寸)：      20.00000000mm"_sjis);
    EXPECT_EQ(jwc[10], "長さ　　(図寸)：      30.00000000mm"_sjis);
    EXPECT_EQ(jwc[11], "--------------");
    EXPECT_EQ(jwc[12], "開始点Ｘ(実寸)：   2,000.00000000mm"_sjis);
    EXPECT_EQ(jwc[16], "長さ　　(実寸)：   3,000.00000000mm"_sjis);
    EXPECT_EQ(jwc[17], "傾き角度　　　：90°"_sjis);

    // A symbol's stored 2000 is a real size, so its drawing size is 2000 * 0.01 = 20, the reverse
    // of the drawing's conversion above.
    e_.Lines[0].X1 = 2000;
    const TInfoLines jwk = LegacyElementReport(e_.View(true), {1, 0});
    EXPECT_EQ(jwk[6], "開始点Ｘ(図寸)：      20.00000000mm"_sjis);
    EXPECT_EQ(jwk[12], "開始点Ｘ(実寸)：   2,000.00000000mm"_sjis);
}

TEST_F(LegacyInfoTest, AnArcShowsItsSinglePrecisionAnglesWidened) {
    const TInfoLines l = LegacyElementReport(e_.View(false), {2, 0});
    EXPECT_EQ(l[8], "半　径　(図寸)：       5.00000000mm"_sjis);
    EXPECT_EQ(l[12], "半　径　(実寸)：     500.00000000mm"_sjis);
    EXPECT_EQ(l[14], "偏平率　　　　：       0.50000000"_sjis);
    // 12.3 has no exact single-precision value, and widening it to double exposes the difference
    // within the fifteen digits shown. These angles are stored in degrees, unlike those of the JWW
    // arc.
    EXPECT_EQ(l[15], "開始角度　　　：12.3000001907349°"_sjis);
    EXPECT_EQ(l[16], "終了角度　　　：90°"_sjis);
    EXPECT_EQ(l[17], "傾き角度　　　：30°"_sjis);
}

TEST_F(LegacyInfoTest, AVirtualPointIsNumberedByItsSlotAndHasNoColour) {
    const TInfoLines l = LegacyElementReport(e_.View(false), {4, 2});
    // The slot already counts from 1 and is shown as it is, without the one added for other kinds.
    EXPECT_EQ(l[1], "要素番号：2"_sjis);
    EXPECT_EQ(l[4], "描画点Ｘ(図寸)：       9.00000000mm"_sjis);
    EXPECT_EQ(l[7], "描画点Ｙ(実寸)：     900.00000000mm"_sjis);
    // Slot 1 is the first virtual point; a symbol has none, its kind 4 is its texts.
    EXPECT_EQ(LegacyElementReport(e_.View(false), {4, 1})[4], "描画点Ｘ(図寸)：       3.00000000mm"_sjis);
    EXPECT_TRUE(LegacyElementReport(e_.View(false), {4, 0}).empty());
    EXPECT_EQ(LegacyElementReport(e_.View(true), {4, 1})[0], "要素種別：文字"_sjis);
}

TEST_F(LegacyInfoTest, AJwcTextShowsItsStyleAndAJwkTextNeither) {
    const TInfoLines jwc = LegacyElementReport(e_.View(false), {5, 0});
    EXPECT_EQ(jwc[4], "文字種番号　　：2"_sjis);
    EXPECT_EQ(jwc[5], "線色番号　　　：6"_sjis);
    EXPECT_EQ(jwc[17], "--------------");
    // Style sizes are stored in tenths of a millimetre: 25, 30 and 5 become 2.5, 3 and 0.5.
    EXPECT_EQ(jwc[18], "文字　横(図寸)：2.5mm"_sjis);
    EXPECT_EQ(jwc[19], "文字　縦(図寸)：3mm"_sjis);
    EXPECT_EQ(jwc[20], "文字間隔(図寸)：0.5mm"_sjis);
    EXPECT_EQ(jwc[21], "傾き角度　　　：90°"_sjis);
    EXPECT_EQ(jwc[22], "文字内容　　　：文字"_sjis);

    const TInfoLines jwk = LegacyElementReport(e_.View(true), {4, 0});
    EXPECT_EQ(jwk[4], "文字種番号　　：2"_sjis);
    EXPECT_EQ(jwk[5], "開始点Ｘ(図寸)：       0.00000000mm"_sjis);
    EXPECT_EQ(jwk[16], "--------------");
    EXPECT_EQ(jwk[18], "文字内容　　　：文字"_sjis);

    // A style number without a style shows colour and sizes 0.
    const TInfoLines none = LegacyElementReport(e_.View(false), {5, 1});
    EXPECT_EQ(none[5], "線色番号　　　：0"_sjis);
    EXPECT_EQ(none[18], "文字　横(図寸)：0mm"_sjis);
}

TEST_F(LegacyInfoTest, APickThatNamesNoElementGivesNoReport) {
    // Index 1 is just past the single line, and -1 lies before it. Both give an empty list.
    EXPECT_TRUE(LegacyElementReport(e_.View(false), {1, 1}).empty());
    EXPECT_TRUE(LegacyElementReport(e_.View(false), {1, -1}).empty());
    EXPECT_TRUE(LegacyElementReport(e_.View(true), {5, 0}).empty()); // a symbol's texts are kind 4
    EXPECT_TRUE(LegacyElementReport(e_.View(false), {6, 0}).empty());
}

} // namespace
