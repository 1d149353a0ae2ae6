/*
 * Joins a legacy document to the shared routines for analysis and drawing. Each query, export and
 * draw call takes a fresh View() of the document and passes it on, so it works on the content of
 * that moment. Loading is a fixed frame around steps that the derived class supplies: Clear,
 * ReadFrom, then the header's title and comment. Whole drawings go through LegacyDrawPasses and
 * single elements through LegacyElementDrawer; both take a pointer to a LegacyPrintTurn when
 * printing and null otherwise.
 */
#include "legacy/LegacyDocument.h"

#include "foundation/Func_.h"
#include "legacy/LegacyAnalysis.h"
#include "legacy/LegacyDraw.h"

#include <algorithm>

namespace karvo {

bool TLegacyDocument::LoadFromFile(const std::string& path) {
    return Load(path, -1);
}

bool TLegacyDocument::LoadFromFileLimited(const std::string& path, int32_t cap) {
    // A negative cap is raised to 0, because -1 would reach ReadFrom as the sign for no limit and
    // load the whole file.
    return Load(path, std::max(cap, 0));
}

bool TLegacyDocument::Load(const std::string& path, int32_t cap) {
    // Must come before ReadFrom, which expects an emptied document. It also means that a file that
    // can't be read leaves nothing of the previous one.
    Clear();
    CurrentFilePath = path;
    const bool ok = ReadFrom(path, cap);
    EditTimeText.clear();
    // Has to follow ReadFrom, since the header strings are those of the file just read. This runs
    // after a failed read as well, so the memo lines never belong to an earlier document.
    MemoLine1 = StripControlChars(HeaderTitle());
    MemoLine2 = StripControlChars(HeaderComment());
    PrintMagnification = 1;
    return ok;
}

bool TLegacyDocument::ExportCoordText(int32_t mode, const std::string& path) const {
    return ExportLegacyCoordText(View(), mode, path);
}

bool TLegacyDocument::WriteCoordText(int32_t mode, ByteSink& sink) const {
    return WriteLegacyCoordText(View(), mode, sink);
}

void TLegacyDocument::CalcExtents() {
    // Besides this document's Extents, the call also updates the shared DrawingExtents when there
    // is something to measure.
    CalcLegacyExtents(View(), Extents);
}

void TLegacyDocument::CountByLayer(int32_t group, int32_t layer, int32_t& lines, int32_t& arcs,
                                   int32_t& points, int32_t& virtualPoints, int32_t& texts) const {
    CountLegacyByLayer(View(), group, layer, lines, arcs, points, virtualPoints, texts);
}

void TLegacyDocument::CountByColor(int32_t color, int32_t& lines, int32_t& arcs, int32_t& points,
                                   int32_t& fourth, int32_t& fifth) const {
    CountLegacyByColor(View(), color, lines, arcs, points);
    // Nothing is counted for these two outputs. They are set to 0 so that the caller doesn't read
    // old values from them.
    fourth = 0;
    fifth = 0;
}

void TLegacyDocument::CountByLineType(int32_t lineType, int32_t& lines, int32_t& arcs, int32_t& third,
                                      int32_t& fourth, int32_t& texts) const {
    CountLegacyByLineType(View(), lineType, lines, arcs, texts);
    // As in CountByColor, the outputs without a count are set to 0. Texts are matched by style
    // number, not by a line type.
    third = 0;
    fourth = 0;
}

void TLegacyDocument::ListTexts() const {
    ListLegacyTexts(View());
}

bool TLegacyDocument::FindElementAt(int32_t& kind, int32_t& index, double x, double y,
                                    double tolerance) const {
    // The shared search needs somewhere to write a snap position even when snapping is off; the
    // values are dropped here.
    double sx = 0, sy = 0;
    return FindLegacyElementAt(View(), kind, index, x, y, tolerance, false, sx, sy);
}

bool TLegacyDocument::FindSnapPointAt(int32_t& kind, int32_t& index, double x, double y, double tolerance,
                                      double& snapX, double& snapY) const {
    // Runs the same search with snapping on. Lines, arcs and texts are then tested by their snap
    // points, so the element found can differ from the one FindElementAt gives for the same
    // position.
    return FindLegacyElementAt(View(), kind, index, x, y, tolerance, true, snapX, snapY);
}

void TLegacyDocument::Draw(TCanvas& canvas) const {
    LegacyDrawPasses(View()).Draw(canvas);
}

void TLegacyDocument::DrawLayers(TCanvas& canvas, int32_t mode, int32_t group, int32_t layer,
                                 bool respectHidden, bool respectAuxiliary, bool drawVirtualPoints) const {
    // The null at the end means that nothing is turned; DrawForPrint makes the same call with a
    // turn.
    LegacyDrawPasses(View()).DrawLayers(canvas, mode, group, layer, respectHidden, respectAuxiliary,
                                        drawVirtualPoints, nullptr);
}

void TLegacyDocument::DrawInLayerOrder(TCanvas& canvas, int32_t mode) const {
    LegacyDrawPasses(View()).DrawInLayerOrder(canvas, mode);
}

void TLegacyDocument::DrawForPrint(TCanvas& canvas, int32_t mode, int32_t group, int32_t layer,
                                   bool respectHidden, bool respectAuxiliary, bool drawVirtualPoints,
                                   double angle) const {
    // The centre starts at 0, 0 and is filled in by PrintCentre, so the derived class decides the
    // point while the caller gives only the angle. The turn is a local object passed by address,
    // so the passes may use it only during this call.
    LegacyPrintTurn turn{0, 0, angle};
    PrintCentre(turn.CX, turn.CY);
    LegacyDrawPasses(View()).DrawLayers(canvas, mode, group, layer, respectHidden, respectAuxiliary,
                                        drawVirtualPoints, &turn);
}

void TLegacyDocument::DrawLine(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcSen& line) const {
    // The null turn draws the line where it lies; the ForPrint variants below pass a turn instead.
    LegacyElementDrawer(View()).Line(canvas, detailed, color, line, nullptr);
}

void TLegacyDocument::DrawArc(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcEnko& arc) const {
    LegacyElementDrawer(View()).Arc(canvas, detailed, color, arc, nullptr);
}

// The display mode has no name here because the text drawer takes none. The parameter keeps the
// call in the same form as DrawLine and DrawArc.
void TLegacyDocument::DrawText(TCanvas& canvas, bool /*detailed*/, int32_t color,
                               const TEntJwcMoji2& text) const {
    LegacyElementDrawer(View()).Text(canvas, color, text, nullptr);
}

void TLegacyDocument::DrawPoint(TCanvas& canvas, bool /*detailed*/, int32_t color,
                                const TEntJwcTen& point) const {
    LegacyElementDrawer(View()).Point(canvas, color, point, nullptr);
}

void TLegacyDocument::DrawLineForPrint(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcSen& line,
                                       double cx, double cy, double angle) const {
    // The centre comes from the caller here and PrintCentre is not asked. To match a page drawn by
    // DrawForPrint, a caller must pass the same centre and the angle in radians.
    const LegacyPrintTurn turn{cx, cy, angle};
    LegacyElementDrawer(View()).Line(canvas, detailed, color, line, &turn);
}

void TLegacyDocument::DrawArcForPrint(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcEnko& arc,
                                      double cx, double cy, double angle) const {
    const LegacyPrintTurn turn{cx, cy, angle};
    LegacyElementDrawer(View()).Arc(canvas, detailed, color, arc, &turn);
}

void TLegacyDocument::DrawTextForPrint(TCanvas& canvas, bool /*detailed*/, int32_t color,
                                       const TEntJwcMoji2& text, double cx, double cy, double angle) const {
    const LegacyPrintTurn turn{cx, cy, angle};
    LegacyElementDrawer(View()).Text(canvas, color, text, &turn);
}

void TLegacyDocument::DrawPointForPrint(TCanvas& canvas, bool /*detailed*/, int32_t color,
                                        const TEntJwcTen& point, double cx, double cy, double angle) const {
    // Builds the same turn as for the other elements, so a point given the same centre and angle
    // keeps its place relative to the lines and arcs around it.
    const LegacyPrintTurn turn{cx, cy, angle};
    LegacyElementDrawer(View()).Point(canvas, color, point, &turn);
}

} // namespace karvo
