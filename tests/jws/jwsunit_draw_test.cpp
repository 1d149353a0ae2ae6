// Drawing a JWS symbol: the passes of the JWW family with the base-point circle, the print turned
// about the base point, image paths used as stored and the symbol's own group scales.
#include "jws/jwsunit.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGra_text.h"
#include "platform/EscapeKey.h"
#include "platform/TPainterCanvas.h"
#include "support/DrawPasses.h"
#include "support/GoldenImage.h"
#include "support/GuiApp.h"
#include "support/JwsFixture.h"
#include "support/JwwModelBuilder.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <numbers>

using namespace karvo;
using namespace karvo::test;

namespace {

// A fixture with every kind, a block with a nested insert and an image text, as a body of `version`.
std::string FixtureBody(int32_t version) {
    // Every element and definition shares this base, so all of them lie in group 2 on layer 1.
    FixtureBase b;
    b.LayerGroup = 2;
    b.Layer = 1;
    FixtureText text;
    text.Base = b;
    text.X1 = 10;
    text.Y1 = 20;
    text.X2 = 40;
    text.Y2 = 25;
    text.SizeX = text.SizeY = 5;
    text.Text = "%SS text";
    FixturePoint point;
    point.Base = b;
    point.X = 60;
    point.Y = 60;
    const double corners[8] = {70, 0, 90, 0, 90, 20, 70, 20};
    JwwBodyBuilder body(version);
    // The count is written ahead of the elements and has to match the seven calls chained below;
    // adding an element means raising it.
    body.Count(7)
        .Line(b, 0, 0, 50, 10)
        .Arc(b, 30, 30, 8, 0, 2, 0, 1, 0)
        .Point(point)
        .Text(text)
        .Dimension(b, text, 0)
        .Solid(b, corners)
        .Block(b, 100, 100, 2, 2, 0.5, 1);
    body.Count(2);
    // The last argument of Definition is the number of elements that follow it: a line and a block
    // here, one arc in "inner". The last argument of Block is the definition it places, so the
    // main list places 1, which places 2.
    body.Definition(b, 1, 0, 0, "outer", 2).Line(b, 0, 0, 10, 0).Block(b, 5, 5, 1, 1, 0, 2);
    body.Definition(b, 2, 0, 0, "inner", 1).Arc(b, 0, 0, 3, 0, 0, 0, 1, 1);
    return body.Data();
}

// Holds one symbol and one drawing, each loaded from a file in the test's own folder, and sends
// their passes to the recording canvas of the base class.
class JwsDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        EnsureGuiApp();
        // The lower left corner is (-100, -100) at 2 pixels per millimetre. A point (x, y) falls
        // on pixel ((x + 100) * 2, 1000 - (y + 100) * 2), which the expected pixels below rely on.
        SetTestView(-100, -100, 2, 1000, 1000);
        GraAttribute->SetShowAux(1);
        GraAttribute->SetShowBasePoint(1);
    }
    void TearDown() override {
        // The key source and the current path are global and outlive the test, so they are reset
        // here, which also happens after a failed assertion.
        SetEscapeKeySource({});
        CurrentFilePath.clear();
        RenderTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The body must be built
    // for the version in the header.
    void LoadSymbol(const FixtureJwsHeader& header, const std::string& body) {
        WriteTestFile(folder_.File("s.jws"), FixtureJwsHeaderBytes(header) + body);
        ASSERT_TRUE(jws_.LoadFromFile(folder_.File("s.jws")));
    }
    void LoadDrawing(const std::string& body) {
        FixtureHeader h;
        // The version is fixed, so the body passed in has to be built for 600 too.
        h.Version = 600;
        WriteTestFile(folder_.File("d.jww"), FixtureHeaderBytes(h) + body);
        ASSERT_TRUE(jww_.LoadFromFile(folder_.File("d.jww")));
    }
    template <typename Doc> void Run(const Doc& doc, Pass pass) {
        // Clearing first leaves only the calls of this pass on the canvas.
        canvas.Clear();
        RunPass(doc, canvas, pass, 2, 0.3);
    }
    std::vector<TCanvasCall> CirclesIn(const std::vector<TCanvasCall>& calls) const {
        std::vector<TCanvasCall> circle;
        for (const TCanvasCall& c : calls)
            if (IsBasePointCall(c)) circle.push_back(c);
        return circle;
    }

    JwwTestFolder folder_;
    TJwsData jws_;
    TJwwData jww_;
};

} // namespace

