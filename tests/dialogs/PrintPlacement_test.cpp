// The shared arithmetic of the print dialogs: preview sizes, placements, paper lengths and labels.
#include "dialogs/PrintPlacement.h"

#include "foundation/UnitGval.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace karvo {
namespace {

using namespace literals;

struct PreviewCase {
    int64_t width;
    int64_t height;
    TPreviewSize size;
};

class PreviewSizeTest : public testing::TestWithParam<PreviewCase> {};

// The shorter side is 200 x shorter / longer: 4800 by 6800 gives 4800 x 200 / 6800 = 141.2, so
// 141. The two ties show the rounding, 112.5 going down to 112 and 117.5 up to 118, both even. A
// side of 0 gives a size of 0 by 0.
TEST_P(PreviewSizeTest, TheLongerSideIs200AndTheOtherRoundsHalfToEven) {
    EXPECT_EQ(PreviewSizeFor(GetParam().width, GetParam().height), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewSizeTest,
                         testing::Values(PreviewCase{4800, 6800, {141, 200}},
                                         PreviewCase{6800, 4800, {200, 141}},
                                         PreviewCase{225, 400, {112, 200}}, // 112.5
                                         PreviewCase{235, 400, {118, 200}}, // 117.5
                                         PreviewCase{3 * 7016, 4961, {200, 47}},
                                         PreviewCase{500, 500, {200, 200}}, PreviewCase{0, 6800, {0, 0}}),
                         [](const testing::TestParamInfo<PreviewCase>& info) {
                             // gtest needs a distinct name of letters, digits and underscores for
                             // each case, so two cases must not share the same width and height.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(PlacePrintTest, AMagnificationScalesTheScaleWidthAndTheOffsetsMoveTheCentre) {
    // Style keeps its default, which selects the magnification; the fit is selected with Style 1.
    TPlacementRequest r;
    r.Magnification = 2;
    r.ScaleWidthPx = 4800;
    r.ScaleWidthMm = 203.2;
    r.FitWidthPx = 9600; // a fit's target plays no part
    r.FitHeightPx = 6800;
    r.OffsetX = 10;
    r.OffsetY = -5;
    r.MagnificationCentre = {594.5, 420.5};
    const std::optional<TPrintPlacement> p = PlacePrint(r);
    ASSERT_TRUE(p);
    // Pixels per millimetre: 4800 x 2 / 203.2 is about 47.24.
    EXPECT_DOUBLE_EQ(p->Scale, 4800 * 2 / 203.2);
    EXPECT_EQ(p->CentreX, 604.5);
    EXPECT_EQ(p->CentreY, 415.5);

    // The placement goes into the shared View variables. Half the target, 2400 by 3400 pixels, is
    // divided by the scale to get drawing units. The top is the centre plus its half, because Y
    // grows upwards in the drawing.
    ApplyPlacement(*p, 4800, 6800);
    EXPECT_EQ(ViewWidth, 4800);
    EXPECT_EQ(ViewHeight, 6800);
    EXPECT_DOUBLE_EQ(ViewLeft, 604.5 - 2400 / p->Scale);
    EXPECT_DOUBLE_EQ(ViewTop, 415.5 + 3400 / p->Scale);
    EXPECT_EQ(ViewScale, p->Scale);
}

TEST(PlacePrintTest, AFitTakesTheTighterDirectionOfTheExtentsAndIgnoresTheirCentreForTheMagnification) {
    DrawingExtents = TExtents{0, 0, 100, 200};
    TPlacementRequest r;
    r.Style = 1;
    r.Magnification = 7; // plays no part in a fit
    r.FitWidthPx = 4800;
    r.FitHeightPx = 6800;
    r.MagnificationCentre = {1000, 1000};
    const std::optional<TPrintPlacement> p = PlacePrint(r);
    ASSERT_TRUE(p);
    // The extents' height of 200 counts as 202 here, which gives about 33.7. The width of 100
    // would allow a larger scale, so the height decides.
    EXPECT_DOUBLE_EQ(p->Scale, 6800 / 202.0);
    EXPECT_EQ(p->CentreX, 50);
    EXPECT_EQ(p->CentreY, 100);
}

TEST(PlacePrintTest, ATargetWithoutPixelsOrMillimetresPlacesNothing) {
    DrawingExtents = TExtents{0, 0, 100, 200};
    TPlacementRequest r;
    r.ScaleWidthPx = 4800;
    // The fit size is valid at this point, so it is the missing millimetre width alone, the
    // divisor of the scale, that makes the placement fail.
    r.ScaleWidthMm = 0;
    r.FitWidthPx = 4800;
    r.FitHeightPx = 6800;
    EXPECT_FALSE(PlacePrint(r));
    r.Style = 1;
    r.FitHeightPx = 0;
    EXPECT_FALSE(PlacePrint(r));
}

TEST(PrintNumbersTest, MagnificationsThresholdsAndPaperLengths) {
    EXPECT_EQ(EffectiveMagnification(0), 1);
    EXPECT_EQ(EffectiveMagnification(-2), 1);
    // Every ordered comparison with NaN is false, so a plain "not above 0" test would let it
    // through.
    EXPECT_EQ(EffectiveMagnification(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(EffectiveMagnification(0.5), 0.5);
    EXPECT_EQ(ThresholdOrOff(true, 0), 0);
    EXPECT_EQ(ThresholdOrOff(true, 255), 255);
    // The two threshold functions answer differently outside 0 to 255: this one gives -1 for off,
    // while ThresholdInRange falls back to 0 and does not clamp 300 to 255.
    EXPECT_EQ(ThresholdOrOff(true, 256), -1);
    EXPECT_EQ(ThresholdOrOff(false, 10), -1);
    EXPECT_EQ(ThresholdInRange(-1), 0);
    EXPECT_EQ(ThresholdInRange(300), 0);
    EXPECT_EQ(ThresholdInRange(128), 128);
    // The sign is dropped and the length is rounded to two decimals, so -419.996 becomes 420.
    EXPECT_EQ(PaperLength(-419.996), 420);
    EXPECT_EQ(PaperLength(123.454), 123.45);
    EXPECT_EQ(PaperLength(123.455), 123.46);
}

TEST(PrintTextsTest, SizeLabelsAndTitles) {
    EXPECT_EQ(SizeLabel(297, 210), "横：297mm　縦：210mm"_sjis);
    EXPECT_EQ(SizeLabel(203.2 * 2, 287.87), "横：406.4mm　縦：287.87mm"_sjis);
    // The folders are cut off but the extension stays in the title.
    EXPECT_EQ(PrintTitleOf("/a/b/Test1.jww"), "KARVO-Test1.jww");
    EXPECT_EQ(PrintTitleOf("plain.1"), "KARVO-plain.1");
}

} // namespace
} // namespace karvo
