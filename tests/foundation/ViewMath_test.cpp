// The view windows of the fit, the box zooms, the pan, the wheel zoom, the paper and jump views, and
// the drag-box gesture, apart from the widgets.
#include "foundation/ViewMath.h"

#include "platform/Cp932.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace karvo {
namespace {

using test::NamedBy;
using test::Words;

using namespace karvo::literals;

// The paint box is 3:2, so a shape wider than that is limited by its width and a narrower one by
// its height.
constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 400;

// Right = Left + width / Scale and Top = Bottom + height / Scale.
void ExpectConsistent(const TViewWindow& w, int32_t width = kWidth, int32_t height = kHeight) {
    // The tolerance grows with the span, because a fixed one would be too strict for huge windows
    // and too loose for tiny ones.
    EXPECT_NEAR(w.Right - w.Left, width / w.Scale, 1e-9 * std::fabs(width / w.Scale));
    EXPECT_NEAR(w.Top - w.Bottom, height / w.Scale, 1e-9 * std::fabs(height / w.Scale));
}

double CentreX(const TViewWindow& w) {
    return (w.Left + w.Right) / 2;
}
double CentreY(const TViewWindow& w) {
    return (w.Bottom + w.Top) / 2;
}

TEST(FitWindow, FitsTheExtentsAtNinetyPercentOfTheTighterDirectionTimesTheZoomFactor) {
    const TExtents e{0, 0, 100, 50};
    // 0.9 x 600 / 100 = 5.4 is tighter than 0.9 x 400 / 50 = 7.2.
    const TViewWindow w = FitWindow(e, 1, kWidth, kHeight);
    EXPECT_DOUBLE_EQ(w.Scale, 5.4);
    EXPECT_DOUBLE_EQ(w.Left, 50 - 300 / 5.4);
    EXPECT_DOUBLE_EQ(w.Top, 25 + 200 / 5.4);
    ExpectConsistent(w);
    // The factor multiplies the fitted scale, 5.4 x 20 = 108, and leaves the centre on the middle
    // of the extents.
    const TViewWindow zoomed = FitWindow(e, 20, kWidth, kHeight);
    EXPECT_DOUBLE_EQ(zoomed.Scale, 108);
    EXPECT_DOUBLE_EQ(CentreX(zoomed), 50);
    EXPECT_DOUBLE_EQ(CentreY(zoomed), 25);
}

// With both spans zero a plain division would give infinity. The small floor keeps the scale
// finite, and the smaller side of the paint box, 400, decides it. For the line along x, the
// floored y span allows such a large scale that x wins: 0.9 x 600 / 10 = 54.
TEST(FitWindow, ASinglePointGetsAVeryLargeButFiniteScale) {
    const TExtents e{7, -3, 7, -3};
    const TViewWindow w = FitWindow(e, 1, kWidth, kHeight);
    // The spans count as 1e-14: 0.9 x 400 / 1e-14.
    EXPECT_DOUBLE_EQ(w.Scale, 0.9 * 400 / 1e-14);
    EXPECT_TRUE(std::isfinite(w.Left) && std::isfinite(w.Top));
    EXPECT_DOUBLE_EQ(CentreX(w), 7);
    EXPECT_DOUBLE_EQ(CentreY(w), -3);
    // A line along x is limited by its length alone.
    EXPECT_DOUBLE_EQ(FitWindow(TExtents{0, 5, 10, 5}, 1, kWidth, kHeight).Scale, 54);
}

TEST(BoxWindow, FillsTheTighterDirectionWithoutMarginAndFloorsTinySpans) {
    const TViewWindow w = BoxWindow(10, 20, 40, 30, kWidth, kHeight);
    EXPECT_DOUBLE_EQ(w.Scale, 20); // 600 / 30 = 20 against 400 / 10 = 40
    EXPECT_DOUBLE_EQ(CentreX(w), 25);
    EXPECT_DOUBLE_EQ(CentreY(w), 25);
    ExpectConsistent(w);
    // Corners in any order; a span of zero counts as 0.001.
    EXPECT_DOUBLE_EQ(BoxWindow(40, 30, 10, 20, kWidth, kHeight).Scale, 20);
    // Both spans are floored here, so the 400 pixel side is tighter and the scale becomes 400000.
    EXPECT_DOUBLE_EQ(BoxWindow(5, 5, 5, 5, kWidth, kHeight).Scale, 400 / 0.001);
}

// The box gives only the new centre: a size of 100 puts it at 10 + 50 = 60, while the scale is 4 /
// 2 = 2 for each size.
TEST(ZoomOutWindow, HalvesTheScaleAboutTheBoxCentreWhateverTheBoxSize) {
    const TViewWindow old = CenteredWindow(0, 0, 4, kWidth, kHeight);
    for (const double size : {1.0, 100.0, 1e6}) {
        const TViewWindow w = ZoomOutWindow(old, 10, 10, 10 + size, 10 + size, kWidth, kHeight);
        EXPECT_DOUBLE_EQ(w.Scale, 2) << size;
        EXPECT_DOUBLE_EQ(CentreX(w), 10 + size / 2);
        ExpectConsistent(w);
    }
}

TEST(PannedWindow, MovesTheCentreAndKeepsTheScale) {
    const TViewWindow old = CenteredWindow(0, 0, 4, kWidth, kHeight);
    const TViewWindow w = PannedWindow(old, 12.5, -7);
    EXPECT_DOUBLE_EQ(w.Scale, 4);
    EXPECT_DOUBLE_EQ(CentreX(w), 12.5);
    EXPECT_DOUBLE_EQ(CentreY(w), -7);
    // The width stays 600 / 4 = 150, so only the position changes.
    EXPECT_DOUBLE_EQ(w.Right - w.Left, old.Right - old.Left);
}

TEST(ZoomedWindow, KeepsTheDrawingPointUnderThePixel) {
    const TViewWindow old = CenteredWindow(100, 50, 2, kWidth, kHeight);
    const double px = 150, py = 300;
    // Pixels count down from the top edge, hence the minus for y. Here Left is -50 and Top 150, so
    // the pixel (150, 300) lies over the world point (25, 0). After zooming by 2 the scale is 4,
    // and Left must be 25 - 150 / 4 = -12.5 to keep it there.
    const double wx = old.Left + px / old.Scale, wy = old.Top - py / old.Scale;
    for (const double f : {2.0, 0.5, 1.25}) {
        const TViewWindow w = ZoomedWindow(old, px, py, f);
        EXPECT_DOUBLE_EQ(w.Scale, 2 * f);
        EXPECT_NEAR(w.Left + px / w.Scale, wx, 1e-9);
        EXPECT_NEAR(w.Top - py / w.Scale, wy, 1e-9);
        ExpectConsistent(w);
    }
    // The point need not lie inside the paint box.
    const TViewWindow outside = ZoomedWindow(old, -50, 1000, 2);
    EXPECT_NEAR(outside.Left - 50 / outside.Scale, old.Left - 50 / old.Scale, 1e-9);
}

// Unchecked, 3000 doublings from 1 would overflow a double, which ends near 2 to the power 1024.
// The 6000 halvings are enough to undo the growth and then reach the underflow end as well. Pixel
// (300, 200) is the middle of the paint box, so the centre stays at 0.
TEST(ZoomedWindow, StopsBeforeTheScaleBecomesZeroOrInfinite) {
    TViewWindow w = CenteredWindow(0, 0, 1, kWidth, kHeight);
    for (int i = 0; i < 3000; ++i)
        w = ZoomedWindow(w, 300, 200, 2);
    EXPECT_TRUE(std::isfinite(w.Scale) && w.Scale > 0);
    // A finite scale alone is not enough: the edges must also remain distinct numbers.
    EXPECT_LT(w.Left, w.Right);
    for (int i = 0; i < 6000; ++i)
        w = ZoomedWindow(w, 300, 200, 0.5);
    EXPECT_TRUE(std::isfinite(w.Scale) && w.Scale > 0);
    EXPECT_TRUE(std::isfinite(w.Left) && std::isfinite(w.Right));
    EXPECT_LT(w.Left, w.Right);
    const TViewWindow old = CenteredWindow(0, 0, 1, kWidth, kHeight);
    // A factor that is not a number leaves the window as it was.
    const TViewWindow nan = ZoomedWindow(old, 1, 1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(nan.Scale, old.Scale);
    EXPECT_EQ(nan.Left, old.Left);
}

// Sizes in millimetres, in landscape: the width is the longer side.
struct PaperCase {
    int32_t code;
    double width;
    double height;
};

class PaperSizes : public testing::TestWithParam<PaperCase> {};

// Compared exactly, since the sizes are whole numbers that a double holds without error.
TEST_P(PaperSizes, GiveTheFrameOfThePaperCode) {
    const PaperCase& c = GetParam();
    const TPaperSize p = PaperSizeOf(c.code);
    EXPECT_EQ(p.Width, c.width) << c.code;
    EXPECT_EQ(p.Height, c.height) << c.code;
}

// The name function builds each case's name from its paper code, which is different in each row;
// GoogleTest needs the names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, PaperSizes,
    testing::Values(PaperCase{0, 1189, 841}, PaperCase{1, 841, 594}, PaperCase{2, 594, 420},
                    PaperCase{3, 420, 297}, PaperCase{4, 297, 210}, PaperCase{8, 1682, 1189},
                    PaperCase{9, 2378, 1682}, PaperCase{10, 3364, 2378}, PaperCase{11, 4756, 3364},
                    PaperCase{12, 10000, 7073}, PaperCase{13, 50000, 35366}, PaperCase{14, 100000, 70732},
                    // Codes without a paper of their own give A0.
                    PaperCase{5, 1189, 841}, PaperCase{6, 1189, 841}, PaperCase{7, 1189, 841},
                    PaperCase{15, 1189, 841}, PaperCase{-1, 1189, 841}),
    NamedBy([](const PaperCase& c) { return Words("code", c.code); }));

TEST(PaperWindow, ShowsTheA4FrameWithFivePercentMarginOnTheLimitingSide) {
    // The centred frame has the world origin in its middle, so A4 reaches 297 / 2 = 148.5 to each
    // side and 210 / 2 = 105 up and down.
    const TFrame jww = PaperFrameCentred(4);
    EXPECT_EQ(jww.X1, -148.5);
    EXPECT_EQ(jww.Y1, -105);
    EXPECT_EQ(jww.X2, 148.5);
    EXPECT_EQ(jww.Y2, 105);
    const TViewWindow w = PaperWindow(jww, kWidth, kHeight);
    // 400 / (210 x 1.05) is tighter than 600 / (297 x 1.05): the height is the limiting side.
    EXPECT_DOUBLE_EQ(w.Scale, 400 / (210 * 1.05));
    // The visible height is the paper height plus the margin, 220.5 mm, because the height is the
    // limiting side.
    EXPECT_NEAR(w.Top - w.Bottom, 210 * 1.05, 1e-9);
    EXPECT_NEAR(CentreX(w), 0, 1e-12);
    ExpectConsistent(w);

    // This frame has its lower left corner at the origin instead, so the same paper is centred at
    // 148.5 in x, not at 0.
    const TFrame jwc = PaperFrameFromOrigin(4);
    EXPECT_EQ(jwc.X1, 0);
    EXPECT_EQ(jwc.Y1, 0);
    EXPECT_EQ(jwc.X2, 297);
    EXPECT_EQ(jwc.Y2, 210);
    EXPECT_DOUBLE_EQ(CentreX(PaperWindow(jwc, kWidth, kHeight)), 148.5);
}

TEST(JumpWindow, ShowsTheFrameAtTheMagnificationMovedByTheJumpPoint) {
    const TFrame f = PaperFrameCentred(3); // 420 x 297
    const TViewWindow w = JumpWindow(f, 30, -40, 2.5, kWidth, kHeight);
    // The width allows 600 / 420, about 1.43, and the height 400 / 297, about 1.35. The smaller
    // times 2.5 is about 3.37.
    EXPECT_DOUBLE_EQ(w.Scale, std::min(600 / 420.0, 400 / 297.0) * 2.5);
    // The frame's middle is at 0, so the jump point itself becomes the centre.
    EXPECT_DOUBLE_EQ(CentreX(w), 30);
    EXPECT_DOUBLE_EQ(CentreY(w), -40);
    ExpectConsistent(w);
    // No margin; a magnification not above 1e-14, or one a damaged header made up, counts as 1,
    // and so does a shift that is not a number.
    const double plain = std::min(600 / 420.0, 400 / 297.0);
    for (const double m : {0.0, -3.0, 1e-14, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        EXPECT_DOUBLE_EQ(JumpWindow(f, 0, 0, m, kWidth, kHeight).Scale, plain) << m;
    // One shift is not a number and the other infinite; each counts as 0 on its own, so the centre
    // stays on the frame's middle.
    const TViewWindow damaged = JumpWindow(f, std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(), 1, kWidth, kHeight);
    EXPECT_DOUBLE_EQ(CentreX(damaged), 0);
    EXPECT_DOUBLE_EQ(CentreY(damaged), 0);
    // The default frame of a kind without paper.
    EXPECT_DOUBLE_EQ(CentreX(JumpWindow(DefaultFrame(), 0, 0, 1, kWidth, kHeight)), 50);
}

// Menu entries count from 1, hence the n - 1 into the table. For the wheel, the second argument
// swaps the directions: with 0, zooming in by 2 doubles and zooming out halves; with 1 it is the
// other way round.
TEST(ZoomFactors, FollowTheMenuAndTheWheelSettings) {
    const double expected[] = {1, 2, 3, 4, 5, 10, 20, 50, 100};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(ZoomMenuFactor(n), expected[n - 1]) << n;
    EXPECT_EQ(ZoomInFactor(2, 0), 2);
    EXPECT_EQ(ZoomOutFactor(2, 0), 0.5);
    EXPECT_EQ(ZoomInFactor(2, 1), 0.5);
    EXPECT_EQ(ZoomOutFactor(2, 1), 2);
}

// The distance dragged in x and y, and the action it must choose.
struct DragCase {
    int32_t dx;
    int32_t dy;
    TDragBoxAction action;
};

class DragBox : public testing::TestWithParam<DragCase> {};

TEST_P(DragBox, ChoosesTheActionByDirectionOnScreen) {
    const DragCase& c = GetParam();
    EXPECT_EQ(DragBoxActionOf(c.dx, c.dy), c.action) << c.dx << "," << c.dy;
}

// A drag counts as a box only when both distances are over 5: (5, 100) and (100, -5) still pan,
// while (6, 6) zooms in. Past that limit the two signs pick one of four actions. The rows at 5 and
// 6 fix the limit from both sides.
INSTANTIATE_TEST_SUITE_P(
    Table, DragBox,
    testing::Values(DragCase{5, 100, TDragBoxAction::Pan}, DragCase{100, -5, TDragBoxAction::Pan},
                    DragCase{-5, -5, TDragBoxAction::Pan}, DragCase{0, 0, TDragBoxAction::Pan},
                    DragCase{6, 6, TDragBoxAction::ZoomIn}, DragCase{-6, -6, TDragBoxAction::ZoomOut},
                    DragCase{-6, 6, TDragBoxAction::PaperRange}, DragCase{6, -6, TDragBoxAction::Fit}),
    NamedBy([](const DragCase& c) { return Words("by", c.dx, c.dy); }));

// The texts are compared as CP932 bytes, brackets included.
TEST(DragBox, NamesItsModeForTheStatusBar) {
    EXPECT_EQ(DragBoxModeText(TDragBoxAction::Pan), "[画面移動]"_sjis);
    EXPECT_EQ(DragBoxModeText(TDragBoxAction::ZoomIn), "[画面拡大]"_sjis);
    EXPECT_EQ(DragBoxModeText(TDragBoxAction::ZoomOut), "[画面縮小]"_sjis);
    EXPECT_EQ(DragBoxModeText(TDragBoxAction::PaperRange), "[用紙範囲表示]"_sjis);
    EXPECT_EQ(DragBoxModeText(TDragBoxAction::Fit), "[全体表示]"_sjis);
}

TEST(PointerPositionText, RoundsHalfAwayFromZeroToFourDecimalsWithSeparators) {
    // Both fractions are 1/32, which a double holds exactly, so the fifth decimal is a true half.
    // Rounding to even would give 1,234.0312; the negative value moves away from zero as well, to
    // -2.0313.
    EXPECT_EQ(PointerPositionText(1234.03125, -2.03125), "X:1,234.0313，Y:-2.0313"_sjis); // exact halves
    // A small negative value that rounds to zero is shown without a minus sign, and the separators
    // repeat every three digits.
    EXPECT_EQ(PointerPositionText(-0.00004, 1e6), "X:0.0000，Y:1,000,000.0000"_sjis);
}

} // namespace
} // namespace karvo
