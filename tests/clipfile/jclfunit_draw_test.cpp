// Drawing a clipboard document: the passes of the JWW family with the base-point circle, the print
// turned about the base point with the top level drawn on the dimensions' own groups, and image
// paths used as stored.
#include "clipfile/jclfunit.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGra_text.h"
#include "jws/jwsunit.h"
#include "support/ClipFixture.h"
#include "support/DrawPasses.h"
#include "support/GuiApp.h"
#include "support/JwsFixture.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <numbers>

using namespace karvo;
using namespace karvo::test;

namespace {

class ClipDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        EnsureGuiApp();
        SetTestView(-100, -100, 2, 1000, 1000);
        GraAttribute->SetShowAux(1);
        GraAttribute->SetShowBasePoint(1);
    }
    void Load(const FixtureBasePointHead& head, const std::string& body) {
        WriteTestFile(folder_.File("c.1"), ClipFileBytes(head, body));
        ASSERT_TRUE(doc_.LoadFromFile(folder_.File("c.1")));
    }
    size_t Circles() const {
        size_t n = 0;
        for (const TCanvasCall& c : canvas.Calls())
            if (IsBasePointCall(c)) ++n;
        return n;
    }
    std::string Written() const {
        std::string written;
        for (const TCanvasCall* call : canvas.All(TCanvasCallKind::TextOut))
            written += call->Text;
        return written;
    }

    JwwTestFolder folder_;
    TJcfData doc_;
};

} // namespace

TEST_F(ClipDrawTest, TheCircleComesLastInTheScreenPassesOnly) {
    JwwBodyBuilder body(420);
    FixtureBase b;
    body.Count(2).Line(b, 0, 0, 50, 10).Block(b, 10, 10, 1, 1, 0, 1);
    body.Count(1).Definition(b, 1, 0, 0, "b", 1).Line(b, 0, 0, 5, 5);
    Load(ClipHeadOf(50, 25), body.Data());
    for (Pass pass : kAllPasses) {
        canvas.Clear();
        RunPass(doc_, canvas, pass, 1, 0.3);
        const bool circle = pass == Pass::Draw || pass == Pass::LayerOrder;
        EXPECT_EQ(Circles() > 0, circle) << Name(pass);
        EXPECT_EQ(Lines().size(), 2u) << Name(pass);
        if (!circle) continue;
        // The last drawing call is the ring, of 5 pixels' radius about (50, 25): pixel (300, 750).
        const TCanvasCall* last = nullptr;
        for (const TCanvasCall& call : canvas.Calls())
            if (call.Kind != TCanvasCallKind::MoveTo) last = &call;
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(IsBasePointCall(*last)) << Name(pass);
        int32_t minX = 1000, maxX = 0;
        for (const TPixelPoint& p : last->Points) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
        }
        EXPECT_NEAR(minX, 295, 1) << Name(pass);
        EXPECT_NEAR(maxX, 305, 1) << Name(pass);
    }
    GraAttribute->SetShowBasePoint(0);
    canvas.Clear();
    doc_.Draw(canvas);
    EXPECT_EQ(Circles(), 0u);
}

TEST_F(ClipDrawTest, ThePrintTurnsAboutTheBasePoint) {
    // A point on the base point (10, 0) and one 10 mm right of it and 10 mm above.
    JwwBodyBuilder body(420);
    FixturePoint onBase;
    onBase.X = 10;
    FixturePoint away;
    away.X = 20;
    away.Y = 10;
    body.Count(2).Point(onBase).Point(away).Count(0);
    Load(ClipHeadOf(10, 0), body.Data());
    SetTestView(0, -10, 10, 1000, 1000);
    doc_.DrawForPrint(canvas, 0, -1, -1, true, true, false, std::numbers::pi / 2);
    // Turned by a quarter the second goes to (0, 10): 10 mm left of the base point, 10 mm above it.
    // At 10 pixels per millimetre from (0, -10): the base point at pixel (100, 900), (0, 10) at (0, 800).
    std::vector<TPixelPoint> firstPoints;
    for (const TCanvasCall& c : canvas.Calls())
        if (c.Kind != TCanvasCallKind::MoveTo && !c.Points.empty()) firstPoints.push_back(c.Points.front());
    ASSERT_EQ(firstPoints.size(), 2u) << DescribeCalls(canvas.Calls());
    EXPECT_NEAR(firstPoints[0].X, 100, 4);
    EXPECT_NEAR(firstPoints[0].Y, 900, 4);
    EXPECT_EQ(firstPoints[0].X - firstPoints[1].X, 100);
    EXPECT_EQ(firstPoints[0].Y - firstPoints[1].Y, 100);
}

TEST_F(ClipDrawTest, APrintedDimensionTextTakesTheDimensionsGroupScale) {
    // The dimension lies on group 2 (scale 20), its text on group 3 (scale 50).
    FixtureBase dimBase;
    dimBase.LayerGroup = 2;
    FixtureText text;
    text.Base.LayerGroup = 3;
    text.X2 = 100;
    text.SizeX = text.SizeY = 10;
    text.Text = "%SS";
    JwwBodyBuilder body(420);
    body.Count(1).Dimension(dimBase, text).Count(0);
    FixtureBasePointHead head = ClipHeadOf();
    head.GroupScales[2] = 20;
    head.GroupScales[3] = 50;
    Load(head, body.Data());
    const auto expanded = [](double scale) {
        GroupScale = scale;
        std::string s;
        ExpandTextToken("%SS", s);
        GroupScale = 1;
        return s;
    };
    ASSERT_NE(expanded(20), expanded(50));
    doc_.DrawForPrint(canvas, 0, -1, -1, true, true, false, 0);
    EXPECT_EQ(Written(), expanded(20));

    // A symbol prints its top level with the own-layer flag: the text's own group.
    FixtureJwsHeader symbolHeader = JwsHeaderOf(420);
    symbolHeader.Head = head;
    WriteTestFile(folder_.File("s.jws"), FixtureJwsHeaderBytes(symbolHeader) + body.Data());
    TJwsData symbol;
    ASSERT_TRUE(symbol.LoadFromFile(folder_.File("s.jws")));
    canvas.Clear();
    symbol.DrawForPrint(canvas, 0, -1, -1, true, true, false, 0);
    EXPECT_EQ(Written(), expanded(50));
}

TEST_F(ClipDrawTest, ImagePathsAreHandedOverUnchanged) {
    GraAttribute->SetDrawMode(1);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(0x00FF00);
    JwwTestFolder temp;
    ASSERT_TRUE(picture.save(QString::fromStdString(temp.File("b.png")), "PNG"));
    ASSERT_TRUE(picture.save(QString::fromStdString(folder_.File("%temp%b.png")), "PNG"));
    TempFolder = temp.Path();
    struct Case {
        std::string text;
        bool drawn;
    };
    // "%temp%" is part of the path: never the temporary folder. Without a drawing folder only an
    // absolute path is found.
    for (const Case& c :
         {Case{"^@BM%temp%b.png,30", false}, Case{"^@BM" + folder_.File("%temp%b.png") + ",30", true},
          Case{"^@BM" + temp.File("b.png") + ",30", true}}) {
        JwwBodyBuilder body(420);
        FixtureText t;
        t.X2 = 10;
        t.Text = c.text;
        body.Count(1).Text(t).Count(0);
        Load(ClipHeadOf(), body.Data());
        canvas.Clear();
        doc_.Draw(canvas);
        EXPECT_EQ(canvas.Count(TCanvasCallKind::DrawImage), c.drawn ? 1u : 0u) << c.text;
    }
    TempFolder.clear();
}
