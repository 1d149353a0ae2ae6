#pragma once
// What the queries of the JWW family (extents, counts and listings, hit tests, coordinate text)
// read of a drawing: the drawing's own element lists, the block definitions and the flattened
// block tree. The JWW, JWS and clipboard documents each hand over their own model through this
// view, so that every query is written once.
//
// Counts are trusted only as far as the arrays reach: a count larger than its array, or negative,
// is read as the number of entries that exist.

#include "foundation/jwwtype_records.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace karvo {

template <typename T, typename A>
std::span<const T> UsedEntries(const std::vector<T, A>& entries, int32_t count) {
    const size_t n = std::min(entries.size(), static_cast<size_t>(std::max(count, 0)));
    return std::span<const T>(entries.data(), n);
}

struct JwwElementSpans {
    std::span<const TEntJwwSen> Lines;
    std::span<const TEntJwwEnko> Arcs;
    std::span<const TEntJwwTen> Points;
    std::span<const TEntJwwMoji> Texts;
    std::span<const TEntJwwSunpo> Dimensions;
    std::span<const TEntJwwSolid> Solids;
    std::span<const TEntJwwBlock> BlockInserts;

    explicit JwwElementSpans(const TEntJwwElementLists& lists)
        : Lines(UsedEntries(lists.Lines, lists.LineCount)), Arcs(UsedEntries(lists.Arcs, lists.ArcCount)),
          Points(UsedEntries(lists.Points, lists.PointCount)),
          Texts(UsedEntries(lists.Texts, lists.TextCount)),
          Dimensions(UsedEntries(lists.Dimensions, lists.DimensionCount)),
          Solids(UsedEntries(lists.Solids, lists.SolidCount)),
          BlockInserts(UsedEntries(lists.BlockInserts, lists.BlockInsertCount)) {}
};

struct JwwDrawingView {
    const TEntJwwElementLists& Elements;
    const std::vector<TEntJwwBlockDef>& BlockDefs;
    int32_t BlockDefCount = 0;
    const std::vector<TEntJwwBlockTree>& BlockTree;
    int32_t BlockTreeCount = 0;

    std::span<const TEntJwwBlockDef> Definitions() const { return UsedEntries(BlockDefs, BlockDefCount); }
    std::span<const TEntJwwBlockTree> Entries() const { return UsedEntries(BlockTree, BlockTreeCount); }
    // The definition a tree entry places, or nullptr when it has none (definition index -1).
    const TEntJwwBlockDef* DefinitionOf(const TEntJwwBlockTree& entry) const {
        const auto defs = Definitions();
        if (entry.DefIndex < 0 || static_cast<size_t>(entry.DefIndex) >= defs.size()) return nullptr;
        return &defs[static_cast<size_t>(entry.DefIndex)];
    }
};

// The block-insert matrix of a tree entry: (x, y) of the definition lies at
// (X0 + A x + B y, Y0 + C x + D y) in the drawing.
struct JwwPlacement {
    double X0 = 0, Y0 = 0, A = 1, B = 0, C = 0, D = 1;

    explicit JwwPlacement(const TEntJwwBlockTree& e)
        : X0(e.OriginX), Y0(e.OriginY), A(e.MatrixA), B(e.MatrixB), C(e.MatrixC), D(e.MatrixD) {}
    double MapX(double x, double y) const { return X0 + A * x + B * y; }
    double MapY(double x, double y) const { return Y0 + C * x + D * y; }
};

// Calls visit(entryIndex, entry, definition) for each block-tree entry in tree order whose
// definition exists; entries without a definition are passed over. A definition placed n times is
// visited n times. `visit` returns false to stop the walk; the walk returns false when stopped.
template <typename Visit> bool ForEachPlacedDefinition(const JwwDrawingView& drawing, Visit&& visit) {
    const auto entries = drawing.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const TEntJwwBlockDef* def = drawing.DefinitionOf(entries[i]);
        if (def == nullptr) continue;
        if (!visit(static_cast<int32_t>(i), entries[i], *def)) return false;
    }
    return true;
}

} // namespace karvo
