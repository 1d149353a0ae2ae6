// JWS symbols in the main window: opening, the caption, the layer and block trees, the base-point
// circle on the picture, the paper range of the header's frame, the reload and the refusal of a file
// that fails its signature.
#include "mainwindow/Unit1.h"

#include "mainwindow/BlockTreeModel.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jws/jwsunit.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "support/JwsFixture.h"
#include "support/MainWindowFixture.h"

#include <QTest>
#include <QTreeView>

#include <cmath>
#include <limits>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// File ages are counted in nanoseconds, so one second is 1000000000.
constexpr int64_t kSecond = 1000000000LL;
constexpr int64_t kBaseTime = 1650000000LL * kSecond;

// Reals 6 to 9 hold the frame as left, bottom, right and top, here 400 wide and 200 high. It is
// off the origin, so a frame that is wrongly taken from (0, 0) shows up in the paper range test.
FixtureJwsHeader SymbolHeader() {
    FixtureJwsHeader h = JwsHeaderOf(600, 30, 20);
    h.Reals[6] = -100;
    h.Reals[7] = -50;
    h.Reals[8] = 300;
    h.Reals[9] = 150;
    return h;
}

// `lines` lines and an insert of a block of one line, a base point at (30, 20).
std::string SymbolBytes(int lines, const FixtureJwsHeader& header = SymbolHeader()) {
    JwwBodyBuilder body(600);
    FixtureBase b;
    // The insert counts as an element beside the lines, so 3 lines give a count of 4.
    body.Count(static_cast<uint32_t>(lines + 1));
    for (int i = 0; i < lines; ++i)
        body.Line(b, 0, i * 10, 100, i * 10);
    // The block's line runs from (0, 0) to (10, 10), so an insert at (50, 50) covers 50 to 60 both
    // ways. The tests use this box for the upper extent of 60 and for the zoom on a double click.
    body.Block(b, 50, 50, 1, 1, 0, 1);
    // The definitions follow the element list and carry their own count, so this must come after
    // the last element is added.
    body.Count(1).Definition(b, 1, 0, 0, "door", 1).Line(b, 0, 0, 10, 10);
    return FixtureJwsHeaderBytes(header) + body.Data();
}

class JwsWindowTest : public MainWindowTest {
protected:
    // Writes the symbol and sets its age before the window opens it, so that the window records
    // kBaseTime and a test can later make the file look newer. The path stays in path_ for
    // rewriting.
    TForm1& OpenSymbol(const std::string& bytes, const std::string& name = "symbol.jws") {
        path_ = DrawingPath(name);
        WriteTestFile(path_, bytes);
        EXPECT_TRUE(SetFileAge(path_, kBaseTime));
        TForm1& w = Start();
        w.OpenDrawingFile(path_);
        return w;
    }
    std::string path_;
};

} // namespace

