// Fonts on the QPainter canvas: the logical font's cell height and average width become the Qt
// font's metrics, and the "@" faces stand two-byte characters upright along a run that goes down.

#include "platform/Cp932.h"
#include "platform/PainterFont.h"
#include "platform/TPainterCanvas.h"
#include "platform/VerticalText.h"
#include "support/GuiApp.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace karvo {
namespace {

using namespace karvo::literals;

constexpr TCanvasColor kRed = 0x0000FF;

QImage WhiteImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Bounding box of the pixels that are not white.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

// The text written at (60, 20) with the font, on a white 120 x 140 picture.
QImage Written(const TCanvasFont& font, const std::string& text,
               const TCanvasBrush& brush = {0, TBrushStyle::Clear}) {
    QImage image = WhiteImage(120, 140);
    TPainterCanvas canvas(image);
    canvas.Font = font;
    canvas.Brush = brush;
    canvas.TextOut(60, 20, text);
    return image;
}

TCanvasFont Font(const std::string& face, int32_t height, int32_t width, int32_t escapement) {
    TCanvasFont font;
    font.Face = face;
    font.Height = height;
    font.Width = width;
    font.Escapement = escapement;
    return font;
}

class VerticalTextTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureGuiApp(); }
};

TEST_F(VerticalTextTest, CellHeightAndAverageWidthGiveTheFontsMetrics) {
    for (const std::string& face : {"ＭＳ ゴシック"_sjis, "ＭＳ 明朝"_sjis, "@ＭＳ 明朝"_sjis}) {
        for (int32_t width : {10, 15, 30}) {
            const QFont font = RealizeFont(Font(face, 30, width, 0));
            const QFontMetricsF metrics(font);
            EXPECT_NEAR(metrics.ascent() + metrics.descent(), 30, 0.6) << Cp932ToUtf8(face);
            // A two-byte character advances by twice the average width, as the layout assumes.
            EXPECT_NEAR(metrics.horizontalAdvance(QChar(0x3042)), 2 * width, 0.02 * 2 * width)
                << Cp932ToUtf8(face) << " " << width;
        }
    }
    EXPECT_EQ(QFontInfo(RealizeFont(Font("@ＭＳ 明朝"_sjis, 30, 15, 0))).family().toStdString(), "IPAMincho");
    EXPECT_TRUE(IsVerticalFace("@ＭＳ 明朝"_sjis));
    EXPECT_FALSE(IsVerticalFace("ＭＳ 明朝"_sjis));
}

TEST_F(VerticalTextTest, TwoByteCharactersStandUprightOnARunGoingDown) {
    const std::string bar = "ー"_sjis; // a horizontal stroke when upright
    const QRect upright = InkBox(Written(Font("@IPAGothic", 20, 10, 2700), bar));
    const QRect lying = InkBox(Written(Font("IPAGothic", 20, 10, 2700), bar));
    ASSERT_FALSE(upright.isEmpty());
    ASSERT_FALSE(lying.isEmpty());
    EXPECT_GT(upright.width(), 2 * upright.height());
    EXPECT_GT(lying.height(), 2 * lying.width());
    // Both lie in the cell, which runs down from the point with its depth to the left of it.
    for (const QRect& box : {upright, lying}) {
        EXPECT_GE(box.left(), 60 - 20 - 1);
        EXPECT_LE(box.right(), 60);
        EXPECT_GE(box.top(), 20 - 1);
        EXPECT_LE(box.bottom(), 20 + 20);
    }
}

TEST_F(VerticalTextTest, TurnedCharacterFillsItsCell) {
    // A black square in a cell 40 long and 16 deep: upright it is 16 wide and 40 high.
    const QRect box = InkBox(Written(Font("@IPAGothic", 16, 20, 2700), "■"_sjis));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 60 - 16 - 1);
    EXPECT_LE(box.right(), 60);
    EXPECT_GE(box.top(), 20 - 1);
    EXPECT_LE(box.bottom(), 20 + 40);
    // The square takes three quarters of the em of the face in both directions.
    EXPECT_GT(box.width(), 16 * 0.6);
    EXPECT_GT(box.height(), 40 * 0.6);
    EXPECT_GT(box.height(), 2 * box.width());
    // Two of them take two cells along the run.
    const QRect two = InkBox(Written(Font("@IPAGothic", 16, 20, 2700), "■■"_sjis));
    EXPECT_GT(two.height(), 40 + 40 * 0.6);
    EXPECT_LE(two.bottom(), 20 + 80);
}

TEST_F(VerticalTextTest, OneByteCharactersLieAlongTheRun) {
    const QRect box = InkBox(Written(Font("@IPAGothic", 20, 10, 2700), "-"));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), box.width()); // the hyphen runs down with the text
}

TEST_F(VerticalTextTest, SolidBrushFillsTheCells) {
    const QImage image = Written(Font("@IPAGothic", 20, 10, 2700), "　"_sjis, {kRed, TBrushStyle::Solid});
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(50, 30), red);
    EXPECT_EQ(image.pixel(62, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(50, 45), qRgb(255, 255, 255)); // the cell is 20 long
}

} // namespace
} // namespace karvo
