#pragma once
// Counts and name listings of a JWW-family drawing. Every element counts, whatever its layer's
// state, auxiliary elements and temporary points included; the contents of block inserts count once
// per placement, through the block tree. Nothing here reads the attribute object.
//
// A point is temporary when its temporary-point flag is 1.

#include "jww/JwwDrawingView.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace karvo {

// Counter n (1-based, as the reports number them) is element n - 1.
//  1 lines, 2 arcs and circles, 3 points that are not temporary, 4 temporary points, 5 texts,
//  6 dimensions, 7 solids, 8 block inserts of the drawing itself; 9 to 15 the same seven kinds
//  (without inserts) inside blocks.
using TJwwLayerCounts = std::array<int32_t, 15>;
// Counters 1 to 15 as above, then the parts of dimensions: 16 texts, 17 dimension lines,
// 18 auxiliary lines 1, 19 auxiliary lines 2, 20 to 23 points 1 to 4 (arrow points 1 and 2,
// reference points 1 and 2), and 24 to 31 the same parts inside blocks. The auxiliary lines and the
// four points count only for SXF dimensions (SXF-mode word not 0).
using TJwwAttributeCounts = std::array<int32_t, 31>;

// Elements of layer group `group` and layer `layer` (0..15 within the group); -1 matches every
// group or layer. Block contents are counted on the layer of their tree entry, or on their own
// layers when the entry's line-type number has the own-layer bit 0x40.
void CountJwwByLayer(const JwwDrawingView& drawing, int32_t group, int32_t layer, TJwwLayerCounts& counts);
// Elements and dimension parts of pen colour number `pen`, by their own pens, inside blocks too.
void CountJwwByColor(const JwwDrawingView& drawing, int32_t pen, TJwwAttributeCounts& counts);
// Elements and dimension parts whose type number is `value`: the line-type number of lines, arcs,
// solids, inserts, dimensions and dimension lines; the point code of points (a negative code c
// counts as c + 20); the text type modulo 100 of texts.
void CountJwwByLineType(const JwwDrawingView& drawing, int32_t value, TJwwAttributeCounts& counts);

// The counts the layer-group and layer reports show, from one walk: Layers[g * 16 + l] equals
// CountJwwByLayer(g, l) and Groups[g] CountJwwByLayer(g, -1).
struct TJwwLayerTally {
    std::array<TJwwLayerCounts, 256> Layers{};
    std::array<TJwwLayerCounts, 16> Groups{};
};
void TallyJwwByLayers(const JwwDrawingView& drawing, TJwwLayerTally& tally);
// counts[i] equals CountJwwByColor(pens[i]), or CountJwwByLineType(values[i]), from one walk.
void TallyJwwByColors(const JwwDrawingView& drawing, std::span<const int32_t> pens,
                      std::vector<TJwwAttributeCounts>& counts);
void TallyJwwByLineTypes(const JwwDrawingView& drawing, std::span<const int32_t> values,
                         std::vector<TJwwAttributeCounts>& counts);

// The listings append to NameTally (raising NameTallyCount), one entry per distinct name in the
// order names are first met, byte for byte; they never empty the table.
// Fonts: counter 1 texts, 2 dimension texts, 3 texts inside blocks, 4 dimension texts inside blocks.
void ListJwwFonts(const JwwDrawingView& drawing);
// Texts: counter 1 texts, 3 texts inside blocks.
void ListJwwTexts(const JwwDrawingView& drawing);
// Texts and dimension texts: counter 1 of the drawing itself, 3 inside blocks.
void ListJwwTextsAndDimTexts(const JwwDrawingView& drawing);
// Block names of the tree entries whose definition exists, cut before the tag "@@SFIGORGFLAG@@"
// (found in any letter case): counter 1 entries placed in the drawing itself, 3 nested entries.
void ListJwwBlocks(const JwwDrawingView& drawing);

} // namespace karvo
