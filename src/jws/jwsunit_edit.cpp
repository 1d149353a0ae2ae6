// Edits of a JWS symbol: block explosion and rounding, over the shared services of the JWW family.
#include "jws/jwsunit.h"

#include "jww/JwwExplode.h"
#include "jww/JwwGroupScales.h"
#include "jww/JwwRounding.h"

namespace karvo {

namespace {

TJwwCopyPlacement CopyPlacement(bool keepOwnLayers, double x0, double y0, double a, double b, double c,
                                double d, uint16_t group, uint16_t layer) {
    return {keepOwnLayers, x0, y0, a, b, c, d, group, layer};
}

// A symbol keeps its texts whole: rebuilt image texts and recomputed values are never cut.
TJwwExplodeOptions ExplodeOptionsOf(const TJwsData& doc) {
    return {TJwwGroupScales(doc.LayerGroups), 0};
}

} // namespace

bool TJwsData::ExplodeBlocks() {
    // A tree cut at its limits lacks entries: exploding it would lose their contents.
    if (BlockTreeCut) return false;
    switch (ExplodeJwwBlocks(*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount,
                             ExplodeOptionsOf(*this))) {
    case TJwwExplodeResult::Unchanged:
        return true;
    case TJwwExplodeResult::Refused:
        return false;
    case TJwwExplodeResult::Exploded:
        break;
    }
    BlockDefCount = 0;
    BlockTreeCount = 0;
    ReferencedDefCount = 0;
    ObjectCount = static_cast<int32_t>(OrderList.size());
    return true;
}

bool TJwsData::AddTransformedLine(const TEntJwwSen& line, bool keepOwnLayers, double x0, double y0, double a,
                                  double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok =
        AppendTransformedLine(*this, line, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwsData::AddTransformedArc(const TEntJwwEnko& arc, bool keepOwnLayers, double x0, double y0, double a,
                                 double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok =
        AppendTransformedArc(*this, arc, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwsData::AddTransformedPoint(const TEntJwwTen& point, bool keepOwnLayers, double x0, double y0,
                                   double a, double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok =
        AppendTransformedPoint(*this, point, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwsData::AddTransformedText(const TEntJwwMoji2& text, bool keepOwnLayers, double x0, double y0,
                                  double a, double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok = AppendTransformedText(
        *this, text, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer), ExplodeOptionsOf(*this));
    ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwsData::AddTransformedDimension(const TEntJwwSunpo2& dim, bool keepOwnLayers, double x0, double y0,
                                       double a, double b, double c, double d, uint16_t group,
                                       uint16_t layer) {
    const bool ok = AppendTransformedDimension(
        *this, dim, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer), ExplodeOptionsOf(*this));
    ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwsData::AddTransformedSolid(const TEntJwwSolid& solid, bool keepOwnLayers, double x0, double y0,
                                   double a, double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok =
        AppendTransformedSolid(*this, solid, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

void TJwsData::RoundValues() {
    RoundJwwDrawing(*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount, RoundingSettings);
    // The tree holds the transforms of the inserts: rebuilt from the rounded ones, what is drawn, picked
    // and exploded is what a save writes.
    BuildBlockTree();
}

} // namespace karvo
