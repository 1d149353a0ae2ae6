// The layer-ordered passes draw from elements grouped by layer index: the canvas must get exactly the
// calls, and the abort checks must come exactly where, a walk over the whole drawing for each of the
// 256 layer indexes would make them. The walk is kept here as the reference.
#include "jww/jwwunit.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/JwwDrawers.h"
#include "jww/JwwGroupScales.h"
#include "platform/EscapeKey.h"
#include "platform/TRecordingCanvas.h"
#include "support/GuiApp.h"
#include "support/JwwModelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

using namespace karvo;
using namespace karvo::test;

namespace {

// Draws the same drawing through the model's own passes and through a plain reference walk, and
// compares the two recordings. Record runs either one on a fresh recording canvas with a counting
// escape key source, and Compare repeats that with an abort at several of the checks. Both sides
// work through shared globals: GraAttribute for layer states and draw mode, the view values,
// GroupScale and DrawInterrupted. SetUp therefore has to prepare the attributes and the view
// before a pass runs, and Record resets GroupScale before each run.
struct PassOptions {
    int32_t OrderMode = 1;
    // For both filters -1 means the whole range 0 to 15, and another value restricts the loop to
    // that one number.
    int32_t GroupFilter = -1;
    int32_t LayerFilter = -1;
    bool SkipHidden = true;
    // Only the reference walk reads this. RunPass does not hand it on, so a test that sets it must
    // also call SetShowAux(0) to make the model's passes hide the same elements.
    bool HideAuxiliary = false;
    bool DrawTemporary = true;
    bool Print = false;
    double Angle = 0;
};

// The layer-ordered pass as a walk over every list and the whole tree for each layer index.
class ReferencePass {
public:
    explicit ReferencePass(const TJwwData& doc) : doc_(doc), scales_(doc.LayerGroups), drawer_(scales_) {}

    void Run(TCanvas& canvas, const PassOptions& o) {
        // Set to 1 on entry and to 0 only after the last layer, so an early return after an abort
        // leaves it at 1.
        DrawInterrupted = 1;
        detailed_ = GraAttribute->GetDrawMode() != 0;
        // Detailed drawing starts from a reset dash phase, so that a pass does not depend on what
        // was drawn before it.
        if (detailed_) GraResetDashPhase();
        o_ = o;
        TJwwDrawTransform print;
        if (o.Print) {
            print.OwnLayer = true;
            // A plain rotation: x becomes A*x + B*y and y becomes C*x + D*y. An angle of 0.5 gives
            // A = D = 0.878, C = 0.479 and B = -0.479.
            print.A = print.D = std::cos(o.Angle);
            print.C = std::sin(o.Angle);
            print.B = -print.C;
        }
        // Null makes Lists use the untransformed draw methods, so a screen pass and a print pass
        // with angle 0 still take different paths for the top level elements.
        const TJwwDrawTransform* top = o.Print ? &print : nullptr;
        const int32_t g0 = o.GroupFilter == -1 ? 0 : o.GroupFilter,
                      g1 = o.GroupFilter == -1 ? 15 : o.GroupFilter;
        const int32_t j0 = o.LayerFilter == -1 ? 0 : o.LayerFilter,
                      j1 = o.LayerFilter == -1 ? 15 : o.LayerFilter;
        for (int32_t g = g0; g <= g1; ++g) {
            for (int32_t j = j0; j <= j1; ++j) {
                int32_t l = 16 * g + j;
                // The reversal comes after the filters have picked g and j. Group 0 and layer 3
                // give index 3 in order 1 and index 252, which is group 15 and layer 12, in order
                // 2.
                if (o.OrderMode == 2) l = 255 - l;
                // State 3 marks a hidden layer. Skipping it leaves out its block tree walk as
                // well, and with that the abort checks and the changes of GroupScale the walk
                // would bring.
                if (o.SkipHidden && GraAttribute->GetLayerState(l) == 3) continue;
                // The drawing's own elements of a layer come before the block contents shown on
                // that layer.
                if (!Lists(canvas, doc_, l, top)) return;
                if (!Tree(canvas, l)) return;
            }
        }
        DrawInterrupted = 0;
    }

private:
    template <typename T, typename A, typename Shown, typename DrawOne>
    static bool Loop(const std::vector<T, A>& items, int32_t count, const Shown& shown,
                     const DrawOne& drawOne) {
        // A negative count is taken as 0, and a count beyond the list is cut to the list's size.
        const size_t n = std::min(items.size(), static_cast<size_t>(std::max(count, 0)));
        for (size_t i = 0; i < n; ++i) {
            if (!shown(items[i])) continue;
            drawOne(items[i]);
            // The index counts all elements of the list, not just the shown ones, and a filtered
            // element skips the check along with the drawing. Twenty-five shown elements give
            // checks after 0, 10 and 20 plus the closing one, four in all; if element 10 is
            // filtered out, three remain.
            if (i % 10 == 0 && CheckDrawAbort()) return false;
        }
        // An empty list still makes this one check, so a complete Lists call makes at least seven,
        // one for each of its loops.
        return !CheckDrawAbort();
    }

