#pragma once
// The element of a JWW-family drawing at a pick, and its snap point.
//
// The search stops at the first visible element whose test succeeds, in a fixed order: the drawing's
// own points, lines, arcs, texts, dimensions and solids, each array from its first element; then the
// block tree entry by entry, each entry's definition in the same order of kinds, tested through the
// entry's matrix. There is no nearest-element choice.
//
// Visible: the element's own layer (group x 16 + layer) is not hidden in the attribute object, and
// the auxiliary switch is on or the element is not auxiliary: pen colour 9 for points, texts and a
// dimension's text and points, pen colour 9 or line type 9 for lines, arcs, solids and a dimension's
// lines. The insert's own layer and state play no part. A dimension is tried part by part (its line,
// its text and, for an SXF dimension, its two auxiliary lines and four points); the first part that
// is not visible ends the dimension's turn.

#include "jww/JwwDrawingView.h"

#include <cstdint>

namespace karvo {

class TgraAttribute;

struct JwwPickResult {
    int32_t Kind = 0;       // 1 line, 2 arc, 3 point, 4 text, 5 dimension, 6 solid; 0 when nothing was found
    int32_t TreeIndex = -1; // the block-tree entry the element was found through, -1 for the drawing's own
    int32_t Index = 0;      // into the array of that kind (of the entry's definition when TreeIndex >= 0)
    double SnapX = 0;       // the snapped point in drawing coordinates (snap search only)
    double SnapY = 0;
};

// The attribute object the searches of the documents read: GraAttribute, or before the program made
// one, the defaults (every layer shown, auxiliary elements hidden).
const TgraAttribute& JwwSearchAttributes();

// The pick (x, y) with the half side `tolerance` of its square, in drawing units. Without a hit the
// result is kind 0, tree index -1, index 0 and the point (0, 0).
bool FindJwwElementAt(const JwwDrawingView& drawing, const TgraAttribute& attributes, double x, double y,
                      double tolerance, JwwPickResult& result);
// The same search with the snap tests: the element found and its characteristic point (an end, a
// corner, an axis end or the centre), for an element inside a block mapped through its entry.
bool FindJwwSnapPointAt(const JwwDrawingView& drawing, const TgraAttribute& attributes, double x, double y,
                        double tolerance, JwwPickResult& result);

// The two searches as the documents offer them: with JwwSearchAttributes, the result in the
// documents' output arguments.
bool FindJwwElementAt(const JwwDrawingView& drawing, double x, double y, double tolerance, int32_t& kind,
                      int32_t& treeIndex, int32_t& index);
bool FindJwwSnapPointAt(const JwwDrawingView& drawing, double x, double y, double tolerance, int32_t& kind,
                        int32_t& treeIndex, int32_t& index, double& snapX, double& snapY);

} // namespace karvo
