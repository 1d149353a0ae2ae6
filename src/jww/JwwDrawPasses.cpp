/*
 * Draws a whole drawing on a canvas, for the screen or turned for a print, in stored order or
 * layer by layer. The public passes call Begin, choose a Selection of layers and run DrawLists
 * over the top-level elements and over the definition behind each placed insert. In stored order
 * DrawTree walks the inserts; in layer order DrawSweep does it once per layer with the index lists
 * of LayerOrder. A false result means the user aborted and unwinds through all levels.
 * DrawInterrupted is 1 from Begin until a pass has finished, and GroupScale is shared state that
 * is set before the drawing that depends on it.
 */
#include "jww/JwwDrawPasses.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGval.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <cmath>

namespace karvo {

namespace {

// Set in an insert's line type when its contents follow their own layers. Without it the insert's
// layer can decide for the whole insert.
constexpr uint8_t kOwnLayerBit = 0x40;
constexpr int32_t kHidden = 3;
constexpr int32_t kNoOverride = -1;
// 16 groups of 16 layers; an index is 16 * group + layer.
constexpr int32_t kLayerIndexes = 256;
constexpr int32_t kReverseLayerOrder = 2;

size_t InUse(size_t size, int32_t count) {
    // The arrays can be longer than the count in use. A negative count is raised to 0 before the
    // cast, which would otherwise make it huge.
    return std::min(size, static_cast<size_t>(std::max(count, 0)));
}

bool Hidden(int32_t layerIndex) {
    return GraAttribute->GetLayerState(layerIndex) == kHidden;
}

// One kind loop: the abort check follows every drawn element whose index is a multiple of 10, and the
// loop itself, whether it drew anything or not. With `only` just the elements of those indexes are
// walked.
template <typename T, typename A, typename Shown, typename DrawOne>
bool KindLoop(const std::vector<T, A>& items, int32_t count, const std::span<const uint32_t>* only,
              const Shown& shown, const DrawOne& drawOne) {
    // True means go on. The abort check goes by the index, not by how many were drawn: 25 shown
    // elements are checked after 0, 10 and 20 and once more at the end, while a skipped element 10
    // brings no check.
    auto one = [&](size_t i) {
        if (!shown(items[i])) return true;
        drawOne(items[i]);
        return !(i % 10 == 0 && CheckDrawAbort());
    };
    if (only != nullptr) {
        // The count is not applied on this path, so the indexes must already lie within the array.
        for (const uint32_t i : *only)
            if (!one(i)) return false;
    } else {
        const size_t n = InUse(items.size(), count);
        for (size_t i = 0; i < n; ++i)
            if (!one(i)) return false;
    }
    return !CheckDrawAbort();
}

// The insert's transform, turned about the pivot (px, py) for a print.
TJwwDrawTransform EntryPlacement(const TEntJwwBlockTree& entry, const double* printAngle, double px,
                                 double py) {
    TJwwDrawTransform at;
    at.OwnLayer = (entry.Base.LineType & kOwnLayerBit) != 0;
    at.X0 = entry.OriginX;
    at.Y0 = entry.OriginY;
    at.A = entry.MatrixA;
    at.B = entry.MatrixB;
    at.C = entry.MatrixC;
    at.D = entry.MatrixD;
    if (printAngle == nullptr) return at;
    const double c = std::cos(*printAngle), s = std::sin(*printAngle);
    // The origin o is turned about the pivot p as p - R*p + R*o. With 90 degrees, pivot (10, 0)
    // and origin (12, 0) this gives X0 = 10 and Y0 = -10 + 12 = 2.
    at.X0 = px - px * c + py * s + (c * entry.OriginX - s * entry.OriginY);
    at.Y0 = py - px * s - py * c + (s * entry.OriginX + c * entry.OriginY);
    // The rotation is multiplied from the left, so the insert's own matrix acts first. The factors
    // come from `entry`, not from `at`, whose A and B are overwritten before C and D are computed.
    at.A = c * entry.MatrixA - s * entry.MatrixC;
    at.B = c * entry.MatrixB - s * entry.MatrixD;
    at.C = s * entry.MatrixA + c * entry.MatrixC;
    at.D = s * entry.MatrixB + c * entry.MatrixD;
    return at;
}

// A print draws the top level turned about the pivot (px, py); with `ownLayer` every text takes the
// scale of its own group.
TJwwDrawTransform PrintPlacement(double angle, double px, double py, bool ownLayer) {
    TJwwDrawTransform at;
    at.OwnLayer = ownLayer;
    const double c = std::cos(angle), s = std::sin(angle);
    // The same turn as in EntryPlacement for an element with no placement of its own: with 90
    // degrees and pivot (10, 0) the offset is (10, -10), which takes (12, 0) to (10, 2). Both must
    // use the same pivot and angle, or inserts would shift against the top level on paper.
    at.X0 = px - px * c + py * s;
    at.Y0 = py - px * s - py * c;
    at.A = c;
    at.B = -s;
    at.C = s;
    at.D = c;
    return at;
}

} // namespace

bool TJwwDrawPasses::Selection::Selects(int32_t layerIndex) const {
    switch (LayerRule) {
    case Rule::AnyLayer:
        return true;
    case Rule::NotHidden:
        return !Hidden(layerIndex);
    case Rule::Equal:
        // Hidden layers are not tested under this rule; the callers leave out a hidden layer
        // before they start its sweep.
        return layerIndex == Layer;
    case Rule::Filters:
        // Index 35 is group 2, layer 3. A filter of -1 accepts any group or layer.
        return (GroupFilter == -1 || GroupFilter == layerIndex / 16) &&
               (LayerFilter == -1 || LayerFilter == layerIndex % 16) && !(SkipHidden && Hidden(layerIndex));
    }
    return false;
}

bool TJwwDrawPasses::Begin(bool hideAuxiliary) {
    ClearUpperVectorState();
    // Set before the first way out, so a pass that cannot start or is aborted leaves 1 behind. The
    // public passes reset it as their last step.
    DrawInterrupted = 1;
    if (!GraAttribute) return false;
    detailed_ = GraAttribute->GetDrawMode() != 0;
    // The first typed line of the pass starts its pattern afresh.
    if (detailed_) GraResetDashPhase();
    hideAuxiliary_ = hideAuxiliary;
    return true;
}

double TJwwDrawPasses::PivotX() const {
    // Each coordinate falls back to 0 by itself, so a damaged X does not discard a good Y. Without
    // a base point the print turns about the origin.
    return options_.HasBasePoint && std::isfinite(options_.BaseX) ? options_.BaseX : 0.0;
}

double TJwwDrawPasses::PivotY() const {
    return options_.HasBasePoint && std::isfinite(options_.BaseY) ? options_.BaseY : 0.0;
}

void TJwwDrawPasses::DrawBasePoint(TCanvas& canvas) const {
    if (!options_.HasBasePoint || !GraAttribute->GetShowBasePoint()) return;
    // Red (red in the low byte), dashed, 2 pixels: the canvas draws a dashed pen wider than one
    // pixel solid, so the circle is a red ring of 5 pixels' radius.
    GraSetPen(canvas, 0x0000FF, 1, 2);
    // Divided by the view scale so that the ring keeps its size at any zoom: at a scale of 2 the
    // radius is 2.5 drawing units.
    GraEllipse(canvas, PivotX(), PivotY(), 5 / ViewScale, 1, 0);
}

// Sorts the inserts by layer with a counting sort, so that a sweep need not walk the whole tree
// for its layer. Inserts whose contents follow their own layers go into a separate list, since any
// sweep may draw a part of them.
TJwwDrawPasses::LayerOrder::LayerOrder(const JwwDrawingView& drawing) : Top(drawing.Elements) {
    const auto entries = drawing.Entries();
    std::array<uint32_t, TJwwLayerGrouping::kLayerIndexes + 1> fill{};
    auto wholeLayer = [&](const TEntJwwBlockTree& entry) {
        // Inserts without a definition, or with a layer outside 0 to 255, also get -1; they enter
        // neither list.
        if (drawing.DefinitionOf(entry) == nullptr || (entry.Base.LineType & kOwnLayerBit) != 0) return -1;
        const int32_t l = JwwLayerIndex(entry.Base);
        return l >= 0 && l < kLayerIndexes ? l : -1;
    };
    for (const TEntJwwBlockTree& entry : entries) {
        const int32_t l = wholeLayer(entry);
        // Counted one place higher, so that the sums below turn the counts into start positions.
        // Entries on layers 2, 0, 2 give starts 0, 1, 1, 3 for layers 0 to 3 and the order 1, 0,
        // 2.
        if (l >= 0) ++fill[static_cast<size_t>(l) + 1];
    }
    for (size_t l = 1; l < fill.size(); ++l)
        fill[l] += fill[l - 1];
    // Copied before the second walk, which moves the values in `fill` forward as write positions.
    WholeStart = fill;
    WholeEntries.resize(fill.back());
    // Walking in tree order keeps the indexes ascending within a layer and in the own-layer list;
    // the merge in DrawSweep depends on that.
    for (size_t e = 0; e < entries.size(); ++e) {
        const int32_t l = wholeLayer(entries[e]);
        if (l >= 0) {
            WholeEntries[fill[static_cast<size_t>(l)]++] = static_cast<uint32_t>(e);
        } else if (drawing.DefinitionOf(entries[e]) != nullptr &&
                   (entries[e].Base.LineType & kOwnLayerBit) != 0) {
            OwnLayerEntries.push_back(static_cast<uint32_t>(e));
        }
    }
    Contents.resize(drawing.Definitions().size());
}

const TJwwLayerGrouping& TJwwDrawPasses::LayerOrder::ContentsOf(const JwwDrawingView& drawing,
                                                                int32_t defIndex) {
    std::unique_ptr<TJwwLayerGrouping>& contents = Contents[static_cast<size_t>(defIndex)];
    // Grouped at the first use and kept for the later sweeps and for other inserts of the same
    // definition. The index must be that of an existing definition.
    if (!contents)
        contents = std::make_unique<TJwwLayerGrouping>(drawing.Definitions()[static_cast<size_t>(defIndex)]);
    return *contents;
}

// The order of the loops is the painting order: images, solids, lines, arcs, points, texts,
// dimensions, so later kinds cover earlier ones. `at` null draws untransformed. With `byLayer` the
// selection's Layer must be set, because the index lists are taken from it.
bool TJwwDrawPasses::DrawLists(TCanvas& canvas, const TEntJwwElementLists& lists, const Selection& selection,
                               const TJwwDrawTransform* at, const TJwwLayerGrouping* byLayer) {
    const bool hideAux = hideAuxiliary_;
    const bool detailed = detailed_;
    // Compared by address: only the drawing's own lists qualify, never a definition, whose scale
    // the caller has set from the insert.
    const bool ownGroupScale = topLevelGroupScales_ && &lists == &drawing_.Elements;
    auto layerShown = [&](const TEntJwwBase& base) { return selection.Selects(JwwLayerIndex(base)); };
    auto penShown = [&](const TEntJwwBase& base) {
        return !(hideAux && IsAuxiliaryPen(base)) && layerShown(base);
    };
    auto lineShown = [&](const TEntJwwBase& base) {
        return !(hideAux && IsAuxiliaryLine(base)) && layerShown(base);
    };
    const TJwwElementDrawer& d = drawer_;
    // Lives outside the lambda because `only` returns a pointer to it. The next call overwrites
    // it, so a list has to be used up before another is requested.
    std::span<const uint32_t> group;
    auto only = [&](TJwwListKind kind) -> const std::span<const uint32_t>* {
        if (byLayer == nullptr) return nullptr;
        group = byLayer->On(kind, selection.Layer);
        return &group;
    };

    // The texts are walked twice: here for the image drawing, below the solids, and again after
    // the points for the text drawing.
    if (!KindLoop(
            lists.Texts, lists.TextCount, only(TJwwListKind::Texts),
            [&](const TEntJwwMoji& t) { return penShown(t.Base); },
            [&](const TEntJwwMoji& t) {
                at ? d.DrawImageTransformed(canvas, detailed, kNoOverride, t, *at)
                   : d.DrawImage(canvas, detailed, kNoOverride, t);
            }))
        return false;
    if (!KindLoop(
            lists.Solids, lists.SolidCount, only(TJwwListKind::Solids),
            [&](const TEntJwwSolid& s) { return penShown(s.Base); },
            [&](const TEntJwwSolid& s) {
                at ? d.DrawSolidTransformed(canvas, detailed, kNoOverride, s, *at)
                   : d.DrawSolid(canvas, detailed, kNoOverride, s);
            }))
        return false;
    // Set after the solids and before the arcs, so that closed shapes are drawn as outlines and
    // not filled.
    canvas.Brush.Style = TBrushStyle::Clear;
    if (!KindLoop(
            lists.Lines, lists.LineCount, only(TJwwListKind::Lines),
            [&](const TEntJwwSen& l) { return lineShown(l.Base); },
            [&](const TEntJwwSen& l) {
                at ? d.DrawLineTransformed(canvas, detailed, kNoOverride, l, *at)
                   : d.DrawLine(canvas, detailed, kNoOverride, l);
            }))
        return false;
    if (!KindLoop(
            lists.Arcs, lists.ArcCount, only(TJwwListKind::Arcs),
            [&](const TEntJwwEnko& a) { return lineShown(a.Base); },
            [&](const TEntJwwEnko& a) {
                at ? d.DrawArcTransformed(canvas, detailed, kNoOverride, a, *at)
                   : d.DrawArc(canvas, detailed, kNoOverride, a);
            }))
        return false;
    if (!KindLoop(
            lists.Points, lists.PointCount, only(TJwwListKind::Points),
            [&](const TEntJwwTen& p) {
                // A point marked temporary with 1 needs the caller's permission as well as a shown
                // layer and pen.
                return (selection.DrawTemporary || p.Temporary != 1) && penShown(p.Base);
            },
            [&](const TEntJwwTen& p) {
                at ? d.DrawPointTransformed(canvas, detailed, kNoOverride, p, *at)
                   : d.DrawPoint(canvas, detailed, kNoOverride, p);
            }))
        return false;
    if (!KindLoop(
            lists.Texts, lists.TextCount, only(TJwwListKind::Texts),
            [&](const TEntJwwMoji& t) { return penShown(t.Base); },
            [&](const TEntJwwMoji& t) {
                if (ownGroupScale) GroupScale = groupScales_.Of(t.Base.LayerGroup);
                at ? d.DrawTextTransformed(canvas, detailed, kNoOverride, t, *at)
                   : d.DrawText(canvas, detailed, kNoOverride, t);
            }))
        return false;
    // A dimension is never auxiliary as a whole: the drawer leaves out its auxiliary parts.
    return KindLoop(
        lists.Dimensions, lists.DimensionCount, only(TJwwListKind::Dimensions),
        [&](const TEntJwwSunpo& m) { return layerShown(m.Base); },
        [&](const TEntJwwSunpo& m) {
            if (ownGroupScale) GroupScale = groupScales_.Of(m.Base.LayerGroup);
            at ? d.DrawDimensionTransformed(canvas, detailed, hideAux, kNoOverride, m, *at)
               : d.DrawDimension(canvas, detailed, hideAux, kNoOverride, m);
        });
}

// With `entryTest` an insert without the own-layer bit is accepted or left out by its own layer,
// and its contents are then drawn with `wholeEntry`. Otherwise the contents are tested one by one
// with `contentTest`.
bool TJwwDrawPasses::DrawTree(TCanvas& canvas, const Selection* entryTest, const Selection& contentTest,
                              const double* printAngle) {
    Selection wholeEntry;
    wholeEntry.DrawTemporary = contentTest.DrawTemporary;
    for (const TEntJwwBlockTree& entry : drawing_.Entries()) {
        // Set before the test for a definition, so the scale left behind is that of the last entry
        // even when that entry draws nothing. DrawSweep reproduces this.
        GroupScale = groupScales_.Of(entry.Base.LayerGroup);
        const TEntJwwBlockDef* def = drawing_.DefinitionOf(entry);
        if (def == nullptr) continue; // an insert without a definition shows nothing
        const TJwwDrawTransform at = EntryPlacement(entry, printAngle, PivotX(), PivotY());
        if (entryTest != nullptr && !at.OwnLayer) {
            if (!entryTest->Selects(JwwLayerIndex(entry.Base))) continue;
            if (!DrawLists(canvas, *def, wholeEntry, &at)) return false;
        } else if (!DrawLists(canvas, *def, contentTest, &at)) {
            return false;
        }
    }
    return true;
}

bool TJwwDrawPasses::DrawSweep(TCanvas& canvas, LayerOrder& order, const Selection& selection,
                               const TJwwDrawTransform* top, const double* printAngle) {
    if (!DrawLists(canvas, drawing_.Elements, selection, top, &order.Top)) return false;
    const auto entries = drawing_.Entries();
    if (entries.empty()) return true;
    Selection wholeEntry;
    wholeEntry.DrawTemporary = selection.DrawTemporary;
    const size_t l = static_cast<size_t>(selection.Layer);
    // The layer's entries lie from its start up to the start of the next layer; equal starts mean
    // it has none.
    const uint32_t* whole = order.WholeEntries.data() + order.WholeStart[l];
    const uint32_t* wholeEnd = order.WholeEntries.data() + order.WholeStart[l + 1];
    const uint32_t* own = order.OwnLayerEntries.data();
    const uint32_t* ownEnd = own + order.OwnLayerEntries.size();
    // One past the last index, so a sweep that draws no insert also reaches the scale correction
    // at the end.
    size_t last = entries.size();
    // The two lists merged in tree order: the entries the walk over the whole tree would draw.
    while (whole != wholeEnd || own != ownEnd) {
        // The smaller index goes first: whole entries 1 and 4 with own-layer entry 2 are drawn as
        // 1, 2, 4. This keeps the overlap of inserts as in the tree.
        const bool takeWhole = own == ownEnd || (whole != wholeEnd && *whole < *own);
        const uint32_t e = takeWhole ? *whole++ : *own++;
        const TEntJwwBlockTree& entry = entries[e];
        GroupScale = groupScales_.Of(entry.Base.LayerGroup);
        const TJwwDrawTransform at = EntryPlacement(entry, printAngle, PivotX(), PivotY());
        // The definition can be used without a null test because LayerOrder lists only entries
        // that have one. A whole insert draws its contents regardless of the layer swept; an
        // own-layer insert draws just those on this layer.
        const bool drawn = takeWhole ? DrawLists(canvas, *drawing_.DefinitionOf(entry), wholeEntry, &at)
                                     : DrawLists(canvas, *drawing_.DefinitionOf(entry), selection, &at,
                                                 &order.ContentsOf(drawing_, entry.DefIndex));
        if (!drawn) return false;
        last = e;
    }
    // The walk would have left the group scale of the tree's last entry.
    if (last != entries.size() - 1) GroupScale = groupScales_.Of(entries.back().Base.LayerGroup);
    return true;
}

bool TJwwDrawPasses::DrawSelected(TCanvas& canvas, int32_t orderMode, int32_t groupFilter,
                                  int32_t layerFilter, bool skipHidden, bool drawTemporary,
                                  const double* printAngle) {
    TJwwDrawTransform print;
    if (printAngle != nullptr)
        print = PrintPlacement(*printAngle, PivotX(), PivotY(), options_.PrintTopLevelOwnLayers);
    const TJwwDrawTransform* top = printAngle != nullptr ? &print : nullptr;
    // In a print without own-layer placement, top-level texts and dimensions get the scale of
    // their group from DrawLists, just before they are drawn.
    topLevelGroupScales_ = printAngle != nullptr && !options_.PrintTopLevelOwnLayers;
    Selection selection;
    selection.DrawTemporary = drawTemporary;
    // Mode 0 keeps the stored order in a single walk, with the filters tested per element. The
    // other modes run one sweep per layer, so the layers decide what covers what.
    if (orderMode == 0) {
        selection.LayerRule = Selection::Rule::Filters;
        selection.GroupFilter = groupFilter;
        selection.LayerFilter = layerFilter;
        selection.SkipHidden = skipHidden;
        return DrawLists(canvas, drawing_.Elements, selection, top) &&
               DrawTree(canvas, &selection, selection, printAngle);
    }
    // A filter of -1 opens the full range 0 to 15; a given value makes the loop run once.
    const int32_t firstGroup = groupFilter == -1 ? 0 : groupFilter;
    const int32_t lastGroup = groupFilter == -1 ? 15 : groupFilter;
    const int32_t firstLayer = layerFilter == -1 ? 0 : layerFilter;
    const int32_t lastLayer = layerFilter == -1 ? 15 : layerFilter;
    selection.LayerRule = Selection::Rule::Equal;
    // Built once for all sweeps; building it inside the loops would sort the tree again and lose
    // the grouped definitions for each layer.
    LayerOrder order(drawing_);
    for (int32_t g = firstGroup; g <= lastGroup; ++g) {
        for (int32_t j = firstLayer; j <= lastLayer; ++j) {
            int32_t l = 16 * g + j;
            if (orderMode == kReverseLayerOrder) l = kLayerIndexes - 1 - l;
            // Tested here because the Equal rule of the sweep does not look at hidden layers.
            if (skipHidden && Hidden(l)) continue;
            selection.Layer = l;
            if (!DrawSweep(canvas, order, selection, top, printAngle)) return false;
        }
    }
    return true;
}

void TJwwDrawPasses::Draw(TCanvas& canvas) {
    // The argument is evaluated before Begin can refuse a missing GraAttribute, hence the null
    // test in front of the call.
    if (!Begin(!GraAttribute || !GraAttribute->GetShowAux())) return;
    Selection notHidden;
    notHidden.LayerRule = Selection::Rule::NotHidden;
    // The layer of an insert itself is never tested here: its contents show by their own layers.
    if (!DrawLists(canvas, drawing_.Elements, notHidden, nullptr)) return;
    if (!DrawTree(canvas, nullptr, notHidden, nullptr)) return;
    DrawBasePoint(canvas);
    // Reached only when nothing was aborted; the early returns above leave the value 1 set by
    // Begin.
    DrawInterrupted = 0;
}

// Sweeps the 256 layers upwards, or from 255 down to 0 in reverse order. Unlike in Draw, an insert
// on a hidden layer is left out as a whole unless its contents follow their own layers.
void TJwwDrawPasses::DrawInLayerOrder(TCanvas& canvas, int32_t orderMode) {
    if (!Begin(!GraAttribute || !GraAttribute->GetShowAux())) return;
    Selection selection;
    selection.LayerRule = Selection::Rule::Equal;
    LayerOrder order(drawing_);
    for (int32_t i = 0; i < kLayerIndexes; ++i) {
        const int32_t l = orderMode == kReverseLayerOrder ? kLayerIndexes - 1 - i : i;
        if (Hidden(l)) continue;
        selection.Layer = l;
        if (!DrawSweep(canvas, order, selection, nullptr, nullptr)) return;
    }
    DrawBasePoint(canvas);
    DrawInterrupted = 0;
}

void TJwwDrawPasses::DrawLayers(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                                bool skipHidden, bool obeyAuxSwitch, bool drawTemporary) {
    // Without `obeyAuxSwitch` auxiliary elements are drawn whatever the display setting says. This
    // pass draws no base-point circle.
    if (!Begin(obeyAuxSwitch && (!GraAttribute || !GraAttribute->GetShowAux()))) return;
    if (!DrawSelected(canvas, orderMode, groupFilter, layerFilter, skipHidden, drawTemporary, nullptr))
        return;
    DrawInterrupted = 0;
}

void TJwwDrawPasses::DrawForPrint(TCanvas& canvas, int32_t orderMode, int32_t groupFilter,
                                  int32_t layerFilter, bool skipHidden, bool obeyAuxSwitch,
                                  bool drawTemporary, double angle) {
    if (!Begin(obeyAuxSwitch && (!GraAttribute || !GraAttribute->GetShowAux()))) return;
    // The address is never null, so even an angle of 0 takes the transformed drawing path. The
    // angle is in radians.
    if (!DrawSelected(canvas, orderMode, groupFilter, layerFilter, skipHidden, drawTemporary, &angle)) return;
    DrawInterrupted = 0;
}

} // namespace karvo
