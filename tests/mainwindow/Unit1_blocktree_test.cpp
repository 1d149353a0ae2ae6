// The block tree: inserts nested as they are placed, five levels at most, names cut before their
// marker, every node ending in its table index, and at most 20000 inserts shown; the click that
// names and flashes an insert and the double click that zooms to it.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "foundation/ViewMath.h"
#include "jww/jwwunit.h"
#include "mainwindow/BlockTreeModel.h"
#include "mainwindow/TreeNodeRules.h"
#include "platform/Cp932.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QTest>
#include <QTreeView>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// The node as the tree shows it.
std::string Text(const QModelIndex& node) {
    return QStringToCp932(node.data().toString());
}

QModelIndex Top(TForm1& w, int row) {
    return w.TreeView2->model()->index(row, 0);
}

int TopCount(TForm1& w) {
    return w.TreeView2->model()->rowCount();
}

int ChildCount(const QModelIndex& node) {
    return node.model()->rowCount(node);
}

class BlockTreeTest : public MainWindowTest {
protected:
    // A table of inserts with these parents and names.
    void Table(const std::vector<std::pair<int32_t, std::string>>& entries) {
        TJwwData& doc = *Window().JwwDoc;
        doc.BlockTree.clear();
        for (const auto& [parent, name] : entries) {
            TEntJwwBlockTree entry;
            entry.Parent = parent;
            entry.Name = name;
            doc.BlockTree.push_back(entry);
        }
        doc.BlockTreeCount = static_cast<int32_t>(doc.BlockTree.size());
    }
};

TEST_F(BlockTreeTest, InsertsNestAsPlacedInTableOrder) {
    TForm1& w = Start();
    // Two top-level inserts of a block holding one nested insert each.
    Table({{-1, "door"}, {-1, "door"}, {0, "knob"}, {1, "knob"}});
    w.FillBlockTreeView(0);
    ASSERT_EQ(TopCount(w), 2);
    const QModelIndex first = Top(w, 0);
    const QModelIndex second = Top(w, 1);
    EXPECT_EQ(Text(first), "door     _0");
    EXPECT_EQ(Text(second), "door     _1");
    ASSERT_EQ(ChildCount(first), 1);
    ASSERT_EQ(ChildCount(second), 1);
    EXPECT_EQ(Text(first.model()->index(0, 0, first)), "knob     _2");
    EXPECT_EQ(Text(second.model()->index(0, 0, second)), "knob     _3");
    EXPECT_EQ(w.StatusText(1), "ブロックツリーを表示中です。(0／4)"_sjis);
}

TEST_F(BlockTreeTest, TheMarkerIsCutInAnyCaseAndTheNameKeepsItsLetters) {
    TForm1& w = Start();
    Table({{-1, "Sofa@@SFIGORGFLAG@@1"}, {-1, "chair@@sfigorgflag"}, {-1, "図形"_sjis + "@@SFIGORGFLAGx"}});
    w.FillBlockTreeView(0);
    EXPECT_EQ(Text(Top(w, 0)), "Sofa     _0");
    EXPECT_EQ(Text(Top(w, 1)), "chair     _1");
    EXPECT_EQ(Text(Top(w, 2)), "図形"_sjis + "     _2");
}

TEST_F(BlockTreeTest, FiveLevelsAreShownAndUnreachableInsertsAreNot) {
    TForm1& w = Start();
    // A chain of seven nested inserts, an insert whose container lies beyond the table, and one
    // that names itself.
    Table({{-1, "l0"},
           {0, "l1"},
           {1, "l2"},
           {2, "l3"},
           {3, "l4"},
           {4, "l5"},
           {5, "l6"},
           {99, "lost"},
           {8, "self"}});
    w.FillBlockTreeView(0);
    ASSERT_EQ(TopCount(w), 1);
    QModelIndex node = Top(w, 0);
    int depth = 1;
    while (ChildCount(node) > 0) {
        ASSERT_EQ(ChildCount(node), 1);
        node = node.model()->index(0, 0, node);
        ++depth;
    }
    EXPECT_EQ(depth, 5);
    EXPECT_EQ(Text(node), "l4     _4");
}

TEST_F(BlockTreeTest, AtMost20000InsertsAreShown) {
    TForm1& w = Start();
    std::vector<std::pair<int32_t, std::string>> entries(20005, {-1, "b"});
    entries[20003] = {5, "beyond"};
    entries[6] = {20001, "under one beyond"};
    Table(entries);
    w.FillBlockTreeView(0);
    EXPECT_EQ(TopCount(w), 19999);
    EXPECT_EQ(Text(Top(w, 19998)), "b     _19999");
    EXPECT_EQ(ChildCount(Top(w, 5)), 0);
}

TEST_F(BlockTreeTest, TheTreeIsEmptiedForAnotherKindAndRefilledOnOpening) {
    TForm1& w = Start();
    Table({{-1, "a"}});
    w.FillBlockTreeView(0);
    ASSERT_EQ(TopCount(w), 1);
    w.FillBlockTreeView(1);
    EXPECT_EQ(TopCount(w), 0);
    w.OpenDrawingFile(CopyTestData("2blocks.jww", "2blocks.jww"));
    ASSERT_GT(w.JwwDoc->BlockTreeCount, 0);
    EXPECT_GT(TopCount(w), 0);
}

