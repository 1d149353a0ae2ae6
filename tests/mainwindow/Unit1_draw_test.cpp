// The drawing pass on the paint box: background and blue frame, the document in its order, the back
// buffer that repaints copy, the report of a pass stopped by Escape, and the XOR rubber band.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/EscapeKey.h"
#include "platform/TPainterCanvas.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QCoreApplication>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

class DrawTest : public MainWindowTest {
protected:
    TForm1& StartWithDrawing() {
        TForm1& w = Start();
        w.OpenDrawingFile(CopyTestData("Test1.jww", "drawing.jww"));
        return w;
    }
};

TEST_F(DrawTest, APassFillsTheBackgroundDrawsTheFrameAndKeepsTheBackBuffer) {
    TForm1& w = StartWithDrawing();
    const QImage& image = w.PaintBox1->Image();
    ASSERT_EQ(image.size(), w.PaintBox1->size());
    const QRgb blue = qRgb(0, 0, 255);
    // The rectangle to (width - 1, height - 1) covers the pixels up to width - 2 and height - 2.
    const int right = image.width() - 2, bottom = image.height() - 2;
    for (const auto& [x, y] :
         {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}, {right / 2, 0}, {0, bottom / 2}})
        EXPECT_EQ(image.pixel(x, y), blue) << x << "," << y;
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(right + 1, bottom / 2), qRgb(255, 255, 255));
    EXPECT_EQ(w.BackBuffer, image);
    EXPECT_EQ(w.StatusText(1), "");
}

