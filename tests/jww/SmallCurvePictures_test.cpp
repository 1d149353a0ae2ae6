// Dots, point symbols, tiny circles, arcs and arc solids of a pixel or a few, drawn as the pixels
// their points round to instead of through the sampler, and from the pixels learnt for their shapes: the
// pictures are those of the sampled polygons drawn by QPainter itself, in both display modes, in the print
// pass (turned too), at several zooms, at the top level and inside block inserts of every kind; and so are
// those of the sample drawings.
#include "jww/jwwunit.h"

#include "foundation/CurveSamples.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGval.h"
#include "platform/SmallPolygon.h"
#include "platform/TPainterCanvas.h"
#include "support/GuiApp.h"
#include "support/JwwModelBuilder.h"
#include "support/RenderFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

using namespace karvo;
using namespace karvo::test;

namespace {

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 300;

// Lays the elements out in rows, at positions of every fraction of a pixel.
class Layout {
public:
    TWorldPoint Next() {
        const TWorldPoint at{x_, y_};
        x_ += 4.37;
        if (x_ > 95) {
            x_ = 0.37 + std::fmod(y_, 1.0);
            y_ += 3.71;
        }
        return at;
    }

private:
    double x_ = 0.37, y_ = 0.29;
};

// Points of every code (and an unknown one), both temporary kinds, several pens, pen widths, angles
// and scales; circles, ellipses and arcs of radii from nothing to a few pixels, turned and not, of a
// solid and a dotted line type; and the arc solids of every kind.
void AddSmallShapes(TEntJwwElementLists& lists, Layout& layout) {
    ListBuilder list(lists);
    for (int32_t code = -8; code <= 12; ++code) {
        for (int32_t temporary : {0, 1}) {
            for (uint16_t pen : {uint16_t{1}, uint16_t{3}, uint16_t{9}}) {
                const TWorldPoint at = layout.Next();
                TEntJwwBase base = BaseOn(0, 0, 100, pen);
                base.PenWidth = pen == 3 ? 35 : 0;
                list.Point(base, at.X, at.Y, temporary, code, pen == 9 ? 0.7 : 0, pen == 1 ? 1 : 0.2);
            }
        }
    }
    for (double r : {0.0, 0.2, 0.35, 0.5, 0.75, 1.0, 1.5}) {
        for (double flatness : {1.0, 0.5}) {
            for (double tilt : {0.0, 0.4}) {
                for (uint8_t lineType : {uint8_t{1}, uint8_t{2}}) {
                    TWorldPoint at = layout.Next();
                    list.Arc(BaseOn(0, 1, lineType, 2), at.X, at.Y, r, 0, 0, tilt, flatness, 1);
                    at = layout.Next();
                    list.Arc(BaseOn(0, 1, lineType, 2), at.X, at.Y, r, 0.3, 2.0, tilt, flatness, 0);
                }
            }
        }
        for (const auto& [code, p] : std::array<std::pair<uint8_t, double>, 8>{
                 {{101, 100}, {101, 0}, {101, 5}, {101, 2}, {111, 100}, {111, 0}, {105, 0.1}, {106, 0.1}}}) {
            const TWorldPoint at = layout.Next();
            list.Solid(BaseOn(0, 2, code, 4), {at.X, at.Y, r, 1, 0, 0.2, 2.5, p});
        }
    }
}

std::unique_ptr<TJwwData> SmallShapesDrawing() {
    auto doc = std::make_unique<TJwwData>();
    doc->Header.Version = 600;
    GiveLayerGroups(*doc);
    Layout layout;
    AddSmallShapes(*doc, layout);
    // The same inside inserts: kept as they are, halved, turned, mirrored, and stretched and turned.
    TEntJwwBlockDef& def = AddDefinition(*doc, 1);
    Layout inner;
    AddSmallShapes(def, inner);
    ListBuilder top(*doc);
    top.Insert(BaseOn(0, 3), 0.13, 40.21, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 3), 50.41, 10.07, 0.5, 0.5, 0, 1);
    top.Insert(BaseOn(0, 3), 20.77, 60.33, 1, 1, 0.3, 1);
    top.Insert(BaseOn(0, 3), 97.31, 2.17, -1, 1, 0, 1);
    top.Insert(BaseOn(0, 3), 10.53, 30.89, 0.7, 1.3, 0.5, 1);
    Finish(*doc);
    return doc;
}

// Many dots and circles of one size, tilted ellipses and circles placed by turned, mirrored and
// stretched inserts, on whole millimetres (at one pixel a millimetre their points fall on half
// pixels, where the rounding of each point decides) and at scattered fractions: the polygons kept for
// the first of them must be those of the rest.
// The grid of dots and circles of EqualDotsDrawing.
void AddEqualDots(TEntJwwElementLists& lists) {
    ListBuilder list(lists);
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 30; ++j) {
            const double fraction = std::fmod((i * 31 + j * 17) * 0.0371, 1.0);
            const double x = 3 + i * 7 + (j % 3 == 0 ? 0 : fraction),
                         y = 3 + j * 7 + (i % 3 == 0 ? 0 : fraction);
            list.Point(BaseOn(0, 0, 100, 1), x, y, 0, 0, 0, 1);
            list.Arc(BaseOn(0, 1, 1, 2), x + 3, y + 3, (i + j) % 2 == 0 ? 1.0 : 0.5, 0, 0, 0, 1, 1);
            if ((i + j) % 3 == 0) list.Arc(BaseOn(0, 1, 1, 2), x + 1.5, y + 4.5, 1.0, 0, 0, 0.4, 0.6, 1);
        }
    }
}