// The click and the double click on the tree of a drawing read from a file.
class BlockTreeClickTest : public MainWindowTest {
protected:
    // Definition 1 "frame" holds a line and an insert of definition 2 "post", a line of no width;
    // the drawing inserts "frame" twice and "post" once.
    std::string WriteNestedDrawing(const std::string& frameName) {
        const FixtureBase base;
        JwwBodyBuilder body(600);
        body.Count(4)
            .Line(base, 0, 0, 500, 200)
            .Block(base, 100, 0, 1, 1, 0, 1)
            .Block(base, 300, 0, 1, 1, 0, 1)
            .Block(base, 50, 50, 1, 1, 0, 2);
        body.Count(2).Definition(base, 1, 1, 0, frameName, 2);
        body.Line(base, 0, 0, 40, 30).Block(base, 10, 10, 1, 1, 0, 2);
        body.Definition(base, 2, 1, 0, "post", 1);
        body.Line(base, 0, 0, 0, 10);
        const std::string path = DrawingPath("nested.jww");
        WriteTestFile(path, FixtureHeaderBytes(FixtureHeader{}) + body.Data());
        return path;
    }
    // As the platform delivers a double click: press, release, double click, release.
    static void DoubleClick(QWidget* target, QPoint at) {
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    }
    QPoint CentreOf(const QModelIndex& node) {
        Window().TreeView2->scrollTo(node);
        return Window().TreeView2->visualRect(node).center();
    }
};

TEST_F(BlockTreeClickTest, TheTreeOfASampleDrawingListsItsInserts) {
    TForm1& w = Start();
    w.OpenDrawingFile(CopyTestData("2blocks.jww", "2blocks.jww"));
    const TJwwData& doc = *w.JwwDoc;
    ASSERT_EQ(doc.BlockTreeCount, 2);
    ASSERT_EQ(TopCount(w), 2);
    // The names carry the marker in mixed case; the tree shows the part before it.
    EXPECT_EQ(Text(Top(w, 0)), "2lines     _0");
    EXPECT_EQ(Text(Top(w, 1)), "2circles     _1");
    EXPECT_EQ(ChildCount(Top(w, 0)), 0);
}

TEST_F(BlockTreeClickTest, AClickNamesTheInsertAndItsFlashLeavesThePictureAsItWas) {
    TForm1& w = Start();
    w.OpenDrawingFile(CopyTestData("2blocks.jww", "2blocks.jww"));
    const QImage picture = w.PaintBox1->Image().copy();
    const TViewWindow view = CurrentViewWindow();
    const QModelIndex node = Top(w, 1);
    QTest::mouseClick(w.TreeView2->viewport(), Qt::LeftButton, {}, CentreOf(node));
    double x0, y0, minX, minY, maxX, maxY;
    w.JwwDoc->CalcBlockExtents(1, x0, y0, minX, minY, maxX, maxY);
    EXPECT_EQ(w.StatusText(1), BlockInsertText(1, w.JwwDoc->BlockTree[1].Name, x0, y0));
    EXPECT_TRUE(w.StatusText(1).starts_with("No.1："_sjis + "2circles@@SfigorgFlag@@4　X:"_sjis));
    EXPECT_EQ(w.PaintBox1->Image(), picture);
    EXPECT_EQ(CurrentViewWindow().Scale, view.Scale);
}

TEST_F(BlockTreeClickTest, ADoubleClickZoomsToTheInsert) {
    TForm1& w = Start();
    w.OpenDrawingFile(CopyTestData("2blocks.jww", "2blocks.jww"));
    const QModelIndex node = Top(w, 0);
    DoubleClick(w.TreeView2->viewport(), CentreOf(node));
    double x0, y0, minX, minY, maxX, maxY;
    w.JwwDoc->CalcBlockExtents(0, x0, y0, minX, minY, maxX, maxY);
    const TViewWindow expected =
        BoxWindow(minX, minY, maxX, maxY, w.PaintBox1->width(), w.PaintBox1->height());
    EXPECT_NEAR(ViewScale, expected.Scale, 1e-12 * expected.Scale);
    EXPECT_NEAR(ViewLeft, expected.Left, 1e-9);
    EXPECT_NEAR(ViewTop, expected.Top, 1e-9);
    EXPECT_EQ(w.StatusText(0), "[ブロック範囲表示]"_sjis);
}

TEST_F(BlockTreeClickTest, ADoubleClickOnABlockOfNoWidthKeepsTheScaleAndCentresOnItsInsertionPoint) {
    TForm1& w = Start();
    w.OpenDrawingFile(WriteNestedDrawing("frame"));
    // The "post" placed directly in the drawing, at (50, 50).
    QModelIndex post;
    for (int t = 0; t < TopCount(w); ++t)
        if (Text(Top(w, t)).starts_with("post")) post = Top(w, t);
    ASSERT_TRUE(post.isValid());
    const double scale = ViewScale;
    DoubleClick(w.TreeView2->viewport(), CentreOf(post));
    EXPECT_NEAR(ViewScale, scale, 1e-9 * scale);
    EXPECT_NEAR((ViewLeft + ViewRight) / 2, 50, 1e-9);
    EXPECT_NEAR((ViewBottom + ViewTop) / 2, 50, 1e-9);
}

TEST_F(BlockTreeClickTest, WithoutADrawingTheHandlersAskForOne) {
    TForm1& w = Start();
    w.TreeView2Click();
    EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
    w.SetStatusText(1, {});
    w.TreeView2DblClick();
    EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
}

} // namespace
