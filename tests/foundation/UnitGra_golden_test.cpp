// Whole pictures drawn by the renderer on the QPainter canvas, compared with golden PNGs: every shape
// and arc solid with fills and hatches, every point symbol, and every line type.
// KARVO_UPDATE_GOLDEN=1 writes the PNGs afresh.

#include "support/GoldenImage.h"
#include "support/GuiApp.h"
#include "support/RenderFixture.h"
#include "support/ScratchFolder.h"

#include "platform/PlacedImage.h"

#include "platform/TPainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace karvo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

class GraGoldenTest : public test::RenderTest {
protected:
    void SetUp() override {
        test::EnsureGuiApp();
        RenderTest::SetUp();
    }
    // A surface of the given size at 4 pixels per millimetre, filled with the background.
    QImage Surface(int width, int height) {
        test::SetTestView(0, 0, 4, width, height);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::black);
        return image;
    }
    static void Polygon(TCanvas& canvas, std::initializer_list<TWorldPoint> points) {
        WorldPoints.assign(points.begin(), points.end());
        WorldPointCount = int32_t(WorldPoints.size());
        GraWorldPolygon(canvas);
        WorldPoints.clear();
        WorldPointCount = 0;
    }
};

TEST_F(GraGoldenTest, Shapes) {
    QImage image = Surface(640, 480); // 160 x 120 mm
    {
        TPainterCanvas canvas(image);
        GraFillBackground(canvas, 640, 480);
        GraAttribute->SetDrawMode(1);

        // Top row: outlines with pens 2 (black), 3, 6 and 8 of real widths.
        GraSetEntityPen(canvas, 0, 2, 1, 0.25);
        GraWorldRect(canvas, 8, 92, 34, 112);
        GraSetEntityPen(canvas, 0, 3, 1, 0.5);
        GraRotatedRect(canvas, 44, 92, 68, 106, 30 * kDeg);
        GraSetEntityPen(canvas, 0, 6, 1, 0);
        GraEllipse(canvas, 92, 102, 13, 0.5, 30 * kDeg);
        GraSetEntityPen(canvas, 0, 8, 1, 0.75);
        GraArc(canvas, 128, 100, 11, 1, 0, 0, 270 * kDeg);
        // Across the left edge: drawn as a clipped polygon.
        GraSetEntityPen(canvas, 0, 2, 1, 0);
        GraSetEntityBrush(canvas, 0, 4, 1);
        GraWorldRect(canvas, -10, 70, 6, 84);

        // Middle row: the arc solids, filled with their element colour.
        const struct {
            int32_t code;
            double p;
            int32_t pen;
        } solids[] = {{101, 100, 2}, {101, 0, 3}, {101, 5, 4},   {101, 1, 5},
                      {105, 5, 6},   {106, 4, 7}, {111, 100, 8}, {111, 1, 2}};
        double x = 14;
        for (const auto& s : solids) {
            GraSetEntityPen(canvas, 0, s.pen, 1, s.code == 111 ? 0.5 : 0);
            GraSetEntityBrush(canvas, 0, s.pen, 1);
            // The tangents of a sweep beyond half a turn meet far out: the corner figure gets less.
            const double sweep = (s.code == 101 && s.p == 1 ? 100 : 200) * kDeg;
            GraArcSolid(canvas, s.code, x, 62, 8, 0.7, 15 * kDeg, 20 * kDeg, sweep, s.p);
            x += 19;
        }

        // Bottom row: the six hatches, and an even-odd star.
        for (int32_t style = 2; style <= 7; ++style) {
            const double left = 6 + (style - 2) * 20;
            GraSetEntityPen(canvas, 0, 2, 1, 0);
            GraSetEntityBrush(canvas, 0, 6, style);
            Polygon(canvas, {{left, 18}, {left + 16, 18}, {left + 16, 40}, {left, 40}});
        }
        GraSetEntityPen(canvas, 0, 8, 1, 0);
        GraSetEntityBrush(canvas, 0, 8, 1);
        std::vector<TWorldPoint> star;
        for (int k : {0, 2, 4, 1, 3})
            star.push_back({138 + 14 * std::cos(kPi / 2 + k * 2 * kPi / 5),
                            28 + 14 * std::sin(kPi / 2 + k * 2 * kPi / 5)});
        WorldPoints = star;
        WorldPointCount = 5;
        GraWorldPolygon(canvas);
        WorldPoints.clear();
        WorldPointCount = 0;
    }
    EXPECT_EQ(test::CompareWithGolden(image, "unitgra-shapes"), "");
}

TEST_F(GraGoldenTest, PointSymbols) {
    QImage image = Surface(960, 200); // 240 x 50 mm
    {
        TPainterCanvas canvas(image);
        GraAttribute->SetDrawMode(1);
        GraAttribute->SetBackMode(1); // black background: the background fills show
        GraAttribute->ResetPenColors();
        GraFillBackground(canvas, 960, 200);
        // Codes -7 .. 12, unturned in the upper row, turned by 30 degrees and doubled in the lower.
        for (int32_t code = -7; code <= 12; ++code) {
            const double x = 10 + (code + 7) * 11;
            const int32_t pen = 1 + (code + 7) % 8;
            GraPointEntity(canvas, 0, code, x, 38, 0, 1, 0, pen, -1, 0);
            GraPointEntity(canvas, 0, code, x, 16, 30 * kDeg, 2, 0, pen, -1, 0);
        }
        GraPointEntity(canvas, 1, 0, 156, 38, 0, 1, 0, 2, -1, 0);       // temporary point
        GraPointEntity(canvas, 0, 5, 156, 16, 0, 1, 0, 2, 0x00A0FF, 0); // colour override
    }
    EXPECT_EQ(test::CompareWithGolden(image, "unitgra-points"), "");
}

