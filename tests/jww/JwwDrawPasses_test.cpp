// The drawing passes: the order of kinds and layers, what each pass shows of top-level elements and
// block contents, the abort checks and DrawInterrupted, the print rotation.
#include "jww/jwwunit.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGra_text.h"
#include "foundation/graph_f.h"
#include "platform/EscapeKey.h"
#include "support/DrawPasses.h"
#include "support/JwwModelBuilder.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using namespace karvo;
using namespace karvo::test;

namespace {

class DrawPassTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The origin 100 pixels inside the surface: nothing lies on the edge of the view.
        SetTestView(-100, -100, 1, 1000, 1000);
        GiveLayerGroups(doc_);
        GraAttribute->SetShowAux(1);
    }
    void TearDown() override {
        SetEscapeKeySource({});
        RenderTest::TearDown();
    }
    // Each pass as the main window and the print dialogs call it.
    void Run(Pass pass) { RunPass(doc_, canvas, pass, 1, 0); }
    // The world y of every line drawn (lines run along x at their y), in drawing order.
    std::vector<int32_t> DrawnYs() const {
        std::vector<int32_t> ys;
        for (const auto& [from, to] : Lines())
            ys.push_back(900 - from.Y);
        return ys;
    }
    // Counts the abort checks, noting how many lines had been drawn at each; the check numbered
    // `abortAt` (1-based) answers true.
    void WatchChecks(size_t abortAt = 0) {
        SetEscapeKeySource([this, abortAt] {
            checks_.push_back(canvas.Count(TCanvasCallKind::LineTo));
            return checks_.size() == abortAt;
        });
    }
    ListBuilder Top() { return ListBuilder(doc_); }

    TJwwData doc_;
    std::vector<size_t> checks_;
};

TEST_F(DrawPassTest, KindsInTheirOrderThenTheBlockContents) {
    // Element k lies in the columns 100 k to 100 k + 60; the calls name the elements drawn.
    Top().Dimension(BaseOn(0, 1), 600, 500, 660, 500, "D").Text.SizeY = 10;
    Top().Text(BaseOn(0, 1), 500, 500, 560, 500, "T", 10, 10);
    Top().Point(BaseOn(0, 1), 430, 500);
    Top().Arc(BaseOn(0, 1), 330, 500, 20);
    Top().Line(BaseOn(0, 1), 200, 500, 260, 500);
    Top().Solid(BaseOn(0, 1), {100, 400, 160, 400, 160, 460, 100, 460});
    Top().Text(BaseOn(0, 1), 0, 400, 10, 400, "^@BMa.bmp,60,60");
    AddDefinition(doc_, 1);
    ListBuilder(doc_.BlockDefs[0]).Line(BaseOn(0, 1), 0, 0, 60, 0);
    Top().Insert(BaseOn(0, 1), 700, 500, 1, 1, 0, 1);
    Finish(doc_);
    for (Pass pass : kAllPasses) {
        canvas.Clear();
        Run(pass);
        EXPECT_EQ(DrawInterrupted, 0) << Name(pass);
        std::vector<int32_t> order;
        bool lineWithClearBrush = false;
        for (const TCanvasCall& call : canvas.Calls()) {
            if (call.Kind == TCanvasCallKind::MoveTo || call.Points.empty()) continue;
            const int32_t element = (call.Points[0].X - 100) / 100;
            if (order.empty() || order.back() != element) order.push_back(element);
            if (element == 2) lineWithClearBrush = call.Brush.Style == TBrushStyle::Clear;
        }
        EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7})) << Name(pass);
        EXPECT_TRUE(lineWithClearBrush) << Name(pass);
    }
}

