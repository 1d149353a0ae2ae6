// Element information: the report of each kind at the top level and inside an insert, the
// misses, the highlight on a recording canvas and in the window.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "jww/JwwPickedElement.h"
#include "jww/jwwunit.h"
#include "mainwindow/UnitMemo.h"
#include "platform/Cp932.h"
#include "platform/TRecordingCanvas.h"
#include "support/ClipFixture.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QTest>

#include <filesystem>
#include <numbers>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// One element of each kind apart from the others, and a block "blk" of a line (0, 0)-(20, 0)
// placed at (1000, 1000) on layer 1-2 with the own-layer bit.
std::string PickDrawingBody(int32_t version = 700) {
    JwwBodyBuilder b(version);
    FixtureBase base;
    // The count has to match the seven elements written below it: line, arc, point, text,
    // dimension, solid and the block insert. They lie far apart, so a click near one of them
    // cannot be answered by another.
    b.Count(7);
    b.Line(base, 0, 50, 100, 50);
    b.Arc(base, 0, 200, 20, 0, 2 * std::numbers::pi, 0, 1, 1);
    FixturePoint p;
    p.X = 300;
    p.Y = 300;
    b.Point(p);
    FixtureText t;
    t.X1 = 0;
    t.Y1 = 400;
    t.X2 = 50;
    t.Y2 = 400;
    t.Text = "text";
    b.Text(t);
    FixtureText value;
    value.X1 = 2;
    value.Y1 = -5;
    value.X2 = 8;
    value.Y2 = -5;
    value.Text = "10";
    b.Dimension(base, value, 1);
    // The corners make the square from (500, 0) to (510, 10). The clicks of the tests go to its
    // middle (505, 5), and the status bar must report a hit inside the area as well as on an edge.
    const double corners[8] = {500, 0, 510, 0, 510, 10, 500, 10};
    b.Solid(base, corners);
    FixtureBase placed;
    // The insert's layer group matters later on: PickDrawTest gives group 1 the scale 50 and
    // expects that value after drawing an element of this insert.
    placed.LayerGroup = 1;
    placed.Layer = 2;
    placed.LineType = 0x41;
    b.Block(placed, 1000, 1000, 1, 1, 0, 1);
    b.Count(1).Definition(base, 1, 0, 0, "blk", 1).Line(base, 0, 0, 20, 0);
    // The image count ends the body from version 700 on. The symbol and clipboard files are built
    // with version 600 and go without it.
    if (version >= 700) b.ImageCount(0);
    return b.Data();
}

class ElementInfoTest : public MainWindowTest {
protected:
    // Opens the shared drawing under the given name. A .qdx name gets another magic and an integer
    // and a string between header and body, while the body stays byte for byte the same. That is
    // why a click must give equal reports for both kinds.
    TForm1& StartWithDrawing(const std::string& name = "pick.jww") {
        TForm1& w = Start();
        FixtureHeader h;
        h.Version = 700;
        std::string bytes = FixtureHeaderBytes(h);
        if (name.ends_with(".qdx")) {
            h.Magic = "QdxDATA.";
            ByteWriter lock;
            lock.I32(0).CString("");
            bytes = FixtureHeaderBytes(h) + lock.Data();
        }
        const std::string path = DrawingPath(name);
        WriteBytes(path, bytes + PickDrawingBody());
        w.OpenDrawingFile(path);
        // EXPECT is needed here, as the ASSERT macros return without a value and do not compile in
        // a function that returns a reference.
        EXPECT_EQ(w.CurrentFile, path);
        // The timer is started after the file is open, so a test can check that a report leaves it
        // running.
        w.SetTimer1Interval(15000);
        w.StartTimer1();
        return w;
    }
};

// One click and what its report must look like: the number of lines and the first line. The label
// is kept as UTF-8 and converted to code page 932 before it is compared with the report.
struct KindCase {
    const char* name;
    double x, y;
    size_t lines;
    const char* label;
};