TEST_F(JwsDrawTest, EveryPassDrawsWhatTheDrawingDrawsAndTheCircleLast) {
    // The same body goes behind a drawing header and a symbol header, so any difference in the
    // calls comes from the symbol's own drawing.
    const std::string body = FixtureBody(600);
    LoadDrawing(body);
    LoadSymbol(JwsHeaderOf(600), body);
    for (Pass pass : kAllPasses) {
        Run(jww_, pass);
        const std::string drawing = DescribeCalls(canvas.Calls());
        // Guards the comparison below: two nearly empty recordings would match without proving
        // anything.
        ASSERT_GT(canvas.DrawCount(), 20u) << Name(pass);
        Run(jws_, pass);
        std::vector<TCanvasCall> calls = canvas.Calls();
        const bool circle = pass == Pass::Draw || pass == Pass::LayerOrder;
        // The circle comes after everything else.
        size_t contents = calls.size();
        // Walks back from the end over the circle's calls and the pen moves among them. contents
        // ends up as the number of calls that belong to the elements.
        while (contents > 0 &&
               (IsBasePointCall(calls[contents - 1]) || calls[contents - 1].Kind == TCanvasCallKind::MoveTo))
            --contents;
        EXPECT_EQ(CirclesIn(calls).empty(), !circle) << Name(pass);
        // No circle call may be left among the contents, or the circle was drawn too early.
        EXPECT_TRUE(CirclesIn({calls.begin(), calls.begin() + static_cast<ptrdiff_t>(contents)}).empty());
        // Cut only where a circle is due. In the other passes the full recording, trailing pen
        // moves included, must equal the drawing's.
        if (circle) calls.resize(contents);
        EXPECT_EQ(DescribeCalls(calls), drawing) << Name(pass);
        EXPECT_EQ(DrawInterrupted, 0) << Name(pass);
    }
}

TEST_F(JwsDrawTest, TheCircleIsARedRingOfFivePixelsAtTheBasePoint) {
    JwwBodyBuilder body(600);
    // No elements and no definitions, so whatever is drawn must be the circle.
    body.Count(0).Count(0);
    LoadSymbol(JwsHeaderOf(600, 50, 25), body.Data());
    jws_.Draw(canvas);
    const std::vector<TCanvasCall> circle = CirclesIn(canvas.Calls());
    ASSERT_FALSE(circle.empty());
    EXPECT_EQ(canvas.DrawCount(), circle.size()) << "an empty symbol draws the circle alone";
    // (50, 25) lies at pixel (300, 750) at 2 pixels per millimetre; the ring has a radius of 5 pixels.
    int32_t minX = 1000, maxX = 0, minY = 1000, maxY = 0;
    // The minima start at the far edge and the maxima at 0, so the first point replaces them and
    // the box closes around the ring.
    for (const TCanvasCall& c : circle)
        for (const TPixelPoint& p : c.Points) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    EXPECT_NEAR(minX, 295, 1);
    EXPECT_NEAR(maxX, 305, 1);
    EXPECT_NEAR(minY, 745, 1);
    EXPECT_NEAR(maxY, 755, 1);

    // Not with the switch off; a base point not a number is drawn at 0.
    GraAttribute->SetShowBasePoint(0);
    canvas.Clear();
    jws_.Draw(canvas);
    EXPECT_EQ(canvas.DrawCount(), 0u);
    GraAttribute->SetShowBasePoint(1);
    // Only x is not a number; y keeps its valid 25.
    jws_.BasePoint = {std::numeric_limits<double>::quiet_NaN(), 25};
    canvas.Clear();
    jws_.DrawInLayerOrder(canvas, 0);
    ASSERT_FALSE(CirclesIn(canvas.Calls()).empty());
    // x = 0 lies at pixel (0 + 100) * 2 = 200. The first point can be anywhere on the ring, hence
    // the radius of 5 plus 1 for rounding.
    EXPECT_NEAR(CirclesIn(canvas.Calls())[0].Points[0].X, 200, 6);
}

