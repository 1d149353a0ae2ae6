#pragma once
// Text in the vertical form of a face, the "@" faces of the original platform: along the run, each
// two-byte character stands turned a quarter turn counter-clockwise, so that a run going down the page
// shows it upright, while one-byte characters lie along the run as in the plain face. The font
// engines here have no vertical glyph forms, so the characters are turned one by one.

#include "platform/TCanvas.h"

#include <string_view>

class QPainter;

namespace karvo {

// True for a face name in the vertical form: it begins with "@".
bool IsVerticalFace(std::string_view face);

// Writes the CP932 text in the painter's current frame: the run goes along +x from the origin, the
// top edge of its cells on y = 0 and their bottom edge at the cell height below. A turned character
// fills its cell: its upright height is the cell's length along the run (twice the font's average
// width) and its upright width the cell's depth (the cell height). `fill` paints the cells first.
void DrawVerticalText(QPainter& painter, const TCanvasFont& font, std::string_view text,
                      const TCanvasBrush* fill);

} // namespace karvo