std::unique_ptr<TJwwData> EqualDotsDrawing() {
    auto doc = std::make_unique<TJwwData>();
    doc->Header.Version = 600;
    GiveLayerGroups(*doc);
    AddEqualDots(*doc);
    // The same placed by inserts that mirror, turn and stretch it.
    AddEqualDots(AddDefinition(*doc, 1));
    ListBuilder top(*doc);
    top.Insert(BaseOn(0, 3), 290, 0, -1, 1, 0, 1);
    top.Insert(BaseOn(0, 3), 150, 20, 1, 1, 0.3, 1);
    top.Insert(BaseOn(0, 3), 20, 150, 0.8, 1.2, 1.1, 1);
    Finish(*doc);
    return doc;
}

enum class Pass { Simple, Detailed, Print, PrintTurned };

struct View {
    double Left, Bottom, Scale;
};

// The drawing's extents in the middle of the picture, at `zoom` times the fitted scale.
View Fitted(TJwwData& doc, double zoom) {
    doc.CalcExtents();
    const TExtents e = DrawingExtents;
    const double scale =
        zoom * 0.9 *
        std::min(kWidth / std::max(e.MaxX - e.MinX, 1e-6), kHeight / std::max(e.MaxY - e.MinY, 1e-6));
    return {(e.MinX + e.MaxX) / 2 - kWidth / 2.0 / scale, (e.MinY + e.MaxY) / 2 - kHeight / 2.0 / scale,
            scale};
}

QImage Picture(TJwwData& doc, Pass pass, const View& view, bool shortcuts) {
    GraSmallCurveShortcut = shortcuts;
    SmallPolygonShortcut = shortcuts;
    GraAttribute = std::make_unique<TgraAttribute>();
    if (!doc.Layers.empty()) {
        // Every layer of a sample drawing shown, as the golden pictures show them.
        doc.ApplyLayerAttributes();
        for (int32_t l = 0; l < TgraAttribute::LayerTableSize; ++l)
            if (GraAttribute->GetLayerState(l) == 3) GraAttribute->SetLayerState(l, 1);
    }
    GraAttribute->SetShowAux(1);
    GraAttribute->SetDrawMode(pass == Pass::Detailed ? 1 : 0);
    GraResetDashPhase();
    SetTestView(view.Left, view.Bottom, view.Scale, kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
        TPainterCanvas canvas(image);
        GraFillBackground(canvas, kWidth, kHeight);
        if (pass == Pass::Print || pass == Pass::PrintTurned) {
            doc.DrawForPrint(canvas, 0, -1, -1, true, true, false, pass == Pass::PrintTurned ? 0.5 : 0);
        } else {
            doc.Draw(canvas);
        }
    }
    GraSmallCurveShortcut = true;
    SmallPolygonShortcut = true;
    return image;
}

class SmallCurvePicturesTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApp(); }
    void TearDown() override { GraAttribute.reset(); }
};

TEST_F(SmallCurvePicturesTest, AreThoseOfTheSampledPolygons) {
    const std::unique_ptr<TJwwData> doc = SmallShapesDrawing();
    for (Pass pass : {Pass::Simple, Pass::Detailed, Pass::Print, Pass::PrintTurned}) {
        for (double scale : {0.5, 1.0, 2.0, 3.3}) {
            const View view{-1.3, -2.1, scale};
            const QImage fast = Picture(*doc, pass, view, true);
            const QImage sampled = Picture(*doc, pass, view, false);
            EXPECT_EQ(fast, sampled) << "pass " << int(pass) << ", scale " << scale;
        }
    }
}

TEST_F(SmallCurvePicturesTest, OfManyEqualDotsAreThoseOfTheSampledPolygons) {
    const std::unique_ptr<TJwwData> doc = EqualDotsDrawing();
    for (Pass pass : {Pass::Simple, Pass::Detailed}) {
        for (const View& view : {View{0, 0, 1.0}, View{-1, -2, 1.0}, View{0, 0, 2.0}, View{-0.25, 0.5, 1.5},
                                 View{-1.3, -2.1, 0.5}, View{0.37, 0.11, 3.3}}) {
            const QImage fast = Picture(*doc, pass, view, true);
            const QImage sampled = Picture(*doc, pass, view, false);
            EXPECT_EQ(fast, sampled) << "pass " << int(pass) << ", view " << view.Left << " " << view.Bottom
                                     << " " << view.Scale;
        }
    }
}

TEST_F(SmallCurvePicturesTest, OfTheSampleDrawingsAreThoseOfTheSampledPolygons) {
    for (const char* file : {"Test1.jww", "Test2.jww", "Test4.jww", "2blocks.jww", "copy-block.jww"}) {
        TJwwData doc;
        ASSERT_TRUE(doc.LoadFromFile(std::string(KARVO_TEST_DATA) + "/" + file));
        for (Pass pass : {Pass::Simple, Pass::Detailed, Pass::Print}) {
            for (double zoom : {0.1, 0.4, 1.0, 3.0}) {
                const View view = Fitted(doc, zoom);
                const QImage fast = Picture(doc, pass, view, true);
                const QImage sampled = Picture(doc, pass, view, false);
                EXPECT_EQ(fast, sampled) << file << ", pass " << int(pass) << ", zoom " << zoom;
            }
        }
    }
}

} // namespace
