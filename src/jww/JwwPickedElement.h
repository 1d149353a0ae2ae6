#pragma once
// An element that a pick of a JWW-family drawing found, and its drawing as the drawing pass draws
// it: a top-level element through the document's drawer, the contents of a block insert through the
// transformed drawer with the tree entry's placement and own-layer bit, after GroupScale has been
// set to the scale of the entry's layer group. The JWW, JWS and clipboard documents hand over their
// model (View) and their drawers (ElementDrawer).

#include "jww/JwwDrawers.h"
#include "jww/JwwDrawingView.h"
#include "platform/TCanvas.h"

#include <cstdint>

namespace karvo {

// Kind 1 line, 2 arc, 3 point, 4 text, 5 dimension, 6 solid (the hit tests' numbers); TreeIndex the
// block-tree entry whose definition holds the element, -1 for the drawing itself; Index into the
// array of that kind.
struct TJwwPick {
    int32_t Kind = 0;
    int32_t TreeIndex = -1;
    int32_t Index = -1;
};

// A drawing of the JWW family as the picks, the element information and the reports read it.
struct TJwwFamilyDrawing {
    JwwDrawingView View;
    TJwwElementDrawer Drawer;
};

// The element lists the picked element lies in, or nullptr when the pick names no existing element.
const TEntJwwElementLists* PickedLists(const JwwDrawingView& drawing, const TJwwPick& pick);
// The tree entry of a pick inside a block, or nullptr.
const TEntJwwBlockTree* PickedEntry(const JwwDrawingView& drawing, const TJwwPick& pick);
// The layer index (group x 16 + layer) of the picked element's own base; -1 for none.
int32_t PickedLayerIndex(const JwwDrawingView& drawing, const TJwwPick& pick);

// Draws the picked element with `colorOverride` (-1: its own colours) in the display mode of the
// attribute object; dimensions leave out their auxiliary parts while auxiliary elements are hidden.
// False when the pick names no existing element.
bool DrawJwwPick(const JwwDrawingView& drawing, const TJwwElementDrawer& drawer, TCanvas& canvas,
                 const TJwwPick& pick, int32_t colorOverride);

} // namespace karvo
