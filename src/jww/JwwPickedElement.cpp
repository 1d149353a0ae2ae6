/*
 * Turns a pick, given as kind, block-tree index and element index, back into the record it names,
 * to report that record's layer or draw that single element. The tree index first selects the
 * drawing's own lists or a block definition, then the kind selects an array and a generic visitor
 * receives the typed record. Indices are checked on the way, so a pick that no longer fits the
 * drawing yields null, -1 or false. Drawing also reads the global GraAttribute and, for block
 * elements, sets the global GroupScale.
 */
#include "jww/JwwPickedElement.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/JwwGroupScales.h"

#include <type_traits>
#include <vector>

namespace karvo {

namespace {

// Tested in the LineType of a block-tree entry, never in that of an element.
constexpr uint8_t kOwnLayerBit = 0x40;

// The index must lie below both the stated count and the vector's real size: with a count of 5 but
// 3 items, index 3 gives nullptr. The pointer refers into the vector, so it must not outlive a
// change to it.
template <typename T, typename A>
const T* Entry(const std::vector<T, A>& items, int32_t count, int32_t index) {
    if (index < 0 || index >= count || static_cast<size_t>(index) >= items.size()) return nullptr;
    return &items[static_cast<size_t>(index)];
}

// The visitor is compiled for all six record types, so its body must be valid for each. True means
// that a record was found and visited; the visitor's own result is discarded. Kind 0, a search
// without a hit, ends in the default branch.
template <typename Visit>
bool WithPickedRecord(const TEntJwwElementLists& e, const TJwwPick& pick, Visit&& visit) {
    switch (pick.Kind) {
    case 1:
        if (const auto* r = Entry(e.Lines, e.LineCount, pick.Index)) return visit(*r), true;
        break;
    case 2:
        if (const auto* r = Entry(e.Arcs, e.ArcCount, pick.Index)) return visit(*r), true;
        break;
    case 3:
        if (const auto* r = Entry(e.Points, e.PointCount, pick.Index)) return visit(*r), true;
        break;
    case 4:
        if (const auto* r = Entry(e.Texts, e.TextCount, pick.Index)) return visit(*r), true;
        break;
    case 5:
        if (const auto* r = Entry(e.Dimensions, e.DimensionCount, pick.Index)) return visit(*r), true;
        break;
    case 6:
        if (const auto* r = Entry(e.Solids, e.SolidCount, pick.Index)) return visit(*r), true;
        break;
    default:
        break;
    }
    return false;
}

} // namespace

// Null has two meanings, an element of the drawing itself or an index outside the tree;
// PickedLists tells them apart.
const TEntJwwBlockTree* PickedEntry(const JwwDrawingView& drawing, const TJwwPick& pick) {
    return pick.TreeIndex < 0 ? nullptr : Entry(drawing.BlockTree, drawing.BlockTreeCount, pick.TreeIndex);
}

const TEntJwwElementLists* PickedLists(const JwwDrawingView& drawing, const TJwwPick& pick) {
    if (pick.TreeIndex < 0) return &drawing.Elements;
    const TEntJwwBlockTree* entry = PickedEntry(drawing, pick);
    if (entry == nullptr) return nullptr;
    return drawing.DefinitionOf(*entry);
}

// The layer is the element's own, even inside a block: group 2, layer 5 gives 37. It stays -1 when
// the pick leads to no record.
int32_t PickedLayerIndex(const JwwDrawingView& drawing, const TJwwPick& pick) {
    const TEntJwwElementLists* lists = PickedLists(drawing, pick);
    int32_t layer = -1;
    if (lists != nullptr)
        WithPickedRecord(*lists, pick, [&](const auto& r) { layer = r.Base.LayerGroup * 16 + r.Base.Layer; });
    return layer;
}

bool DrawJwwPick(const JwwDrawingView& drawing, const TJwwElementDrawer& drawer, TCanvas& canvas,
                 const TJwwPick& pick, int32_t colorOverride) {
    const TEntJwwElementLists* lists = PickedLists(drawing, pick);
    if (lists == nullptr) return false;
    const bool detailed = GraAttribute && GraAttribute->GetDrawMode() != 0;
    const bool hideAux = !GraAttribute || !GraAttribute->GetShowAux();
    const TEntJwwBlockTree* entry = PickedEntry(drawing, pick);
    // Lists were found above, so a null entry here can only mean the drawing's own element.
    if (entry == nullptr) {
        return WithPickedRecord(*lists, pick, [&](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, TEntJwwSen>) drawer.DrawLine(canvas, detailed, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwEnko>) drawer.DrawArc(canvas, detailed, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwTen>) drawer.DrawPoint(canvas, detailed, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwMoji>) drawer.DrawText(canvas, detailed, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwSunpo>)
                drawer.DrawDimension(canvas, detailed, hideAux, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwSolid>)
                drawer.DrawSolid(canvas, detailed, colorOverride, r);
        });
    }
    // Set before the drawing call, from the layer group of the entry rather than of the element,
    // and still in force after the return.
    GroupScale = drawer.GroupScales().Of(entry->Base.LayerGroup);
    // Filled by position, so the order must follow the member order of TJwwDrawTransform.
    const TJwwDrawTransform at{(entry->Base.LineType & kOwnLayerBit) != 0,
                               1,
                               entry->OriginX,
                               entry->OriginY,
                               entry->MatrixA,
                               entry->MatrixB,
                               entry->MatrixC,
                               entry->MatrixD};
    return WithPickedRecord(*lists, pick, [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, TEntJwwSen>)
            drawer.DrawLineTransformed(canvas, detailed, colorOverride, r, at);
        if constexpr (std::is_same_v<R, TEntJwwEnko>)
            drawer.DrawArcTransformed(canvas, detailed, colorOverride, r, at);
        if constexpr (std::is_same_v<R, TEntJwwTen>)
            drawer.DrawPointTransformed(canvas, detailed, colorOverride, r, at);
        if constexpr (std::is_same_v<R, TEntJwwMoji>)
            drawer.DrawTextTransformed(canvas, detailed, colorOverride, r, at);
        if constexpr (std::is_same_v<R, TEntJwwSunpo>)
            drawer.DrawDimensionTransformed(canvas, detailed, hideAux, colorOverride, r, at);
        if constexpr (std::is_same_v<R, TEntJwwSolid>)
            drawer.DrawSolidTransformed(canvas, detailed, colorOverride, r, at);
    });
}

} // namespace karvo
