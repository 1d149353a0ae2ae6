// Drawing JWC drawings and JWK symbols: the kind order, the abort checks, the layer orders and
// filters, the base-point circle, the symbol's scale, text styles and vertical texts, virtual points,
// and one whole drawing against its golden picture.
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"

#include "foundation/UnitGra.h"
#include "platform/Cp932.h"
#include "platform/EscapeKey.h"
#include "platform/TPainterCanvas.h"
#include "support/GoldenImage.h"
#include "support/GuiApp.h"
#include "support/RenderFixture.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::literals;

namespace {

// A loaded-looking JWC drawing: its tables sized, every group at scale 1, styles 1 and 2 set.
void GiveTables(TJwcData& doc) {
    // The tables are sized here because a loaded drawing has them filled, while these tests build
    // one by hand and index straight into them.
    doc.HeaderTexts.assign(4, std::string());
    // With a count of n the points lie in slots 1 to n, so 101 entries hold up to 100 points and
    // slot 0 stays spare.
    doc.VirtualPoints.assign(101, TEntJwcTen{});
    doc.TextStyles.assign(12, TEntJwcMojiStyle{});
    // A style gives colour, width and height, the sizes in tenths of a millimetre: style 2 has pen
    // colour 3, is 2 mm wide and 3 mm high.
    doc.TextStyles[1] = {1, 100, 100, 0};
    doc.TextStyles[2] = {3, 20, 30, 0};
    doc.LayerGroups.assign(16, TEntJwcLayerGroup{1, 1, 1, 0, {}});
    // The index is the layer byte an element carries, with the group in the high four bits and the
    // layer in the low four: 0x1E is group 1, layer 14.
    doc.Layers.assign(256, TEntJwcLayer{1, 1, {}});
}

// Gives a level line of 60 units in colour 1. Both ends share one y, so a test can give each line
// its own y and recognise it by that in the drawn calls.
TEntJwcSen LineAt(float x, float y, uint8_t layer = 0, uint8_t lineType = 1) {
    return {x, y, x + 60, y, lineType, 1, layer};
}

// Draws hand-built JWC drawings and JWK symbols on a recording canvas and checks the calls it
// received. The view, the attributes and the escape key source are process-wide settings, so each
// test starts from the view set here and changes the rest as it needs.
class LegacyDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // One pixel per unit with the lower left corner at (-100, -100): world (x, y) lands on
        // pixel (x + 100, 900 - y). The column and y calculations in the tests rest on this.
        SetTestView(-100, -100, 1, 1000, 1000);
        GiveTables(jwc_);
        GraAttribute->SetShowAux(1);
    }
    void TearDown() override {
        // The source set by WatchChecks holds a pointer to this fixture, so it has to go before
        // the fixture does.
        SetEscapeKeySource({});
        RenderTest::TearDown();
    }
    // Records how many lines had been drawn at each abort check and answers true at check number
    // abortAt. The size is compared after the push and so is at least 1, which means that the
    // default 0 aborts nothing. Clear checks_ before a second use, or the numbering goes on from
    // the earlier pass.
    void WatchChecks(size_t abortAt = 0) {
        SetEscapeKeySource([this, abortAt] {
            checks_.push_back(canvas.Count(TCanvasCallKind::LineTo));
            return checks_.size() == abortAt;
        });
    }
    // The world y of every line drawn, in drawing order.
    std::vector<int32_t> DrawnYs() const {
        std::vector<int32_t> ys;
        for (const auto& [from, to] : Lines())
            ys.push_back(900 - from.Y);
        return ys;
    }
    TJwcData jwc_;
    TJwkData jwk_;
    // One entry for each abort check: the LineTo count at that moment.
    std::vector<size_t> checks_;
};

