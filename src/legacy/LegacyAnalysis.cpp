/*
 * Turns the element lists of a LegacyDrawingView into coordinate text, extents, counts, a text
 * tally and pick results. Coordinate text takes the stored numbers as they are, while picks divide
 * them by the view's Divisor before comparing them with the pointer position. Angles are stored in
 * degrees, and LegacyArcSweep decides for both extents and picks how far an arc runs and whether
 * it is closed. Two pieces of state are shared with the rest of the program: picks read
 * GraAttribute to skip what is hidden, and CalcLegacyExtents writes DrawingExtents.
 */
#include "legacy/LegacyAnalysis.h"

#include "foundation/CoordTextLines.h"
#include "foundation/Func_.h"
#include "foundation/NameTally.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/graph_f.h"
#include "legacy/LegacyFile.h"
#include "platform/AtomicFile.h"

#include <cmath>
#include <numbers>

namespace karvo {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Lines and arcs of this type are left out of picks while auxiliary elements are not shown.
constexpr uint8_t kAuxiliaryLineType = 9;

// The layer byte holds the group in its upper four bits and the layer in its lower four: 0x3A is
// group 3, layer 10.
int32_t GroupOf(uint8_t layer) {
    return layer >> 4;
}

int32_t LayerOf(uint8_t layer) {
    return layer & 0x0F;
}

// The coordinate-text lines of a JWC drawing or JWK symbol: a line begins with the element's number,
// group and layer. mode 1: TAB-separated.
class CoordLineWriter : public CoordTextLines {
public:
    CoordLineWriter(ByteSink& sink, int32_t mode) : CoordTextLines(sink, mode == 1) {}

    void Begin(const char* keyword, size_t number, uint8_t layer) {
        Keyword(keyword);
        Int(static_cast<int64_t>(number));
        Int(GroupOf(layer));
        Int(LayerOf(layer));
    }
    void Zero() { Int(0); }
    void Real(float value) { AppendLegacyReal(Field(), value); }
};

// State 3 is the hidden one. Without a GraAttribute object no layer counts as hidden, so picks
// then reach every layer.
bool LayerHidden(uint8_t layer) {
    return GraAttribute && GraAttribute->GetLayerState(layer) == 3;
}

bool AuxiliaryHidden() {
    return GraAttribute && !GraAttribute->GetShowAux();
}

// The point of an arc at `degrees` of its own frame.
void ArcPointAt(const TEntJwcEnko& arc, double degrees, double& x, double& y) {
    // The angle is the parameter of the ellipse, not the direction seen from the centre. The point
    // is flattened first, then turned by Tilt, then moved to the centre. With Radius 10, Flatness
    // 0.5, Tilt 90 and degrees 90, u is 0 and v is 5, which gives (CX - 5, CY).
    const double t = degrees * kDegree, tilt = arc.Tilt * kDegree;
    const double u = arc.Radius * std::cos(t), v = arc.Radius * arc.Flatness * std::sin(t);
    x = arc.CX + u * std::cos(tilt) - v * std::sin(tilt);
    y = arc.CY + u * std::sin(tilt) + v * std::cos(tilt);
}

double Mod360(double degrees) {
    // fmod keeps the sign of its first argument, so -30 stays -30 and needs the 360 added to
    // become 330.
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360;
    return d;
}

// Passes to grow the two ends of an open arc and those quarter points of its own frame that the
// sweep covers. A full ellipse has no ends, so it passes the four quarter points only.
template <typename Grow> void ForEachArcExtremePoint(const TEntJwcEnko& arc, Grow&& grow) {
    bool full = false;
    const double sweep = LegacyArcSweep(arc, full);
    double x = 0, y = 0;
    if (!full) {
        for (double a : {static_cast<double>(arc.StartAngle), static_cast<double>(arc.EndAngle)}) {
            ArcPointAt(arc, a, x, y);
            grow(x, y);
        }
    }
    const double start = Mod360(arc.StartAngle);
    for (double q : {0.0, 90.0, 180.0, 270.0}) {
        // Distance from the start angle forward to the quarter point. For an arc from 300 to 60
        // the sweep is 120: the point at 0 lies 60 away and is taken, the one at 90 lies 150 away
        // and is not. With a start of 0 the point at 0 gets 360 and is passed over, but it was
        // already passed on as the arc's end.
        const double distance = q == 0 ? 360 - start : Mod360(q - start);
        if (full || distance <= sweep) {
            ArcPointAt(arc, q, x, y);
            grow(x, y);
        }
    }
}

// A text whose style can't be found gets height 0. Vertical text takes the style's width, since
// its characters run along the other axis.
double TextBoxHeight(const LegacyDrawingView& drawing, const TEntJwcMoji2& text) {
    const TEntJwcMojiStyle* style = drawing.StyleOf(text);
    if (style == nullptr) return 0;
    return (IsVerticalJwcText(text) ? style->Width : style->Height) * 0.1;
}

} // namespace

