// The block tree's handlers: a click flashes the insert's extents and insertion point and names it
// on the status bar, a double click zooms the view to it.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/Func_.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGval.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "mainwindow/BlockTreeModel.h"
#include "mainwindow/TreeNodeRules.h"
#include "platform/Cp932.h"
#include "platform/TPainterCanvas.h"

#include <QItemSelectionModel>
#include <QTreeView>

#include <cmath>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr TColor kFlashBoxOnWhite = 0x555500; // RGB (0, 85, 85)
constexpr TColor kFlashBoxOnBlack = 0xAAAAFF; // RGB (255, 170, 170)
constexpr TColor kFlashAqua = 0xFFFF00;       // RGB (0, 255, 255)
constexpr int32_t kSolidPen = 0;
constexpr int32_t kSolidBrush = 1;
constexpr double kFlashCircleRadius = 5; // pixels
constexpr unsigned kFlashMilliseconds = 500;
constexpr double kNoExtent = 1e-14;

} // namespace

void TForm1::ConnectBlockTree() {
    connect(TreeView2, &QTreeView::clicked, this, [this] { TreeView2Click(); });
    connect(TreeView2, &QTreeView::doubleClicked, this, [this] { TreeView2DblClick(); });
}

bool TForm1::SelectedBlockIndex(int32_t& index) const {
    if (BlockTreeNodes->rowCount() == 0) return false;
    const QModelIndexList selected = TreeView2->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return false;
    const QModelIndex node = selected.front();
    index = BlockIndexOfNodeText(BlockTreeNodes->NodeText(node), BlockTreeNodes->AbsoluteIndexOf(node));
    return true;
}

bool TForm1::BlockInsertOf(int32_t index, TBlockInsertPlace& place) const {
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    const std::vector<TEntJwwBlockTree>* table = nullptr;
    int32_t count = 0;
    if (kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx) {
        JwwDoc->CalcBlockExtents(index, place.X, place.Y, place.MinX, place.MinY, place.MaxX, place.MaxY);
        table = &JwwDoc->BlockTree;
        count = JwwDoc->BlockTreeCount;
    } else if (kind == TDrawingKind::Jws) {
        JwsDoc->CalcBlockExtents(index, place.X, place.Y, place.MinX, place.MinY, place.MaxX, place.MaxY);
        table = &JwsDoc->BlockTree;
        count = JwsDoc->BlockTreeCount;
    } else if (kind == TDrawingKind::Clip) {
        JcfDoc->CalcBlockExtents(index, place.X, place.Y, place.MinX, place.MinY, place.MaxX, place.MaxY);
        table = &JcfDoc->BlockTree;
        count = JcfDoc->BlockTreeCount;
    } else {
        // The documents of the other kinds are not part of the program yet.
        return false;
    }
    const bool inTable = index >= 0 && index < count && static_cast<size_t>(index) < table->size();
    // An index that names no insert (a node text changed by hand) shows no name.
    place.Name = inTable ? (*table)[static_cast<size_t>(index)].Name : std::string();
    return true;
}

void TForm1::FlashBlockInsert(const TBlockInsertPlace& place) {
    const auto drawShapes = [&](bool circleFirst) {
        TPainterCanvas canvas(PaintBox1->Image());
        const TColor boxColor = Settings.BackgroundMode == 0 ? kFlashBoxOnWhite : kFlashBoxOnBlack;
        const auto box = [&] {
            GraSetPen(canvas, boxColor, kSolidPen, 0);
            GraSetBrush(canvas, boxColor, kSolidBrush);
            GraSetXorMode(canvas);
            GraWorldRect(canvas, place.MinX, place.MinY, place.MaxX, place.MaxY);
        };
        const auto circle = [&] {
            GraSetPen(canvas, kFlashAqua, kSolidPen, 0);
            GraSetBrush(canvas, kFlashAqua, kSolidBrush);
            GraSetXorMode(canvas);
            GraEllipse(canvas, place.X, place.Y, kFlashCircleRadius / ViewScale, 1, 0);
        };
        if (circleFirst) {
            circle();
            box();
        } else {
            box();
            circle();
        }
    };
    drawShapes(false);
    PaintBox1->repaint();
    WaitBusy(kFlashMilliseconds);
    // XOR: the same shapes again take them away.
    drawShapes(true);
    PaintBox1->repaint();
}

void TForm1::TreeView2Click() {
    if (DrawBusy != 0) return;
    if (!HasOpenDrawing()) return;
    int32_t index = 0;
    if (!SelectedBlockIndex(index)) return;
    StopTimer1();
    SetStatusText(1, {});
    TBlockInsertPlace place;
    if (BlockInsertOf(index, place)) {
        SetStatusText(1, BlockInsertText(index, place.Name, place.X, place.Y));
        FlashBlockInsert(place);
    }
    StartTimer1();
}

void TForm1::TreeView2DblClick() {
    if (DrawBusy != 0) return;
    if (!HasOpenDrawing()) return;
    int32_t index = 0;
    if (!SelectedBlockIndex(index)) return;
    StopTimer1();
    TBlockInsertPlace p;
    if (BlockInsertOf(index, p) && std::isfinite(p.X) && std::isfinite(p.Y)) {
        // A block of no width or no height (or a box a damaged drawing could not give) keeps the
        // scale: a box of the window's size around the insertion point.
        const bool finite =
            std::isfinite(p.MinX) && std::isfinite(p.MinY) && std::isfinite(p.MaxX) && std::isfinite(p.MaxY);
        if (!finite || std::fabs(p.MaxX - p.MinX) < kNoExtent || std::fabs(p.MaxY - p.MinY) < kNoExtent) {
            const double halfWidth = (ViewRight - ViewLeft) / 2;
            const double halfHeight = (ViewTop - ViewBottom) / 2;
            p.MinX = p.X - halfWidth;
            p.MaxX = p.X + halfWidth;
            p.MinY = p.Y - halfHeight;
            p.MaxY = p.Y + halfHeight;
        }
        ZoomToBox(p.MinX, p.MinY, p.MaxX, p.MaxY);
        SetStatusText(0, "[ブロック範囲表示]"_sjis);
    }
    StartTimer1();
}

} // namespace karvo