TEST_F(LegacyDrawTest, KindsInTheirOrderInEveryPass) {
    // Element k lies in the columns 100 k to 100 k + 60.
    jwc_.Header.VirtualPointCount() = 1;
    jwc_.VirtualPoints[1] = {530, 500};
    jwc_.Points = {{430, 500, 0, 1}};
    jwc_.Texts = {{300, 500, 360, 500, 0, 1, 0, 0, 0, "T"}};
    jwc_.Arcs = {{230, 500, 20, 1, 0, 90, 0, 1, 1, 0}};
    jwc_.Lines = {LineAt(100, 500)};
    // The four ways to draw a document, with filters of -1 that let every group and layer through,
    // so all must give the same order.
    auto passes = std::vector<std::function<void()>>{
        [&] { jwc_.Draw(canvas); },
        [&] { jwc_.DrawInLayerOrder(canvas, 1); },
        [&] { jwc_.DrawLayers(canvas, 0, -1, -1, true, true, true); },
        [&] { jwc_.DrawForPrint(canvas, 0, -1, -1, true, true, true, 0); },
    };
    for (size_t p = 0; p < passes.size(); ++p) {
        canvas.Clear();
        passes[p]();
        EXPECT_EQ(DrawInterrupted, 0) << p;
        std::vector<int32_t> order;
        for (const TCanvasCall& call : canvas.Calls()) {
            // A MoveTo leaves no mark, and calls without points have no column to read.
            if (call.Kind == TCanvasCallKind::MoveTo || call.Points.empty()) continue;
            // Pixel x less the view's offset of 100 is world x, and whole division gives the
            // column: the virtual point at 530 gives 5.
            const int32_t element = (call.Points[0].X - 100) / 100;
            // Repeats in a row are folded, since one element may take several calls. An element
            // that came back later would be listed twice and fail the comparison.
            if (order.empty() || order.back() != element) order.push_back(element);
        }
        // The columns stand for lines, arcs, texts, points and virtual points, in that order.
        EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 5})) << p;
    }
    // Asked not to, the layered passes leave the virtual points out.
    canvas.Clear();
    jwc_.DrawLayers(canvas, 0, -1, -1, true, true, false);
    // Counting ellipses is enough here because the quarter arc and the ordinary point of this
    // drawing are recorded as other calls.
    EXPECT_EQ(canvas.Count(TCanvasCallKind::Ellipse), 0u);
}

TEST_F(LegacyDrawTest, AbortChecksAfterEveryTenthIndexAndTheKindsNamed) {
    for (int i = 0; i < 25; ++i)
        jwc_.Lines.push_back(LineAt(0, static_cast<float>(i)));
    // Virtual points are counted from slot 1, so 11 of them pass index 10 once and do not pass
    // index 0.
    jwc_.Header.VirtualPointCount() = 11;
    WatchChecks();
    jwc_.Draw(canvas);
    // Lines after 0, 10, 20 and the loop; arcs, texts, points; virtual points 10 (slot 10) only.
    EXPECT_EQ(checks_, (std::vector<size_t>{1, 11, 21, 25, 25, 25, 25, 25}));

    jwk_.Lines = jwc_.Lines;
    // Both records restart from zero. Otherwise the line counts would go on from the 25 of the JWC
    // pass. The watcher itself stays in place.
    checks_.clear();
    canvas.Clear();
    jwk_.Draw(canvas);
    // No check after a symbol's points, its last kind.
    EXPECT_EQ(checks_, (std::vector<size_t>{1, 11, 21, 25, 25, 25}));
    EXPECT_EQ(DrawInterrupted, 0);
}

TEST_F(LegacyDrawTest, AbortEndsThePassLeavingDrawInterruptedSet) {
    for (int i = 0; i < 25; ++i)
        jwc_.Lines.push_back(LineAt(0, static_cast<float>(i)));
    // The second check comes after index 10, when 11 lines are drawn. The remaining 14 must not
    // appear.
    WatchChecks(2);
    jwc_.Draw(canvas);
    EXPECT_EQ(DrawInterrupted, 1);
    EXPECT_EQ(canvas.Count(TCanvasCallKind::LineTo), 11u);
    // Without this the list would already hold two entries, the next check would be number 3, and
    // the abort at 2 would not come again.
    checks_.clear();
    canvas.Clear();
    WatchChecks(2);
    jwc_.DrawInLayerOrder(canvas, 1);
    EXPECT_EQ(DrawInterrupted, 1);
    SetEscapeKeySource([] { return false; });
    // A new pass clears the flag itself, so a caller need not reset it after an abort.
    jwc_.Draw(canvas);
    EXPECT_EQ(DrawInterrupted, 0);
}