TEST_F(ElementInfoTest, EachKindGivesItsLinesAndInsideAnInsertTheBlockHeaderFirst) {
    TForm1& w = StartWithDrawing();
    const KindCase cases[] = {
        {"line", 50, 50, 21, "要素種別：直線"},         {"arc", 20, 200, 22, "要素種別：円円弧"},
        {"point", 300, 300, 18, "要素種別：点"},        {"text", 10, 401, 28, "要素種別：文字"},
        {"dimension", 5, 0, 162, "要素種別：寸法図形"}, {"solid", 505, 5, 41, "要素種別：ソリッド図形"},
    };
    // All clicks go to one window, and the line count is exact each time. A report added to the
    // former one instead of replacing it would fail from the second case on.
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        w.ShowElementInfo(c.x, c.y);
        EXPECT_EQ(w.StatusText(1), "要素が見つかりました。"_sjis);
        const std::vector<std::string> lines = ReportLines();
        // A wrong count ends the test here, because the lines are indexed next.
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0], Utf8ToCp932(c.label));
        // Each of the six elements has number 1, though they follow one another in the file: the
        // number counts within a kind and starts at 1.
        EXPECT_EQ(lines[1], "要素番号：1"_sjis);
        EXPECT_EQ(lines[2], "曲線属性番号　：0"_sjis);
    }

    // The definition's line runs from x 0 to 20, so the insert at (1000, 1000) shows it from 1000
    // to 1020. The click hits its middle.
    w.ShowElementInfo(1010, 1000);
    const std::vector<std::string> lines = ReportLines();
    // Eight header lines of the insert, indices 0 to 7, come before the 21 lines of a plain line:
    // 8 + 21 = 29. The end point's x is thus at index 19 here and at 11 in the report of a
    // top-level line.
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], "ブロックツリー：0"_sjis);
    EXPECT_EQ(lines[1], "配置点Ｘ(図寸)：   1,000.00000000mm"_sjis);
    EXPECT_EQ(lines[5], "ブロック番号　：0"_sjis);
    EXPECT_EQ(lines[6], "ブロック名　　：blk"_sjis);
    EXPECT_EQ(lines[7], "----- ブロック内情報 -----"_sjis);
    EXPECT_EQ(lines[8], "要素種別：直線"_sjis);
    EXPECT_EQ(lines[9], "要素番号：1"_sjis);
    // The element as the definition holds it.
    EXPECT_EQ(lines[10 + 9], "終了点Ｘ(図寸)：      20.00000000mm"_sjis);
    EXPECT_TRUE(FmMemo->isVisible());
    EXPECT_TRUE(w.Timer1Running());
}

TEST_F(ElementInfoTest, AClickOnEmptySpaceSaysSoAndLeavesTheReportAsItWas) {
    TForm1& w = StartWithDrawing();
    // A report file with known bytes is laid down first, so that a miss which empties or rewrites
    // it shows up.
    WriteBytes(Home() + "tempo.txt", "previous\r\n");
    w.ShowElementInfo(700, 700);
    EXPECT_EQ(w.StatusText(1), "要素は見つかりませんでした。再度、マウスにて要素を選択して下さい。"_sjis);
    EXPECT_EQ(ReadBytes(Home() + "tempo.txt"), "previous\r\n");
    EXPECT_FALSE(FmMemo->isVisible());
}

TEST_F(ElementInfoTest, WithoutADrawingNothingChangesNotEvenTheStatusBar) {
    TForm1& w = Start();
    w.SetStatusText(1, "as it was");
    w.ShowElementInfo(0, 0);
    EXPECT_EQ(w.StatusText(1), "as it was");
    // With no drawing open the call ends before the report file is created, and the status text
    // set above survives too.
    EXPECT_FALSE(std::filesystem::exists(Home() + "tempo.txt"));
}

TEST_F(ElementInfoTest, AQdxDrawingAnswersAsAJwwOne) {
    TForm1& w = StartWithDrawing("pick.qdx");
    w.ShowElementInfo(50, 50);
    // The click at (50, 50) meets the line, which gives the same 21 lines as in the .jww file.
    EXPECT_EQ(ReportLines().size(), 21u);
}

TEST_F(ElementInfoTest, TheMenuEntersClickModeOneAndEachClickReports) {
    TForm1& w = StartWithDrawing();
    w.MnuViewElement->trigger();
    EXPECT_EQ(w.ClickMode, 1);
    EXPECT_EQ(w.StatusText(1), "マウスにて要素を選択して下さい。"_sjis);
    // Turns the drawing point (505, 5), the middle of the solid, into a pixel of the paint box.
    // The y axis of the view points up and that of the widget down, so y is measured from ViewTop.
    // The view values are read after the file is open, since they belong to the view now shown.
    const QPoint at(static_cast<int>(std::lround((505 - ViewLeft) * ViewScale)),
                    static_cast<int>(std::lround((ViewTop - 5) * ViewScale)));
    const QImage before = w.PaintBox1->Image();
    QTest::mouseClick(w.PaintBox1, Qt::LeftButton, {}, at);
    EXPECT_EQ(ReportLines().size(), 41u);
    // A click does not use up the mode: the next one would pick again without the menu.
    EXPECT_EQ(w.ClickMode, 1);
    // The flash ends with the element in its own colours: the picture is as the pass left it.
    EXPECT_EQ(w.PaintBox1->Image(), before);
}

// ---- The other kinds ----

struct KindFile {
    const char* name;
    const char* file;
    std::string (*bytes)();
};

