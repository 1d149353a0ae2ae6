// Edits of a JWW drawing: block explosion and rounding, over the shared services of the JWW family.
#include "jww/jwwunit.h"

#include "jww/JwwExplode.h"
#include "jww/JwwGroupScales.h"
#include "jww/JwwRounding.h"

namespace karvo {

namespace {

// Texts of a JWW drawing hold at most 255 bytes.
constexpr size_t kMaxJwwTextBytes = 255;

TJwwCopyPlacement CopyPlacement(bool keepOwnLayers, double x0, double y0, double a, double b, double c,
                                double d, uint16_t group, uint16_t layer) {
    return {keepOwnLayers, x0, y0, a, b, c, d, group, layer};
}

TJwwExplodeOptions ExplodeOptionsOf(const TJwwData& doc) {
    return {TJwwGroupScales(doc.LayerGroups), kMaxJwwTextBytes};
}

} // namespace

bool TJwwData::ExplodeBlocks() {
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
    Header.HeaderBlockDefCount = 0;
    BlockTreeCount = 0;
    ReferencedBlockDefCount = 0;
    Header.ObjectCount = static_cast<int32_t>(OrderList.size());
    return true;
}

bool TJwwData::AddTransformedLine(const TEntJwwSen& line, bool keepOwnLayers, double x0, double y0, double a,
                                  double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok =
        AppendTransformedLine(*this, line, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    Header.ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwwData::AddTransformedArc(const TEntJwwEnko& arc, bool keepOwnLayers, double x0, double y0, double a,
                                 double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok =
        AppendTransformedArc(*this, arc, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    Header.ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwwData::AddTransformedPoint(const TEntJwwTen& point, bool keepOwnLayers, double x0, double y0,
                                   double a, double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok =
        AppendTransformedPoint(*this, point, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    Header.ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwwData::AddTransformedText(const TEntJwwMoji& text, bool keepOwnLayers, double x0, double y0, double a,
                                  double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok = AppendTransformedText(
        *this, text, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer), ExplodeOptionsOf(*this));
    Header.ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwwData::AddTransformedDimension(const TEntJwwSunpo& dim, bool keepOwnLayers, double x0, double y0,
                                       double a, double b, double c, double d, uint16_t group,
                                       uint16_t layer) {
    const bool ok = AppendTransformedDimension(
        *this, dim, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer), ExplodeOptionsOf(*this));
    Header.ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

bool TJwwData::AddTransformedSolid(const TEntJwwSolid& solid, bool keepOwnLayers, double x0, double y0,
                                   double a, double b, double c, double d, uint16_t group, uint16_t layer) {
    const bool ok =
        AppendTransformedSolid(*this, solid, CopyPlacement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    Header.ObjectCount = static_cast<int32_t>(OrderList.size());
    return ok;
}

void TJwwData::RoundValues() {
    RoundJwwDrawing(*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount, RoundingSettings);
    // The tree holds the transforms of the inserts: rebuilt from the rounded ones, what is drawn, picked
    // and exploded is what a save writes.
    BuildBlockTree();
}

} // namespace karvo
