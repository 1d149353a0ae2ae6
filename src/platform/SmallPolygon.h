#pragma once
// The pixels a polygon of a few pixels sets on a raster device, as QPainter itself rasterises it
// without antialiasing: drawn once per shape onto a small picture and remembered, so that the dots
// and tiny circles of a drawing (often millions of them) cost a few pixel writes instead of a
// polygon fill and outline each. Exact: the pixels are QPainter's own for that shape, moved by whole
// pixels. UI thread only.

#include "platform/TCanvas.h"

#include <QPoint>

#include <cstdint>
#include <span>

namespace karvo {

// Off only where a test compares the shortcut's pictures with QPainter's own polygons.
inline bool SmallPolygonShortcut = true;

struct TSmallPolygonPixels {
    // Relative to the polygon's smallest x and y; outline pixels are drawn after (over) fill pixels.
    QPoint Outline[16];
    QPoint Fill[16];
    uint8_t OutlineCount = 0;
    uint8_t FillCount = 0;
};

// The pixels of the polygon through `points` (even-odd fill) with the canvas's thin pen of the style
// `outline` (none when Clear) and a solid fill when `filled`; null when the points span more than 3
// pixels across or up, or have more than 11 corners once repeated points are taken together.
// `origin` is set to the points' smallest x and y.
const TSmallPolygonPixels* SmallPolygonPixels(std::span<const TPixelPoint> points, TPenStyle outline,
                                              bool filled, QPoint& origin);

} // namespace karvo
