// The QPainter canvas draws the pixels of the original device context: thin lines without their last
// pixel, rectangles without their right and bottom edge, even-odd polygons, 8-pixel hatches, and an
// XOR mode that a second drawing undoes.

#include "platform/TPainterCanvas.h"
#include "support/GuiApp.h"

#include <QImage>
#include <QPdfWriter>
#include <QPicture>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace karvo {
namespace {

// Canvas colours hold red in the lowest byte and blue in the third, the reverse of Qt's QRgb, so
// the two must not be mixed without converting.
constexpr TCanvasColor kWhite = 0xFFFFFF;
constexpr TCanvasColor kBlue = 0xFF0000;
constexpr TCanvasColor kRed = 0x0000FF;

QImage WhiteImage(int w, int h) {
    // A new QImage has undefined pixels, so it must be filled before anything is compared with it.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// 0x00BBGGRR of a pixel.
TCanvasColor PixelAt(const QImage& image, int x, int y) {
    // For pure blue qBlue gives 255, and 255 << 16 is 0xFF0000, which is kBlue. Alpha is dropped.
    const QRgb p = image.pixel(x, y);
    return TCanvasColor(qRed(p)) | TCanvasColor(qGreen(p)) << 8 | TCanvasColor(qBlue(p)) << 16;
}

// The image as rows of '#' (not white) and '.' (white), for readable failures.
std::string Picture(const QImage& image, int w, int h) {
    // Shows the top left w x h pixels, so w and h must not exceed the size of the image. Each row
    // ends in a line break, the last one too.
    std::string s;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            s += PixelAt(image, x, y) == kWhite ? '.' : '#';
        s += '\n';
    }
    return s;
}

class TCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureGuiApp(); }
};

TEST_F(TCanvasTest, ThinPenLeavesOutTheLastPixelAndAZeroLineDrawsNothing) {
    // Widths 0 and 1 must give the same one-pixel line.
    for (int width : {0, 1}) {
        QImage image = WhiteImage(12, 4);
        {
            // The block ends the painting before the pixels are read; the tests below do the same.
            TPainterCanvas canvas(image);
            canvas.Pen = {kBlue, width, TPenStyle::Solid, TPenMode::Copy};
            canvas.MoveTo(1, 1);
            // From x = 1 to x = 9 the pixels 1 to 8 are set, eight in all, and pixel 9 stays
            // white.
            canvas.LineTo(9, 1);
            canvas.MoveTo(5, 3);
            // Start and end are the same point, so the pixel left out is the only one and row 3
            // stays white.
            canvas.LineTo(5, 3);
            EXPECT_EQ(canvas.PenPos(), (TPixelPoint{5, 3}));
        }
        EXPECT_EQ(Picture(image, 12, 4), "............\n"
                                         ".########...\n"
                                         "............\n"
                                         "............\n")
            << "pen width " << width;
        EXPECT_EQ(PixelAt(image, 1, 1), kBlue);
    }
}

TEST_F(TCanvasTest, WidePenIsFlatEndedAndDrawsDashStylesSolid) {
    QImage image = WhiteImage(14, 7);
    {
        TPainterCanvas canvas(image);
        // Width 3 about y = 3 covers rows 2 to 4. Flat ends add nothing to the length, so columns
        // 2 to 11 are set, and the dot style leaves no gaps.
        canvas.Pen = {0, 3, TPenStyle::Dot, TPenMode::Copy};
        canvas.MoveTo(2, 3);
        canvas.LineTo(12, 3);
    }
    EXPECT_EQ(Picture(image, 14, 7), "..............\n"
                                     "..............\n"
                                     "..##########..\n"
                                     "..##########..\n"
                                     "..##########..\n"
                                     "..............\n"
                                     "..............\n");
}

