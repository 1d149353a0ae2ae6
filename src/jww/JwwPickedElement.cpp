#include "jww/JwwPickedElement.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/JwwGroupScales.h"
#include "jww/jwwunit.h"

#include <type_traits>
#include <vector>

namespace karvo {

namespace {

constexpr uint8_t kOwnLayerBit = 0x40;

template <typename T, typename A>
const T* Entry(const std::vector<T, A>& items, int32_t count, int32_t index) {
    if (index < 0 || index >= count || static_cast<size_t>(index) >= items.size()) return nullptr;
    return &items[static_cast<size_t>(index)];
}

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

const TEntJwwBlockTree* PickedEntry(const TJwwData& doc, const TJwwPick& pick) {
    return pick.TreeIndex < 0 ? nullptr : Entry(doc.BlockTree, doc.BlockTreeCount, pick.TreeIndex);
}

const TEntJwwElementLists* PickedLists(const TJwwData& doc, const TJwwPick& pick) {
    if (pick.TreeIndex < 0) return &doc;
    const TEntJwwBlockTree* entry = PickedEntry(doc, pick);
    if (entry == nullptr) return nullptr;
    return Entry(doc.BlockDefs, doc.BlockDefCount, entry->DefIndex);
}

int32_t PickedLayerIndex(const TJwwData& doc, const TJwwPick& pick) {
    const TEntJwwElementLists* lists = PickedLists(doc, pick);
    int32_t layer = -1;
    if (lists != nullptr)
        WithPickedRecord(*lists, pick, [&](const auto& r) { layer = r.Base.LayerGroup * 16 + r.Base.Layer; });
    return layer;
}

bool DrawJwwPick(const TJwwData& doc, TCanvas& canvas, const TJwwPick& pick, int32_t colorOverride) {
    const TEntJwwElementLists* lists = PickedLists(doc, pick);
    if (lists == nullptr) return false;
    const bool detailed = GraAttribute && GraAttribute->GetDrawMode() != 0;
    const bool hideAux = !GraAttribute || !GraAttribute->GetShowAux();
    const TEntJwwBlockTree* entry = PickedEntry(doc, pick);
    if (entry == nullptr) {
        return WithPickedRecord(*lists, pick, [&](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, TEntJwwSen>) doc.DrawLine(canvas, detailed, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwEnko>) doc.DrawArc(canvas, detailed, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwTen>) doc.DrawPoint(canvas, detailed, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwMoji>) doc.DrawText(canvas, detailed, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwSunpo>)
                doc.DrawDimension(canvas, detailed, hideAux, colorOverride, r);
            if constexpr (std::is_same_v<R, TEntJwwSolid>) doc.DrawSolid(canvas, detailed, colorOverride, r);
        });
    }
    GroupScale = TJwwGroupScales(doc.LayerGroups).Of(entry->Base.LayerGroup);
    const bool own = (entry->Base.LineType & kOwnLayerBit) != 0;
    const double x0 = entry->OriginX, y0 = entry->OriginY;
    const double a = entry->MatrixA, b = entry->MatrixB, c = entry->MatrixC, d = entry->MatrixD;
    return WithPickedRecord(*lists, pick, [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, TEntJwwSen>)
            doc.DrawLineTransformed(canvas, detailed, colorOverride, r, own, 1, x0, y0, a, b, c, d);
        if constexpr (std::is_same_v<R, TEntJwwEnko>)
            doc.DrawArcTransformed(canvas, detailed, colorOverride, r, own, 1, x0, y0, a, b, c, d);
        if constexpr (std::is_same_v<R, TEntJwwTen>)
            doc.DrawPointTransformed(canvas, detailed, colorOverride, r, own, 1, x0, y0, a, b, c, d);
        if constexpr (std::is_same_v<R, TEntJwwMoji>)
            doc.DrawTextTransformed(canvas, detailed, colorOverride, r, own, 1, x0, y0, a, b, c, d);
        if constexpr (std::is_same_v<R, TEntJwwSunpo>)
            doc.DrawDimensionTransformed(canvas, detailed, hideAux, colorOverride, r, own, 1, x0, y0, a, b, c,
                                         d);
        if constexpr (std::is_same_v<R, TEntJwwSolid>)
            doc.DrawSolidTransformed(canvas, detailed, colorOverride, r, own, 1, x0, y0, a, b, c, d);
    });
}

} // namespace karvo