double LegacyLayerScale(double groupScale) {
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // in 1. A scale of 50 gives 0.02.
    if (!(groupScale > 0) || !std::isfinite(groupScale)) return 1.0;
    const double scale = 1.0 / groupScale;
    return std::isfinite(scale) ? scale : 1.0;
}

// An arc from 350 to 10 has a difference of -340 and a sweep of 20. Equal angles, or 0 and 360,
// give a sweep of 0 and set full, so callers must look at full before they use the sweep. The test
// against 360 catches a tiny negative difference, which rounds up to 360 when 360 is added.
double LegacyArcSweep(const TEntJwcEnko& arc, bool& full) {
    const double sweep = Mod360(static_cast<double>(arc.EndAngle) - arc.StartAngle);
    full = std::fabs(sweep) < 1e-14 || std::fabs(sweep - 360) < 1e-14;
    return sweep;
}

// ---- Coordinate text ----

bool WriteLegacyCoordText(const LegacyDrawingView& drawing, int32_t mode, ByteSink& sink) {
    CoordLineWriter out(sink, mode);
    for (size_t i = 0; i < drawing.Lines.size(); ++i) {
        const TEntJwcSen& e = drawing.Lines[i];
        // Numbers start at 1 and start over for each kind of element.
        out.Begin("LINE", i + 1, e.Layer);
        out.Int(e.Color);
        out.Int(e.LineType);
        for (float v : {e.X1, e.Y1, e.X2, e.Y2})
            out.Real(v);
        out.End();
    }
    for (size_t i = 0; i < drawing.Arcs.size(); ++i) {
        const TEntJwcEnko& e = drawing.Arcs[i];
        out.Begin("ENKO", i + 1, e.Layer);
        out.Int(e.Color);
        out.Int(e.LineType);
        for (float v : {e.CX, e.CY, e.Radius, e.Flatness, e.StartAngle, e.EndAngle, e.Tilt})
            out.Real(v);
        out.End();
    }
    for (size_t i = 0; i < drawing.Points.size(); ++i) {
        const TEntJwcTen& e = drawing.Points[i];
        out.Begin("TEN", i + 1, e.Layer);
        out.Int(e.Color);
        // Stands in the column where LINE and ENKO have their line type, so the coordinates begin
        // at the same field.
        out.Zero();
        out.Real(e.X);
        out.Real(e.Y);
        out.End();
    }
    // Numbered by their slots, from 1.
    for (size_t i = 0; i < drawing.VirtualPoints.size(); ++i) {
        const TEntJwcTen& e = drawing.VirtualPoints[i];
        out.Begin("VTEN", i + 1, e.Layer);
        // Neither colour nor line type is written for a virtual point; the two zeros hold those
        // columns.
        out.Zero();
        out.Zero();
        out.Real(e.X);
        out.Real(e.Y);
        out.End();
    }
    for (size_t i = 0; i < drawing.Texts.size(); ++i) {
        const TEntJwcMoji2& e = drawing.Texts[i];
        out.Begin("MOJI", i + 1, e.Layer);
        // Two zeros hold the colour and line type columns here too, and the style number follows
        // as an extra field before the coordinates.
        out.Zero();
        out.Zero();
        out.Int(e.StyleNumber);
        for (float v : {e.X1, e.Y1, e.X2, e.Y2})
            out.Real(v);
        out.Text(e.Text);
        out.End();
    }
    // The calls above give no result that is checked here, so this is the only success value a
    // caller gets.
    return out.Flush();
}

bool ExportLegacyCoordText(const LegacyDrawingView& drawing, int32_t mode, const std::string& path) {
    AtomicFile file(path);
    if (!file.Open()) return false;
    if (!WriteLegacyCoordText(drawing, mode, file)) return false;
    return file.Commit();
}

// ---- Extents ----

