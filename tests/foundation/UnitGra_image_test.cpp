// Placed images: extension test, lookup beside the drawing, the fit modes, trimming, turning, the
// placeholder, and files that must draw nothing (missing, damaged, not regular).

#include "support/GuiApp.h"
#include "support/RenderFixture.h"
#include "support/ScratchFolder.h"

#include "platform/PlacedImage.h"

#include <QColor>
#include <QImage>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace karvo {
namespace {

class GraImageTest : public test::RenderTest {
protected:
    void SetUp() override {
        test::EnsureGuiApp();
        RenderTest::SetUp();
        GraAttribute->SetDrawMode(1);
        ClearPlacedImageCache();
        WritePng("PLAN.PNG", 200, 100);
        WritePng("TALL.PNG", 100, 200);
        CurrentFilePath = folder / "A.JWW";
    }
    void TearDown() override {
        CurrentFilePath.clear();
        ClearPlacedImageCache();
        RenderTest::TearDown();
    }
    void WritePng(const std::string& name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        ASSERT_TRUE(image.save(QString::fromStdString(folder / name), "PNG"));
    }
    const TCanvasCall* OnlyImage() {
        EXPECT_EQ(canvas.DrawCount(), 1u) << DescribeCalls(canvas.Calls());
        return canvas.Nth(TCanvasCallKind::DrawImage, 0);
    }

    test::ScratchFolder folder;
};

TEST_F(GraImageTest, FitModesPlaceTheImageInItsBox) {
    // A box 100 wide and 10 high from (100, 100), for an image of 200 x 100 pixels; 1 pixel per mm.
    const struct {
        int32_t mode;
        TPixelBox dest;
    } cases[] = {
        {0, {100, 890, 100, 10}}, // stretched
        {1, {100, 850, 100, 50}}, // the height from the width, upwards from y1
        {2, {100, 890, 20, 10}},  // the width from the height, rightwards from x1
        {3, {140, 890, 20, 10}},  // fitted inside, centred
    };
    for (const auto& c : cases) {
        canvas.Clear();
        GraImage(canvas, c.mode, 100, 100, 200, 110, "PLAN.PNG");
        const TCanvasCall* call = OnlyImage();
        ASSERT_NE(call, nullptr) << c.mode;
        EXPECT_EQ(call->Dest, c.dest) << c.mode;
        EXPECT_FALSE(call->Source.has_value());
        EXPECT_EQ(call->Angle, 0);
        EXPECT_EQ(call->ImageWidth, 200);
        EXPECT_EQ(call->ImageHeight, 100);
    }
    // Corners the other way round give the same box in mode 0; in mode 1 the height hangs below y1.
    canvas.Clear();
    GraImage(canvas, 0, 200, 110, 100, 100, "PLAN.PNG");
    EXPECT_EQ(OnlyImage()->Dest, (TPixelBox{100, 890, 100, 10}));
    canvas.Clear();
    GraImage(canvas, 1, 200, 110, 100, 100, "PLAN.PNG");
    EXPECT_EQ(OnlyImage()->Dest, (TPixelBox{100, 890, 100, 50}));
}

TEST_F(GraImageTest, PathsAreFoundBesideTheDrawing) {
    for (const char* stored : {"PLAN.PNG", "C:\\WORK\\PLAN.PNG", ".\\PLAN.PNG"}) {
        canvas.Clear();
        GraImage(canvas, 0, 100, 100, 200, 200, stored);
        EXPECT_EQ(canvas.Count(TCanvasCallKind::DrawImage), 1u) << stored;
    }
    canvas.Clear();
    GraImage(canvas, 0, 100, 100, 200, 200, folder / "PLAN.PNG"); // a native absolute path
    EXPECT_EQ(canvas.Count(TCanvasCallKind::DrawImage), 1u);
    CurrentFilePath.clear(); // a drawing without a folder: only absolute paths
    canvas.Clear();
    GraImage(canvas, 0, 100, 100, 200, 200, "PLAN.PNG");
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraImageTest, OnlyListedExtensionsAreDrawn) {
    test::WriteBytes(folder / "PLAN.PSD", test::ReadBytes(folder / "PLAN.PNG"));
    test::WriteBytes(folder / "plan.Jpeg",
                     test::ReadBytes(folder / "PLAN.PNG")); // content decides the decoder
    GraImage(canvas, 0, 100, 100, 200, 200, "PLAN.PSD");
    GraImage(canvas, 0, 100, 100, 200, 200, "PLAN");
    GraImage(canvas, 0, 100, 100, 200, 200, "PLAN.PNG\\x");
    EXPECT_EQ(canvas.DrawCount(), 0u);
    GraImage(canvas, 0, 100, 100, 200, 200, "plan.Jpeg");
    EXPECT_EQ(canvas.Count(TCanvasCallKind::DrawImage), 1u);
}

TEST_F(GraImageTest, FilesThatCannotBeDrawnDrawNothing) {
    test::WriteBytes(folder / "BROKEN.PNG", "\x89PNG\r\n\x1a\n broken");
    test::WriteBytes(folder / "EMPTY.PNG", "");
    ASSERT_EQ(mkfifo((folder / "PIPE.PNG").c_str(), 0600), 0); // opening it would block
    ASSERT_EQ(mkdir((folder / "DIR.PNG").c_str(), 0700), 0);
    for (const char* stored : {"MISSING.PNG", "BROKEN.PNG", "EMPTY.PNG", "PIPE.PNG", "DIR.PNG"}) {
        GraImage(canvas, 1, 100, 100, 200, 200, stored);
        GraImageInBlock(canvas, 100, 100, 200, 200, 0, 0, 1, 30, stored);
    }
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraImageTest, BoxesTooSmallOrTooLargeOrOutsideAreNotDrawn) {
    GraImage(canvas, 0, 100, 100, 101.9, 200, "PLAN.PNG"); // 1.9 pixels wide
    GraImage(canvas, 0, 100, 100, 200, 101.9, "PLAN.PNG");
    GraImage(canvas, 0, 100, 100, 1000101, 200, "PLAN.PNG"); // wider than a million pixels
    GraImage(canvas, 0, -300, 100, -200, 200, "PLAN.PNG");   // left of the view
    GraImageInBlock(canvas, 100, 100, 101.5, 200, 0, 0, 1, 0, "PLAN.PNG");
    GraImageInBlock(canvas, -300, 100, -200, 200, 0, 0, 1, 0, "PLAN.PNG");
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

TEST_F(GraImageTest, SmallBoxShowsTheWhitePlaceholder) {
    // 2 by 100 pixels: a line by the rectangle rules (3 by 100 is already a rectangle there).
    GraImage(canvas, 0, 100, 100, 102, 200, "PLAN.PNG");
    ASSERT_EQ(canvas.DrawCount(), 1u) << DescribeCalls(canvas.Calls());
    const TCanvasCall* line = canvas.Nth(TCanvasCallKind::LineTo, 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Points, (std::vector<TPixelPoint>{{100, 900}, {100, 800}}));
    EXPECT_EQ(line->Pen.Color, GraAttribute->GetBackColor());
    EXPECT_EQ(line->Pen.Width, 0); // 0.5 mm at one pixel per millimetre rounds to the even 0
    EXPECT_EQ(canvas.Brush, (TCanvasBrush{0xFFFFFF, TBrushStyle::Solid}));

    canvas.Clear();
    test::SetTestView(0, 0, 1, 1000, 1000);
    GraImage(canvas, 0, 100, 100, 104, 104, "PLAN.PNG"); // 4 by 4: the rectangle itself
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Rectangle, 0)->Points,
              (std::vector<TPixelPoint>{{100, 900}, {104, 896}}));

