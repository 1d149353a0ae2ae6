#pragma once
// Logical fonts of the canvas realised as Qt fonts. The Windows face names that drawings name map to
// the IPA fonts, so that Japanese text gets the metrics it was drawn with.

#include "platform/TCanvas.h"

#include <QFont>

namespace karvo {

// Registers the face substitutions with Qt; safe to call any number of times.
void InstallFontSubstitutions();

// The Qt font for a logical font: the cell height (or character height) becomes the pixel size, the
// average width a horizontal stretch against the face's own average width. The escapement is not
// part of it: the canvas turns the text itself.
QFont RealizeFont(const TCanvasFont& font);

} // namespace karvo
