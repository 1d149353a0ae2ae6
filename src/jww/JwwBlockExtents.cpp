#include "jww/JwwExtents.h"

#include "jww/JwwExtentPoints.h"

namespace karvo {

void CalcJwwBlockExtents(const JwwDrawingView& drawing, int32_t entry, const TExtents& drawingExtents,
                         double& insertX, double& insertY, TExtents& rectangle) {
    const auto entries = drawing.Entries();
    if (entry < 0 || static_cast<size_t>(entry) >= entries.size()) {
        insertX = (drawingExtents.MinX + drawingExtents.MaxX) / 2;
        insertY = (drawingExtents.MinY + drawingExtents.MaxY) / 2;
        rectangle = drawingExtents;
        return;
    }
    const TEntJwwBlockTree& placed = entries[static_cast<size_t>(entry)];
    insertX = placed.OriginX;
    insertY = placed.OriginY;
    const TEntJwwBlockDef* def = drawing.DefinitionOf(placed);
    if (def == nullptr) {
        rectangle = drawingExtents;
        return;
    }
    // Seeded at the insertion point; only the definition's direct elements, since its nested
    // inserts are tree entries of their own.
    jww_extents::ExtentsAccumulator r;
    r.Add(placed.OriginX, placed.OriginY);
    jww_extents::AddMappedContents(JwwElementSpans(*def), JwwPlacement(placed), r);
    // No finite point at all (a damaged entry): the drawing's extents, as for a missing definition,
    // rather than infinities for the view to zoom to.
    if (r.Empty()) {
        rectangle = drawingExtents;
        return;
    }
    r.Limit();
    rectangle = {r.MinX, r.MinY, r.MaxX, r.MaxY};
}

void CalcJwwBlockExtents(const JwwDrawingView& drawing, int32_t entry, const TExtents& drawingExtents,
                         double& insertX, double& insertY, double& minX, double& minY, double& maxX,
                         double& maxY) {
    TExtents r;
    CalcJwwBlockExtents(drawing, entry, drawingExtents, insertX, insertY, r);
    minX = r.MinX;
    minY = r.MinY;
    maxX = r.MaxX;
    maxY = r.MaxY;
}

} // namespace karvo