    // `layer` -1 draws every layer.
    bool Lists(TCanvas& canvas, const TEntJwwElementLists& l, int32_t layer, const TJwwDrawTransform* at) {
        const bool hide = o_.HideAuxiliary, det = detailed_;
        auto on = [&](const TEntJwwBase& b) { return layer == -1 || JwwLayerIndex(b) == layer; };
        // Texts, solids and points are judged auxiliary by their pen, lines and arcs by the line
        // test below. Both need the element to be on the wanted layer too.
        auto pen = [&](const TEntJwwBase& b) { return !(hide && IsAuxiliaryPen(b)) && on(b); };
        auto line = [&](const TEntJwwBase& b) { return !(hide && IsAuxiliaryLine(b)) && on(b); };
        const TJwwElementDrawer& d = drawer_;
        const int32_t no = -1;
        // The texts are walked twice: here for the images they name, under everything else, and
        // again after the points for their characters.
        if (!Loop(
                l.Texts, l.TextCount, [&](const auto& t) { return pen(t.Base); },
                [&](const auto& t) {
                    at ? d.DrawImageTransformed(canvas, det, no, t, *at) : d.DrawImage(canvas, det, no, t);
                }))
            return false;
        if (!Loop(
                l.Solids, l.SolidCount, [&](const auto& s) { return pen(s.Base); },
                [&](const auto& s) {
                    at ? d.DrawSolidTransformed(canvas, det, no, s, *at) : d.DrawSolid(canvas, det, no, s);
                }))
            return false;
        // Set after the solids and before the lines, even when the layer has no line to show, so
        // what follows starts with an empty brush.
        canvas.Brush.Style = TBrushStyle::Clear;
        if (!Loop(
                l.Lines, l.LineCount, [&](const auto& x) { return line(x.Base); },
                [&](const auto& x) {
                    at ? d.DrawLineTransformed(canvas, det, no, x, *at) : d.DrawLine(canvas, det, no, x);
                }))
            return false;
        if (!Loop(
                l.Arcs, l.ArcCount, [&](const auto& a) { return line(a.Base); },
                [&](const auto& a) {
                    at ? d.DrawArcTransformed(canvas, det, no, a, *at) : d.DrawArc(canvas, det, no, a);
                }))
            return false;
        if (!Loop(
                l.Points, l.PointCount,
                [&](const auto& p) { return (o_.DrawTemporary || p.Temporary != 1) && pen(p.Base); },
                [&](const auto& p) {
                    at ? d.DrawPointTransformed(canvas, det, no, p, *at) : d.DrawPoint(canvas, det, no, p);
                }))
            return false;
        if (!Loop(
                l.Texts, l.TextCount, [&](const auto& t) { return pen(t.Base); },
                [&](const auto& t) {
                    at ? d.DrawTextTransformed(canvas, det, no, t, *at) : d.DrawText(canvas, det, no, t);
                }))
            return false;
        // Only the layer decides here. The hide flag goes to the drawer instead, because a
        // dimension consists of several parts and is not dropped as a whole.
        return Loop(
            l.Dimensions, l.DimensionCount, [&](const auto& m) { return on(m.Base); },
            [&](const auto& m) {
                at ? d.DrawDimensionTransformed(canvas, det, hide, no, m, *at)
                   : d.DrawDimension(canvas, det, hide, no, m);
            });
    }

