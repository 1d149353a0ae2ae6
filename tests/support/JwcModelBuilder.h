#pragma once
// Builds JWC drawings in memory for the tests of the conversions: an empty drawing as a load leaves
// it, and elements given in drawing millimetres.

#include "legacy/jwcunit.h"

#include <string>
#include <utility>

namespace karvo::test {

// A JWC drawing as a load leaves it, without elements: style 1 is pen 3, 2.5 x 3 mm, 0.5 mm apart.
inline void PrepareDrawing(TJwcData& jwc) {
    jwc.Clear();
    jwc.TextStyles.assign(12, TEntJwcMojiStyle{});
    jwc.TextStyles[1] = {3, 25, 30, 5};
    jwc.LayerGroups.assign(16, TEntJwcLayerGroup{1.0f, 1, 1, 0, ""});
    jwc.Layers.assign(256, TEntJwcLayer{1, 1, ""});
    jwc.VirtualPoints.assign(TJwcData::kVirtualPointSlots, TEntJwcTen{});
}

inline TEntJwcSen LineOf(float x1, float y1, float x2, float y2) {
    TEntJwcSen line;
    line.X1 = x1;
    line.Y1 = y1;
    line.X2 = x2;
    line.Y2 = y2;
    line.LineType = 1;
    line.Color = 1;
    return line;
}

inline TEntJwcMoji2 TextOf(float x1, float y1, float x2, float y2, std::string text = "abc") {
    TEntJwcMoji2 t;
    t.X1 = x1;
    t.Y1 = y1;
    t.X2 = x2;
    t.Y2 = y2;
    t.StyleNumber = 1;
    t.Text = std::move(text);
    return t;
}

inline TEntJwcEnko ArcOf(float start, float end) {
    TEntJwcEnko arc;
    arc.CX = 10;
    arc.CY = 20;
    arc.Radius = 5;
    arc.Flatness = 1;
    arc.StartAngle = start;
    arc.EndAngle = end;
    arc.LineType = 1;
    arc.Color = 1;
    return arc;
}

} // namespace karvo::test