TEST_F(DrawTest, AnUnknownExtensionDrawsOnlyTheBackgroundAndTheFrame) {
    TForm1& w = StartWithDrawing();
    w.DrawDocument(".TXT");
    EXPECT_EQ(PaintedPixels(), 0);
    EXPECT_EQ(w.PaintBox1->Image().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(w.StatusText(1), "");
}

TEST_F(DrawTest, TheDrawOrderChoosesThePass) {
    TForm1& w = Start();
    // Two solids on top of each other: the one of layer index 255 first in the file, then the one
    // of layer index 0. The one drawn last shows.
    FixtureBase top, bottom;
    top.LayerGroup = 15;
    top.Layer = 15;
    top.PenColor = 2;
    bottom.PenColor = 5;
    const double square[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    JwwBodyBuilder body(600);
    body.Count(2).Solid(top, square).Solid(bottom, square).Count(0);
    const std::string path = DrawingPath("layers.jww");
    WriteTestFile(path, FixtureHeaderBytes(FixtureHeader{}) + body.Data());
    w.Settings.JwwPenSource = 0; // the built-in pens
    w.OpenDrawingFile(path);
    const QPoint centre(w.PaintBox1->width() / 2, w.PaintBox1->height() / 2);
    std::array<QRgb, 3> shown{};
    for (const int32_t order : {0, 1, 2}) {
        w.Settings.DrawOrder = order;
        w.DrawDocument(".JWW");
        // The same pass made directly on a picture of the same size.
        QImage expected(w.PaintBox1->Image().size(), QImage::Format_RGB32);
        {
            TPainterCanvas canvas(expected);
            GraFillBackground(canvas, canvas.PixelWidth(), canvas.PixelHeight());
            GraSetPen(canvas, 0xFF0000, 0, 0);
            GraScreenRect(canvas, 0, 0, canvas.PixelWidth() - 1, canvas.PixelHeight() - 1);
            if (order == 0)
                w.JwwDoc->Draw(canvas);
            else
                w.JwwDoc->DrawInLayerOrder(canvas, order);
        }
        EXPECT_EQ(w.PaintBox1->Image(), expected) << "order " << order;
        shown[static_cast<size_t>(order)] = w.PaintBox1->Image().pixel(centre);
    }
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_NE(shown[0], shown[1]);
}

TEST_F(DrawTest, APassStoppedByEscapeIsReportedAndItsPartialPictureKept) {
    TForm1& w = StartWithDrawing();
    const int64_t full = PaintedPixels();
    SetEscapeKeySource([] { return true; });
    w.RedrawView();
    SetEscapeKeySource([] { return false; });
    EXPECT_EQ(w.StatusText(1), "[ESC]描画中断しました"_sjis);
    EXPECT_LT(PaintedPixels(), full);
    EXPECT_EQ(w.BackBuffer, w.PaintBox1->Image());
    EXPECT_EQ(DrawBusy, 0);

    // A repaint shows the partial picture again, not a new pass.
    const QImage partial = w.BackBuffer.copy();
    w.PaintBox1->Image().fill(Qt::black);
    w.FormPaint();
    EXPECT_EQ(w.PaintBox1->Image(), partial);
}

TEST_F(DrawTest, WithTheWheelSettingAPassIsBusyAndHandlersWait) {
    TForm1& w = StartWithDrawing();
    WheelCancelsDraw = 1;
    int busyChecks = 0;
    // Escape is asked during the pass: the flags show what every handler sees meanwhile.
    SetEscapeKeySource([&] {
        if (DrawBusy != 0) ++busyChecks;
        return false;
    });
    w.RedrawView();
    SetEscapeKeySource([] { return false; });
    WheelCancelsDraw = 0;
    EXPECT_GT(busyChecks, 0);
    EXPECT_EQ(DrawBusy, 0);
    EXPECT_EQ(DrawCancel, 0);

    // While busy, the repaint leaves the picture alone.
    const QImage before = w.PaintBox1->Image().copy();
    DrawBusy = 1;
    w.PaintBox1->Image().fill(Qt::black);
    w.FormPaint();
    DrawBusy = 0;
    EXPECT_NE(w.PaintBox1->Image(), before);
}

TEST_F(DrawTest, RedrawWithoutADrawingAsksForOne) {
    TForm1& w = Start();
    w.RedrawView();
    EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
}

TEST_F(DrawTest, CancellingTheRubberBandErasesTheShapesAndEndsThePick) {
    TForm1& w = StartWithDrawing();
    const QImage clean = w.PaintBox1->Image().copy();
    w.RubberBoxX1 = 10, w.RubberBoxY1 = 12, w.RubberBoxX2 = 80, w.RubberBoxY2 = 60;
    w.DrawRubberBox();
    w.RubberBoxShown = true;
    w.RubberLineX1 = ViewLeft, w.RubberLineY1 = ViewBottom;
    w.RubberLineX2 = (ViewLeft + ViewRight) / 2, w.RubberLineY2 = (ViewBottom + ViewTop) / 2;
    w.DrawRubberLine();
    w.RubberLineShown = true;
    w.ClickMode = 3;
    ASSERT_NE(w.PaintBox1->Image(), clean);

    w.CancelRubberBand();
    EXPECT_EQ(w.PaintBox1->Image(), clean);
    EXPECT_FALSE(w.RubberBoxShown);
    EXPECT_FALSE(w.RubberLineShown);
    EXPECT_EQ(w.ClickMode, 0);
    // A second cancel draws nothing.
    w.CancelRubberBand();
    EXPECT_EQ(w.PaintBox1->Image(), clean);
}

TEST_F(DrawTest, APassForgetsTheXorShapesItPaintedOver) {
    TForm1& w = StartWithDrawing();
    w.RubberBoxX1 = 10, w.RubberBoxY1 = 12, w.RubberBoxX2 = 80, w.RubberBoxY2 = 60;
    w.DrawRubberBox();
    w.RubberBoxShown = true;
    w.RedrawView();
    EXPECT_FALSE(w.RubberBoxShown);
    const QImage drawn = w.PaintBox1->Image().copy();
    w.CancelRubberBand();
    EXPECT_EQ(w.PaintBox1->Image(), drawn);
}

TEST_F(DrawTest, AGrownPaintBoxIsDrawnForItsNewSizeWithTheViewKept) {
    TForm1& w = StartWithDrawing();
    const double scale = ViewScale, left = ViewLeft, bottom = ViewBottom;
    w.resize(w.width() + 60, w.height() + 40);
    QCoreApplication::processEvents();
    const QImage& image = w.PaintBox1->Image();
    ASSERT_EQ(image.size(), w.PaintBox1->size());
    EXPECT_EQ(w.BackBuffer.size(), image.size());
    EXPECT_EQ(ViewWidth, image.width());
    EXPECT_EQ(ViewHeight, image.height());
    EXPECT_EQ(ViewScale, scale);
    EXPECT_EQ(ViewLeft, left);
    EXPECT_EQ(ViewBottom, bottom);
    // The blue frame runs along the new edges (its rectangle to width - 1 covers width - 2).
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() / 2), blue);
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() - 2), blue);
}

TEST_F(DrawTest, AShrunkPaintBoxShowsTheBackBufferWithoutAPass) {
    TForm1& w = StartWithDrawing();
    const QImage buffer = w.BackBuffer.copy();
    w.resize(w.width() - 60, w.height() - 40);
    QCoreApplication::processEvents();
    const QImage& image = w.PaintBox1->Image();
    ASSERT_EQ(image.size(), w.PaintBox1->size());
    ASSERT_LT(image.width(), buffer.width());
    EXPECT_EQ(w.BackBuffer.size(), buffer.size());
    EXPECT_EQ(image, buffer.copy(0, 0, image.width(), image.height()));
}

} // namespace