    // The tree is a flat list that holds nested inserts as entries of their own, with their
    // placement already combined. Lists can therefore ignore inserts, and no recursion is needed.
    bool Tree(TCanvas& canvas, int32_t layer) {
        const size_t n =
            std::min(doc_.BlockTree.size(), static_cast<size_t>(std::max(doc_.BlockTreeCount, 0)));
        const size_t defs =
            std::min(doc_.BlockDefs.size(), static_cast<size_t>(std::max(doc_.BlockDefCount, 0)));
        for (size_t k = 0; k < n; ++k) {
            const TEntJwwBlockTree& e = doc_.BlockTree[k];
            // Set before the definition is checked, so even an entry without one changes the
            // global scale. The trace compares the final value, which makes this order part of the
            // expected result.
            GroupScale = scales_.Of(e.Base.LayerGroup);
            if (e.DefIndex < 0 || static_cast<size_t>(e.DefIndex) >= defs) continue;
            TJwwDrawTransform at;
            // The 0x40 bit of the insert's line type decides whose layer counts: with it set the
            // contents keep their own layers, without it they all follow the layer of the insert.
            at.OwnLayer = (e.Base.LineType & 0x40) != 0;
            at.X0 = e.OriginX;
            at.Y0 = e.OriginY;
            at.A = e.MatrixA;
            at.B = e.MatrixB;
            at.C = e.MatrixC;
            at.D = e.MatrixD;
            if (o_.Print) {
                // The print rotation is applied after the entry's own placement, as the product of
                // the two matrices. With a quarter turn, an origin at (10, 0) moves to (0, 10).
                const double c = std::cos(o_.Angle), s = std::sin(o_.Angle);
                at.X0 = c * e.OriginX - s * e.OriginY;
                at.Y0 = s * e.OriginX + c * e.OriginY;
                at.A = c * e.MatrixA - s * e.MatrixC;
                at.B = c * e.MatrixB - s * e.MatrixD;
                at.C = s * e.MatrixA + c * e.MatrixC;
                at.D = s * e.MatrixB + c * e.MatrixD;
            }
            const TEntJwwBlockDef& def = doc_.BlockDefs[static_cast<size_t>(e.DefIndex)];
            // Without own layers the definition is drawn whole, once, on the insert's layer. With
            // own layers it is visited for every layer index and filtered, and its lists make
            // their closing abort checks even when nothing in them is on that layer.
            if (!at.OwnLayer) {
                if (JwwLayerIndex(e.Base) != layer) continue;
                if (!Lists(canvas, def, -1, &at)) return false;
            } else if (!Lists(canvas, def, layer, &at)) {
                return false;
            }
        }
        return true;
    }