void CalcLegacyExtents(const LegacyDrawingView& drawing, TExtents& own) {
    const double s = drawing.Divisor;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool started = false;
    // The first point sets both corners and later ones widen them. Without this switch the zeros
    // above would pull the origin into every drawing's extents.
    auto grow = [&](double x, double y) {
        if (started) {
            GrowExtents(minX, minY, maxX, maxY, x, y, s);
        } else {
            StartExtents(minX, minY, maxX, maxY, x, y, s);
            started = true;
        }
    };
    // A symbol is seeded with its origin, so it always has extents. A drawing is seeded with a
    // point of its first element, taken from the first list that isn't empty. With arcs but no
    // lines that point is the centre of the first arc, which therefore counts towards the box.
    if (drawing.IsSymbol) {
        // The base point.
        StartExtents(minX, minY, maxX, maxY, 0, 0, 1);
        started = true;
    } else if (!drawing.Lines.empty()) {
        grow(drawing.Lines.front().X1, drawing.Lines.front().Y1);
    } else if (!drawing.Arcs.empty()) {
        grow(drawing.Arcs.front().CX, drawing.Arcs.front().CY);
    } else if (!drawing.Texts.empty()) {
        grow(drawing.Texts.front().X1, drawing.Texts.front().Y1);
    } else if (!drawing.Points.empty()) {
        grow(drawing.Points.front().X, drawing.Points.front().Y);
    } else if (!drawing.VirtualPoints.empty()) {
        grow(drawing.VirtualPoints.front().X, drawing.VirtualPoints.front().Y);
    }
    if (!started) {
        // Nothing to measure: the view keeps the extents it has, the document has none of its own.
        own = TExtents{};
        return;
    }
    for (const TEntJwcSen& e : drawing.Lines) {
        grow(e.X1, e.Y1);
        grow(e.X2, e.Y2);
    }
    for (const TEntJwcEnko& e : drawing.Arcs)
        ForEachArcExtremePoint(e, grow);
    for (const TEntJwcMoji2& e : drawing.Texts) {
        grow(e.X1, e.Y1);
        grow(e.X2, e.Y2);
    }
    for (const TEntJwcTen& e : drawing.Points)
        grow(e.X, e.Y);
    for (const TEntJwcTen& e : drawing.VirtualPoints)
        grow(e.X, e.Y);
    // Extents that no finite point reached stay as the view had them.
    if (!(minX <= maxX) || !(minY <= maxY)) {
        own = TExtents{};
        return;
    }
    // Reached only with usable corners, so the shared extents and the document's own change
    // together.
    DrawingExtents = TExtents{minX, minY, maxX, maxY};
    own = DrawingExtents;
}

// ---- Counts ----

void CountLegacyByLayer(const LegacyDrawingView& drawing, int32_t group, int32_t layer, int32_t& lines,
                        int32_t& arcs, int32_t& points, int32_t& virtualPoints, int32_t& texts) {
    // Each filter is tested on its own: group 2 with layer -1 takes the bytes 0x20 to 0x2F, and -1
    // for both takes every element.
    auto matches = [&](uint8_t b) {
        return (group == -1 || GroupOf(b) == group) && (layer == -1 || LayerOf(b) == layer);
    };
    auto count = [&](const auto& list) {
        int32_t n = 0;
        for (const auto& e : list)
            n += matches(e.Layer) ? 1 : 0;
        return n;
    };
    lines = count(drawing.Lines);
    arcs = count(drawing.Arcs);
    points = count(drawing.Points);
    virtualPoints = count(drawing.VirtualPoints);
    texts = count(drawing.Texts);
}

void CountLegacyByColor(const LegacyDrawingView& drawing, int32_t color, int32_t& lines, int32_t& arcs,
                        int32_t& points) {
    auto count = [&](const auto& list) {
        int32_t n = 0;
        for (const auto& e : list)
            n += e.Color == color ? 1 : 0;
        return n;
    };
    lines = count(drawing.Lines);
    arcs = count(drawing.Arcs);
    points = count(drawing.Points);
}

void CountLegacyByLineType(const LegacyDrawingView& drawing, int32_t lineType, int32_t& lines, int32_t& arcs,
                           int32_t& texts) {
    auto count = [&](const auto& list) {
        int32_t n = 0;
        for (const auto& e : list)
            n += e.LineType == lineType ? 1 : 0;
        return n;
    };
    lines = count(drawing.Lines);
    arcs = count(drawing.Arcs);
    // Texts carry a style number instead of a line type, so the shared lambda can't count them.
    texts = 0;
    for (const TEntJwcMoji2& e : drawing.Texts)
        texts += e.StyleNumber == lineType ? 1 : 0;
}

void ListLegacyTexts(const LegacyDrawingView& drawing) {
    NameTallyAppender tally;
    for (const TEntJwcMoji2& e : drawing.Texts)
        tally.Add(e.Text, 1);
}