TEST_F(GraGoldenTest, LineTypes) {
    QImage image = Surface(640, 480); // 160 x 120 mm
    {
        TPainterCanvas canvas(image);
        GraFillBackground(canvas, 640, 480);
        GraAttribute->SetDrawMode(1);
        GraResetDashPhase();
        // Every line type, one per row in two columns, with one-pixel pens.
        const int32_t types[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18,
                                 19, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45};
        int row = 0;
        for (int32_t lineType : types) {
            const double left = row < 17 ? 4 : 64;
            const double y = 116 - (row % 17) * 4.5;
            GraSetEntityPen(canvas, 0, 2, lineType, 0);
            GraTypedSegment(0, lineType, canvas, left, y, left + 52, y);
            ++row;
        }
        // A dashed circle and a wide dash-dot line: one pattern over all chords and segments.
        GraSetEntityPen(canvas, 0, 6, 4, 0);
        GraTypedArc(1, 4, canvas, 138, 90, 16, 1, 0, 0, 2 * kPi);
        GraSetEntityPen(canvas, 0, 8, 6, 0.5);
        GraTypedSegment(2, 6, canvas, 124, 60, 140, 44);
        GraTypedSegment(2, 6, canvas, 140, 44, 156, 60);
        // A random line along a half ellipse.
        GraSetEntityPen(canvas, 0, 3, 13, 0);
        GraTypedArc(3, 13, canvas, 140, 20, 16, 0.6, 0, 0, kPi);
        // Simple display: dotted one-pixel lines for every type but 1 and 31.
        GraAttribute->SetDrawMode(0);
        double x = 118;
        for (int32_t lineType : {1, 2, 31, 32}) {
            GraSetEntityPen(canvas, 0, 5, lineType, 0.5);
            GraSegment(canvas, x, 4, x, 30);
            x += 3;
        }
    }
    EXPECT_EQ(test::CompareWithGolden(image, "unitgra-linetypes"), "");
}

TEST_F(GraGoldenTest, PlacedImages) {
    // A picture 120 x 80 with four coloured quarters and a white dot in its top-left one, so that a
    // wrong turn or mirror shows.
    test::ScratchFolder folder;
    {
        QImage picture(120, 80, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.fillRect(0, 0, 60, 40, QColor(220, 40, 40));
        painter.fillRect(60, 0, 60, 40, QColor(40, 160, 40));
        painter.fillRect(0, 40, 60, 40, QColor(40, 40, 220));
        painter.fillRect(60, 40, 60, 40, QColor(230, 200, 40));
        painter.fillRect(10, 10, 12, 12, Qt::white);
        painter.end();
        ASSERT_TRUE(picture.save(QString::fromStdString(folder / "QUARTERS.PNG"), "PNG"));
    }
    CurrentFilePath = folder / "DRAWING.JWW";
    ClearPlacedImageCache();
    QImage image = Surface(640, 320); // 160 x 80 mm
    {
        TPainterCanvas canvas(image);
        GraAttribute->SetBackMode(1); // black, so that the white placeholder shows
        GraAttribute->ResetPenColors();
        GraFillBackground(canvas, 640, 320);
        GraAttribute->SetDrawMode(1);
        GraSetEntityPen(canvas, 0, 2, 1, 0);
        // Upper row: stretched, height from width, fitted and centred (box outlined).
        GraImage(canvas, 0, 4, 50, 40, 76, "QUARTERS.PNG");
        GraImage(canvas, 1, 46, 50, 76, 76, "QUARTERS.PNG");
        GraWorldRect(canvas, 82, 50, 118, 76);
        GraImage(canvas, 3, 82, 50, 118, 76, "C:\\ELSEWHERE\\QUARTERS.PNG");
        // Lower row: unturned, a quarter turn counter-clockwise, 30 degrees, and the right half trimmed.
        GraImageInBlock(canvas, 4, 8, 34, 28, 0, 0, 1, 0, "QUARTERS.PNG");
        GraImageInBlock(canvas, 66, 8, 96, 28, 0, 0, 1, 90, "QUARTERS.PNG");
        GraImageInBlock(canvas, 100, 8, 130, 28, 0, 0, 1, 30, "QUARTERS.PNG");
        GraImageInBlock(canvas, 136, 8, 151, 28, 0.5, 0, 0.5, 0, "QUARTERS.PNG");
        // A box too small on screen: the white placeholder.
        GraImage(canvas, 0, 152, 60, 153, 70, "QUARTERS.PNG");
    }
    CurrentFilePath.clear();
    ClearPlacedImageCache();
    EXPECT_EQ(test::CompareWithGolden(image, "unitgra-images"), "");
}

} // namespace
} // namespace karvo
