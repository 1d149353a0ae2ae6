/*
 * Draws the lines, arcs, texts and points held by a legacy drawing view, either one element at a
 * time or in whole passes. A pass starts with Begin and then runs one or more sweeps; each sweep
 * walks the element lists, filters by layer and hands what is left to the element drawer. The
 * drawer sets pen and colour first, then maps the stored coordinates and calls the Gra routines.
 * Passes report through the global DrawInterrupted, which stays set unless the pass reaches its
 * normal end.
 */
#include "legacy/LegacyDraw.h"

#include "foundation/Func_.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "legacy/LegacyAnalysis.h"
#include "platform/Cp932.h"
#include "platform/VectorState.h"

#include <numbers>

namespace karvo {

using namespace karvo::literals;

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr uint8_t kAuxiliaryLineType = 9;
constexpr int32_t kHidden = 3;
constexpr TColor kBasePointColor = 0x0000FF; // red

// Uses GraAttribute without a null check, so call it only after Begin has returned true.
bool Hidden(int32_t layerIndex) {
    return GraAttribute->GetLayerState(layerIndex) == kHidden;
}

// Must run after the entity's own pen is set, or that call would put the element's colour back.
// Colour 0 is a valid override; only negative values leave pen and font alone.
void OverridePenAndFont(TCanvas& canvas, int32_t colorOverride) {
    if (colorOverride < 0) return;
    canvas.Pen.Color = static_cast<TColor>(colorOverride);
    canvas.Font.Color = static_cast<TColor>(colorOverride);
}

// A drawing point: divided by the symbol's scale, then turned for a print.
struct Place {
    double Divisor;
    const LegacyPrintTurn* Turn;

    // Division comes before the turn, so the turn's centre is in drawing units, not stored ones:
    // with Divisor 2 a stored x of 10 becomes 5 and only then turns about CX. The unturned point
    // is copied because x and y are also the outputs of RotatePoint.
    void Map(double& x, double& y, float sx, float sy) const {
        x = sx / Divisor;
        y = sy / Divisor;
        if (Turn != nullptr) {
            const double px = x, py = y;
            RotatePoint(x, y, px, py, Turn->CX, Turn->CY, Turn->Angle);
        }
    }
    double TurnAngle() const { return Turn != nullptr ? Turn->Angle : 0.0; }
};

} // namespace

// ---- Element drawers ----

void LegacyElementDrawer::Line(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwcSen& line,
                               const LegacyPrintTurn* turn) const {
    GraSetEntityPen(canvas, line.Layer, line.Color, line.LineType, GraAttribute->GetPenWidth(line.Color));
    OverridePenAndFont(canvas, colorOverride);
    const Place at{drawing_.Divisor, turn};
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    at.Map(x1, y1, line.X1, line.Y1);
    at.Map(x2, y2, line.X2, line.Y2);
    if (detailed)
        GraTypedSegment(line.Layer, line.LineType, canvas, x1, y1, x2, y2);
    else
        GraSegment(canvas, x1, y1, x2, y2);
}

void LegacyElementDrawer::Arc(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwcEnko& arc,
                              const LegacyPrintTurn* turn) const {
    GraSetEntityPen(canvas, arc.Layer, arc.Color, arc.LineType, GraAttribute->GetPenWidth(arc.Color));
    OverridePenAndFont(canvas, colorOverride);
    const Place at{drawing_.Divisor, turn};
    double cx = 0, cy = 0;
    at.Map(cx, cy, arc.CX, arc.CY);
    const double r = arc.Radius / drawing_.Divisor;
    // Tilt is stored in degrees while the print turn is already in radians, so only the tilt is
    // converted: a tilt of 90 with a quarter turn gives pi. The turn goes into the tilt alone; the
    // start angle below must not receive it a second time.
    const double tilt = arc.Tilt * kDegree + at.TurnAngle();
    bool full = false;
    const double sweep = LegacyArcSweep(arc, full) * kDegree;
    const double start = arc.StartAngle * kDegree;
    if (detailed) {
        // A full ellipse ignores the stored start angle and runs from 0 through 2 pi.
        if (full)
            GraTypedArc(arc.Layer, arc.LineType, canvas, cx, cy, r, arc.Flatness, tilt, 0,
                        2 * std::numbers::pi);
        else
            GraTypedArc(arc.Layer, arc.LineType, canvas, cx, cy, r, arc.Flatness, tilt, start, sweep);
    } else if (full) {
        GraEllipse(canvas, cx, cy, r, arc.Flatness, tilt);
    } else {
        GraArc(canvas, cx, cy, r, arc.Flatness, tilt, start, sweep);
    }
}