TEST_F(JwsWindowTest, ASymbolOpensWithItsVersionTreesAndBasePoint) {
    TForm1& w = OpenSymbol(SymbolBytes(3));
    ASSERT_EQ(w.CurrentFile, path_);
    EXPECT_EQ(w.Caption(), "KARVO - " + path_ + " (V600)");
    // The line inside the block definition is not counted; only the three drawn directly are.
    EXPECT_EQ(w.JwsDoc->LineCount, 3);
    EXPECT_EQ(w.JwwDoc->LineCount, 0);
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(GraAttribute->GetGroupName(0), "[0] ");
    // Layer states are indexed 16 * group + layer, so 17 is layer 1 of group 1.
    EXPECT_EQ(GraAttribute->GetLayerState(17), 1);
    ASSERT_EQ(w.BlockTreeNodes->rowCount(), 1);
    EXPECT_NE(w.BlockTreeNodes->NodeText(w.BlockTreeNodes->index(0, 0)).find("door"), std::string::npos);
    // Extents hold the base point; the red ring of 5 pixels lies around it.
    EXPECT_EQ(DrawingExtents.MinX, 0);
    EXPECT_EQ(DrawingExtents.MaxY, 60);
    const QImage& image = w.PaintBox1->Image();
    // The ring is looked for in a square of 15 by 15 pixels around the base point's screen
    // position, which leaves 2 pixels to spare outside its radius. More than 10 red pixels are
    // enough, so the exact rasterisation does not matter.
    const int cx = WorldToScreenX(30), cy = WorldToScreenY(20);
    int red = 0;
    for (int y = cy - 7; y <= cy + 7; ++y)
        for (int x = cx - 7; x <= cx + 7; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++red;
    EXPECT_GT(red, 10);

    // A double click zooms to the insert's box, which the symbol gives.
    const QModelIndex node = w.BlockTreeNodes->index(0, 0);
    // visualRect gives viewport coordinates, so the node has to be scrolled into view before its
    // centre is taken for the mouse events.
    w.TreeView2->scrollTo(node);
    const QPoint at = w.TreeView2->visualRect(node).center();
    QTest::mousePress(w.TreeView2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.TreeView2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.TreeView2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.TreeView2->viewport(), Qt::LeftButton, {}, at);
    const TViewWindow expected = BoxWindow(50, 50, 60, 60, w.PaintBox1->width(), w.PaintBox1->height());
    // The tolerance is relative to the scale, because a fixed one would be too strict or too loose
    // depending on the widget's size.
    EXPECT_NEAR(ViewScale, expected.Scale, 1e-12 * expected.Scale);
    EXPECT_NEAR(ViewLeft, expected.Left, 1e-9);
    EXPECT_EQ(w.StatusText(0), "[ブロック範囲表示]"_sjis);
}

TEST_F(JwsWindowTest, ThePaperRangeIsTheFrameOfTheHeader) {
    TForm1& w = OpenSymbol(SymbolBytes(1));
    w.ShowPaperRange();
    const TViewWindow expected =
        PaperWindow(TFrame{-100, -50, 300, 150}, w.PaintBox1->width(), w.PaintBox1->height());
    EXPECT_DOUBLE_EQ(ViewScale, expected.Scale);
    EXPECT_DOUBLE_EQ(ViewLeft, expected.Left);

    FixtureJwsHeader damaged = SymbolHeader();
    // Spoils the right edge of the frame only. The expected result is the default frame as a
    // whole, not a mix of it and the three good edges.
    damaged.Reals[8] = std::numeric_limits<double>::quiet_NaN();
    // The lambda writes the damaged file first and then hands over its path, so the file exists by
    // the time it is opened.
    w.OpenDrawingFile([&] {
        const std::string path = DrawingPath("damaged.jws");
        WriteTestFile(path, SymbolBytes(1, damaged));
        return path;
    }());
    w.ShowPaperRange();
    const TViewWindow fallback = PaperWindow(DefaultFrame(), w.PaintBox1->width(), w.PaintBox1->height());
    EXPECT_DOUBLE_EQ(ViewScale, fallback.Scale);
    EXPECT_TRUE(std::isfinite(ViewLeft));
}

TEST_F(JwsWindowTest, ARewrittenSymbolIsReloadedAtTheSameView) {
    TForm1& w = OpenSymbol(SymbolBytes(2));
    ASSERT_EQ(w.JwsDoc->LineCount, 2);
    // Moves the view away from the fitted one; otherwise a reload that fits the drawing again
    // would go unnoticed. ViewRight follows from the left edge, the width and the scale, and has
    // to be set along with them.
    ViewScale *= 3;
    ViewRight = ViewLeft + ViewWidth / ViewScale;
    const double scale = ViewScale, left = ViewLeft;
    WriteTestFile(path_, SymbolBytes(5));
    // Sets the age explicitly, since the time of the rewrite itself would depend on the clock.
    ASSERT_TRUE(SetFileAge(path_, kBaseTime + kSecond));
    // Runs the timer's handler directly, so the test does not wait for a tick.
    w.Timer1Timer();
    EXPECT_EQ(w.JwsDoc->LineCount, 5);
    EXPECT_EQ(w.CurrentFileAge, kBaseTime + kSecond);
    // Compared exactly: the reload has to leave the view alone, not compute it again.
    EXPECT_EQ(ViewScale, scale);
    EXPECT_EQ(ViewLeft, left);
    // One row shows that the block tree was refilled and not appended to.
    EXPECT_EQ(w.BlockTreeNodes->rowCount(), 1);
}

TEST_F(JwsWindowTest, AFileThatFailsTheSignatureChangesNothing) {
    TForm1& w = OpenSymbol(SymbolBytes(2));
    const std::string caption = w.Caption();
    // A deep copy, so later painting into the buffer cannot change the picture compared below.
    const QImage picture = w.BackBuffer.copy();
    const std::string bad = DrawingPath("bad.jws");
    // Replaces the first seven bytes with seven others, so the rest of the file keeps its place
    // and only the signature is wrong.
    WriteTestFile(bad, "JwsDatX" + SymbolBytes(1).substr(7));
    w.OpenDrawingFile(bad);
    EXPECT_EQ(w.CurrentFile, path_);
    EXPECT_EQ(w.Caption(), caption);
    EXPECT_EQ(w.JwsDoc->LineCount, 2);
    EXPECT_EQ(w.BackBuffer, picture);
    EXPECT_TRUE(notices_.empty());
}

TEST_F(JwsWindowTest, ADamagedSymbolShowsTheNoticeAndWhatWasRead) {
    const std::string bytes = SymbolBytes(3);
    // The body ends with the line inside the block definition, so cutting 30 bytes from the end
    // damages that part and leaves the three lines before it readable.
    TForm1& w = OpenSymbol(bytes.substr(0, bytes.size() - 30));
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], "メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。"_sjis);
    EXPECT_EQ(w.JwsDoc->LineCount, 3);
    EXPECT_EQ(w.CurrentFile, path_);
}

TEST_F(JwsWindowTest, OpeningADrawingEmptiesTheSymbol) {
    TForm1& w = OpenSymbol(SymbolBytes(2));
    // The two kinds have separate documents, so opening a JWW drawing has to clear the JWS one as
    // well as fill its own.
    w.OpenDrawingFile(CopyTestData("Test2.jww", "drawing.jww"));
    EXPECT_EQ(w.JwsDoc->LineCount, 0);
    EXPECT_TRUE(w.JwsDoc->LayerGroups.empty());
    EXPECT_GT(w.JwwDoc->LineCount, 0);
}