// ---- Picks ----

bool FindLegacyElementAt(const LegacyDrawingView& drawing, int32_t& kind, int32_t& index, double x, double y,
                         double tolerance, bool snap, double& snapX, double& snapY) {
    // Outputs are cleared first, so a miss hands back kind 0 and index 0 and not what the caller
    // had in them. Index 0 alone doesn't mean a miss, since it is also the first element.
    kind = 0;
    index = 0;
    snapX = 0;
    snapY = 0;
    const double s = drawing.Divisor;
    const bool hideAux = AuxiliaryHidden();
    auto found = [&](int32_t k, size_t i) {
        kind = k;
        index = static_cast<int32_t>(i);
        return true;
    };
    // Writes the snap position whether or not the caller asked for snapping, because a point can
    // only snap to itself.
    auto pointHit = [&](const TEntJwcTen& e) {
        if (LayerHidden(e.Layer) || !HitTestPoint(e.X / s, e.Y / s, x, y, tolerance)) return false;
        snapX = e.X / s;
        snapY = e.Y / s;
        return true;
    };
    // Points are tried before lines and arcs, so a point lying on a line can still be picked.
    // Within a list the lowest index wins, not the nearest element.
    for (size_t i = 0; i < drawing.Points.size(); ++i)
        if (pointHit(drawing.Points[i])) return found(3, i);
    // Virtual points report their slot, counted from 1, to match the VTEN numbers; the other kinds
    // report the index in their list, counted from 0.
    for (size_t i = 0; i < drawing.VirtualPoints.size(); ++i)
        if (pointHit(drawing.VirtualPoints[i])) return found(4, i + 1);
    for (size_t i = 0; i < drawing.Lines.size(); ++i) {
        const TEntJwcSen& e = drawing.Lines[i];
        if (LayerHidden(e.Layer) || (hideAux && e.LineType == kAuxiliaryLineType)) continue;
        const double x1 = e.X1 / s, y1 = e.Y1 / s, x2 = e.X2 / s, y2 = e.Y2 / s;
        // With snap the test is made against the ends of the line, so a pointer on the middle of a
        // long line is a hit only without snap.
        const bool hit = snap ? SnapToSegmentEnd(snapX, snapY, x1, y1, x2, y2, x, y, tolerance)
                              : HitTestSegment(x1, y1, x2, y2, x, y, tolerance);
        if (hit) return found(1, i);
    }
    for (size_t i = 0; i < drawing.Arcs.size(); ++i) {
        const TEntJwcEnko& e = drawing.Arcs[i];
        if (LayerHidden(e.Layer) || (hideAux && e.LineType == kAuxiliaryLineType)) continue;
        bool full = false;
        // For a full ellipse this value is close to 0 or to a whole turn and says nothing, so the
        // branches below choose by full and leave it unused.
        const double sweep = LegacyArcSweep(e, full) * kDegree;
        const double cx = e.CX / s, cy = e.CY / s, r = e.Radius / s, k = e.Flatness, tilt = e.Tilt * kDegree;
        const double start = e.StartAngle * kDegree;
        bool hit = false;
        if (full)
            hit = snap ? SnapToEllipse(snapX, snapY, cx, cy, r, k, tilt, x, y, tolerance)
                       : HitTestEllipse(cx, cy, r, k, tilt, x, y, tolerance);
        else
            hit = snap ? SnapToArc(snapX, snapY, cx, cy, r, k, start, sweep, tilt, x, y, tolerance)
                       : HitTestArc(cx, cy, r, k, start, sweep, tilt, x, y, tolerance);
        if (hit) return found(2, i);
    }
    for (size_t i = 0; i < drawing.Texts.size(); ++i) {
        const TEntJwcMoji2& e = drawing.Texts[i];
        if (LayerHidden(e.Layer)) continue;
        // The height comes from the text's style and, unlike the coordinates below, is not divided
        // by the Divisor.
        const double h = TextBoxHeight(drawing, e);
        const double x1 = e.X1 / s, y1 = e.Y1 / s, x2 = e.X2 / s, y2 = e.Y2 / s;
        const bool hit = snap ? SnapToTextEnd(snapX, snapY, x1, y1, x2, y2, h, x, y, tolerance)
                              : HitTestTextBox(x1, y1, x2, y2, h, x, y, tolerance);
        if (hit) return found(drawing.TextKind(), i);
    }
    // Clears the position again, so a miss returns 0, 0 whatever the snap tests above have left in
    // it.
    snapX = 0;
    snapY = 0;
    return false;
}

} // namespace karvo