TEST_F(LegacyDrawTest, LayerOrdersAndFilters) {
    // Stored in an order that matches neither expected result. 0x1E and 0xE1 are each other's
    // mirror when group and layer are both counted as 15 - n, which the mode 2 cases below use.
    jwc_.Lines = {LineAt(0, 30, 0xFF), LineAt(0, 10, 0x00), LineAt(0, 20, 0x1E), LineAt(0, 40, 0xE1)};
    jwc_.DrawInLayerOrder(canvas, 1);
    // Order 1 goes up through the layer bytes 0x00, 0x1E, 0xE1, 0xFF, and order 2 below goes down
    // through them.
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{10, 20, 40, 30}));
    canvas.Clear();
    jwc_.DrawInLayerOrder(canvas, 2);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{30, 40, 20, 10}));
    // Mode 0 filters by group and layer; mode 2 with group 1 draws group 14, layer 14 layer 1.
    canvas.Clear();
    jwc_.DrawLayers(canvas, 0, 1, -1, true, true, false);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{20}));
    canvas.Clear();
    jwc_.DrawLayers(canvas, 2, 1, -1, true, true, false);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{40}));
    canvas.Clear();
    // Layer 14 is turned into 15 - 14 = 1, which again picks the line on 0xE1. A filter of -1
    // leaves the group open.
    jwc_.DrawLayers(canvas, 2, -1, 14, true, true, false);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{40}));
    canvas.Clear();
    // Mode 1 does not mirror the numbers: group 1 and layer 14 pick 0x1E directly.
    jwc_.DrawLayers(canvas, 1, 1, 14, true, true, false);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{20}));
}

TEST_F(LegacyDrawTest, HiddenLayersAndAuxiliaryLines) {
    // Each line has one reason to be left out: the first its layer, hidden below by state 3, the
    // second its line type 9, the auxiliary one.
    jwc_.Lines = {LineAt(0, 10, 0x01), LineAt(0, 20, 0x02, 9)};
    jwc_.Points = {{0, 30, 0x02, 9}};
    jwc_.Texts = {{0, 40, 60, 40, 0, 1, 0x02, 0, 0, "x"}};
    GraAttribute->SetLayerState(0x01, 3);
    GraAttribute->SetShowAux(0);
    jwc_.Draw(canvas);
    EXPECT_TRUE(DrawnYs().empty());
    EXPECT_GT(canvas.DrawCount(), 0u); // the colour-9 point and the text are drawn
    EXPECT_GT(canvas.Count(TCanvasCallKind::TextOut), 0u);
    canvas.Clear();
    // With the first two switches off, neither the hidden layer nor the auxiliary setting holds a
    // line back.
    jwc_.DrawLayers(canvas, 0, -1, -1, false, false, false);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{10, 20}));
}

TEST_F(LegacyDrawTest, VirtualPointsKeepPenTwoOnAGreyLayer) {
    GraAttribute->SetGrayColor(0x808080);
    GraAttribute->SetLayerState(0x05, 2);
    jwc_.Header.VirtualPointCount() = 1;
    jwc_.VirtualPoints[1] = {100, 100, 0x05};
    // The ordinary point has the same layer and pen 2, so a difference in colour can come from the
    // kind alone.
    jwc_.Points = {{200, 200, 0x05, 2}};
    jwc_.Draw(canvas);
    std::vector<TColor> colors;
    for (const TCanvasCall& call : canvas.Calls())
        if (call.Kind != TCanvasCallKind::MoveTo) colors.push_back(call.Pen.Color);
    ASSERT_FALSE(colors.empty());
    // Ordinary points are drawn before virtual ones, so the first colour belongs to the ordinary
    // point and the last to the virtual one.
    EXPECT_EQ(colors.front(), 0x808080u);
    EXPECT_EQ(colors.back(), GraAttribute->GetPenColor(2));
}