TEST_F(JwsDrawTest, AnAbortedPassDrawsNoCircle) {
    LoadSymbol(JwsHeaderOf(600), FixtureBody(600));
    // Escape counts as pressed at every query, so the pass is broken off. Only the two passes that
    // otherwise end with the circle are tried.
    SetEscapeKeySource([] { return true; });
    for (Pass pass : {Pass::Draw, Pass::LayerOrder}) {
        Run(jws_, pass);
        EXPECT_TRUE(CirclesIn(canvas.Calls()).empty()) << Name(pass);
        EXPECT_EQ(DrawInterrupted, 1) << Name(pass);
    }
}

TEST_F(JwsDrawTest, ThePrintTurnsAboutTheBasePoint) {
    JwwBodyBuilder body(600);
    FixtureBase b;
    body.Count(2).Line(b, 10, 0, 20, 0).Block(b, 20, 0, 1, 1, 0, 1);
    body.Count(1).Definition(b, 1, 0, 0, "b", 1).Line(b, 0, 0, 0, 5);
    LoadSymbol(JwsHeaderOf(600, 10, 0), body.Data());
    // Now 10 pixels per millimetre with y = -10 at the bottom: y = 0 falls on row 900 and y = 10
    // on row 800.
    SetTestView(0, -10, 10, 1000, 1000);
    // A quarter turn about (10, 0) takes (x, y) to (10 - y, x - 10). The block's far end (20, 5)
    // therefore lands on (5, 10), pixel (50, 800).
    jws_.DrawForPrint(canvas, 0, -1, -1, true, true, false, std::numbers::pi / 2);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // (10, 0) stays; (20, 0) goes to (10, 10), at 10 pixels per millimetre.
    EXPECT_EQ(lines[0].first, (TPixelPoint{100, 900}));
    EXPECT_EQ(lines[0].second, (TPixelPoint{100, 800}));
    // The block's (0, 0)-(0, 5) placed at (20, 0), turned: (10, 10)-(5, 10).
    EXPECT_EQ(lines[1].first, (TPixelPoint{100, 800}));
    EXPECT_EQ(lines[1].second, (TPixelPoint{50, 800}));

    // At angle 0 the print places everything where Draw does.
    canvas.Clear();
    jws_.DrawForPrint(canvas, 0, -1, -1, true, true, false, 0);
    const auto printed = Lines();
    canvas.Clear();
    jws_.Draw(canvas);
    EXPECT_EQ(Lines(), printed);
}

TEST_F(JwsDrawTest, ImagePathsKeepTheTemporaryFolderToken) {
    GraAttribute->SetDrawMode(1);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(0x00FF00);
    // Here "%temp%" is a literal part of the file name, so the file is found only if the token is
    // left unexpanded.
    ASSERT_TRUE(picture.save(QString::fromStdString(folder_.File("%temp%a.png")), "PNG"));
    ASSERT_TRUE(picture.save(QString::fromStdString(folder_.File("b.png")), "PNG"));
    JwwTestFolder temp;
    ASSERT_TRUE(picture.save(QString::fromStdString(temp.File("b.png")), "PNG"));
    // Expanding the token would find b.png here, so the third case would draw an image and fail.
    TempFolder = temp.Path();
    struct Case {
        std::string text;
        bool drawn;
    };
    // The temporary folder holds b.png; the symbol's folder "%temp%a.png" and b.png.
    for (const Case& c :
         {Case{"^@BM%temp%a.png,30", true}, Case{"^@BMb.png,30", true}, Case{"^@BM%temp%b.png,30", false}}) {
        JwwBodyBuilder body(600);
        FixtureText t;
        t.X2 = 10;
        t.Text = c.text;
        body.Count(1).Text(t).Count(0);
        LoadSymbol(JwsHeaderOf(600), body.Data());
        canvas.Clear();
        jws_.Draw(canvas);
        EXPECT_EQ(canvas.Count(TCanvasCallKind::DrawImage), c.drawn ? 1u : 0u) << c.text;
    }
    // TempFolder is global and TearDown does not reset it.
    TempFolder.clear();
}