    canvas.Clear();
    GraAttribute->SetDrawMode(0);
    GraImageInBlock(canvas, 100, 100, 103, 200, 0, 0, 1, 90, "PLAN.PNG"); // turned: a polygon
    const TCanvasCall* polygon = canvas.Nth(TCanvasCallKind::Polygon, 0);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Points, (std::vector<TPixelPoint>{{100, 900}, {100, 897}, {0, 897}, {0, 900}}));
    EXPECT_EQ(polygon->Pen.Style, TPenStyle::Dot); // simple display: line type 0 is dotted
    EXPECT_EQ(polygon->Brush, (TCanvasBrush{0xFFFFFF, TBrushStyle::Solid}));
}

TEST_F(GraImageTest, TrimmedImageShowsThePartOfTheImageItsValuesName) {
    // Image 100 x 200; trim x 0.5, trim y 0, trim scale 0.5 in a square box: the right half of the
    // width and, at the bottom, a part as high as half the width.
    GraImageInBlock(canvas, 100, 100, 200, 200, 0.5, 0, 0.5, 0, "TALL.PNG");
    const TCanvasCall* call = OnlyImage();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->Source, (TPixelBox{50, 150, 50, 50}));
    EXPECT_EQ(call->Dest, (TPixelBox{100, 800, 100, 100}));
    EXPECT_EQ(call->Angle, 0);
    // Trim x of 1e-14 or less is 0, a trim scale of 1e-14 or less is 1; trim y from the bottom.
    canvas.Clear();
    GraImageInBlock(canvas, 100, 100, 200, 150, 1e-15, 0.25, 0, 0, "TALL.PNG");
    EXPECT_EQ(OnlyImage()->Source, (TPixelBox{0, 100, 100, 50}));
}

TEST_F(GraImageTest, TurnedImageTurnsAboutItsFirstCorner) {
    const struct {
        double angle, recorded;
    } cases[] = {{90, 90}, {360, 0}, {360 + 1e-13, 0}, {1e-13, 0}, {-30, -30}};
    for (const auto& c : cases) {
        canvas.Clear();
        GraImageInBlock(canvas, 300, 300, 400, 350, 0, 0, 1, c.angle, "PLAN.PNG");
        const TCanvasCall* call = OnlyImage();
        ASSERT_NE(call, nullptr) << c.angle;
        EXPECT_EQ(call->Angle, c.recorded) << c.angle;
        EXPECT_EQ(call->Points.front(), (TPixelPoint{300, 700})); // the pivot: pixel of (x1, y1)
        EXPECT_EQ(call->Dest, (TPixelBox{300, 650, 100, 50}));
    }
}

TEST_F(GraImageTest, DamagedNumbersDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    GraImage(canvas, 0, nan, 100, 200, 200, "PLAN.PNG");
    GraImage(canvas, 0, 100, 100, 200, HUGE_VAL, "PLAN.PNG");
    GraImageInBlock(canvas, 100, 100, 200, 200, nan, 0, 1, 0, "PLAN.PNG");
    GraImageInBlock(canvas, 100, 100, 200, 200, 0, 0, HUGE_VAL, 0, "PLAN.PNG");
    GraImageInBlock(canvas, 100, 100, 200, 200, 0, 0, 1, nan, "PLAN.PNG");
    EXPECT_EQ(canvas.DrawCount(), 0u);
    // Huge finite trim values are cut to the pixel range instead of overflowing.
    GraImageInBlock(canvas, 100, 100, 200, 200, 1e300, -1e300, 1e300, 0, "PLAN.PNG");
    EXPECT_EQ(canvas.Count(TCanvasCallKind::DrawImage), 1u);
}

} // namespace
} // namespace karvo