TEST_F(DrawPassTest, AbortChecksFollowEveryTenthDrawnIndexAndEveryKind) {
    for (int i = 0; i < 25; ++i)
        Top().Line(BaseOn(0, 1), 0, i, 10, i);
    Finish(doc_);
    WatchChecks();
    doc_.Draw(canvas);
    // Image texts, solids, lines after 0, 10, 20 and the loop, arcs, points, texts, dimensions.
    EXPECT_EQ(checks_, (std::vector<size_t>{0, 0, 1, 11, 21, 25, 25, 25, 25, 25}));
    EXPECT_EQ(DrawInterrupted, 0);

    // A line left out never causes a check: line 10 on a hidden layer.
    doc_.Lines[10].Base.Layer = 2;
    GraAttribute->SetLayerState(2, 3);
    checks_.clear();
    canvas.Clear();
    doc_.Draw(canvas);
    EXPECT_EQ(checks_, (std::vector<size_t>{0, 0, 1, 20, 24, 24, 24, 24, 24}));
}

TEST_F(DrawPassTest, BlockTreeEntriesCheckPerKindAndMissingDefinitionsNot) {
    AddDefinition(doc_, 1);
    ListBuilder(doc_.BlockDefs[0]).Line(BaseOn(0, 1), 0, 0, 10, 0);
    Top().Insert(BaseOn(0, 1), 0, 100, 1, 1, 0, 42); // no such definition
    Top().Insert(BaseOn(0, 1), 0, 200, 1, 1, 0, 1);
    Finish(doc_);
    WatchChecks();
    doc_.Draw(canvas);
    // The top level's seven kinds; the placed definition's seven and the one after its line 0.
    EXPECT_EQ(checks_.size(), 7u + 7u + 1u);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{200}));
}

TEST_F(DrawPassTest, AbortEndsThePassAndLeavesDrawInterruptedSet) {
    // Escape held over an empty drawing: the check after the (empty) image-text loop stops it.
    Finish(doc_);
    WatchChecks(1);
    doc_.Draw(canvas);
    EXPECT_EQ(checks_.size(), 1u);
    EXPECT_EQ(DrawInterrupted, 1);

    // Stopped at the check after line 10: lines 0 to 10 stay on the canvas, nothing else is drawn
    // (layer 0, so that the layer orders meet them in their first sweep too).
    for (int i = 0; i < 25; ++i)
        Top().Line(BaseOn(0, 0), 0, i, 10, i);
    AddDefinition(doc_, 1);
    ListBuilder(doc_.BlockDefs[0]).Line(BaseOn(0, 0), 0, 0, 10, 0);
    Top().Insert(BaseOn(0, 0), 0, 500, 1, 1, 0, 1);
    Finish(doc_);
    for (Pass pass : kAllPasses) {
        checks_.clear();
        canvas.Clear();
        WatchChecks(4);
        Run(pass);
        EXPECT_EQ(DrawInterrupted, 1) << Name(pass);
        EXPECT_EQ(canvas.Count(TCanvasCallKind::LineTo), 11u) << Name(pass);
        EXPECT_EQ(checks_.size(), 4u) << Name(pass);
    }
    // The next full pass clears it.
    SetEscapeKeySource([] { return false; });
    doc_.Draw(canvas);
    EXPECT_EQ(DrawInterrupted, 0);
}

// An insert on a hidden layer with contents on shown layers, and the other way round.
TEST_F(DrawPassTest, LayerOfTheInsertAgainstTheLayersOfItsContents) {
    struct Case {
        int32_t insertLayer, contentLayer;
        bool ownLayers;
        bool shownByDraw, shownByLayeredPasses;
    };
    const int32_t hidden = 3, shown = 4;
    const Case cases[] = {
        {hidden, shown, false, true, false},
        {hidden, shown, true, true, true},
        {shown, hidden, false, false, true},
        {shown, hidden, true, false, false},
    };
    GraAttribute->SetLayerState(hidden, 3);
    for (const Case& c : cases) {
        doc_.ClearAll();
        GiveLayerGroups(doc_);
        AddDefinition(doc_, 1);
        ListBuilder(doc_.BlockDefs[0]).Line(BaseOn(0, static_cast<uint16_t>(c.contentLayer)), 0, 0, 10, 0);
        const uint8_t lineType = c.ownLayers ? 0x41 : 0x01;
        Top().Insert(BaseOn(0, static_cast<uint16_t>(c.insertLayer), lineType), 0, 100, 1, 1, 0, 1);
        Finish(doc_);
        for (Pass pass : kAllPasses) {
            canvas.Clear();
            Run(pass);
            const bool expected = pass == Pass::Draw ? c.shownByDraw : c.shownByLayeredPasses;
            EXPECT_EQ(canvas.Count(TCanvasCallKind::LineTo), expected ? 1u : 0u)
                << Name(pass) << " insert " << c.insertLayer << " content " << c.contentLayer << " own "
                << c.ownLayers;
        }
    }
}