// Header and body must both be of version 600, since the body builder lays out its data by the
// version it is given.
std::string PickSymbol() {
    return FixtureJwsHeaderBytes(JwsHeaderOf(600)) + PickDrawingBody(600);
}

std::string PickClip() {
    return ClipFileBytes(ClipHeadOf(), PickDrawingBody(600));
}

class FamilyElementInfoTest : public ElementInfoTest, public ::testing::WithParamInterface<KindFile> {};

// A symbol or clipboard file holding the drawing's elements reports each of them, inside the insert
// too, with the lines of the drawing.
TEST_P(FamilyElementInfoTest, EachElementIsReportedAsTheDrawingReportsIt) {
    // The same points as for the drawing, one for each kind. The last one, (1010, 1000), hits the
    // line inside the insert.
    const double clicks[][2] = {{50, 50}, {20, 200}, {300, 300}, {10, 401}, {5, 0}, {505, 5}, {1010, 1000}};
    std::vector<std::vector<std::string>> expected;
    TForm1& w = Start();
    FixtureHeader h;
    // The reference drawing is written in version 600 like the symbol and the clipboard body, so
    // that all three hold the same element bytes and whole reports can be compared.
    h.Version = 600;
    const std::string drawing = DrawingPath("pick.jww");
    WriteBytes(drawing, FixtureHeaderBytes(h) + PickDrawingBody(600));
    w.OpenDrawingFile(drawing);
    for (const auto& c : clicks) {
        w.ShowElementInfo(c[0], c[1]);
        expected.push_back(ReportLines());
    }
    const std::string path = DrawingPath(GetParam().file);
    WriteBytes(path, GetParam().bytes());
    w.OpenDrawingFile(path);
    // The test stops if the second file did not open, as the comparisons below would then say
    // nothing about its kind.
    ASSERT_EQ(w.CurrentFile, path);
    for (size_t i = 0; i < std::size(clicks); ++i) {
        SCOPED_TRACE(i);
        // The old report is removed before each click. Otherwise a click that writes nothing could
        // be compared with the report of the click before.
        std::filesystem::remove(Home() + "tempo.txt");
        w.ShowElementInfo(clicks[i][0], clicks[i][1]);
        EXPECT_EQ(w.StatusText(1), "要素が見つかりました。"_sjis);
        EXPECT_EQ(ReportLines(), expected[i]);
    }
    // Checks the reference itself: two short or empty reports would also be equal. The insert must
    // give its 29 lines and the dimension its 162.
    EXPECT_EQ(expected.back().size(), 29u);
    EXPECT_EQ(expected[4].size(), 162u);
    w.ShowElementInfo(700, 700);
    EXPECT_EQ(w.StatusText(1), "要素は見つかりませんでした。再度、マウスにて要素を選択して下さい。"_sjis);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FamilyElementInfoTest,
                         ::testing::Values(KindFile{"Symbol", "pick.jws", PickSymbol},
                                           KindFile{"Clipboard", "pick.1", PickClip}),
                         [](const ::testing::TestParamInfo<KindFile>& info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ElementInfoTest, AJwcOrJwkElementIsReportedAndFlashedInItsOwnLines) {
    TForm1& w = Start();
    JwcFixture f;
    f.Block2[11] = "4";
    f.Block2[30] = "297";
    f.Lines.push_back({0, 50, 100, 50});
    // A virtual point at (200, 100), clicked after the loop. It stands at index 1 of the arrays
    // and is reported as element number 1.
    f.VirtualX[1] = 200;
    f.VirtualY[1] = 100;
    f.Block2[4] = "1";
    const std::string jwc = DrawingPath("plan.jwc");
    f.WriteTo(jwc);
    JwkFixture s;
    s.Lines.push_back({0, 50, 100, 50});
    const std::string jwk = DrawingPath("part.jwk");
    s.WriteTo(jwk);
    for (const std::string& path : {jwc, jwk}) {
        SCOPED_TRACE(path);
        w.OpenDrawingFile(path);
        ASSERT_EQ(w.CurrentFile, path);
        const QImage before = w.PaintBox1->Image();
        // The click lies 0.2 above the line at y 50, so the pick has to accept a near miss.
        w.ShowElementInfo(50, 50.2);
        EXPECT_EQ(w.StatusText(1), "要素が見つかりました。"_sjis);
        const std::vector<std::string> lines = ReportLines();
        // Three lines fewer than the 21 of a JWW line, all of them before the end point: its x is
        // at index 8 here instead of 11.
        ASSERT_EQ(lines.size(), 18u);
        EXPECT_EQ(lines[0], "要素種別：直線"_sjis);
        EXPECT_EQ(lines[8], "終了点Ｘ(図寸)：     100.00000000mm"_sjis);
        EXPECT_EQ(w.PaintBox1->Image(), before);
    }
    // The loop ended with the .jwk file, so the .jwc file with the virtual point has to be opened
    // again.
    w.OpenDrawingFile(jwc);
    w.ShowElementInfo(200, 100);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "要素種別：仮点"_sjis);
    EXPECT_EQ(lines[1], "要素番号：1"_sjis);
}

