// The block tree: inserts nested as they are placed, five levels at most, names cut before their
// marker, every node ending in its table index, and at most 20000 inserts shown.
#include "mainwindow/Unit1.h"

#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "support/MainWindowFixture.h"

#include <QTreeWidget>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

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
    static std::string Text(const QTreeWidgetItem* node) { return QStringToCp932(node->text(0)); }
};

TEST_F(BlockTreeTest, InsertsNestAsPlacedInTableOrder) {
    TForm1& w = Start();
    // Two top-level inserts of a block holding one nested insert each.
    Table({{-1, "door"}, {-1, "door"}, {0, "knob"}, {1, "knob"}});
    w.FillBlockTreeView(0);
    ASSERT_EQ(w.TreeView2->topLevelItemCount(), 2);
    const QTreeWidgetItem* first = w.TreeView2->topLevelItem(0);
    const QTreeWidgetItem* second = w.TreeView2->topLevelItem(1);
    EXPECT_EQ(Text(first), "door     _0");
    EXPECT_EQ(Text(second), "door     _1");
    ASSERT_EQ(first->childCount(), 1);
    ASSERT_EQ(second->childCount(), 1);
    EXPECT_EQ(Text(first->child(0)), "knob     _2");
    EXPECT_EQ(Text(second->child(0)), "knob     _3");
    EXPECT_EQ(w.StatusText(1), "ブロックツリーを表示中です。(0／4)"_sjis);
}

TEST_F(BlockTreeTest, TheMarkerIsCutInAnyCaseAndTheNameKeepsItsLetters) {
    TForm1& w = Start();
    Table({{-1, "Sofa@@SFIGORGFLAG@@1"}, {-1, "chair@@sfigorgflag"}, {-1, "図形"_sjis + "@@SFIGORGFLAGx"}});
    w.FillBlockTreeView(0);
    EXPECT_EQ(Text(w.TreeView2->topLevelItem(0)), "Sofa     _0");
    EXPECT_EQ(Text(w.TreeView2->topLevelItem(1)), "chair     _1");
    EXPECT_EQ(Text(w.TreeView2->topLevelItem(2)), "図形"_sjis + "     _2");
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
    ASSERT_EQ(w.TreeView2->topLevelItemCount(), 1);
    const QTreeWidgetItem* node = w.TreeView2->topLevelItem(0);
    int depth = 1;
    while (node->childCount() > 0) {
        ASSERT_EQ(node->childCount(), 1);
        node = node->child(0);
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
    EXPECT_EQ(w.TreeView2->topLevelItemCount(), 19999);
    EXPECT_EQ(Text(w.TreeView2->topLevelItem(19998)), "b     _19999");
    EXPECT_EQ(w.TreeView2->topLevelItem(5)->childCount(), 0);
}

TEST_F(BlockTreeTest, TheTreeIsEmptiedForAnotherKindAndRefilledOnOpening) {
    TForm1& w = Start();
    Table({{-1, "a"}});
    w.FillBlockTreeView(0);
    ASSERT_EQ(w.TreeView2->topLevelItemCount(), 1);
    w.FillBlockTreeView(1);
    EXPECT_EQ(w.TreeView2->topLevelItemCount(), 0);
    w.OpenDrawingFile(CopyTestData("2blocks.jww", "2blocks.jww"));
    ASSERT_GT(w.JwwDoc->BlockTreeCount, 0);
    EXPECT_GT(w.TreeView2->topLevelItemCount(), 0);
}

} // namespace
