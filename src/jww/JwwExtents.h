#pragma once
// Drawing extents of a JWW-family drawing, and the rectangle of one placed block.
//
// The points taken per element: line ends; for an arc its end points and the axis ends of its
// ellipse that the sweep passes (all four for a whole circle); point positions; text start and end
// (an image text of the drawing itself adds its far corner); the ends of a dimension's line, its
// text's start and end and, for an SXF dimension, the ends of its two auxiliary lines; solid
// corners, or the centre and the four axis ends of an arc solid. Layer states, auxiliary elements
// and temporary points play no part. Block contents are taken through the block tree, once per
// placement, in definition coordinates mapped through the entry's matrix.

#include "foundation/UnitGval.h"
#include "jww/JwwDrawingView.h"

#include <cstdint>

namespace karvo {

// Grows `extents` over the whole drawing, seeded at the first element of the first non-empty kind
// (line start, arc centre, point, text start, dimension line start, solid corner 1, block insertion
// point). Returns false and leaves `extents` as it was when the drawing holds no element, or no
// element with a finite point.
bool CalcJwwExtents(const JwwDrawingView& drawing, TExtents& extents);

// The extents of a drawing with a base point (a symbol, a clipboard drawing): seeded at the base
// point, which always lies inside, so a drawing without elements has the extents of that point. A
// seed coordinate that is not finite counts as 0.
TExtents CalcJwwExtentsFrom(const JwwDrawingView& drawing, double seedX, double seedY);

// The insertion point and the rectangle of the direct contents of tree entry `entry`, seeded at the
// insertion point. An index outside the tree gives the centre of `drawingExtents` and the drawing
// extents themselves; an entry without a definition its own origin and the drawing extents.
void CalcJwwBlockExtents(const JwwDrawingView& drawing, int32_t entry, const TExtents& drawingExtents,
                         double& insertX, double& insertY, TExtents& rectangle);
// The same with the rectangle in the documents' output arguments.
void CalcJwwBlockExtents(const JwwDrawingView& drawing, int32_t entry, const TExtents& drawingExtents,
                         double& insertX, double& insertY, double& minX, double& minY, double& maxX,
                         double& maxY);

} // namespace karvo
