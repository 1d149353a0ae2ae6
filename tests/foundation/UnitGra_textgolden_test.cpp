// Text as it looks: each style rendered through the text renderer on a QImage in the IPA fonts and
// compared with its golden PNG. A light blue line runs from each text's start to its end point.

#include "foundation/UnitGra.h"
#include "foundation/UnitGra_text.h"
#include "platform/Cp932.h"
#include "platform/PainterFont.h"
#include "platform/TPainterCanvas.h"
#include "support/GoldenImage.h"
#include "support/GuiApp.h"
#include "support/RenderFixture.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace karvo {
namespace {

using namespace karvo::literals;
using test::SetTestView;

constexpr TCanvasColor kBlack = 0x000000;
constexpr TCanvasColor kGuide = 0xFFC080; // light blue
// At this scale a picture of 400 by 80 pixels shows 100 by 20 mm, which bounds the coordinates the
// tests below can use.
constexpr double kScale = 4;              // pixels per millimetre

// Filled by position in the tests, in the order GraTextEntity takes its arguments. Height comes
// before width, and the numbers all share one type, so swapping two of them compiles and only
// shows up in the picture.
struct TTextLine {
    int32_t flags;
    std::string face;
    double x1, y1, x2, y2, height, width, spacing;
    std::string text;
};

class GraTextGoldenTest : public test::RenderTest {
protected:
    // The application object must exist before a test touches fonts, since Qt needs it to find and
    // draw them.
    void SetUp() override {
        RenderTest::SetUp();
        test::EnsureGuiApp();
    }

    // The lines drawn on a white picture of the given size in pixels, 4 pixels per millimetre.
    QImage Render(int width, int height, const std::vector<TTextLine>& lines) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Puts the view's origin at world (0, 0). World y grows upwards, so in a picture 80 pixels
        // high a text at y = 11 stands above one at y = 2.
        SetTestView(0, 0, kScale, width, height);
        {
            // The inner block ends the canvas's life before the image is handed back.
            TPainterCanvas painter(image);
            for (const TTextLine& line : lines) {
                // Set anew for each text, because the turn before left the pen black. The guide is
                // drawn first so that the text lies over it.
                GraSetPen(painter, kGuide, 0, 1);
                GraSegment(painter, line.x1, line.y1, line.x2, line.y2);
                GraSetPen(painter, kBlack, 0, 1);
                GraTextEntity(painter, line.flags, line.face, line.x1, line.y1, line.x2, line.y2, line.height,
                              line.width, line.spacing, line.text);
            }
        }
        return image;
    }

    // An empty string from the comparison means a match; otherwise the string becomes the failure
    // message.
    void ExpectGolden(const QImage& image, const std::string& name) {
        const std::string difference = test::CompareWithGolden(image, name);
        EXPECT_TRUE(difference.empty()) << difference;
    }
};

// Face names are kept as CP932 bytes, so the "@" and "@@" prefixes used below can simply be joined
// in front.
const std::string kGothic = "ＭＳ ゴシック"_sjis;
const std::string kMincho = "ＭＳ 明朝"_sjis;

// The golden pictures hold glyphs of these two fonts. QFontInfo reports the family Qt really
// picked, not the one asked for, so a machine that substitutes another font fails here with a
// clear name instead of only as picture differences.
TEST_F(GraTextGoldenTest, WindowsFacesAreTheIpaFonts) {
    TCanvasFont font;
    font.Height = 32;
    font.Face = kGothic;
    EXPECT_EQ(QFontInfo(RealizeFont(font)).family().toStdString(), "IPAGothic");
    font.Face = kMincho;
    EXPECT_EQ(QFontInfo(RealizeFont(font)).family().toStdString(), "IPAMincho");
}

TEST_F(GraTextGoldenTest, Plain) {
    ExpectGolden(Render(400, 80,
                        {{0, kGothic, 5, 11, 95, 11, 7, 7, 0.5, "平面図 Plan-1 ｱｲｳ"_sjis},
                         {0, kMincho, 5, 2, 95, 2, 7, 7, 0, "明朝の文字（ＡＢ）"_sjis}}),
                 "text-plain");
}

// Flag 1 alone differs from the plain test's flag 0; sizes and positions are the same.
TEST_F(GraTextGoldenTest, Bold) {
    ExpectGolden(Render(400, 80,
                        {{1, kGothic, 5, 11, 95, 11, 7, 7, 0.5, "太字の図面 Bold"_sjis},
                         {1, kMincho, 5, 2, 95, 2, 7, 7, 0, "明朝の太字"_sjis}}),
                 "text-bold");
}