TEST_F(DrawPassTest, LayerOrders) {
    // One line on every layer index (its y is the index), in the file from 255 down to 0.
    for (int l = 255; l >= 0; --l)
        Top().Line(BaseOn(static_cast<uint16_t>(l / 16), l % 16), 0, l, 10, l);
    Finish(doc_);
    auto range = [](int from, int to) {
        std::vector<int32_t> r;
        for (int v = from; from <= to ? v <= to : v >= to; from <= to ? ++v : --v)
            r.push_back(v);
        return r;
    };
    doc_.DrawInLayerOrder(canvas, 1);
    EXPECT_EQ(DrawnYs(), range(0, 255));
    canvas.Clear();
    doc_.DrawInLayerOrder(canvas, 2);
    EXPECT_EQ(DrawnYs(), range(255, 0));
    canvas.Clear();
    doc_.Draw(canvas);
    EXPECT_EQ(DrawnYs(), range(255, 0)); // file order
    // Order mode 2 with group filter 3: the layers of group 12, 207 down to 192.
    canvas.Clear();
    doc_.DrawLayers(canvas, 2, 3, -1, true, true, true);
    EXPECT_EQ(DrawnYs(), range(207, 192));
    canvas.Clear();
    doc_.DrawLayers(canvas, 1, 3, 4, true, true, true);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{52}));
    // Order mode 0 with group filter 5, in file order; hidden layers stay out under skip hidden only.
    GraAttribute->SetLayerState(5 * 16 + 2, 3);
    GraAttribute->SetLayerState(5 * 16 + 7, 3);
    canvas.Clear();
    doc_.DrawLayers(canvas, 0, 5, -1, true, true, true);
    std::vector<int32_t> group5 = range(95, 80);
    std::erase(group5, 87);
    std::erase(group5, 82);
    EXPECT_EQ(DrawnYs(), group5);
    canvas.Clear();
    doc_.DrawLayers(canvas, 0, 5, -1, false, true, true);
    EXPECT_EQ(DrawnYs(), range(95, 80));
    // Hidden layers are passed over whole by the layer orders.
    canvas.Clear();
    doc_.DrawInLayerOrder(canvas, 1);
    EXPECT_EQ(DrawnYs().size(), 254u);
}

TEST_F(DrawPassTest, TemporaryPointsOnScreenButNotOnPaper) {
    Top().Point(BaseOn(0, 1), 100, 100, 1);
    AddDefinition(doc_, 1);
    ListBuilder(doc_.BlockDefs[0]).Point(BaseOn(0, 1), 0, 0, 1);
    Top().Insert(BaseOn(0, 1), 300, 300, 1, 1, 0, 1);
    Finish(doc_);
    for (Pass pass : kAllPasses) {
        canvas.Clear();
        Run(pass);
        const bool onScreen = pass == Pass::Draw || pass == Pass::LayerOrder;
        EXPECT_EQ(canvas.DrawCount() > 0, onScreen) << Name(pass);
    }
    canvas.Clear();
    doc_.DrawLayers(canvas, 1, -1, -1, true, true, true);
    EXPECT_EQ(canvas.Count(TCanvasCallKind::Polygon), 2u); // two circles of 3 pixels
}

