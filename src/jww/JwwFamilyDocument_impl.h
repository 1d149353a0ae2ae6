/*
 * Bodies of a document template that does little work itself: a query or draw call packs the
 * document's current lists, counts and layer-group scales into a short-lived helper and hands its
 * arguments on to a free function or a drawer. What differs between the documents, such as pass
 * options, explosion options and count upkeep, is fetched through Self(), the concrete class. The
 * edits change the document in place and then bring derived data back in step: the object count
 * after an addition or an explosion, the block tree after rounding. Queries and drawing methods
 * are const; the edits are not.
 */
#pragma once
// The members of TJwwFamilyDocument, included by the source file of each document of the family,
// which then instantiates the template for its class.

#include "jww/JwwCoordText.h"
#include "jww/JwwExtents.h"
#include "jww/JwwFamilyDocument.h"
#include "jww/JwwGroupScales.h"
#include "jww/JwwPick.h"
#include "jww/JwwRounding.h"

namespace karvo {

namespace family_detail {

// Seven doubles follow the flag, so two swapped arguments would still compile. The parameters
// stand in the same order as in the transformed draw methods below, which pass theirs straight
// through; if the fields of TJwwDrawTransform change order, this is the one place to adapt instead
// of eight callers.
inline TJwwDrawTransform Transform(bool ownLayer, double divisor, double x0, double y0, double a, double b,
                                   double c, double d) {
    return {ownLayer, divisor, x0, y0, a, b, c, d};
}

// The counterpart of Transform for the AddTransformed methods: it has no divisor, and the target
// group and layer come last. Both are uint16_t, so exchanging them compiles without a warning and
// would send the element to the wrong layer.
inline TJwwCopyPlacement Placement(bool keepOwnLayers, double x0, double y0, double a, double b, double c,
                                   double d, uint16_t group, uint16_t layer) {
    return {keepOwnLayers, x0, y0, a, b, c, d, group, layer};
}

} // namespace family_detail

// Built anew on each call, so it carries the block counts of that moment. That matters after
// ExplodeBlocks, which sets both counts to 0: a view made earlier was given the old counts, while
// the next query gets the new ones.
template <typename Doc> JwwDrawingView TJwwFamilyDocument<Doc>::View() const {
    return JwwDrawingView{*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount};
}

// TJwwGroupScales copies the 16 scales out of LayerGroups, so a drawer kept across a change of the
// groups would go on using the old ones; making one per call avoids that. Of the pass options only
// KeepTempToken is needed here, and no view is passed, since the single-element methods get their
// element from the caller.
template <typename Doc> TJwwElementDrawer TJwwFamilyDocument<Doc>::ElementDrawer() const {
    return TJwwElementDrawer(TJwwGroupScales(LayerGroups), Self().PassOptions().KeepTempToken);
}

// Unlike ElementDrawer, this gets the view with the block definitions and the tree, and the whole
// set of pass options, because a pass walks the drawing instead of drawing one given element.
template <typename Doc> TJwwDrawPasses TJwwFamilyDocument<Doc>::Passes() const {
    return TJwwDrawPasses(View(), TJwwGroupScales(LayerGroups), Self().PassOptions());
}

// ---- Queries ----

template <typename Doc>
void TJwwFamilyDocument<Doc>::CalcBlockExtents(int32_t entry, double& insertX, double& insertY, double& minX,
                                               double& minY, double& maxX, double& maxY) const {
    // DrawingExtents goes in beside the view, so the answer can depend on that member as well as
    // on the entry. The six results come back through the references, insertion point first, then
    // minima, then maxima.
    CalcJwwBlockExtents(View(), entry, DrawingExtents, insertX, insertY, minX, minY, maxX, maxY);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::CountByLayer(int32_t group, int32_t layer,
                                           std::array<int32_t, 15>& counts) const {
    // The array size is part of the signature: 15 counters here but 31 for colours and line types,
    // so a caller cannot pass one kind of result array where the other is expected.
    CountJwwByLayer(View(), group, layer, counts);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::CountByColor(int32_t pen, std::array<int32_t, 31>& counts) const {
    CountJwwByColor(View(), pen, counts);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::CountByLineType(int32_t value, std::array<int32_t, 31>& counts) const {
    CountJwwByLineType(View(), value, counts);
}

template <typename Doc> void TJwwFamilyDocument<Doc>::TallyByLayers(TJwwLayerTally& tally) const {
    TallyJwwByLayers(View(), tally);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::TallyByColors(std::span<const int32_t> pens,
                                            std::vector<TJwwAttributeCounts>& counts) const {
    // Takes a whole list of pens where CountByColor takes one, and fills a vector because the
    // number of pens is known only at run time.
    TallyJwwByColors(View(), pens, counts);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::TallyByLineTypes(std::span<const int32_t> values,
                                               std::vector<TJwwAttributeCounts>& counts) const {
    TallyJwwByLineTypes(View(), values, counts);
}

template <typename Doc> void TJwwFamilyDocument<Doc>::ListFonts() const {
    ListJwwFonts(View());
}

template <typename Doc> void TJwwFamilyDocument<Doc>::ListTexts() const {
    ListJwwTexts(View());
}

template <typename Doc> void TJwwFamilyDocument<Doc>::ListTextsAndDimTexts() const {
    ListJwwTextsAndDimTexts(View());
}

template <typename Doc> void TJwwFamilyDocument<Doc>::ListBlocks() const {
    ListJwwBlocks(View());
}

template <typename Doc>
bool TJwwFamilyDocument<Doc>::FindElementAt(double x, double y, double tolerance, int32_t& kind,
                                            int32_t& treeIndex, int32_t& index) const {
    // The return value alone tells whether there was a hit. Nothing is preset here, so after false
    // the three outputs hold whatever FindJwwElementAt left in them, and a caller should test the
    // result before using an index.
    return FindJwwElementAt(View(), x, y, tolerance, kind, treeIndex, index);
}

template <typename Doc>
bool TJwwFamilyDocument<Doc>::FindSnapPointAt(double x, double y, double tolerance, int32_t& kind,
                                              int32_t& treeIndex, int32_t& index, double& snapX,
                                              double& snapY) const {
    // Works like FindElementAt but also gives the snap position, which need not equal the x and y
    // passed in; the tolerance goes through unchanged, in the same units the caller used.
    return FindJwwSnapPointAt(View(), x, y, tolerance, kind, treeIndex, index, snapX, snapY);
}

template <typename Doc>
bool TJwwFamilyDocument<Doc>::ExportCoordText(int32_t tabs, const std::string& path) const {
    // The flag arrives as an integer: 0 turns tabs off and any other value turns them on, so both
    // 1 and -1 give true. The bool of the export is passed back, so a caller can notice a failure.
    return ExportJwwCoordText(View(), tabs != 0, path);
}

// ---- Drawing ----

template <typename Doc> void TJwwFamilyDocument<Doc>::Draw(TCanvas& canvas) const {
    Passes().Draw(canvas);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawInLayerOrder(TCanvas& canvas, int32_t orderMode) const {
    Passes().DrawInLayerOrder(canvas, orderMode);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawLayers(TCanvas& canvas, int32_t orderMode, int32_t groupFilter,
                                         int32_t layerFilter, bool skipHidden, bool obeyAuxSwitch,
                                         bool drawTemporary) const {
    // Three bools stand side by side after the two filters, so a swapped pair compiles silently;
    // keep skipHidden, obeyAuxSwitch, drawTemporary in this order here and in DrawForPrint.
    Passes().DrawLayers(canvas, orderMode, groupFilter, layerFilter, skipHidden, obeyAuxSwitch,
                        drawTemporary);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawForPrint(TCanvas& canvas, int32_t orderMode, int32_t groupFilter,
                                           int32_t layerFilter, bool skipHidden, bool obeyAuxSwitch,
                                           bool drawTemporary, double angle) const {
    // Same arguments as DrawLayers plus the angle at the end. A new filter or switch for the one
    // usually has to be added to the other too, or print and screen would select different
    // elements.
    Passes().DrawForPrint(canvas, orderMode, groupFilter, layerFilter, skipHidden, obeyAuxSwitch,
                          drawTemporary, angle);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawImage(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                        const TEntJwwMoji& text) const {
    // Images have no record type of their own: they are text elements, so this takes the same
    // TEntJwwMoji as DrawText. The caller picks the method; no check of the text is made here.
    ElementDrawer().DrawImage(canvas, detailed, colorOverride, text);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawSolid(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                        const TEntJwwSolid& solid) const {
    ElementDrawer().DrawSolid(canvas, detailed, colorOverride, solid);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawLine(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                       const TEntJwwSen& line) const {
    ElementDrawer().DrawLine(canvas, detailed, colorOverride, line);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawArc(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                      const TEntJwwEnko& arc) const {
    ElementDrawer().DrawArc(canvas, detailed, colorOverride, arc);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawPoint(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                        const TEntJwwTen& point) const {
    ElementDrawer().DrawPoint(canvas, detailed, colorOverride, point);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawText(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                       const TEntJwwMoji& text) const {
    ElementDrawer().DrawText(canvas, detailed, colorOverride, text);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawDimension(TCanvas& canvas, bool detailed, bool hideAuxiliary,
                                            int32_t colorOverride, const TEntJwwSunpo& dim) const {
    // hideAuxiliary comes before colorOverride, unlike the other element methods, which have no
    // such flag. An int converts to bool without an error, so exchanging the two would compile and
    // draw with a wrong colour.
    ElementDrawer().DrawDimension(canvas, detailed, hideAuxiliary, colorOverride, dim);
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawImageTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                                   const TEntJwwMoji& text, bool ownLayer, double divisor,
                                                   double x0, double y0, double a, double b, double c,
                                                   double d) const {
    // The element itself stays const: the placement travels beside it as a value, so one stored
    // element can be drawn at several places without being changed or copied into the lists.
    ElementDrawer().DrawImageTransformed(canvas, detailed, colorOverride, text,
                                         family_detail::Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawSolidTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                                   const TEntJwwSolid& solid, bool ownLayer, double divisor,
                                                   double x0, double y0, double a, double b, double c,
                                                   double d) const {
    ElementDrawer().DrawSolidTransformed(canvas, detailed, colorOverride, solid,
                                         family_detail::Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawLineTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                                  const TEntJwwSen& line, bool ownLayer, double divisor,
                                                  double x0, double y0, double a, double b, double c,
                                                  double d) const {
    ElementDrawer().DrawLineTransformed(canvas, detailed, colorOverride, line,
                                        family_detail::Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawArcTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                                 const TEntJwwEnko& arc, bool ownLayer, double divisor,
                                                 double x0, double y0, double a, double b, double c,
                                                 double d) const {
    ElementDrawer().DrawArcTransformed(canvas, detailed, colorOverride, arc,
                                       family_detail::Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawPointTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                                   const TEntJwwTen& point, bool ownLayer, double divisor,
                                                   double x0, double y0, double a, double b, double c,
                                                   double d) const {
    ElementDrawer().DrawPointTransformed(canvas, detailed, colorOverride, point,
                                         family_detail::Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawTextTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                                  const TEntJwwMoji& text, bool ownLayer, double divisor,
                                                  double x0, double y0, double a, double b, double c,
                                                  double d) const {
    ElementDrawer().DrawTextTransformed(canvas, detailed, colorOverride, text,
                                        family_detail::Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawDimensionTransformed(TCanvas& canvas, bool detailed, bool hideAuxiliary,
                                                       int32_t colorOverride, const TEntJwwSunpo& dim,
                                                       bool ownLayer, double divisor, double x0, double y0,
                                                       double a, double b, double c, double d) const {
    ElementDrawer().DrawDimensionTransformed(canvas, detailed, hideAuxiliary, colorOverride, dim,
                                             family_detail::Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

template <typename Doc>
void TJwwFamilyDocument<Doc>::DrawDimensionTextTransformed(TCanvas& canvas, bool detailed,
                                                           int32_t colorOverride,
                                                           const std::string& valueText,
                                                           const TEntJwwMoji& text, bool ownLayer,
                                                           double divisor, double x0, double y0, double a,
                                                           double b, double c, double d) const {
    // valueText is supplied by the caller and is not derived here from the text record; both are
    // handed on, so a caller that changes the shown value need not alter the stored element.
    ElementDrawer().DrawDimensionTextTransformed(
        canvas, detailed, colorOverride, valueText, text,
        family_detail::Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

// ---- Edits ----

template <typename Doc> bool TJwwFamilyDocument<Doc>::ExplodeBlocks() {
    // A tree cut at its limits lacks entries: exploding it would lose their contents.
    if (BlockTreeCut) return false;
    // Changes the lists of the document itself, which is passed as *this. Two of the three
    // outcomes leave early, and only Exploded reaches the clean-up below, so a new result value
    // needs its own case or it would fall through to that clean-up.
    switch (ExplodeJwwBlocks(*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount,
                             Self().ExplodeOptions())) {
    // Counts as success: the definitions, the tree and their counts stay as they are. True
    // therefore does not tell a caller whether the drawing changed.
    case TJwwExplodeResult::Unchanged:
        return true;
    // The counts are kept, so the blocks can still be drawn and queried after a refusal.
    case TJwwExplodeResult::Refused:
        return false;
    case TJwwExplodeResult::Exploded:
        break;
    }
    // Zeroing the counts is what empties the block data for View(), which passes them along with
    // the arrays. With 3 definitions and 5 tree entries, both counts drop to 0 and later passes
    // are told of no blocks, though BlockDefs and BlockTree are not cleared here.
    BlockDefCount = 0;
    BlockTreeCount = 0;
    // Called after the counts are zero, so the document class already sees a drawing without
    // definitions.
    Self().DefinitionsRemoved();
    // Last, because the object count has to reflect the lists as the explosion left them.
    Self().SyncObjectCount();
    return true;
}

template <typename Doc>
bool TJwwFamilyDocument<Doc>::AddTransformedLine(const TEntJwwSen& line, bool keepOwnLayers, double x0,
                                                 double y0, double a, double b, double c, double d,
                                                 uint16_t group, uint16_t layer) {
    // The result is held in ok because the count must be synchronised before returning.
    // SyncObjectCount runs on failure too, so the count follows the lists whatever the append did.
    // The other AddTransformed methods keep the same pattern.
    const bool ok = AppendTransformedLine(
        *this, line, family_detail::Placement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    Self().SyncObjectCount();
    return ok;
}

template <typename Doc>
bool TJwwFamilyDocument<Doc>::AddTransformedArc(const TEntJwwEnko& arc, bool keepOwnLayers, double x0,
                                                double y0, double a, double b, double c, double d,
                                                uint16_t group, uint16_t layer) {
    const bool ok = AppendTransformedArc(
        *this, arc, family_detail::Placement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    Self().SyncObjectCount();
    return ok;
}

template <typename Doc>
bool TJwwFamilyDocument<Doc>::AddTransformedPoint(const TEntJwwTen& point, bool keepOwnLayers, double x0,
                                                  double y0, double a, double b, double c, double d,
                                                  uint16_t group, uint16_t layer) {
    const bool ok = AppendTransformedPoint(
        *this, point, family_detail::Placement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    Self().SyncObjectCount();
    return ok;
}

template <typename Doc>
bool TJwwFamilyDocument<Doc>::AddTransformedText(const TEntJwwMoji& text, bool keepOwnLayers, double x0,
                                                 double y0, double a, double b, double c, double d,
                                                 uint16_t group, uint16_t layer) {
    // Text needs the explosion options besides the placement. They are the ones ExplodeBlocks
    // uses, so a text added singly is treated under the same settings as one that comes out of a
    // block.
    const bool ok = AppendTransformedText(
        *this, text, family_detail::Placement(keepOwnLayers, x0, y0, a, b, c, d, group, layer),
        Self().ExplodeOptions());
    Self().SyncObjectCount();
    return ok;
}

template <typename Doc>
bool TJwwFamilyDocument<Doc>::AddTransformedDimension(const TEntJwwSunpo& dim, bool keepOwnLayers, double x0,
                                                      double y0, double a, double b, double c, double d,
                                                      uint16_t group, uint16_t layer) {
    // Dimensions take the explosion options as texts do; lines, arcs, points and solids go without
    // them.
    const bool ok = AppendTransformedDimension(
        *this, dim, family_detail::Placement(keepOwnLayers, x0, y0, a, b, c, d, group, layer),
        Self().ExplodeOptions());
    Self().SyncObjectCount();
    return ok;
}

template <typename Doc>
bool TJwwFamilyDocument<Doc>::AddTransformedSolid(const TEntJwwSolid& solid, bool keepOwnLayers, double x0,
                                                  double y0, double a, double b, double c, double d,
                                                  uint16_t group, uint16_t layer) {
    const bool ok = AppendTransformedSolid(
        *this, solid, family_detail::Placement(keepOwnLayers, x0, y0, a, b, c, d, group, layer));
    Self().SyncObjectCount();
    return ok;
}

template <typename Doc> void TJwwFamilyDocument<Doc>::RoundValues() {
    // Definitions and tree are passed with the document, so block contents are covered as well as
    // the top-level lists.
    RoundJwwDrawing(*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount, RoundingSettings);
    // The tree holds the transforms of the inserts: rebuilt from the rounded ones, what is drawn, picked
    // and exploded is what a save writes.
    Self().BuildBlockTree();
}

} // namespace karvo