TEST_F(TCanvasTest, ThinPenStylesUseTheDeviceDashLengths) {
    // Run lengths in pixels, inked and blank in turn: Dash 18, 6; Dot 3, 3; DashDot 9, 6, 3, 6;
    // DashDotDot 9, 3, 3, 3, 3, 3. All but Dot repeat after 24 pixels, so the last six of the 30
    // show the pattern starting again.
    const struct {
        TPenStyle style;
        const char* row;
    } cases[] = {
        {TPenStyle::Dash, "##################......######"},
        {TPenStyle::Dot, "###...###...###...###...###..."},
        {TPenStyle::DashDot, "#########......###......######"},
        {TPenStyle::DashDotDot, "#########...###...###...######"},
        {TPenStyle::Clear, ".............................."},
    };
    for (const auto& c : cases) {
        QImage image = WhiteImage(30, 1);
        {
            TPainterCanvas canvas(image);
            canvas.Pen = {0, 0, c.style, TPenMode::Copy};
            canvas.MoveTo(0, 0);
            // Ends one past the last column, because the end pixel is left out; this way all 30
            // columns belong to the line.
            canvas.LineTo(30, 0);
        }
        EXPECT_EQ(Picture(image, 30, 1), std::string(c.row) + "\n") << int(c.style);
    }
}

TEST_F(TCanvasTest, RectangleCoversLeftToRightMinusOneWithOutlineAndFill) {
    QImage image = WhiteImage(10, 7);
    {
        TPainterCanvas canvas(image);
        canvas.Pen = {kBlue, 1, TPenStyle::Solid, TPenMode::Copy};
        canvas.Brush = {kRed, TBrushStyle::Solid};
        // The corners come to columns 1 to 7 and rows 1 to 5: right 8 and bottom 6 are not
        // covered.
        canvas.Rectangle(8, 6, 1, 1); // corners in any order
    }
    EXPECT_EQ(Picture(image, 10, 7), "..........\n"
                                     ".#######..\n"
                                     ".#######..\n"
                                     ".#######..\n"
                                     ".#######..\n"
                                     ".#######..\n"
                                     "..........\n");
    // Two opposite corners carry the pen's colour and a pixel well inside carries the brush's.
    EXPECT_EQ(PixelAt(image, 1, 1), kBlue);
    EXPECT_EQ(PixelAt(image, 7, 5), kBlue);
    EXPECT_EQ(PixelAt(image, 4, 3), kRed);
}

TEST_F(TCanvasTest, FillRectUsesTheBrushOnly) {
    QImage image = WhiteImage(6, 4);
    {
        TPainterCanvas canvas(image);
        // A pen that would show if it were used: a blue outline, or one drawn in XOR mode, would
        // change the edge pixels.
        canvas.Pen = {kBlue, 1, TPenStyle::Solid, TPenMode::Xor};
        canvas.Brush = {kRed, TBrushStyle::Solid};
        // The box is left, top, right, bottom, with right and bottom left out: columns 1 to 3,
        // rows 1 and 2.
        canvas.FillRect({1, 1, 4, 3});
    }
    EXPECT_EQ(Picture(image, 6, 4), "......\n"
                                    ".###..\n"
                                    ".###..\n"
                                    "......\n");
    EXPECT_EQ(PixelAt(image, 1, 1), kRed);
}

TEST_F(TCanvasTest, PolygonFillsByTheAlternateRule) {
    // A five-pointed star drawn as one polygon: the pentagon in its middle is crossed twice by every
    // ray and stays unfilled.
    QImage image = WhiteImage(101, 101);
    {
        TPainterCanvas canvas(image);
        // Without an outline, the colours checked below come from the fill alone.
        canvas.Pen.Style = TPenStyle::Clear;
        canvas.Brush = {kBlue, TBrushStyle::Solid};
        const std::array<TPixelPoint, 5> star{{{50, 0}, {80, 95}, {2, 36}, {98, 36}, {20, 95}}};
        canvas.Polygon(star);
    }
    EXPECT_EQ(PixelAt(image, 50, 55), kWhite); // the middle
    EXPECT_EQ(PixelAt(image, 50, 15), kBlue);  // the top point
    EXPECT_EQ(PixelAt(image, 15, 40), kBlue);  // the left point
    EXPECT_EQ(PixelAt(image, 50, 98), kWhite); // outside, between the feet
}

