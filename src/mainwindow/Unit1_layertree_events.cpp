// The layer tree's handlers: a click steps a layer's state, "ALL" sets a whole group or every group,
// "適用" hands the states to the drawing attributes and redraws, a double click on "Layer" brings
// back the drawing's own states, and a press shows the scale of the group.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/LegacyDocument.h"
#include "mainwindow/TreeNodeRules.h"
#include "platform/Cp932.h"

#include <QPushButton>
#include <QTreeWidget>

namespace karvo {

using namespace karvo::literals;

namespace {

QTreeWidgetItem* SelectedNode(const QTreeWidget* tree) {
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

} // namespace

void TForm1::ConnectLayerTree() {
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(TreeView1, &QTreeWidget::itemPressed, this, [this] { TreeView1MouseDown(); });
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
}

int TForm1::LayerTreeIndexOf(const QTreeWidgetItem* node) const {
    if (node == nullptr) return -1;
    if (const QTreeWidgetItem* group = node->parent())
        return 17 * TreeView1->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(group)) + 1 +
               group->indexOfChild(const_cast<QTreeWidgetItem*>(node));
    return 17 * TreeView1->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node));
}

void TForm1::TreeView1Click() {
    if (DrawBusy != 0) return;
    QTreeWidgetItem* node = SelectedNode(TreeView1);
    // Group nodes have no state of their own.
    if (node == nullptr || node->parent() == nullptr) return;
    SetLayerNodeState(node, NextLayerState(LayerNodeState(node)));
}

void TForm1::TreeView1MouseDown() {
    if (DrawBusy != 0) return;
    const QTreeWidgetItem* node = SelectedNode(TreeView1);
    if (node == nullptr) return;
    const int group = LayerTreeIndexOf(node) / 17;
    SetStatusText(0, LayerScaleText(GraAttribute->GetLayerScale(16 * group)));
}

void TForm1::Button1Click() {
    if (DrawBusy != 0) return;
    TreeView1->setFocus();
    QTreeWidgetItem* node = SelectedNode(TreeView1);
    if (node == nullptr) return;
    QTreeWidgetItem* group = node->parent();
    // A layer steps on from its own state, a group from that of its first layer.
    const int state = NextLayerState(LayerNodeState(group != nullptr ? node : node->child(0)));
    if (group != nullptr) {
        for (int l = 0; l < group->childCount(); ++l)
            SetLayerNodeState(group->child(l), state);
        return;
    }
    for (int g = 0; g < TreeView1->topLevelItemCount(); ++g) {
        QTreeWidgetItem* each = TreeView1->topLevelItem(g);
        for (int l = 0; l < each->childCount(); ++l)
            SetLayerNodeState(each->child(l), state);
    }
}

void TForm1::Button9Click() {
    if (DrawBusy != 0) return;
    for (int32_t i = 0; i < TgraAttribute::LayerTableSize; ++i)
        GraAttribute->SetLayerState(i, LayerNodeState(LayerTreeNode(17 * (i / 16) + 1 + i % 16)));
    RedrawView();
    TreeView1->setFocus();
}

void TForm1::Label2DblClick() {
    if (DrawBusy != 0) return;
    if (!HasOpenDrawing()) return;
    // The drawing's own states, scales and names replace what the tree and "適用" changed; the
    // next pass shows them.
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx) JwwDoc->ApplyLayerAttributes();
    if (const TLegacyDocument* doc = LegacyDocumentOf(kind)) doc->ApplyLayerAttributes();
    if (kind == TDrawingKind::Jws) JwsDoc->ApplyLayerAttributes();
    if (kind == TDrawingKind::Clip) JcfDoc->ApplyLayerAttributes();
    UpdateLayerTreeView();
}

} // namespace karvo
