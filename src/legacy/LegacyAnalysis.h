#pragma once
// The questions the program asks a JWC drawing or a JWK symbol, answered once for both: the
// coordinate text, the extents, the counts, the text tally and the picks.
//
// Counts, the tally and the coordinate text include elements on hidden layers; the picks skip them.
// Pick coordinates and tolerance are drawing millimetres.

#include "foundation/UnitGval.h"
#include "legacy/LegacyDrawingView.h"

#include <cstdint>
#include <string>

namespace karvo {

class ByteSink;

// Lines LINE, ENKO, TEN, VTEN (JWC only) and MOJI, ended by CR LF; mode 1 TAB-separated, any other
// mode comma-separated with each text between double quotes (never escaped). Symbol coordinates are
// written as stored.
bool WriteLegacyCoordText(const LegacyDrawingView& drawing, int32_t mode, ByteSink& sink);
// The whole file or nothing: a file already at `path` stays as it was when writing fails.
bool ExportLegacyCoordText(const LegacyDrawingView& drawing, int32_t mode, const std::string& path);

// DrawingExtents over the drawing, copied into `own`. A JWC drawing without elements leaves
// DrawingExtents as they were and its own extents (0, 0, 0, 0); a symbol starts at its base point.
void CalcLegacyExtents(const LegacyDrawingView& drawing, TExtents& own);

// Group and layer -1 stand for any.
void CountLegacyByLayer(const LegacyDrawingView& drawing, int32_t group, int32_t layer, int32_t& lines,
                        int32_t& arcs, int32_t& points, int32_t& virtualPoints, int32_t& texts);
void CountLegacyByColor(const LegacyDrawingView& drawing, int32_t color, int32_t& lines, int32_t& arcs,
                        int32_t& points);
// Texts count by their style number.
void CountLegacyByLineType(const LegacyDrawingView& drawing, int32_t lineType, int32_t& lines, int32_t& arcs,
                           int32_t& texts);
void ListLegacyTexts(const LegacyDrawingView& drawing);

// The first element hit, searched points, virtual points, lines, arcs, texts. Kinds: 1 line, 2 arc,
// 3 point, 4 virtual point (JWC; index = slot) and texts 5 (JWC) or 4 (JWK). With `snap` the element's
// snap point is written to snapX, snapY (drawing millimetres).
bool FindLegacyElementAt(const LegacyDrawingView& drawing, int32_t& kind, int32_t& index, double x, double y,
                         double tolerance, bool snap, double& snapX, double& snapY);

// The layer scale of a group scale: its reciprocal, or 1 for a scale that is not above 0, not finite,
// or whose reciprocal is not finite.
double LegacyLayerScale(double groupScale);

// The arc's sweep in degrees brought into [0, 360), and whether it is a full ellipse.
double LegacyArcSweep(const TEntJwcEnko& arc, bool& full);

} // namespace karvo