TEST_F(TCanvasTest, HatchBrushesDrawEightPixelLinesAndKeepTheGround) {
    // onLine tells whether the hatch inks pixel (x, y). Adding 64 keeps x - y from going below
    // zero, since its lowest value here is -15 and % gives negative remainders for negative
    // numbers.
    const struct {
        TBrushStyle style;
        bool (*onLine)(int x, int y);
    } cases[] = {
        {TBrushStyle::Horizontal, [](int, int y) { return y % 8 == 3; }},
        {TBrushStyle::Vertical, [](int x, int) { return x % 8 == 4; }},
        // Forward diagonal: top left down to bottom right, so x - y is constant along a line.
        {TBrushStyle::FDiagonal, [](int x, int y) { return (x - y + 64) % 8 == 0; }},
        // Backward diagonal: bottom left up to top right, so x + y is constant along a line.
        {TBrushStyle::BDiagonal, [](int x, int y) { return (x + y) % 8 == 7; }},
        {TBrushStyle::Cross, [](int x, int y) { return y % 8 == 3 || x % 8 == 4; }},
        {TBrushStyle::DiagCross, [](int x, int y) { return (x - y + 64) % 8 == 0 || (x + y) % 8 == 7; }},
    };
    for (const auto& c : cases) {
        // Sixteen pixels hold two periods of the 8-pixel pattern each way, so its repetition is
        // checked as well.
        QImage image(16, 16, QImage::Format_RGB32);
        // A green ground tells the gaps of a hatch from a white or black background: pixels off
        // the lines must still be green.
        image.fill(QColor(0, 255, 0));
        {
            TPainterCanvas canvas(image);
            canvas.Pen.Style = TPenStyle::Clear;
            canvas.Brush = {kBlue, c.style};
            canvas.Rectangle(0, 0, 16, 16);
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                EXPECT_EQ(PixelAt(image, x, y), c.onLine(x, y) ? kBlue : TCanvasColor(0x00FF00))
                    << "style " << int(c.style) << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(TCanvasTest, XorTwiceRestoresEveryPixel) {
    // Every channel varies over the picture, so a wrong restoration cannot hide in a flat colour.
    // The products stay within a byte: 39 * 6 is 234 and 29 * 8 is 232.
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    }
    const QImage original = image.copy();
    // Makes a new canvas for each call, so both drawings start from the same state and have ended
    // before the images are compared.
    auto drawFigures = [&] {
        TPainterCanvas canvas(image);
        canvas.Pen = {kWhite, 0, TPenStyle::Solid, TPenMode::Xor};
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.MoveTo(0, 0);
        canvas.LineTo(39, 29);
        canvas.Rectangle(5, 5, 30, 20);
        canvas.Ellipse(10, 2, 36, 28);
        const std::array<TPixelPoint, 4> poly{{{2, 25}, {20, 3}, {38, 25}, {2, 25}}};
        canvas.Polyline(poly);
    };
    drawFigures();
    // Without this check, a drawing that did nothing would pass the final comparison.
    EXPECT_NE(image, original);
    // White XOR flips every channel of a touched pixel.
    const QRgb was = original.pixel(5, 10), now = image.pixel(5, 10);
    // Pixel (5, 10) lies on the left edge of the rectangle and on none of the other figures, so it
    // is flipped exactly once. The mask leaves the alpha byte out.
    EXPECT_EQ(now & 0xFFFFFF, ~was & 0xFFFFFF);
    drawFigures();
    EXPECT_EQ(image, original);
}

TEST_F(TCanvasTest, XorOnARecorderDrawsInCopyMode) {
    QPicture picture;
    {
        // A recorder has no pixels to measure, so the size is passed in and handed back by
        // PixelWidth.
        TPainterCanvas canvas(picture, 10, 10);
        EXPECT_EQ(canvas.PixelWidth(), 10);
        canvas.Pen = {kBlue, 0, TPenStyle::Solid, TPenMode::Xor};
        canvas.MoveTo(0, 2);
        canvas.LineTo(8, 2);
    }
    QImage image = WhiteImage(10, 4);
    {
        QPainter painter(&image);
        // Replayed on white, a real XOR with blue would leave yellow; finding blue shows that the
        // line was recorded as a plain copy.
        painter.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(PixelAt(image, 3, 2), kBlue);
}

TEST_F(TCanvasTest, PagedDeviceGivesItsPageSizeAndTakesEveryCall) {
    char path[] = "/tmp/karvo-canvas-XXXXXX.pdf";
    // mkstemps writes the unique name into the array, which therefore has to be writable; 4 is the
    // length of ".pdf".
    const int fd = mkstemps(path, 4);
    ASSERT_GE(fd, 0);
    // Only the name is needed from here on, because QPdfWriter opens the file by its path.
    close(fd);
    {
        QPdfWriter writer(QString::fromLatin1(path));
        writer.setResolution(300);
        // Declared after the writer, so it is destroyed first; both are gone before the file is
        // measured.
        TPainterCanvas canvas(writer);
        ASSERT_TRUE(canvas.IsActive());
        EXPECT_EQ(canvas.PixelWidth(), writer.width());
        EXPECT_EQ(canvas.PixelHeight(), writer.height());
        canvas.Pen = {kBlue, 0, TPenStyle::Dash, TPenMode::Xor}; // XOR is ignored on paper
        canvas.MoveTo(100, 100);
        canvas.LineTo(1000, 1000);
        canvas.Brush = {kRed, TBrushStyle::Cross};
        canvas.Rectangle(100, 100, 900, 600);
        canvas.TextOut(100, 700, "KARVO");
    }
    std::ifstream pdf(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the file size. A file that could not be
    // opened gives -1 and fails too.
    EXPECT_GT(static_cast<long>(pdf.tellg()), 500);
    std::remove(path);
}

TEST_F(TCanvasTest, CanvasOnANullImageDrawsNothing) {
    QImage none;
    TPainterCanvas canvas(none);
    EXPECT_FALSE(canvas.IsActive());
    EXPECT_EQ(canvas.PixelWidth(), 0);
    // None of these calls may fail without a device. The pen position is kept by the canvas
    // itself, so LineTo still moves it to (10, 10), and the shapes and the text after it leave it
    // there.
    canvas.MoveTo(0, 0);
    canvas.LineTo(10, 10);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.TextOut(0, 0, "x");
    const std::array<TPixelPoint, 3> points{{{0, 0}, {4, 0}, {0, 4}}};
    canvas.Polygon(points);
    EXPECT_EQ(canvas.PenPos(), (TPixelPoint{10, 10}));
}

TEST_F(TCanvasTest, TextIsWrittenBelowAndRightOfItsPointAndTurnsWithTheEscapement) {
    // Gives the smallest rectangle around all pixels that are not white. A null rectangle joined
    // with a pixel is that pixel, so the box starts at the first ink and stays empty when there is
    // none.
    auto inkBox = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (PixelAt(image, x, y) != kWhite) box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    };
    QImage flat = WhiteImage(100, 100);
    QImage turned = WhiteImage(100, 100);
    // The escapement counts tenths of a degree, so 900 is a quarter turn counter-clockwise.
    for (auto [image, escapement] : {std::pair{&flat, 0}, std::pair{&turned, 900}}) {
        TPainterCanvas canvas(*image);
        canvas.Font.Height = 20;
        canvas.Font.Escapement = escapement;
        canvas.Font.Face = "IPAGothic";
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.TextOut(50, 50, "\x81\xa1\x81\xa1"); // two full-width black squares
    }
    const QRect a = inkBox(flat), b = inkBox(turned);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_GE(a.left(), 50);
    EXPECT_GE(a.top(), 50);
    EXPECT_GT(a.width(), a.height()); // two squares side by side
    EXPECT_GE(b.left(), 50);          // turned to run upwards from the point
    // After the quarter turn the text runs upwards from its point and the side that was below it
    // now lies to the right. Hence the ink stays above row 50 and right of column 50.
    EXPECT_LE(b.bottom(), 50);
    EXPECT_GT(b.height(), b.width());
}

TEST_F(TCanvasTest, SolidBrushFillsTheTextCells) {
    QImage image = WhiteImage(60, 40);
    {
        TPainterCanvas canvas(image);
        canvas.Font.Height = 20;
        canvas.Brush = {kRed, TBrushStyle::Solid};
        // Spaces have no ink, so red can only come from the background of their cells.
        canvas.TextOut(10, 10, "  ");
    }
    EXPECT_EQ(PixelAt(image, 12, 12), kRed);
    // One pixel left of the starting point, and on the next line one pixel above it: the filled
    // cells begin exactly at (10, 10).
    EXPECT_EQ(PixelAt(image, 9, 12), kWhite);
    EXPECT_EQ(PixelAt(image, 12, 9), kWhite);
}

} // namespace
} // namespace karvo
