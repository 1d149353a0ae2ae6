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
        GraAttribute = std::make_unique<TgraAttribute>();
        GraAttribute->SetLayerStateScale(1, 1, 0.01);
    }
    void TearDown() override { GraAttribute.reset(); }

    static TEntJwwBase OnLayer(uint16_t layer) {
        TEntJwwBase b;
        b.LineType = 1;
        b.PenColor = 1;
        b.Layer = layer;
        return b;
    }
    // Fills from line 2 of a list of 2 + n lines, as the report does for a top-level element.
    template <typename Format, typename Record> TInfoLines Lines(Format format, const Record& r, int32_t n) {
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
    EXPECT_EQ(l[7], "線幅　　　　　：0.35mm"_sjis);
    EXPECT_EQ(l[8], "属性フラグ　　：0x0000"_sjis);
    EXPECT_EQ(l[9], "開始点Ｘ(図寸)：      12.50000000mm"_sjis);
    EXPECT_EQ(l[14], "--------------");
    EXPECT_EQ(l[15], "開始点Ｘ(実寸)：   1,250.00000000mm"_sjis);
    EXPECT_EQ(l[20], "傾き角度　　　：180°"_sjis);
}

TEST_F(FormatterTest, FlagsAreFourUpperCaseHexDigitsAndAZeroLengthLineHasAngleZero) {
    TEntJwwSen line;
    line.Base = OnLayer(0);
    line.Base.Flags = 0xABCD;
    line.Base.CurveAttr = -1;
    const TInfoLines l = Lines(FormatSenInfo, line, kSenInfoLines);
    EXPECT_EQ(l[2], "曲線属性番号　：4294967295"_sjis);
    EXPECT_EQ(l[8], "属性フラグ　　：0xABCD"_sjis);
    EXPECT_EQ(l[20], "傾き角度　　　：0°"_sjis);
}

TEST_F(FormatterTest, AnArcSaysFlatnessWithItsOwnFirstCharacter) {
    TEntJwwEnko arc;
    arc.Base = OnLayer(0);
    arc.Base.PenWidth = 35;
    arc.Radius = 2;
    arc.Flatness = 0.5;
    arc.StartAngle = std::numbers::pi / 2;
    arc.ArcAngle = std::numbers::pi;
    arc.FullCircle = 1;
    const TInfoLines l = Lines(FormatEnkoInfo, arc, kEnkoInfoLines);
    EXPECT_EQ(l[7], "線幅　　　　　：0.35mm"_sjis);
    EXPECT_EQ(l[11], "半　径　(図寸)：       2.00000000mm"_sjis);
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
    EXPECT_EQ(l[7], "線幅コード　　：0x0023"_sjis);
    EXPECT_EQ(l[22], "文字　横(図寸)：2.5mm"_sjis);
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
    EXPECT_EQ(SunpoInfoLineCount(dim), 160);
}

TEST_F(FormatterTest, TheUnitSquareHasSidesOnePerimeterFourAndAreaOne) {
    TEntJwwSolid solid;
    solid.Base = OnLayer(0);
    solid.Base.LineType = 100;
    solid.Base.PenWidth = 35;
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