void LegacyElementDrawer::Text(TCanvas& canvas, int32_t colorOverride, const TEntJwcMoji2& text,
                               const LegacyPrintTurn* turn) const {
    const TEntJwcMojiStyle* style = drawing_.StyleOf(text);
    // Leaves before GroupScale, pen or font are touched.
    if (style == nullptr) return;
    // A layer index holds the group in its high four bits and the layer in its low four: 0x25 is
    // group 2, layer 5. GroupScale is a global that is set again for each text; a symbol has no
    // groups and so gets 1.0.
    const size_t group = text.Layer >> 4;
    GroupScale = group < drawing_.Groups.size() ? drawing_.Groups[group].Scale : 1.0;
    GraSetEntityPen(canvas, text.Layer, style->Color, 1, 0);
    OverridePenAndFont(canvas, colorOverride);
    // Tenths of a millimetre to millimetres: a stored height of 35 gives 3.5.
    double height = style->Height * 0.1, width = style->Width * 0.1;
    const double spacing = style->Spacing * 0.1;
    const bool vertical = IsVerticalJwcText(text);
    // Vertical text uses the face with the @ prefix, the Windows convention for glyphs turned for
    // vertical writing, and needs height and width exchanged to match.
    if (vertical) SwapDoubles(height, width);
    const std::string face = vertical ? "@ＭＳ ゴシック"_sjis : "ＭＳ ゴシック"_sjis;
    const Place at{drawing_.Divisor, turn};
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    at.Map(x1, y1, text.X1, text.Y1);
    at.Map(x2, y2, text.X2, text.Y2);
    GraTextEntity(canvas, 0, face, x1, y1, x2, y2, height, width, spacing, text.Text);
}

void LegacyElementDrawer::Point(TCanvas& canvas, int32_t colorOverride, const TEntJwcTen& point,
                                const LegacyPrintTurn* turn) const {
    double x = 0, y = 0;
    Place{drawing_.Divisor, turn}.Map(x, y, point.X, point.Y);
    GraPointEntity(canvas, 0, 0, x, y, 0, 1, point.Layer, point.Color, colorOverride, 0);
}

void LegacyElementDrawer::VirtualPoint(TCanvas& canvas, int32_t colorOverride, const TEntJwcTen& point,
                                       const LegacyPrintTurn* turn) const {
    double x = 0, y = 0;
    Place{drawing_.Divisor, turn}.Map(x, y, point.X, point.Y);
    // Layer -1 and colour 2 take the place of the point's own layer and colour, which Point passes
    // on.
    GraPointEntity(canvas, 1, 0, x, y, 0, 1, -1, 2, colorOverride, 0);
}

// ---- Passes ----

bool LegacyDrawPasses::Sweep::Selects(uint8_t layer) const {
    // A single layer index overrides everything below, the hidden test included, so callers that
    // set Layer must test Hidden themselves. With filters, GroupFilter 2 and LayerFilter 5
    // together select only index 0x25.
    if (Layer >= 0) return layer == Layer;
    if (GroupFilter >= 0 && (layer >> 4) != GroupFilter) return false;
    if (LayerFilter >= 0 && (layer & 0x0F) != LayerFilter) return false;
    return !SkipHidden || !Hidden(layer);
}

bool LegacyDrawPasses::Begin() {
    ClearUpperVectorState();
    // Set before the attribute check, so a pass that cannot start also counts as interrupted.
    DrawInterrupted = 1;
    if (!GraAttribute) return false;
    detailed_ = GraAttribute->GetDrawMode() != 0;
    if (detailed_) GraResetDashPhase();
    return true;
}

