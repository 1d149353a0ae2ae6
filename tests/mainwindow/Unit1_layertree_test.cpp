// The layer tree driven with the mouse: clicks step a layer's state, "ALL" sets groups, "適用" hands
// the states to the drawing attributes and redraws, a double click on "Layer" brings back the
// drawing's own, and a press shows the group's scale.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/Cp932.h"
#include "support/JwwFixture.h"
#include "support/MainWindowFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// The number of layers in the drawing attributes, which have no entries for the group nodes of the
// tree.
constexpr int kLayerNodes = 16 * 16;

// Position of a layer's node in the tree, where each group takes 17 places: its own node and then
// its 16 layers. Layer 5 of group 1 is 17 + 1 + 5 = 23, while the attributes keep the same layer
// at 16 + 5 = 21. The two indexes must not be mixed.
int LayerNodeIndex(int group, int layer) {
    return 17 * group + 1 + layer;
}

class LayerTreeTest : public MainWindowTest {
protected:
    // A drawing with one line on layer (5) of group [1] and layer groups at scale 1:50.
    TForm1& StartWithDrawing() {
        TForm1& w = Start();
        FixtureHeader h;
        // At 1:50 the status line shows a scale of 0.02, which the press test relies on.
        h.GroupScale = 50;
        FixtureBase onLayer;
        onLayer.LayerGroup = 1;
        onLayer.Layer = 5;
        JwwBodyBuilder body(600);
        // The closing Count(0) is the empty list of block definitions that follows the elements.
        body.Count(1).Line(onLayer, 0, 0, 100, 100).Count(0);
        const std::string path = DrawingPath("layers.jww");
        WriteTestFile(path, FixtureHeaderBytes(h) + body.Data());
        w.OpenDrawingFile(path);
        EXPECT_EQ(w.CurrentFile, path);
        // Nodes under a collapsed group have no visible rectangle to click on.
        w.TreeView1->expandAll();
        return w;
    }
    // Scrolls first, because the rectangle is in viewport coordinates and changes with the scroll
    // position.
    QPoint CentreOf(int absoluteIndex) {
        QTreeWidget* tree = Window().TreeView1;
        QTreeWidgetItem* node = Window().LayerTreeNode(absoluteIndex);
        tree->scrollToItem(node);
        return tree->visualItemRect(node).center();
    }
    void Click(int absoluteIndex) {
        QTest::mouseClick(Window().TreeView1->viewport(), Qt::LeftButton, {}, CentreOf(absoluteIndex));
    }
    // As the platform delivers a double click: press, release, double click, release.
    static void DoubleClick(QWidget* target) {
        const QPoint at = target->rect().center();
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    }
    // Reads the state from the tree node, which can differ from the attributes while a change is
    // pending.
    int State(int absoluteIndex) { return TForm1::LayerNodeState(Window().LayerTreeNode(absoluteIndex)); }
    void SetState(int absoluteIndex, int state) {
        Window().SetLayerNodeState(Window().LayerTreeNode(absoluteIndex), state);
    }
    // Selects without the mouse, since a click on a layer would also step its state.
    void Select(int absoluteIndex) {
        Window().TreeView1->setCurrentItem(Window().LayerTreeNode(absoluteIndex));
    }
};

TEST_F(LayerTreeTest, ClickingALayerThreeTimesReturnsItToItsFirstState) {
    TForm1& w = StartWithDrawing();
    const int node = LayerNodeIndex(2, 7);
    ASSERT_EQ(State(node), 1);
    Click(node);
    EXPECT_EQ(State(node), 2);
    // Equal cache keys mean the node shows the very icon kept in the list, whose index is the
    // state number.
    EXPECT_EQ(w.LayerTreeNode(node)->icon(0).cacheKey(), w.ImageList1[2].cacheKey());
    Click(node);
    EXPECT_EQ(State(node), 3);
    Click(node);
    EXPECT_EQ(State(node), 1);
    // A group node has no state; the attributes are not touched before "適用".
    Click(17 * 2);
    EXPECT_EQ(State(17 * 2), 0);
    Click(node);
    // The node stands at 2 by now, yet the attributes, read at 16 * 2 + 7 = 39, still hold the 1
    // they had when the drawing was opened.
    EXPECT_EQ(GraAttribute->GetLayerState(16 * 2 + 7), 1);
}

TEST_F(LayerTreeTest, AllOnAGroupSetsEveryLayerOfEveryGroup) {
    TForm1& w = StartWithDrawing();
    // Two layers in different groups start away from 1, so the result cannot come from untouched
    // nodes or from the selected group alone. The first layer of the selected group is at 3, and 1
    // is what follows 3 when clicking.
    SetState(LayerNodeIndex(3, 0), 3);
    SetState(LayerNodeIndex(9, 4), 2);
    Select(17 * 3);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // Indexes divisible by 17 are group nodes, which keep state 0.
    for (int k = 0; k < 16 * 17; ++k)
        EXPECT_EQ(State(k), k % 17 == 0 ? 0 : 1) << k;
    EXPECT_TRUE(w.TreeView1->hasFocus());
}

