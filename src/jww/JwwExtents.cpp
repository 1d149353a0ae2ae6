#include "jww/JwwExtents.h"

#include "jww/JwwExtentPoints.h"
#include "platform/VectorState.h"

#include <cmath>

namespace karvo {

namespace {

using jww_extents::ExtentsAccumulator;

// The seed: the first element of the first non-empty kind.
bool SeedPoint(const JwwElementSpans& e, double& x, double& y) {
    if (!e.Lines.empty()) {
        x = e.Lines[0].StartX, y = e.Lines[0].StartY;
    } else if (!e.Arcs.empty()) {
        x = e.Arcs[0].CenterX, y = e.Arcs[0].CenterY;
    } else if (!e.Points.empty()) {
        x = e.Points[0].X, y = e.Points[0].Y;
    } else if (!e.Texts.empty()) {
        x = e.Texts[0].StartX, y = e.Texts[0].StartY;
    } else if (!e.Dimensions.empty()) {
        x = e.Dimensions[0].Line.StartX, y = e.Dimensions[0].Line.StartY;
    } else if (!e.Solids.empty()) {
        x = e.Solids[0].X1, y = e.Solids[0].Y1;
    } else if (!e.BlockInserts.empty()) {
        x = e.BlockInserts[0].X, y = e.BlockInserts[0].Y;
    } else {
        return false;
    }
    return true;
}

} // namespace

namespace {

// Grows `e`, which holds the seed, over every element of the drawing.
void GrowOverDrawing(const JwwDrawingView& drawing, const JwwElementSpans& top, ExtentsAccumulator& e) {
    jww_extents::AddLines(top.Lines, e);
    auto add = [&e](double x, double y) { e.Add(x, y); };
    jww_extents::PointsBesideLinesAndArcs(top, true, add);
    ForEachPlacedDefinition(drawing,
                            [&e](int32_t, const TEntJwwBlockTree& entry, const TEntJwwBlockDef& def) {
                                jww_extents::AddMappedContents(JwwElementSpans(def), JwwPlacement(entry), e);
                                return true;
                            });
    jww_extents::AddArcs(top.Arcs, e);
}

} // namespace

bool CalcJwwExtents(const JwwDrawingView& drawing, TExtents& extents) {
    ClearUpperVectorState();
    const JwwElementSpans top(drawing.Elements);
    double seedX = 0;
    double seedY = 0;
    if (!SeedPoint(top, seedX, seedY)) return false;

    ExtentsAccumulator e;
    e.Add(seedX, seedY); // stays part of the result even where no rule takes that point
    GrowOverDrawing(drawing, top, e);

    // Extents that stayed empty (no point was a finite number: a damaged drawing) would put
    // infinities into the view fitting; the drawing is then treated as one without elements.
    if (e.Empty()) return false;
    e.Limit();
    extents = {e.MinX, e.MinY, e.MaxX, e.MaxY};
    return true;
}

TExtents CalcJwwExtentsFrom(const JwwDrawingView& drawing, double seedX, double seedY) {
    ClearUpperVectorState();
    ExtentsAccumulator e;
    // The seed always counts, so a drawing without elements has extents too.
    e.Add(std::isfinite(seedX) ? seedX : 0, std::isfinite(seedY) ? seedY : 0);
    GrowOverDrawing(drawing, JwwElementSpans(drawing.Elements), e);
    e.Limit();
    return {e.MinX, e.MinY, e.MaxX, e.MaxY};
}

} // namespace karvo
