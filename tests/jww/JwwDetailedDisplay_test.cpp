// The detailed display, pixel for pixel: the sample drawings and every line type at three zooms
// (a pattern just above two pixels, about ten and about a hundred) against golden pictures with no
// tolerance at all, so that a change in how the line-type walk hands its dashes to the canvas cannot
// move a single pixel. KARVO_UPDATE_GOLDEN=1 writes the PNGs afresh.
#include "jww/jwwunit.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/TPainterCanvas.h"
#include "support/GoldenImage.h"
#include "support/GuiApp.h"
#include "support/RenderFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

using namespace karvo;
using namespace karvo::test;

namespace {

constexpr int kExact = 0;

class DetailedDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        GraResetDashPhase();
        GraAttribute->SetDrawMode(1);
    }
    void TearDown() override { GraAttribute.reset(); }
};

// Each sample with every layer shown, fitted into 800 x 600 as the main window fits it.
class DetailedSampleTest : public DetailedDisplayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DetailedSampleTest, IsPixelForPixelThePictureOfBefore) {
    TJwwData doc;
    ASSERT_TRUE(doc.LoadFromFile(std::string(KARVO_TEST_DATA) + "/" + GetParam()));
    doc.ApplyLayerAttributes();
    for (int32_t l = 0; l < TgraAttribute::LayerTableSize; ++l)
        if (GraAttribute->GetLayerState(l) == 3) GraAttribute->SetLayerState(l, 1);
    GraAttribute->SetShowAux(1);
    GraAttribute->SetDrawMode(1);
    doc.CalcExtents();
    const TExtents e = DrawingExtents;
    const double scale =
        0.9 * std::min(800 / std::max(e.MaxX - e.MinX, 1e-6), 600 / std::max(e.MaxY - e.MinY, 1e-6));
    SetTestView((e.MinX + e.MaxX) / 2 - 400 / scale, (e.MinY + e.MaxY) / 2 - 300 / scale, scale, 800, 600);
    QImage image(800, 600, QImage::Format_RGB32);
    {
        TPainterCanvas canvas(image);
        GraFillBackground(canvas, 800, 600);
        doc.Draw(canvas);
    }
    std::string name = std::string("detailed-") + GetParam();
    name = name.substr(0, name.size() - 4);
    EXPECT_EQ(CompareWithGolden(image, name, kExact, kExact), "");
}

INSTANTIATE_TEST_SUITE_P(Samples, DetailedSampleTest,
                         ::testing::Values("Test1.jww", "Test2.jww", "Test4.jww"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.size() - 4);
                         });

// One row per line type, each at the zoom that makes its pattern `patternPixels` long: a segment, a
// bent run of three segments that carries the pattern on, and a circle.
class LineTypeZoomTest : public DetailedDisplayTest, public ::testing::WithParamInterface<double> {};

TEST_P(LineTypeZoomTest, IsPixelForPixelThePictureOfBefore) {
    const double patternPixels = GetParam();
    const int32_t types[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18,
                             19, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45};
    constexpr int kRow = 24, kWidth = 800;
    const int height = kRow * static_cast<int>(std::size(types));
    QImage image(kWidth, height, QImage::Format_RGB32);
    {
        TPainterCanvas canvas(image);
        GraFillBackground(canvas, kWidth, height);
        int row = 0;
        for (const int32_t lineType : types) {
            const double length = GraAttribute->GetLineTypeLength(lineType);
            const double scale = length > 0 ? patternPixels / length : 4;
            // World y = 0 lies in the middle of the row; coordinates below are in pixels.
            SetTestView(0, -(height - (row * kRow + kRow / 2.0)) / scale, scale, kWidth, height);
            auto at = [scale](double pixels) { return pixels / scale; };
            GraSetEntityPen(canvas, 0, 2 + row % 7, lineType, 0);
            GraTypedSegment(0, lineType, canvas, at(8), at(-3), at(300), at(3));
            GraTypedSegment(0, lineType, canvas, at(320), at(0), at(420), at(8));
            GraTypedSegment(0, lineType, canvas, at(420), at(8), at(520), at(-8));
            GraTypedSegment(0, lineType, canvas, at(520), at(-8), at(700), at(0));
            GraTypedArc(0, lineType, canvas, at(750), 0, at(10), 0.8, 0.3, 0, 2 * std::numbers::pi);
            ++row;
        }
    }
    const std::string name = "detailed-linetypes-" + std::to_string(static_cast<int>(patternPixels)) + "px";
    EXPECT_EQ(CompareWithGolden(image, name, kExact, kExact), "");
}

INSTANTIATE_TEST_SUITE_P(Zooms, LineTypeZoomTest, ::testing::Values(2.2, 10.0, 100.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Pattern" + std::to_string(static_cast<int>(info.param)) + "Pixels";
                         });

} // namespace
