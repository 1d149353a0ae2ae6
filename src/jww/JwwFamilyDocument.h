#pragma once
// What the documents of the JWW family (a JWW or QDX drawing, a JWS symbol, a clipboard file) offer
// alike, written once over the document's model: its view for the shared queries, its element
// drawers, its drawing passes and its edits, and the model parts they all have: the layer groups,
// the block definitions and the block tree. A document derives from TJwwFamilyDocument<itself> and
// gives BuildBlockTree() and PassOptions(), which says how its passes and drawers differ (the base
// point, the print's own layers, image paths as stored). For the edits it also gives, to its friend
// TJwwFamilyDocument:
//   TJwwExplodeOptions ExplodeOptions() const  how the copies of an explosion cut their new texts;
//   void SyncObjectCount()                     its count of OrderList := the length of OrderList;
//   void DefinitionsRemoved()                  its own counters of the definitions := 0 (BlockDefCount
//                                              and BlockTreeCount are set by the explosion).
//
// The member definitions are in JwwFamilyDocument_impl.h; each document instantiates the template
// in its own source file.

#include "foundation/UnitGval.h"
#include "foundation/jwwtype_records.h"
#include "jww/JwwDrawPasses.h"
#include "jww/JwwDrawers.h"
#include "jww/JwwDrawingView.h"
#include "jww/JwwExplode.h"
#include "jww/JwwStatistics.h"
#include "platform/TCanvas.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace karvo {