    const TJwwData& doc_;
    // Members are initialised in the order of declaration, so scales_ has to stay ahead of
    // drawer_, which is built from it.
    TJwwGroupScales scales_;
    TJwwElementDrawer drawer_;
    PassOptions o_;
    bool detailed_ = false;
};

void RunPass(const TJwwData& doc, TCanvas& canvas, const PassOptions& o, bool layerOrderCall) {
    if (layerOrderCall) {
        // This call takes the order mode alone. The reference gets the full options, so they must
        // keep their default filters when layerOrderCall is true.
        doc.DrawInLayerOrder(canvas, o.OrderMode);
    } else if (o.Print) {
        doc.DrawForPrint(canvas, o.OrderMode, o.GroupFilter, o.LayerFilter, o.SkipHidden, true,
                         o.DrawTemporary, o.Angle);
    } else {
        doc.DrawLayers(canvas, o.OrderMode, o.GroupFilter, o.LayerFilter, o.SkipHidden, true,
                       o.DrawTemporary);
    }
}

// What one pass leaves: its calls, the number of calls made at each abort check, the pass state.
struct Trace {
    std::string Calls;
    // One entry for each check, holding the number of canvas calls made so far. Equal vectors mean
    // as many checks, each at the same point of the drawing.
    std::vector<size_t> Checks;
    int32_t Interrupted = 0;
    double FinalGroupScale = 0;
};

// `abortAt` 0: no abort; otherwise the check of that number (1-based) answers true.
template <typename Run> Trace Record(const Run& run, size_t abortAt) {
    Trace t;
    TRecordingCanvas canvas(800, 600);
    SetEscapeKeySource([&] {
        t.Checks.push_back(canvas.Calls().size());
        // The entry is added before the comparison, so the first check sees a size of 1 and an
        // abortAt of 0 matches none.
        return t.Checks.size() == abortAt;
    });
    GroupScale = 1;
    run(canvas);
    // The source refers to the local trace and canvas, so it must be removed before they go out of
    // scope.
    SetEscapeKeySource({});
    t.Calls = DescribeCalls(canvas.Calls());
    t.Interrupted = DrawInterrupted;
    t.FinalGroupScale = GroupScale;
    return t;
}

std::string Sample(const std::string& name) {
    return std::string(KARVO_TEST_DATA) + "/" + name;
}

// Elements of every kind on 300 layer indexes (a few beyond group 15), auxiliary and temporary ones,
// and three levels of inserts, some keeping their contents' own layers, one naming no definition.
void Generate(TJwwData& doc) {
    // The seed is fixed, so a failure can be repeated with the same drawing.
    std::mt19937 random(26);
    auto layerBase = [&](TEntJwwBase b = {}) {
        const int32_t index = static_cast<int32_t>(random() % 300);
        // Index 299 gives group 18 and layer 11. The indexes from 256 up fall into groups 16 to
        // 18, which the sweep over groups 0 to 15 does not name.
        b.LayerGroup = static_cast<uint16_t>(index / 16);
        b.Layer = static_cast<uint16_t>(index % 16);
        b.PenColor = static_cast<uint16_t>(1 + random() % 9);
        b.LineType = static_cast<uint8_t>(1 + random() % 9);
        return b;
    };
    auto fill = [&](TEntJwwElementLists& lists, int n) {
        ListBuilder b(lists);
        for (int i = 0; i < n; ++i) {
            const double x = static_cast<double>(random() % 400), y = static_cast<double>(random() % 300);
            switch (random() % 7) {
            case 0:
                b.Line(layerBase(), x, y, x + 20, y + 5);
                break;
            case 1:
                b.Arc(layerBase(), x, y, 5 + random() % 20, 0.5, 2, 0.1, 0.7, random() % 2);
                break;
            case 2:
                b.Point(layerBase(), x, y, static_cast<int32_t>(random() % 2));
                break;
            case 3:
                b.Text(layerBase(), x, y, x + 20, y, "T" + std::to_string(i), 4, 4);
                break;
            case 4:
                b.Dimension(layerBase(), x, y, x + 30, y, "30");
                break;
            case 5:
                b.Solid(layerBase(), {x, y, x + 8, y, x + 8, y + 8, x, y + 8});
                break;
            default:
                b.Text(layerBase(), x, y, x + 10, y, "^@BMnone.bmp,10,10");
                break;
            }
        }
    };
    GiveLayerGroups(doc);
    // Each group gets a scale of its own, from 1 for group 0 to 4.75 for group 15, so a GroupScale
    // left over from the wrong group shows up in the drawing or in the trace.
    for (size_t g = 0; g < doc.LayerGroups.size(); ++g)
        doc.LayerGroups[g].Scale = 1 + static_cast<double>(g) / 4;
    fill(doc, 300);
    for (int32_t d = 1; d <= 6; ++d) {
        TEntJwwBlockDef& def = AddDefinition(doc, d);
        fill(def, 20);
        // Definitions 1 to 3 each insert one of 4 to 6, and only the insert within definition 2
        // keeps its contents' own layers.
        if (d <= 3) {
            TEntJwwBase inner = layerBase();
            if (d == 2) inner.LineType |= 0x40;
            ListBuilder(def).Insert(inner, 10, 10, 1, 1, 0.2, d + 3);
        }
    }
    ListBuilder top(doc);
    // Every third insert keeps own layers, eight of the 24. The inserts with i = 6, 13 and 20 ask
    // for the undefined number 7.
    for (int i = 0; i < 24; ++i) {
        TEntJwwBase b = layerBase();
        if (i % 3 == 0) b.LineType |= 0x40;
        top.Insert(b, static_cast<double>(random() % 300), static_cast<double>(random() % 200), 0.8, 1.2,
                   0.1 * i, 1 + i % 7); // number 7 names no definition
    }
    Finish(doc);
}

class LayerOrderTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        EnsureGuiApp();
        GraAttribute = std::make_unique<TgraAttribute>();
        GraResetDashPhase();
        if (GetParam() == "generated") {
            Generate(doc_);
        } else {
            doc_.LoadFromFile(Sample(GetParam()));
        }
        // Called before the loop below, so that the states the loop sets are the ones the passes
        // see.
        doc_.ApplyLayerAttributes();
        for (int32_t l = 0; l < TgraAttribute::LayerTableSize; ++l)
            GraAttribute->SetLayerState(l, l % 5 == 3 ? 3 : 1); // every fifth layer hidden
        GraAttribute->SetShowAux(1);
        // Fills the global DrawingExtents, which the next line reads.
        doc_.CalcExtents();
        const TExtents e = DrawingExtents;
        // The lower bound avoids a division by zero for a drawing without width or height.
        const double dx = std::max(e.MaxX - e.MinX, 1e-6), dy = std::max(e.MaxY - e.MinY, 1e-6);
        // The view fits the 800 by 600 canvas that Record creates, with a margin. Extents of 400
        // by 300 give 0.9 * 2 = 1.8 pixels per unit, and the view is then centred on the middle of
        // the extents.
        ViewScale = 0.9 * std::min(800 / dx, 600 / dy);
        ViewWidth = 800;
        ViewHeight = 600;
        ViewLeft = (e.MinX + e.MaxX) / 2 - 400 / ViewScale;
        ViewBottom = (e.MinY + e.MaxY) / 2 - 300 / ViewScale;
        ViewRight = ViewLeft + 800 / ViewScale;
        ViewTop = ViewBottom + 600 / ViewScale;
    }
    void TearDown() override { GraAttribute.reset(); }

    // The pass against the reference, whole and stopped at a few of its abort checks.
    void Compare(const PassOptions& o, bool layerOrderCall, const std::string& what) {
        auto grouped = [&](TCanvas& c) { RunPass(doc_, c, o, layerOrderCall); };
        auto reference = [&](TCanvas& c) { ReferencePass(doc_).Run(c, o); };
        // The uninterrupted reference run comes first, because its number of checks decides where
        // the later runs are stopped.
        const Trace whole = Record(reference, 0);
        ASSERT_FALSE(whole.Checks.empty()) << what;
        // With 90 checks the runs stop nowhere, at the first check, at the 30th and at the 89th,
        // the last but one.
        for (const size_t abortAt :
             {size_t{0}, size_t{1}, whole.Checks.size() / 3, whole.Checks.size() - 1}) {
            const Trace want = abortAt == 0 ? whole : Record(reference, abortAt);
            const Trace got = Record(grouped, abortAt);
            EXPECT_EQ(got.Checks, want.Checks) << what << ", abort at " << abortAt;
            EXPECT_EQ(got.Interrupted, want.Interrupted) << what << ", abort at " << abortAt;
            EXPECT_EQ(got.FinalGroupScale, want.FinalGroupScale) << what << ", abort at " << abortAt;
            // Comparing to a bool keeps two very long call lists out of the failure message.
            ASSERT_TRUE(got.Calls == want.Calls) << what << ", abort at " << abortAt;
        }
    }

    TJwwData doc_;
};