bool LegacyDrawPasses::DrawSweep(TCanvas& canvas, const Sweep& sweep, const LegacyPrintTurn* turn) {
    const bool hideAux = sweep.SkipAuxiliary && !GraAttribute->GetShowAux();
    // One kind: the abort check after each drawn element whose number is a multiple of 10.
    auto walk = [&](const auto& list, size_t firstNumber, auto&& shown, auto&& draw) {
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            if (!shown(e)) continue;
            draw(e);
            // Filtered elements never get here, so if element 10 is not shown the next check
            // within the list comes at element 20 or later. With firstNumber 1, list index 9 is
            // slot 10.
            if ((i + firstNumber) % 10 == 0 && CheckDrawAbort()) return false;
        }
        return true;
    };
    auto selected = [&](const auto& e) { return sweep.Selects(e.Layer); };
    auto curveShown = [&](const auto& e) {
        return selected(e) && !(hideAux && e.LineType == kAuxiliaryLineType);
    };
    const bool d = detailed_;
    // The check after a list runs even when nothing in it was drawn, so a pass over sparse layers
    // can still be stopped.
    if (!walk(drawing_.Lines, 0, curveShown,
              [&](const TEntJwcSen& e) { drawer_.Line(canvas, d, -1, e, turn); }) ||
        CheckDrawAbort())
        return false;
    if (!walk(drawing_.Arcs, 0, curveShown,
              [&](const TEntJwcEnko& e) { drawer_.Arc(canvas, d, -1, e, turn); }) ||
        CheckDrawAbort())
        return false;
    if (!walk(drawing_.Texts, 0, selected,
              [&](const TEntJwcMoji2& e) { drawer_.Text(canvas, -1, e, turn); }) ||
        CheckDrawAbort())
        return false;
    if (!walk(drawing_.Points, 0, selected, [&](const TEntJwcTen& e) { drawer_.Point(canvas, -1, e, turn); }))
        return false;
    // Points are a symbol's last kind, so it finishes without a further abort check. A drawing
    // still checks here, even when its virtual points are switched off.
    if (drawing_.IsSymbol) return true;
    if (CheckDrawAbort()) return false;
    if (!sweep.VirtualPoints) return true;
    // Virtual points are numbered by their slots, from 1.
    return walk(drawing_.VirtualPoints, 1, selected,
                [&](const TEntJwcTen& e) { drawer_.VirtualPoint(canvas, -1, e, turn); });
}

void LegacyDrawPasses::DrawBasePoint(TCanvas& canvas) const {
    if (!drawing_.IsSymbol || !GraAttribute->GetShowBasePoint()) return;
    GraSetPen(canvas, kBasePointColor, 0, 2);
    // The circle sits at the symbol's origin, and its radius is divided by the view scale: at
    // ViewScale 2 it is 2.5.
    GraEllipse(canvas, 0, 0, 5 / ViewScale, 1, 0);
}

void LegacyDrawPasses::Draw(TCanvas& canvas) {
    if (!Begin()) return;
    if (!DrawSweep(canvas, Sweep{}, nullptr)) return;
    DrawBasePoint(canvas);
    DrawInterrupted = 0;
}

void LegacyDrawPasses::DrawInLayerOrder(TCanvas& canvas, int32_t mode) {
    if (!Begin()) return;
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t d = mode == 2 ? 255 - i : i;
        // Tested here because a sweep with a single Layer does not look at the hidden state. It
        // also saves walking all the lists for a hidden layer.
        if (Hidden(d)) continue;
        Sweep sweep;
        sweep.Layer = d;
        if (!DrawSweep(canvas, sweep, nullptr)) return;
    }
    DrawBasePoint(canvas);
    DrawInterrupted = 0;
}

void LegacyDrawPasses::DrawLayers(TCanvas& canvas, int32_t mode, int32_t group, int32_t layer,
                                  bool respectHidden, bool respectAuxiliary, bool drawVirtualPoints,
                                  const LegacyPrintTurn* turn) {
    if (!Begin()) return;
    Sweep sweep;
    sweep.SkipHidden = respectHidden;
    sweep.SkipAuxiliary = respectAuxiliary;
    sweep.VirtualPoints = drawVirtualPoints;
    // One sweep keeps the elements in list order across layers; the other modes walk the lists
    // once per layer index. Neither way draws the base point.
    if (mode == 0) {
        sweep.GroupFilter = group < 0 ? -1 : group;
        sweep.LayerFilter = layer < 0 ? -1 : layer;
        if (!DrawSweep(canvas, sweep, turn)) return;
        DrawInterrupted = 0;
        return;
    }
    // A negative filter opens the full range 0 to 15. Group 3 with any layer gives indices 48 to
    // 63; in mode 2 these become 207 down to 192, which is group 12.
    const int32_t g0 = group < 0 ? 0 : group, g1 = group < 0 ? 15 : group;
    const int32_t l0 = layer < 0 ? 0 : layer, l1 = layer < 0 ? 15 : layer;
    for (int32_t g = g0; g <= g1; ++g) {
        for (int32_t l = l0; l <= l1; ++l) {
            int32_t index = g * 16 + l;
            if (mode == 2) index = 255 - index;
            // A filter outside 0..15 selects nothing.
            if (index < 0 || index > 255) continue;
            if (respectHidden && Hidden(index)) continue;
            sweep.Layer = index;
            if (!DrawSweep(canvas, sweep, turn)) return;
        }
    }
    DrawInterrupted = 0;
}

} // namespace karvo
