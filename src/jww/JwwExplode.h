#pragma once
// Block explosion for the JWW family: every block insert, nested ones included, is replaced by copies
// of its definition's elements placed through the composed transform of its block-tree entry; then
// the inserts and the definitions go. The copies are ordinary elements appended to the element arrays
// and to the end of the file order.

#include "foundation/jwwtype_records.h"
#include "jww/BlockTree.h"
#include "jww/JwwGroupScales.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace karvo {

// More copies than this, or copies that would take more memory than the second (records, file-order
// items and texts), are refused before anything is appended: a block tree of a few kilobytes can
// place millions of long texts. A tree built within its placed-element limit never makes more copies.
constexpr int64_t kMaxExplodedCopies = kBlockTreeMaxPlacedElements;
constexpr int64_t kMaxExplodedBytes = int64_t{1} << 30;

// How the copies of one block-tree entry are placed: a point (x, y) of the definition goes to
// (X0 + A x + B y, Y0 + C x + D y); without KeepOwnLayers every copy takes Layer and LayerGroup.
struct TJwwCopyPlacement {
    bool KeepOwnLayers = false;
    double X0 = 0;
    double Y0 = 0;
    double A = 1;
    double B = 0;
    double C = 0;
    double D = 1;
    uint16_t LayerGroup = 0;
    uint16_t Layer = 0;
};

struct TJwwExplodeOptions {
    // The scales of the layer groups, for dimension values worked out again.
    TJwwGroupScales GroupScales;
    // New texts (image texts, dimension values) keep at most this many bytes; 0 keeps them whole.
    size_t MaxTextBytes = 0;
};

// The transformed copy of one element of a definition, appended to its array with its file-order
// item. False when memory ran out; the lists are then as before.
bool AppendTransformedLine(TEntJwwElementLists& target, const TEntJwwSen& line, const TJwwCopyPlacement& at);
bool AppendTransformedArc(TEntJwwElementLists& target, const TEntJwwEnko& arc, const TJwwCopyPlacement& at);
bool AppendTransformedPoint(TEntJwwElementLists& target, const TEntJwwTen& point,
                            const TJwwCopyPlacement& at);
// Texts and image texts.
bool AppendTransformedText(TEntJwwElementLists& target, const TEntJwwMoji& text, const TJwwCopyPlacement& at,
                           const TJwwExplodeOptions& options);
bool AppendTransformedDimension(TEntJwwElementLists& target, const TEntJwwSunpo& dim,
                                const TJwwCopyPlacement& at, const TJwwExplodeOptions& options);
// Solids and arc solids.
bool AppendTransformedSolid(TEntJwwElementLists& target, const TEntJwwSolid& solid,
                            const TJwwCopyPlacement& at);

enum class TJwwExplodeResult {
    Unchanged, // the tree has no entry: nothing to do
    Exploded,  // copies appended; inserts, definitions and the tree are gone
    Refused,   // too many copies, or memory ran out: the lists are exactly as before
};

// Explodes the first `treeCount` entries of `tree` into `top`. On Exploded the copies follow the
// elements that were there, entry by entry in tree order and each in its definition's file order;
// `top`'s inserts are gone and their file-order items read kind 0, index 0; `defs` and `tree` are
// emptied (the caller sets its counts to 0).
TJwwExplodeResult ExplodeJwwBlocks(TEntJwwElementLists& top, std::vector<TEntJwwBlockDef>& defs,
                                   int32_t defCount, std::vector<TEntJwwBlockTree>& tree, int32_t treeCount,
                                   const TJwwExplodeOptions& options);

} // namespace karvo
