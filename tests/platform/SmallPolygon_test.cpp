// Polygons of a few pixels drawn from the pixels learnt for their shape: the picture is the one
// QPainter draws of the polygon itself, repeated points, pens, brushes, colours and the picture's
// edges included.
#include "platform/SmallPolygon.h"
#include "platform/TPainterCanvas.h"
#include "support/GuiApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace karvo;
using namespace karvo::test;

namespace {

// Side of the square test picture. It is small, so that many random polygons touch or cross an
// edge.
constexpr int kSize = 24;

struct PolygonStyle {
    TPenStyle Pen;
    TBrushStyle Brush;
    TCanvasColor PenColor, BrushColor;
};

// How the picture is made and painted.
struct Surface {
    // The defaults are the plain case: an opaque painter on a 32-bit picture with one device pixel
    // to each unit.
    QImage::Format Format = QImage::Format_RGB32;
    double Opacity = 1;
    double PixelRatio = 1;
};

// Draws the same polygons with the shortcut on or off, so that two calls differing only in that
// flag can be compared pixel by pixel. SmallPolygonShortcut is a global switch, which is why it is
// set on entry and put back at the end.
QImage Draw(const std::vector<std::vector<TPixelPoint>>& polygons, const PolygonStyle& style, bool shortcut,
            const Surface& surface = {}) {
    SmallPolygonShortcut = shortcut;
    QImage image(kSize, kSize, surface.Format);
    image.setDevicePixelRatio(surface.PixelRatio);
    image.fill(Qt::white);
    {
        // The canvas lives in its own block, so painting has ended before the picture is returned.
        TPainterCanvas canvas(image);
        canvas.Painter().setOpacity(surface.Opacity);
        canvas.Pen.Width = 0;
        canvas.Pen.Style = style.Pen;
        canvas.Pen.Color = style.PenColor;
        canvas.Brush.Style = style.Brush;
        canvas.Brush.Color = style.BrushColor;
        for (const std::vector<TPixelPoint>& p : polygons) {
            canvas.Polygon(p);
            // A line between the polygons: the pen the shortcut changed is set again.
            canvas.MoveTo(0, kSize - 1);
            canvas.LineTo(3, kSize - 1);
        }
    }
    // Leaves the shortcut on for whatever runs next, also after a drawing made without it.
    SmallPolygonShortcut = true;
    return image;
}

// Random polygons within 3 x 3 pixels, repeated points and all, some across the picture's edges.
std::vector<std::vector<TPixelPoint>> RandomPolygons(std::mt19937& random) {
    std::vector<std::vector<TPixelPoint>> polygons;
    // A polygon has 2 to 24 points on only nine possible pixels, so more than nine points must
    // repeat some. With an origin of -2 only offset 2 reaches the picture, at pixel 0; with an
    // origin of 24 the whole polygon lies beyond the last pixel, 23.
    std::uniform_int_distribution<int> count(2, 24), offset(0, 2), origin(-2, kSize);
    for (int k = 0; k < 3; ++k) {
        std::vector<TPixelPoint> points(size_t(count(random)));
        const TPixelPoint at{origin(random), origin(random)};
        for (TPixelPoint& p : points) {
            p = {at.X + offset(random), at.Y + offset(random)};
            // About one point in three copies the point before it, which gives runs of equal
            // neighbours. The first point is left out because nothing stands before it.
            if (offset(random) == 0 && &p != points.data()) p = *(&p - 1);
        }
        polygons.push_back(points);
    }
    return polygons;
}

TEST(SmallPolygonTest, SetsThePixelsOfThePolygonItself) {
    EnsureGuiApp();
    const PolygonStyle styles[] = {
        {TPenStyle::Solid, TBrushStyle::Solid, 0x0000FF, 0x0000FF},
        {TPenStyle::Solid, TBrushStyle::Solid, 0x0000FF, 0x00FF00},
        {TPenStyle::Solid, TBrushStyle::Clear, 0x0000FF, 0x00FF00},
        {TPenStyle::Clear, TBrushStyle::Solid, 0x0000FF, 0x00FF00},
        {TPenStyle::Dot, TBrushStyle::Clear, 0x0000FF, 0x00FF00},
        {TPenStyle::Dash, TBrushStyle::Solid, 0x0000FF, 0x00FF00},
        {TPenStyle::DashDot, TBrushStyle::Solid, 0x0000FF, 0x0000FF},
        {TPenStyle::DashDotDot, TBrushStyle::Clear, 0x0000FF, 0x00FF00},
    };
    // A fixed seed gives the same polygons on every run with the same library, so a reported round
    // can be drawn again.
    std::mt19937 random(7);
    for (int round = 0; round < 1000; ++round) {
        const std::vector<std::vector<TPixelPoint>> polygons = RandomPolygons(random);
        for (const PolygonStyle& style : styles) {
            const QImage a = Draw(polygons, style, true), b = Draw(polygons, style, false);
            // The text is put together only after a mismatch: the points of each polygon, then
            // every differing pixel with both colours, the shortcut's first.
            if (a != b) {
                std::string text;
                for (const auto& p : polygons) {
                    text += "\n polygon:";
                    for (const TPixelPoint& q : p)
                        text += " (" + std::to_string(q.X) + "," + std::to_string(q.Y) + ")";
                }
                for (int y = 0; y < kSize; ++y)
                    for (int x = 0; x < kSize; ++x)
                        if (a.pixel(x, y) != b.pixel(x, y))
                            text += "\n differs at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                                    std::to_string(a.pixel(x, y) & 0xFFFFFF) + " vs " +
                                    std::to_string(b.pixel(x, y) & 0xFFFFFF);
                // FAIL leaves the test at the first difference. The pointer difference is the row
                // of the style in the table above.
                FAIL() << "round " << round << " style " << (&style - styles) << text;
            }
        }
    }
}

// The pixels are written into the picture itself only where the painter would set them so.
TEST(SmallPolygonTest, OnEveryKindOfPictureSetsThePixelsThePainterSets) {
    EnsureGuiApp();
    // Each row departs from the plain surface in one respect: the pixel format, the opacity or the
    // pixel ratio. At ratio 2 the 24 pixels span only 12 units, so polygons further out fall
    // outside the picture.
    const Surface surfaces[] = {
        {QImage::Format_ARGB32, 1, 1},     {QImage::Format_ARGB32_Premultiplied, 1, 1},
        {QImage::Format_RGB16, 1, 1},      {QImage::Format_RGB888, 1, 1},
        {QImage::Format_Grayscale8, 1, 1}, {QImage::Format_RGB32, 0.5, 1},
        {QImage::Format_RGB32, 1, 2},
    };
    // Pen and brush differ in colour, so an outline pixel taken for an inner one would show.
    const PolygonStyle style{TPenStyle::Solid, TBrushStyle::Solid, 0x0000FF, 0x00FF00};
    std::mt19937 random(11);
    for (int round = 0; round < 100; ++round) {
        const std::vector<std::vector<TPixelPoint>> polygons = RandomPolygons(random);
        for (const Surface& surface : surfaces) {
            const QImage a = Draw(polygons, style, true, surface), b = Draw(polygons, style, false, surface);
            ASSERT_EQ(a, b) << "round " << round << ", format " << int(surface.Format) << ", opacity "
                            << surface.Opacity << ", pixel ratio " << surface.PixelRatio;
        }
    }
}

TEST(SmallPolygonTest, LeavesLargerPolygonsToThePainter) {
    QPoint origin;
    // Columns 0 to 3 are four pixels, one more than a small polygon may span, so the lookup gives
    // null.
    const std::vector<TPixelPoint> wide{{0, 0}, {3, 0}, {3, 1}};
    EXPECT_EQ(SmallPolygonPixels(wide, TPenStyle::Solid, true, origin), nullptr);
    // Columns 5 to 7 and rows 7 to 9 are exactly 3 x 3 pixels, the largest size exercised here.
    // The origin handed back is the smallest x and the smallest y, (5, 7).
    const std::vector<TPixelPoint> small{{5, 7}, {7, 7}, {7, 9}};
    ASSERT_NE(SmallPolygonPixels(small, TPenStyle::Solid, false, origin), nullptr);
    EXPECT_EQ(origin, QPoint(5, 7));
}

} // namespace