TEST_F(DrawPassTest, AuxiliaryElementsFollowTheSwitch) {
    Top().Line(BaseOn(0, 1, 1, 9), 0, 10, 10, 10); // auxiliary pen
    Top().Line(BaseOn(0, 1, 9, 1), 0, 20, 10, 20); // auxiliary line type
    Top().Line(BaseOn(0, 1), 0, 30, 10, 30);
    TEntJwwSunpo& dim = Top().Dimension(BaseOn(0, 1), 0, 40, 100, 40, "100");
    dim.Text.Base.PenColor = 9;
    dim.Text.SizeY = dim.Text.SizeX = 10;
    Finish(doc_);
    GraAttribute->SetShowAux(0);
    for (Pass pass : kAllPasses) {
        canvas.Clear();
        Run(pass);
        EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{30, 40})) << Name(pass);
        EXPECT_EQ(canvas.Count(TCanvasCallKind::TextOut), 0u) << Name(pass);
    }
    // A print that does not obey the switch, and the switch on.
    canvas.Clear();
    doc_.DrawLayers(canvas, 0, -1, -1, true, false, false);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{10, 20, 30, 40}));
    GraAttribute->SetShowAux(1);
    canvas.Clear();
    doc_.Draw(canvas);
    EXPECT_EQ(DrawnYs(), (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_GT(canvas.Count(TCanvasCallKind::TextOut), 0u);
}

TEST_F(DrawPassTest, PrintTurnsTheWholeDrawingAboutTheOrigin) {
    SetTestView(-500, -500, 1, 1000, 1000);
    Top().Line(BaseOn(0, 1), 10, 0, 20, 0);
    AddDefinition(doc_, 1);
    ListBuilder(doc_.BlockDefs[0]).Line(BaseOn(0, 1), 0, 0, 10, 0);
    Top().Insert(BaseOn(0, 1), 100, 0, 2, 2, 0, 1);
    Finish(doc_);
    doc_.DrawForPrint(canvas, 0, -1, -1, true, true, false, std::numbers::pi / 2);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // (10, 0)-(20, 0) turned to (0, 10)-(0, 20); the insert's (100, 0)-(120, 0) to (0, 100)-(0, 120).
    EXPECT_EQ(lines[0].first, (TPixelPoint{500, 490}));
    EXPECT_EQ(lines[0].second, (TPixelPoint{500, 480}));
    EXPECT_EQ(lines[1].first, (TPixelPoint{500, 400}));
    EXPECT_EQ(lines[1].second, (TPixelPoint{500, 380}));
}

TEST_F(DrawPassTest, PrintWorksOutDimensionValuesOnlyWhenTurned) {
    SetTestView(-500, -500, 1, 1000, 1000);
    TEntJwwSunpo& dim = Top().Dimension(BaseOn(0, 1), 0, 0, 100, 0, "stored", 2);
    dim.Text.SizeX = dim.Text.SizeY = 10;
    Finish(doc_);
    auto written = [&] {
        std::string text;
        for (const TCanvasCall* call : canvas.All(TCanvasCallKind::TextOut))
            text += call->Text;
        return text;
    };
    doc_.DrawForPrint(canvas, 0, -1, -1, true, true, false, 0);
    EXPECT_EQ(written(), "stored");
    canvas.Clear();
    doc_.DrawForPrint(canvas, 0, -1, -1, true, true, false, std::numbers::pi / 2);
    EXPECT_EQ(written(), FormatDimensionValue(2, 0, 0, 0, 100, 0, 1, 1, 0, 0, 0, -1, 1, 0));
}

TEST_F(DrawPassTest, ScaleTokensTakeTheScaleOfTheInsertOrOfTheTextsOwnGroup) {
    doc_.LayerGroups[2].Scale = 20; // the text's own group
    doc_.LayerGroups[6].Scale = 60; // the insert's group
    AddDefinition(doc_, 1);
    ListBuilder(doc_.BlockDefs[0]).Text(BaseOn(2, 0), 0, 0, 100, 0, "%SS", 10, 10);
    Top().Insert(BaseOn(6, 0), 100, 100, 1, 1, 0, 1);
    Top().Text(BaseOn(2, 0), 100, 300, 200, 300, "%SS", 10, 10);
    Finish(doc_);
    auto expected = [](double scale) {
        GroupScale = scale;
        std::string value;
        ExpandTextToken("%SS", value);
        return value;
    };
    auto written = [&](const TCanvasCall* first, const TCanvasCall* last) {
        std::string text;
        for (const TCanvasCall& call : canvas.Calls())
            if (call.Kind == TCanvasCallKind::TextOut && &call >= first && &call <= last) text += call.Text;
        return text;
    };
    for (const bool own : {false, true}) {
        doc_.BlockInserts[0].Base.LineType = own ? 0x41 : 0x01;
        doc_.BuildBlockTree();
        for (Pass pass : {Pass::Draw, Pass::Print}) {
            canvas.Clear();
            Run(pass);
            // The top-level text first, the insert's text after it.
            const auto outs = canvas.All(TCanvasCallKind::TextOut);
            ASSERT_FALSE(outs.empty());
            const TCanvasCall* split = nullptr;
            for (const TCanvasCall* call : outs)
                if (call->Points[0].Y > 700) split = split ? split : call;
            ASSERT_NE(split, nullptr) << Name(pass);
            const std::string top = written(outs.front(), split - 1);
            const std::string inside = written(split, outs.back());
            EXPECT_EQ(top, expected(20)) << Name(pass);
            EXPECT_EQ(inside, expected(own ? 20 : 60)) << Name(pass) << " own " << own;
        }
    }
}

TEST_F(DrawPassTest, GroupScaleOfEachEntryAndOfDamagedGroups) {
    doc_.LayerGroups[3].Scale = 30;
    AddDefinition(doc_, 1);
    Top().Insert(BaseOn(3, 0), 0, 0, 1, 1, 0, 1);
    Finish(doc_);
    doc_.Draw(canvas);
    EXPECT_EQ(GroupScale, 30);
    doc_.BlockTree[0].Base.LayerGroup = 400; // past the 16 groups
    doc_.DrawInLayerOrder(canvas, 0);
    EXPECT_EQ(GroupScale, 1);
    doc_.LayerGroups.clear(); // a document without a header
    doc_.BlockTree[0].Base.LayerGroup = 3;
    doc_.DrawLayers(canvas, 1, -1, -1, false, false, true);
    EXPECT_EQ(GroupScale, 1);
}

TEST_F(DrawPassTest, DetailedDisplayStartsTheDashPatternAfresh) {
    Finish(doc_);
    GraAttribute->SetDrawMode(1);
    DashState.LayerIndex = 7;
    DashState.UsedLength = 3;
    doc_.Draw(canvas);
    EXPECT_EQ(DashState.LayerIndex, -1);
    EXPECT_EQ(DashState.UsedLength, 0);
}

TEST_F(DrawPassTest, DamagedValuesNeverHangAPass) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Top().Line(BaseOn(0, 1, 2), nan, 0, inf, 1);
    Top().Arc(BaseOn(0, 1, 3), 0, 0, inf, nan, inf, nan, 1, 0);
    Top().Text(BaseOn(0, 1), nan, 0, inf, 0, "^@BMa.bmp,1e308,1e308,0,0,1,1e308");
    Top().Text(BaseOn(0, 1), 0, 0, inf, nan, "text", inf, nan);
    Top().Solid(BaseOn(0, 1, 106), {0, 0, 5, 1, 0, 0, inf, 0});
    AddDefinition(doc_, 1);
    ListBuilder def(doc_.BlockDefs[0]);
    def.Text(BaseOn(0, 1), 0, 0, 10, 0, "^@BMa.bmp,10,10,0,0,1,1e308");
    def.Dimension(BaseOn(0, 1), 0, 0, inf, 0, "x", 2);
    def.Arc(BaseOn(0, 1, 3), 0, 0, 1e300, 0, 1e300, 0, 1e-300, 0);
    Top().Insert(BaseOn(0, 1), 0, 0, inf, nan, 1, 1);
    Finish(doc_);
    for (const uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
        GraAttribute->SetDrawMode(mode);
        for (Pass pass : kAllPasses) {
            Run(pass);
            EXPECT_EQ(DrawInterrupted, 0) << Name(pass);
        }
        doc_.DrawForPrint(canvas, 0, -1, -1, false, false, true, nan);
        EXPECT_EQ(DrawInterrupted, 0);
    }
}

} // namespace