TEST_F(LegacyDrawTest, TextsTakeTheirStyleAndVerticalOnesSwapHeightAndWidth) {
    // Ten pixels per unit, so a letter height of 3 mm becomes 30 pixels.
    SetTestView(0, 0, 10, 1000, 1000);
    jwc_.Texts = {{10, 10, 50, 10, 0, 2, 0x00, 0, 0, "A"}};
    jwc_.Draw(canvas);
    const TCanvasCall* plain = canvas.Nth(TCanvasCallKind::TextOut, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Font.Face, "ＭＳ ゴシック"_sjis);
    EXPECT_EQ(plain->Pen.Color, GraAttribute->GetPenColor(3));
    // Copied now, because the canvas is cleared next and the pointer must not be used after that.
    const int32_t plainHeight = plain->Font.Height;
    canvas.Clear();
    jwc_.Texts[0].Flag1 = kJwcVerticalTextFlag;
    jwc_.Draw(canvas);
    const TCanvasCall* vertical = canvas.Nth(TCanvasCallKind::TextOut, 0);
    ASSERT_NE(vertical, nullptr);
    // A leading @ names the Windows form of a font whose glyphs are turned for vertical writing.
    EXPECT_EQ(vertical->Font.Face, "@ＭＳ ゴシック"_sjis);
    // Style width 2 mm and height 3 mm: the vertical text is written 2 mm high and 3 mm wide.
    EXPECT_EQ(std::abs(vertical->Font.Height), 20);
    EXPECT_EQ(std::abs(plainHeight), 30);
    // A style number without a style draws nothing.
    canvas.Clear();
    // The table has 12 entries, so 200 lies outside it. The text must be skipped without reading
    // past the end.
    jwc_.Texts[0].StyleNumber = 200;
    jwc_.Draw(canvas);
    EXPECT_EQ(canvas.Count(TCanvasCallKind::TextOut), 0u);
}

TEST_F(LegacyDrawTest, SymbolScaleHalvesLinesButNotTexts) {
    SetTestView(0, 0, 10, 1000, 1000);
    // 100 units at 10 pixels each give 1000 pixels at scale 1 and 500 at scale 2.
    jwk_.Lines = {{0, 10, 100, 10, 1, 1, 0}};
    jwk_.Texts = {{10, 20, 50, 20, 0, 5, 0, 0, 0, "A"}};
    jwk_.Draw(canvas);
    const auto one = Lines();
    const int32_t heightAtOne = canvas.Nth(TCanvasCallKind::TextOut, 0)->Font.Height;
    canvas.Clear();
    jwk_.Header.Scale = 2;
    jwk_.Draw(canvas);
    const auto two = Lines();
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(one[0].second.X - one[0].first.X, 1000);
    EXPECT_EQ(two[0].second.X - two[0].first.X, 500);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::TextOut, 0)->Font.Height, heightAtOne);
    // After ClearAll a symbol has no styles: its texts are not drawn.
    jwk_.TextStyles.clear();
    canvas.Clear();
    jwk_.Draw(canvas);
    EXPECT_EQ(canvas.Count(TCanvasCallKind::TextOut), 0u);
}