TEST_P(LayerOrderTest, GroupedPassesMakeTheCallsOfTheWalkPerLayer) {
    // An empty drawing would agree with the reference without testing anything.
    ASSERT_GT(doc_.OrderList.size(), 0u);
    for (const uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
        GraAttribute->SetDrawMode(mode);
        const std::string display = mode == 0 ? "simple" : "detailed";
        for (const int32_t order : {1, 2}) {
            const std::string name = display + " order " + std::to_string(order);
            PassOptions o;
            o.OrderMode = order;
            Compare(o, true, "DrawInLayerOrder " + name);
            Compare(o, false, "DrawLayers " + name);
            PassOptions filtered = o;
            filtered.GroupFilter = 0;
            filtered.DrawTemporary = false;
            Compare(filtered, false, "DrawLayers group 0 without temporary points " + name);
            PassOptions layer = o;
            layer.LayerFilter = 3; // hidden in every group, so only a sweep that keeps hidden layers draws it
            layer.SkipHidden = false;
            Compare(layer, false, "DrawLayers layer 3 with hidden layers " + name);
            PassOptions print = o;
            print.Print = true;
            print.Angle = 0.5;
            Compare(print, false, "DrawForPrint " + name);
        }
    }
    // Auxiliary elements hidden.
    GraAttribute->SetShowAux(0);
    // The draw mode is still 1 from the loop, so this comparison runs in detailed display.
    PassOptions o;
    o.HideAuxiliary = true;
    Compare(o, true, "DrawInLayerOrder without auxiliary elements");
}

INSTANTIATE_TEST_SUITE_P(Drawings, LayerOrderTest,
                         ::testing::Values("Test1.jww", "Test2.jww", "Test4.jww", "2blocks.jww",
                                           "copy-block.jww", "generated"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names may not contain dots or dashes: "copy-block.jww" becomes
                             // "copyblock". "generated" has no dot, so find returns npos and
                             // substr keeps the whole name.
                             std::string name = info.param.substr(0, info.param.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
