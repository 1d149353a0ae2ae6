#pragma once
// Rounding of a JWW-family drawing in place: coordinates, radii, angles and text sizes to the decimals
// and methods of the rounding settings, and segments within the tolerance of the vertical or the
// horizontal made exactly so. Flatness, point-symbol and insert scales go to the twelfth decimal by
// the coordinate method whatever its decimals, never to 0 and never changing sign. Bases, kinds, flags,
// texts and colours are never touched.

#include "foundation/UnitGval.h"
#include "foundation/jwwtype_records.h"

#include <cstdint>
#include <vector>

namespace karvo {

// The elements of one list; with `withInserts` also its block inserts (insertion point, scales, angle).
void RoundJwwElementLists(TEntJwwElementLists& lists, const TRoundingSettings& settings, bool withInserts);

// The top level with its inserts, then every definition that the first `treeCount` entries of `tree`
// place or that is flagged as referenced, each once, without its inserts.
void RoundJwwDrawing(TEntJwwElementLists& top, std::vector<TEntJwwBlockDef>& defs, int32_t defCount,
                     const std::vector<TEntJwwBlockTree>& tree, int32_t treeCount,
                     const TRoundingSettings& settings);

} // namespace karvo