// ---- The highlight's drawing ----

class PickDrawTest : public ::testing::Test {
protected:
    // Loads the drawing without a main window and sets up the globals the drawing code works with.
    // A failed load ends SetUp, and GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override {
        FixtureHeader h;
        h.Version = 700;
        JwwTestFolder folder;
        WriteTestFile(folder.File("d.jww"), FixtureHeaderBytes(h) + PickDrawingBody());
        ASSERT_TRUE(doc_.LoadFromFile(folder.File("d.jww")));
        doc_.LayerGroups[1].Scale = 50;
        GraAttribute = std::make_unique<TgraAttribute>();
        doc_.ApplyLayerAttributes();
        ViewWidth = 2000;
        ViewHeight = 2000;
        // One pixel per unit on a view of 2000 x 2000, so x is the pixel itself and y becomes 2000
        // - y. The insert's point (1000, 1000) lands on pixel (1000, 1000).
        SetViewWindow(TViewWindow{0, 0, 2000, 2000, 1});
    }
    // The attributes are a global object; releasing them keeps one test's state from reaching the
    // next.
    void TearDown() override { GraAttribute.reset(); }
    TJwwData doc_;
};

TEST_F(PickDrawTest, DrawsTheElementInTheGivenColourAndThenInItsOwn) {
    TRecordingCanvas canvas;
    // The second value selects the insert, with -1 for the top level, and the third is the
    // element's index from 0. {1, 0, 0} in the next test names the line inside the first insert.
    const TJwwPick line{1, -1, 0};
    ASSERT_TRUE(DrawJwwPick(doc_.View(), doc_.ElementDrawer(), canvas, line, 0x0000FF));
    // Without a recorded call the loop below would pass without checking a pen.
    ASSERT_GT(canvas.DrawCount(), 0u);
    for (const TCanvasCall& call : canvas.Calls())
        EXPECT_EQ(call.Pen.Color, 0x0000FFu);
    // Empties the record, so that the last call looked at below comes from the second drawing,
    // where -1 asks for the element's own colour.
    canvas.Clear();
    ASSERT_TRUE(DrawJwwPick(doc_.View(), doc_.ElementDrawer(), canvas, line, -1));
    ASSERT_GT(canvas.DrawCount(), 0u);
    EXPECT_EQ(canvas.Calls().back().Pen.Color, GraAttribute->GetPenColor(1));
}

TEST_F(PickDrawTest, ABlockElementIsDrawnWhereTheInsertPlacesItWithTheGroupScaleOfTheEntry) {
    TRecordingCanvas canvas;
    // Starts from a value other than 50, so that the check below proves the drawing has set it. 50
    // is the scale SetUp gave to layer group 1, the group of the insert itself.
    GroupScale = 1;
    ASSERT_TRUE(DrawJwwPick(doc_.View(), doc_.ElementDrawer(), canvas, TJwwPick{1, 0, 0}, 0x0000FF));
    EXPECT_EQ(GroupScale, 50);
    const TCanvasCall* line = canvas.Nth(TCanvasCallKind::LineTo, 0);
    ASSERT_NE(line, nullptr);
    // (0, 0)-(20, 0) of the definition lies at (1000, 1000)-(1020, 1000): pixels x 1000..1020, y 1000.
    EXPECT_EQ(line->Points.front().X, 1000);
    EXPECT_EQ(line->Points.back().X, 1020);
    EXPECT_EQ(line->Points.back().Y, 1000);
}

TEST_F(PickDrawTest, APickThatNamesNoElementDrawsNothing) {
    TRecordingCanvas canvas;
    // Three ways to miss: an index past the one line, an insert number past the one insert, and a
    // first value that stands for no kind in the drawing. Each must return false before a draw
    // call is made.
    EXPECT_FALSE(DrawJwwPick(doc_.View(), doc_.ElementDrawer(), canvas, TJwwPick{1, -1, 99}, 0x0000FF));
    EXPECT_FALSE(DrawJwwPick(doc_.View(), doc_.ElementDrawer(), canvas, TJwwPick{1, 5, 0}, 0x0000FF));
    EXPECT_FALSE(DrawJwwPick(doc_.View(), doc_.ElementDrawer(), canvas, TJwwPick{9, -1, 0}, 0x0000FF));
    EXPECT_EQ(canvas.DrawCount(), 0u);
}

} // namespace