// Flags combine as bits: 2 gives the slant, and 2 | 4 adds the underline in the second text.
TEST_F(GraTextGoldenTest, Italic) {
    ExpectGolden(Render(400, 80,
                        {{2, kGothic, 5, 11, 95, 11, 7, 7, 0.5, "斜体の文字 Italic"_sjis},
                         {2 | 4, kMincho, 5, 2, 95, 2, 7, 7, 0, "斜体に下線"_sjis}}),
                 "text-italic");
}

TEST_F(GraTextGoldenTest, VerticalFaces) {
    // Vertical texts run down from their start point; the drawer passes the record's width as the
    // height and its height as the width, so the cells are 8 mm long and 7 (or 4) mm deep.
    ExpectGolden(Render(240, 400,
                        {{0, "@" + kMincho, 4, 96, 4, 4, 7, 8, 0, "縦書き（ABC）ー。"_sjis},
                         {0, "@" + kGothic, 20, 96, 20, 4, 4, 8, 0, "細い縦書きです"_sjis},
                         {4, "@" + kGothic, 33, 96, 33, 4, 6, 6, 1, "下線Ａ1"_sjis},
                         {0, "@@" + kGothic, 56, 50, 56, 96, 6, 6, 0, "逆さ文字AB"_sjis}}),
                 "text-vertical");
}

// The same words in the same face and size with and without "@@", so one picture shows what the
// prefix changes.
TEST_F(GraTextGoldenTest, DoubleAtFace) {
    ExpectGolden(Render(400, 80,
                        {{0, "@@" + kGothic, 5, 12, 95, 12, 7, 7, 0.5, "半回転の文字 AB"_sjis},
                         {0, kGothic, 5, 2, 95, 2, 7, 7, 0.5, "半回転の文字 AB"_sjis}}),
                 "text-doubleat");
}

// End points are the start plus a length along the angle: 75 mm at 30 degrees from (20, 4) ends
// near (84.95, 41.5), and 50 mm at 120 degrees from (96, 8) near (71, 51.3). The third text ends
// left of its start, which makes 180 degrees.
TEST_F(GraTextGoldenTest, Turned) {
    const double a = 30.0 / 180 * std::numbers::pi;
    const double b = 120.0 / 180 * std::numbers::pi;
    ExpectGolden(Render(400, 280,
                        {{0, kGothic, 20, 4, 20 + 75 * std::cos(a), 4 + 75 * std::sin(a), 6, 6, 0.5,
                          "回転した文字 30°"_sjis},
                         {0, kMincho, 96, 8, 96 + 50 * std::cos(b), 8 + 50 * std::sin(b), 6, 6, 0,
                          "百二十度 120°"_sjis},
                         {0, kGothic, 95, 66, 40, 66, 5, 5, 0, "左向き"_sjis}}),
                 "text-turned");
}

// Character height and width differ here: 6 by 12 is twice as wide as high, 7 by 3.5 half as wide.
// The third text is square, for comparison.
TEST_F(GraTextGoldenTest, Stretched) {
    ExpectGolden(Render(400, 120,
                        {{0, kGothic, 5, 20, 95, 20, 6, 12, 0, "横長の文字"_sjis},
                         {0, kMincho, 5, 10, 95, 10, 7, 3.5, 0, "縦長の文字 Narrow"_sjis},
                         {0, kGothic, 5, 2, 95, 2, 5, 5, 0, "文字間隔・・"_sjis}}),
                 "text-stretched");
}

// Both texts pass flags 0, so the styles in the picture come from the ^ codes inside the strings.
// The picture is 480 pixels wide, 120 mm, to hold the longer lines.
TEST_F(GraTextGoldenTest, InlineCodes) {
    ExpectGolden(
        Render(480, 80,
               {{0, kGothic, 4, 11, 116, 11, 7, 7, 0, "^!太字^#と^/斜体^#と^_下線^#と^-取消^#"_sjis},
                {0, kMincho, 4, 2, 116, 2, 7, 7, 0, "m^u2 H^d2O ○^n1 ○^w12 小^c小 ^$8赤^$6青"_sjis}}),
        "text-codes");
}

} // namespace
} // namespace karvo