TEST_F(LegacyDrawTest, BasePointCircleOnlyInTheWholePasses) {
    GraAttribute->SetShowBasePoint(1);
    auto circles = [&] {
        size_t n = 0;
        // TColor keeps red in its low byte, so this looks for a red pen of width 2. The symbol
        // holds no elements, so the circle is all it can draw.
        for (const TCanvasCall& call : canvas.Calls())
            if (call.Pen.Color == 0x0000FF && call.Pen.Width == 2 && call.Kind != TCanvasCallKind::MoveTo)
                ++n;
        return n;
    };
    jwk_.Draw(canvas);
    EXPECT_GT(circles(), 0u);
    canvas.Clear();
    jwk_.DrawInLayerOrder(canvas, 2);
    EXPECT_GT(circles(), 0u);
    canvas.Clear();
    jwk_.DrawLayers(canvas, 0, -1, -1, true, true, true);
    // Drawn on top of the previous pass without clearing, so the one count of zero below covers
    // both.
    jwk_.DrawForPrint(canvas, 0, -1, -1, true, true, true, 0.5);
    EXPECT_EQ(circles(), 0u);
    GraAttribute->SetShowBasePoint(0);
    canvas.Clear();
    jwk_.Draw(canvas);
    EXPECT_EQ(circles(), 0u);
    // A JWC drawing has none.
    GraAttribute->SetShowBasePoint(1);
    jwc_.Draw(canvas);
    EXPECT_EQ(circles(), 0u);
}

TEST_F(LegacyDrawTest, PrintTurnsAboutThePaperCentre) {
    // A3: centre (210, 148.5). A half turn takes (200, 100) to (220, 197).
    jwc_.Points = {{200, 100, 0, 1}};
    jwc_.Lines = {{200, 100, 200, 100.5f, 1, 1, 0}};
    // The angle is in radians, so pi is a half turn: x becomes 420 - 200 and y becomes 297 - 100.
    jwc_.DrawForPrint(canvas, 0, -1, -1, true, true, false, std::numbers::pi);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first.X, 220 + 100);
    // The turned y of 197 is 297 above the view's lower edge, which gives pixel y 703.
    EXPECT_EQ(lines[0].first.Y, 1000 - (197 + 100));
}

TEST(LegacyDrawGolden, SmallDrawingLooksAsBefore) {
    EnsureGuiApp();
    GraAttribute = std::make_unique<TgraAttribute>();
    // The dash phase lasts from one drawing to the next. Without the reset the dashed line would
    // depend on which tests ran earlier.
    GraResetDashPhase();
    TJwcData doc;
    GiveTables(doc);
    doc.Lines = {{10, 10, 190, 10, 1, 1, 0}, {10, 10, 10, 110, 2, 2, 0}, {190, 10, 100, 110, 9, 5, 0x10}};
    doc.Arcs = {{100, 60, 30, 0.5f, 0, 270, 30, 1, 3, 0}, {60, 80, 10, 1, 0, 0, 0, 1, 6, 0}};
    doc.Points = {{150, 90, 0, 4}};
    doc.Texts = {{20, 20, 120, 20, 0, 1, 0, 0, 0, "JWC 図面"_sjis},
                 {170, 30, 170, 90, 0, 1, 0, 0x20, 0, "縦書"_sjis}};
    doc.Header.VirtualPointCount() = 1;
    doc.VirtualPoints[1] = {180, 100, 0};
    GraAttribute->SetShowAux(1);
    GraAttribute->SetDrawMode(1);
    const int32_t width = 400, height = 260;
    // At 2 pixels per unit the picture shows 200 by 130 units, enough for the farthest
    // coordinates, x 190 and y 110.
    SetTestView(0, 0, 2, width, height);
    QImage image(width, height, QImage::Format_RGB32);
    {
        TPainterCanvas canvas(image);
        // A new QImage has undefined pixels, so the background has to be filled before anything is
        // drawn.
        GraFillBackground(canvas, width, height);
        doc.Draw(canvas);
    }
    EXPECT_EQ(DrawInterrupted, 0);
    // The result is empty when the pictures match and otherwise says how they differ, which
    // becomes the failure message.
    const std::string difference = CompareWithGolden(image, "jwc-small-detailed");
    EXPECT_TRUE(difference.empty()) << difference;
    GraAttribute.reset();
}

} // namespace
