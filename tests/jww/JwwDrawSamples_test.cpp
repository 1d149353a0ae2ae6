// The sample drawings drawn whole, offscreen, against golden pictures: every layer shown and the
// auxiliary elements on, so that each picture shows every element of its drawing.
#include "jww/jwwunit.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGval.h"
#include "platform/TPainterCanvas.h"
#include "support/CaseName.h"
#include "support/GoldenImage.h"
#include "support/GuiApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace karvo;
using namespace karvo::test;

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

std::string Sample(const std::string& name) {
    return std::string(KARVO_TEST_DATA) + "/" + name;
}

// The window the picture shows: the drawing's extents, or, for a drawing of block inserts, the extents
// of their contents (the setting texts Jw_cad keeps far below a drawing would leave them tiny).
TExtents Window(const TJwwData& doc) {
    if (doc.BlockTreeCount == 0) return DrawingExtents;
    TExtents r{1e300, 1e300, -1e300, -1e300};
    for (int32_t i = 0; i < doc.BlockTreeCount; ++i) {
        double x, y, minX, minY, maxX, maxY;
        doc.CalcBlockExtents(i, x, y, minX, minY, maxX, maxY);
        r = {std::min(r.MinX, minX), std::min(r.MinY, minY), std::max(r.MaxX, maxX), std::max(r.MaxY, maxY)};
    }
    return r;
}

// Fitted as the main window fits a drawing: 0.9 of the smaller of width / dx and height / dy.
void FitView(const TExtents& e) {
    const double dx = std::max(e.MaxX - e.MinX, 1e-6), dy = std::max(e.MaxY - e.MinY, 1e-6);
    ViewScale = 0.9 * std::min(kWidth / dx, kHeight / dy);
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    ViewLeft = (e.MinX + e.MaxX) / 2 - kWidth / 2.0 / ViewScale;
    ViewBottom = (e.MinY + e.MaxY) / 2 - kHeight / 2.0 / ViewScale;
    ViewRight = ViewLeft + kWidth / ViewScale;
    ViewTop = ViewBottom + kHeight / ViewScale;
}

class DrawSamplesTest : public ::testing::TestWithParam<std::pair<const char*, uint8_t>> {
protected:
    void SetUp() override {
        EnsureGuiApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        GraResetDashPhase();
    }
    void TearDown() override { GraAttribute.reset(); }
};

TEST_P(DrawSamplesTest, LooksAsBefore) {
    const auto [file, mode] = GetParam();
    TJwwData doc;
    ASSERT_TRUE(doc.LoadFromFile(Sample(file)));
    doc.ApplyLayerAttributes();
    for (int32_t l = 0; l < TgraAttribute::LayerTableSize; ++l)
        if (GraAttribute->GetLayerState(l) == 3) GraAttribute->SetLayerState(l, 1);
    GraAttribute->SetShowAux(1);
    GraAttribute->SetDrawMode(mode);
    doc.CalcExtents();
    FitView(Window(doc));

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
        TPainterCanvas canvas(image);
        GraFillBackground(canvas, kWidth, kHeight);
        doc.Draw(canvas);
    }
    EXPECT_EQ(DrawInterrupted, 0);
    std::string name = std::string("jww-") + file;
    name = name.substr(0, name.size() - 4) + (mode ? "-detailed" : "-simple");
    const std::string difference = CompareWithGolden(image, name);
    EXPECT_TRUE(difference.empty()) << difference;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DrawSamplesTest,
    ::testing::Values(std::pair{"Test1.jww", uint8_t{1}}, std::pair{"Test1.jww", uint8_t{0}},
                      std::pair{"Test2.jww", uint8_t{1}}, std::pair{"Test4.jww", uint8_t{1}},
                      std::pair{"2blocks.jww", uint8_t{1}}, std::pair{"copy-block.jww", uint8_t{1}}),
    NamedBy([](const auto& c) { return Words(c.first, c.second ? "detailed" : "simple"); }));

// A drawing of setting texts only, all at one point: drawn without a fault, nothing to compare.
TEST(DrawSamples, SettingTextsAlone) {
    EnsureGuiApp();
    GraAttribute = std::make_unique<TgraAttribute>();
    TJwwData doc;
    ASSERT_TRUE(doc.LoadFromFile(Sample("template.jww")));
    doc.CalcExtents();
    FitView(DrawingExtents);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    {
        TPainterCanvas canvas(image);
        GraFillBackground(canvas, kWidth, kHeight);
        doc.Draw(canvas);
        doc.DrawInLayerOrder(canvas, 2);
        doc.DrawForPrint(canvas, 1, -1, -1, true, true, false, 1.0);
    }
    EXPECT_EQ(DrawInterrupted, 0);
    GraAttribute.reset();
}

} // namespace