template <typename Doc> class TJwwFamilyDocument : public TEntJwwElementLists {
public:
    // ---- Model (beside the element arrays, counts and OrderList of TEntJwwElementLists) ----

    // 16 after a read; a symbol and a clipboard file store only their scales.
    std::vector<TEntJwwLayerGroup> LayerGroups;
    std::vector<TEntJwwBlockDef> BlockDefs;
    int32_t BlockDefCount = 0;
    std::vector<TEntJwwBlockTree> BlockTree;
    int32_t BlockTreeCount = 0;

    // Facts of the last load beyond its result:
    // the block tree reached its depth, entry or placed-element limit and is incomplete (the load
    // returned false);
    bool BlockTreeCut = false;
    // a string in the archive's Unicode form held characters that Shift-JIS cannot hold; they
    // became "?", which a save keeps.
    bool CharactersReplaced = false;

    static void CopyEntityBase(const TEntJwwBase& source, TEntJwwBase& target) { target = source; }

    // The model as the shared services of the family read it; valid until the document changes.
    JwwDrawingView View() const;
    // The element drawers of this document (its group scales).
    TJwwElementDrawer ElementDrawer() const;

    // ---- Queries ----

    // Insertion point and rectangle of the direct contents of block-tree entry `entry`.
    void CalcBlockExtents(int32_t entry, double& insertX, double& insertY, double& minX, double& minY,
                          double& maxX, double& maxY) const;
    // Counter n is element n - 1 (TJwwLayerCounts and TJwwAttributeCounts of JwwStatistics.h).
    void CountByLayer(int32_t group, int32_t layer, std::array<int32_t, 15>& counts) const;
    void CountByColor(int32_t pen, std::array<int32_t, 31>& counts) const;
    void CountByLineType(int32_t value, std::array<int32_t, 31>& counts) const;
    // The counts of every layer and group, pen colour or line type asked for, from one walk each.
    void TallyByLayers(TJwwLayerTally& tally) const;
    void TallyByColors(std::span<const int32_t> pens, std::vector<TJwwAttributeCounts>& counts) const;
    void TallyByLineTypes(std::span<const int32_t> values, std::vector<TJwwAttributeCounts>& counts) const;
    // Append to NameTally.
    void ListFonts() const;
    void ListTexts() const;
    void ListTextsAndDimTexts() const;
    void ListBlocks() const;
    // The first element (or snap point) near (x, y) in the search order of the family, with
    // GraAttribute's layer states (its defaults when there is none). A miss gives false, kind 0,
    // index 0, tree index -1 and the snap point (0, 0).
    bool FindElementAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                       int32_t& index) const;
    bool FindSnapPointAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                         int32_t& index, double& snapX, double& snapY) const;
    // tabs 0: comma-separated with quoted texts; otherwise TAB-separated.
    bool ExportCoordText(int32_t tabs, const std::string& path) const;

    // ---- Drawing (the passes with the document's PassOptions) ----

    void Draw(TCanvas& canvas) const;
    // orderMode 2: layer indexes 255 down to 0; otherwise 0 up to 255.
    void DrawInLayerOrder(TCanvas& canvas, int32_t orderMode) const;
    void DrawLayers(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                    bool skipHidden, bool obeyAuxSwitch, bool drawTemporary) const;
    // `angle` in radians, counter-clockwise about the drawing origin or the base point.
    void DrawForPrint(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                      bool skipHidden, bool obeyAuxSwitch, bool drawTemporary, double angle) const;
    // One element as it lies; colorOverride -1 keeps its colours (TJwwElementDrawer).
    void DrawImage(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwMoji& text) const;
    void DrawSolid(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwSolid& solid) const;
    void DrawLine(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwSen& line) const;
    void DrawArc(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwEnko& arc) const;
    void DrawPoint(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwTen& point) const;
    void DrawText(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwMoji& text) const;
    void DrawDimension(TCanvas& canvas, bool detailed, bool hideAuxiliary, int32_t colorOverride,
                       const TEntJwwSunpo& dim) const;
    // One element through ((x0 + a x + b y) / divisor, (y0 + c x + d y) / divisor); `ownLayer` for the
    // contents of an insert with the own-layer bit, and for every element of a print.
    void DrawImageTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwMoji& text,
                              bool ownLayer, double divisor, double x0, double y0, double a, double b,
                              double c, double d) const;
    void DrawSolidTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                              const TEntJwwSolid& solid, bool ownLayer, double divisor, double x0, double y0,
                              double a, double b, double c, double d) const;
    void DrawLineTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwSen& line,
                             bool ownLayer, double divisor, double x0, double y0, double a, double b,
                             double c, double d) const;
    void DrawArcTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwEnko& arc,
                            bool ownLayer, double divisor, double x0, double y0, double a, double b, double c,
                            double d) const;
    void DrawPointTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwTen& point,
                              bool ownLayer, double divisor, double x0, double y0, double a, double b,
                              double c, double d) const;
    void DrawTextTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwMoji& text,
                             bool ownLayer, double divisor, double x0, double y0, double a, double b,
                             double c, double d) const;
    void DrawDimensionTransformed(TCanvas& canvas, bool detailed, bool hideAuxiliary, int32_t colorOverride,
                                  const TEntJwwSunpo& dim, bool ownLayer, double divisor, double x0,
                                  double y0, double a, double b, double c, double d) const;
    void DrawDimensionTextTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                      const std::string& valueText, const TEntJwwMoji& text, bool ownLayer,
                                      double divisor, double x0, double y0, double a, double b, double c,
                                      double d) const;

    // ---- Edits (JwwExplode and JwwRounding over the document's lists) ----

    // Replaces every block insert, nested ones included, by copies of its definition's elements
    // placed through its block-tree entry, then removes the inserts, the definitions and the tree.
    // True at once when the tree is empty. All or nothing: false, with the document as it was, when
    // the tree was cut at loading, when more than kMaxExplodedCopies copies or more than
    // kMaxExplodedBytes of them would be made, or when memory runs out.
    bool ExplodeBlocks();
    // Each appends the copy of one element of a definition, placed through (x0, y0, a, b, c, d) and
    // put on layer group `group`, layer `layer` unless `keepOwnLayers`, with its file-order item;
    // false (nothing appended) when memory ran out.
    bool AddTransformedLine(const TEntJwwSen& line, bool keepOwnLayers, double x0, double y0, double a,
                            double b, double c, double d, uint16_t group, uint16_t layer);
    bool AddTransformedArc(const TEntJwwEnko& arc, bool keepOwnLayers, double x0, double y0, double a,
                           double b, double c, double d, uint16_t group, uint16_t layer);
    bool AddTransformedPoint(const TEntJwwTen& point, bool keepOwnLayers, double x0, double y0, double a,
                             double b, double c, double d, uint16_t group, uint16_t layer);
    bool AddTransformedText(const TEntJwwMoji& text, bool keepOwnLayers, double x0, double y0, double a,
                            double b, double c, double d, uint16_t group, uint16_t layer);
    bool AddTransformedDimension(const TEntJwwSunpo& dim, bool keepOwnLayers, double x0, double y0, double a,
                                 double b, double c, double d, uint16_t group, uint16_t layer);
    bool AddTransformedSolid(const TEntJwwSolid& solid, bool keepOwnLayers, double x0, double y0, double a,
                             double b, double c, double d, uint16_t group, uint16_t layer);
    // Rounds the document and, once each, the definitions its inserts place, by RoundingSettings; then
    // rebuilds the block tree from the rounded inserts.
    void RoundValues();

private:
    const Doc& Self() const { return static_cast<const Doc&>(*this); }
    Doc& Self() { return static_cast<Doc&>(*this); }
    TJwwDrawPasses Passes() const;
};

} // namespace karvo
