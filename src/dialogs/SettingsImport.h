#pragma once
// The pens and line types of an open JWW drawing as the settings dialog's grids take them: the
// screen set or the printer set, in millimetres, not yet held to any range.

#include "dialogs/SettingsFiles.h"

#include <array>
#include <optional>

namespace karvo {

class TJwwData;

// True when the drawing holds a pen table and a pen-width setting other than 0: the import buttons
// need both.
bool CanImportFromJww(const TJwwData* doc);

// Rows of the pen table (index 0 ... 264) that the import fills: pens 1 ... 9 with their widths
// times `dotSize` (pen 9, the auxiliary pen, with the radius 0.18), SXF colours 1 ... 256 with
// their widths in hundredths of a millimetre. A row the drawing has no entry for stays unset.
std::array<std::optional<TPenValues>, kPenRows> JwwPenRows(const TJwwData& doc, bool printerSet,
                                                           double dotSize);

// Every line-type row the import fills, from the drawing's tables with `unit` millimetres per dot:
// solid, the eight patterns, the five random lines, the four double-length types and the 32 SXF
// types (at most 10 lengths, stretch and gap alternating). A row without an entry stays unset.
std::array<std::optional<TLineTypeValues>, kLineTypeRows> JwwLineTypeRows(const TJwwData& doc,
                                                                          bool printerSet, double unit);

} // namespace karvo