TEST_F(LayerTreeTest, AllOnALayerSetsOnlyTheLayersOfItsGroup) {
    TForm1& w = StartWithDrawing();
    Select(LayerNodeIndex(2, 6)); // state 1: the group becomes grey
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    for (int g = 0; g < 16; ++g)
        for (int l = 0; l < 16; ++l)
            EXPECT_EQ(State(LayerNodeIndex(g, l)), g == 2 ? 2 : 1) << g << "," << l;
    // Without a selection nothing happens.
    w.TreeView1->clearSelection();
    // Clearing the selection leaves the current item in place, so that has to be reset separately.
    w.TreeView1->setCurrentItem(nullptr);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // Still 2 from the first press; a further step of the group would have changed it.
    EXPECT_EQ(State(LayerNodeIndex(2, 0)), 2);
}

TEST_F(LayerTreeTest, ApplyHidesTheLayerInTheAttributesAndTheView) {
    TForm1& w = StartWithDrawing();
    // Makes sure the line is visible beforehand, or the zero painted pixels below would prove
    // nothing.
    ASSERT_GT(PaintedPixels(), 50);
    const int node = LayerNodeIndex(1, 5);
    Click(node);
    Click(node);
    ASSERT_EQ(State(node), 3);
    EXPECT_GT(PaintedPixels(), 50); // pending until "適用"
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    // Checks the other 255 layers too, so a state handed to the wrong index is found. The hidden
    // layer is 16 + 5 = 21.
    for (int i = 0; i < kLayerNodes; ++i)
        EXPECT_EQ(GraAttribute->GetLayerState(i), i == 16 * 1 + 5 ? 3 : 1) << i;
    // The hidden line is the drawing's only element, so nothing at all may remain painted.
    EXPECT_EQ(PaintedPixels(), 0);
    EXPECT_EQ(w.LayerTreeNode(node)->icon(0).cacheKey(), w.ImageList1[3].cacheKey());
    EXPECT_TRUE(w.TreeView1->hasFocus());
}

TEST_F(LayerTreeTest, ADoubleClickOnLayerBringsBackTheDrawingsOwnStates) {
    TForm1& w = StartWithDrawing();
    // One change is applied to the attributes and the next stays in the tree only; the double
    // click has to undo both.
    SetState(LayerNodeIndex(0, 0), 3);
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    SetState(LayerNodeIndex(4, 4), 2); // pending, not applied
    DoubleClick(w.Label2);
    EXPECT_EQ(State(LayerNodeIndex(0, 0)), 1);
    EXPECT_EQ(State(LayerNodeIndex(4, 4)), 1);
    EXPECT_EQ(GraAttribute->GetLayerState(0), 1);
}

TEST_F(LayerTreeTest, APressShowsTheScaleOfTheNodesGroup) {
    TForm1& w = StartWithDrawing();
    // The scale is set at index 96, the first layer of group 6, while the press lands on layer 9
    // of that group. The status line shows 1/3 with five significant digits.
    GraAttribute->SetLayerStateScale(16 * 6, 1, 1 / 3.0);
    QTest::mousePress(w.TreeView1->viewport(), Qt::LeftButton, {}, CentreOf(LayerNodeIndex(6, 9)));
    EXPECT_EQ(w.StatusText(0), "Scale:0.33333");
    QTest::mouseRelease(w.TreeView1->viewport(), Qt::LeftButton, {}, CentreOf(LayerNodeIndex(6, 9)));
    // A press on a group's own node shows the scale as well, here 1/50 from the file's header.
    QTest::mousePress(w.TreeView1->viewport(), Qt::LeftButton, {}, CentreOf(17 * 0));
    EXPECT_EQ(w.StatusText(0), "Scale:0.02");
}

TEST_F(LayerTreeTest, WithoutADrawingTheTreeStillWorksAndAskingForTheDrawingsStatesReportsIt) {
    TForm1& w = Start();
    w.TreeView1->expandAll();
    Click(LayerNodeIndex(0, 1));
    EXPECT_EQ(State(LayerNodeIndex(0, 1)), 2);
    DoubleClick(w.Label2);
    EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
    // Both actions report the same text, so it is cleared to show that the second message comes
    // from the button.
    w.SetStatusText(1, {});
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    // The states are handed over even without a drawing; the message does not stop that.
    EXPECT_EQ(GraAttribute->GetLayerState(1), 2);
    EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
}

} // namespace