TEST_F(JwsDrawTest, ScaleTokensTakeTheSymbolsGroupScales) {
    FixtureJwsHeader h = JwsHeaderOf(600);
    // Only group 2 is given this scale, and the text below is put in group 2 to pick it up.
    h.Head.GroupScales[2] = 20;
    JwwBodyBuilder body(600);
    FixtureText t;
    t.Base.LayerGroup = 2;
    t.X2 = 100;
    t.SizeX = t.SizeY = 10;
    t.Text = "%SS";
    body.Count(1).Text(t).Count(0);
    LoadSymbol(h, body.Data());
    jws_.Draw(canvas);
    std::string written;
    // The text may reach the canvas in several calls, so the pieces are joined before the
    // comparison.
    for (const TCanvasCall* call : canvas.All(TCanvasCallKind::TextOut))
        written += call->Text;
    // ExpandTextToken reads this global, so it is set to the symbol's scale to get the expected
    // text.
    GroupScale = 20;
    std::string expected;
    ExpandTextToken("%SS", expected);
    EXPECT_EQ(written, expected);
    // Scale 1 must give another text; otherwise the match above would hold even if the group's
    // scale were ignored. It also leaves the global at 1.
    GroupScale = 1;
    ExpandTextToken("%SS", expected);
    EXPECT_NE(written, expected);
}

TEST_F(JwsDrawTest, ASymbolLooksAsBefore) {
    // Blocks (one nested), an arc solid, a dimension and the base point, fitted into 400 x 300.
    TJwsData& doc = jws_;
    // The symbol is built in memory and not loaded, so the document is emptied and given its layer
    // groups first.
    doc.Clear();
    GiveLayerGroups(doc);
    doc.BasePoint = {0, 0};
    ListBuilder top(doc);
    top.Line(BaseOn(0, 1, 1, 2), -40, -30, 60, -30);
    top.Solid(BaseOn(0, 1, 105, 3), {40, 0, 15, 1, 0, 0, 4, 8}); // a ring sector
    top.Dimension(BaseOn(0, 1, 1, 4), -40, -40, 60, -40, "100").Text.SizeY = 4;
    top.Insert(BaseOn(0, 1), -30, 10, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 1), 0, 40, 1.5, 1.5, 0.5, 1);
    ListBuilder outer(AddDefinition(doc, 1, "outer"));
    outer.Line(BaseOn(0, 1, 1, 5), 0, 0, 20, 0);
    outer.Arc(BaseOn(0, 1, 1, 6), 10, 5, 5);
    // Definition 2 is added after this insert; the link is by number, so the order does not matter
    // here.
    outer.Insert(BaseOn(0, 1), 20, 0, 0.5, 0.5, 0, 2);
    ListBuilder(AddDefinition(doc, 2, "inner")).Solid(BaseOn(0, 1, 1, 1), {0, 0, 10, 0, 10, 10, 0, 10});
    Finish(doc);
    GraAttribute->SetDrawMode(1);
    // 400 by 300 pixels at 2 per millimetre show x from -60 to 140 and y from -60 to 90.
    SetTestView(-60, -60, 2, 400, 300);
    QImage image(400, 300, QImage::Format_RGB32);
    {
        TPainterCanvas painter(image);
        // A new QImage has undefined pixels, so without a background the comparison would depend
        // on chance.
        GraFillBackground(painter, 400, 300);
        doc.Draw(painter);
    }
    EXPECT_EQ(DrawInterrupted, 0);
    // An empty result means the image matches; otherwise the text describes the difference and
    // becomes the failure message.
    const std::string difference = CompareWithGolden(image, "jws-symbol");
    EXPECT_TRUE(difference.empty()) << difference;
}
