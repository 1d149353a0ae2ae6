#pragma once
// The Qt pen and colour of a canvas pen, shared by the painter canvas and the pixels it learns for
// small polygons, which must be drawn with the very pen the canvas would use.

#include "platform/TCanvas.h"

#include <QColor>
#include <QPen>

namespace karvo {

QColor ToQColor(TCanvasColor c);
// A width of at most one pixel is Qt's cosmetic pen, dashed as the original device context dashes.
QPen ToQPen(const TCanvasPen& pen);

} // namespace karvo
