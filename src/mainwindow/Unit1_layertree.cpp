// The layer tree shows the names and display states that the open drawing put into the drawing
// attributes.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "platform/Cp932.h"

#include <QTreeWidget>

namespace karvo {

void TForm1::UpdateLayerTreeView() {
    for (int32_t i = 0; i < TgraAttribute::LayerTableSize; ++i) {
        const int32_t g = i / 16;
        const int32_t l = i % 16;
        if (l == 0) {
            if (QTreeWidgetItem* group = LayerTreeNode(17 * g))
                group->setText(0, Cp932ToQString(GraAttribute->GetGroupName(i)));
        }
        if (QTreeWidgetItem* layer = LayerTreeNode(17 * g + 1 + l)) {
            layer->setText(0, Cp932ToQString(GraAttribute->GetLayerName(i)));
            SetLayerNodeState(layer, GraAttribute->GetLayerState(i));
        }
    }
    TreeView1->repaint();
}

} // namespace karvo
