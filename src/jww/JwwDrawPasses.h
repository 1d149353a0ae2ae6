#pragma once
// The drawing passes of the JWW family: a whole drawing onto a canvas. A pass walks the top-level
// element arrays and then the flattened block inserts (the block tree) in a fixed order of kinds
// (image texts, solids, lines, arcs, points, texts, dimensions), decides for every element whether it
// is shown, and hands each shown one to the element drawers. The caller prepares the canvas and the
// view transform; clipping and pixels are the renderer's.
//
// The layer-ordered passes group the elements by layer index once (JwwLayerGrouping.h) and draw
// layer by layer from the groups: the canvas gets the calls, and the abort checks come, exactly as if
// every list and the whole block tree were walked once for each layer index.
//
// Every pass sets DrawInterrupted first and clears it only when it reaches its end. It asks
// CheckDrawAbort right after drawing an element whose index in the array being walked is a multiple
// of 10, and once after every kind loop; a true answer ends the pass at once.

#include "foundation/jwwtype_records.h"
#include "jww/JwwDrawers.h"
#include "jww/JwwDrawingView.h"
#include "jww/JwwGroupScales.h"
#include "jww/JwwLayerGrouping.h"
#include "platform/TCanvas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace karvo {

// What sets the passes of a drawing with a base point (a JWS symbol, a ".1" clipboard file) apart.
// The defaults are those of a JWW drawing.
struct TJwwPassOptions {
    // Draw and DrawInLayerOrder end with a red circle of 5 pixels at the base point when the
    // attribute object shows base points; DrawForPrint turns about the base point. A coordinate that
    // is not finite counts as 0.
    bool HasBasePoint = false;
    double BaseX = 0;
    double BaseY = 0;
    // DrawForPrint draws the top level with the own-layer flag: every text takes the scale of its own
    // layer group. Clear, a dimension's text takes the scale of the dimension's group.
    bool PrintTopLevelOwnLayers = true;
    // Image paths beginning "%temp%" are used as stored (a drawing without bound images).
    bool KeepTempToken = false;
};

class TJwwDrawPasses {
public:
    TJwwDrawPasses(const JwwDrawingView& drawing, const TJwwGroupScales& groupScales,
                   const TJwwPassOptions& options = {})
        : drawing_(drawing), groupScales_(groupScales), drawer_(groupScales, options.KeepTempToken),
          options_(options) {}

    // Every element on a layer that is not hidden; block contents by their own layers.
    void Draw(TCanvas& canvas);
    // One sweep per layer index, 0 to 255 (order mode 2: 255 down to 0); hidden layers passed over.
    void DrawInLayerOrder(TCanvas& canvas, int32_t orderMode);
    // Split and batch printing. orderMode: 0 one sweep, 1 layer order, 2 reverse layer order;
    // groupFilter and layerFilter 0..15, or -1 for any; skipHidden leaves out layers in state 3;
    // obeyAuxSwitch leaves out auxiliary elements while the show-auxiliary switch is off;
    // drawTemporary false leaves out temporary points.
    void DrawLayers(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                    bool skipHidden, bool obeyAuxSwitch, bool drawTemporary);
    // The selection of DrawLayers with the whole drawing turned counter-clockwise by `angle` (radians)
    // about the drawing origin (or the base point); every element goes through a placement.
    void DrawForPrint(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                      bool skipHidden, bool obeyAuxSwitch, bool drawTemporary, double angle);

private:
    // Which layer indexes a sweep draws, and whether it draws temporary points.
    struct Selection {
        enum class Rule { AnyLayer, NotHidden, Equal, Filters };
        Rule LayerRule = Rule::AnyLayer;
        int32_t Layer = 0;        // Equal
        int32_t GroupFilter = -1; // Filters
        int32_t LayerFilter = -1;
        bool SkipHidden = false;
        bool DrawTemporary = true;

        bool Selects(int32_t layerIndex) const;
    };

    // What a layer-ordered pass draws, grouped by layer index: the top-level elements; the tree
    // entries with a definition whose insert lacks the own-layer bit, by the insert's layer index
    // (drawn whole in that layer's sweep); those with the bit, visited in every sweep; the contents
    // of their definitions, grouped when first needed.
    struct LayerOrder {
        explicit LayerOrder(const JwwDrawingView& drawing);
        const TJwwLayerGrouping& ContentsOf(const JwwDrawingView& drawing, int32_t defIndex);

        TJwwLayerGrouping Top;
        std::vector<uint32_t> WholeEntries;
        std::array<uint32_t, TJwwLayerGrouping::kLayerIndexes + 1> WholeStart{};
        std::vector<uint32_t> OwnLayerEntries;
        std::vector<std::unique_ptr<TJwwLayerGrouping>> Contents;
    };

    bool Begin(bool hideAuxiliary);
    // The base-point circle, when there is a base point and it is to be shown.
    void DrawBasePoint(TCanvas& canvas) const;
    // The pivot of a print: the base point, or the origin.
    double PivotX() const;
    double PivotY() const;
    // The kind loops over one list of elements; false when the pass was stopped. `at` null draws the
    // elements as they lie. With `byLayer` (and a selection of one layer index) only that layer's
    // group of each kind is walked.
    bool DrawLists(TCanvas& canvas, const TEntJwwElementLists& lists, const Selection& selection,
                   const TJwwDrawTransform* at, const TJwwLayerGrouping* byLayer = nullptr);
    // Every block-tree entry: with `entryTest` an entry without the own-layer bit is drawn whole when
    // its own layer passes the test, and left out otherwise; contents with the bit (and all contents
    // without `entryTest`) are tested one by one. `printAngle` turns everything about the origin.
    bool DrawTree(TCanvas& canvas, const Selection* entryTest, const Selection& contentTest,
                  const double* printAngle);
    // One sweep of a layer-ordered pass: the top level, then the tree, of the one layer index the
    // selection names.
    bool DrawSweep(TCanvas& canvas, LayerOrder& order, const Selection& selection,
                   const TJwwDrawTransform* top, const double* printAngle);
    bool DrawSelected(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                      bool skipHidden, bool drawTemporary, const double* printAngle);

    JwwDrawingView drawing_;
    TJwwGroupScales groupScales_;
    TJwwElementDrawer drawer_;
    TJwwPassOptions options_;
    bool detailed_ = false;
    bool hideAuxiliary_ = false;
    // A print without the own-layer flag on its top level: each top-level text and dimension sets
    // GroupScale to its own group first, which the drawers then leave alone.
    bool topLevelGroupScales_ = false;
};

} // namespace karvo
