// Point elements: temporary points, plain dots and the point-code symbols.
#include "foundation/UnitGra.h"

#include "foundation/Func_.h"
#include "foundation/UnitGval.h"

#include <cmath>
#include <numbers>

namespace karvo {

namespace {

// Draws one point element: a temporary marker returns early, and any other code picks the symbol
// in a switch. Before the switch the pen is set, unless the symbol sets its own, the brush is
// cleared and a useless scale is replaced, so a branch changes just what differs. Corners and line
// ends are laid out in a TSymbolFrame, which scales, turns and moves them; circles take the centre
// and a radius directly. Polygons travel through the shared WorldPoints list, so a caller's own
// points there do not survive them.
constexpr double kDeg = std::numbers::pi / 180;
constexpr double kTemporaryRadius = 3; // pixels
constexpr double kUnit = 1.25;         // half side of squares and crosses, circle radius
constexpr double kArrowLength = 7.5;
constexpr double kWaveRadius = 2.5;
// Distance from centre to corner: the corners stand 5/3 above and 5/6 below the centre, so the
// triangle is 2.5 high, the same as the side of the square.
constexpr double kTriangleRadius = 5.0 / 3.0;
constexpr double kSmallestScale = 1e-8;

// The symbol frame of one point: u along the point's angle, v to its left, in
// millimetres times the scale.
struct TSymbolFrame {
    double x, y, angle, scale;

    // The offset is scaled and turned about 0, 0 before the position is added, so scale and angle
    // do not move the point itself. At scale 2 and angle 0, At(-7.5, 1.25) lies 15 behind the
    // point and 2.5 to its left.
    TWorldPoint At(double u, double v) const {
        return {x + RotateX(u * scale, v * scale, 0, 0, angle),
                y + RotateY(u * scale, v * scale, 0, 0, angle)};
    }
    // Degrees count from the u axis towards v: Polar(1.25, 45) is At(0.884, 0.884). The point's
    // own angle is added later by At.
    TWorldPoint Polar(double radius, double degrees) const {
        return At(radius * std::cos(degrees * kDeg), radius * std::sin(degrees * kDeg));
    }
};

void Segment(TCanvas& canvas, const TWorldPoint& a, const TWorldPoint& b) {
    GraSegment(canvas, a.X, a.Y, b.X, b.Y);
}

// Joins the points in order and back to the first.
void ClosedSegments(TCanvas& canvas, std::initializer_list<TWorldPoint> points) {
    // The list must hold at least one point, because the first is read again for the closing
    // segment.
    const TWorldPoint* first = points.begin();
    const TWorldPoint* previous = first;
    for (const TWorldPoint* p = first + 1; p != points.end(); ++p) {
        Segment(canvas, *previous, *p);
        previous = p;
    }
    Segment(canvas, *previous, *first);
}

// GraWorldPolygon reads its corners from the global list and count, so both are filled together
// and emptied again afterwards.
void Polygon(TCanvas& canvas, std::initializer_list<TWorldPoint> points) {
    WorldPoints.assign(points.begin(), points.end());
    WorldPointCount = static_cast<int32_t>(WorldPoints.size());
    GraWorldPolygon(canvas);
    WorldPoints.clear();
    WorldPointCount = 0;
}

// The tip lies on the point itself and the tail 7.5 behind it, 2.5 wide.
void ArrowPolygon(TCanvas& canvas, const TSymbolFrame& f) {
    Polygon(canvas, {f.At(0, 0), f.At(-kArrowLength, kUnit), f.At(-kArrowLength, -kUnit)});
}

void SquarePolygon(TCanvas& canvas, const TSymbolFrame& f) {
    Polygon(canvas, {f.At(-kUnit, -kUnit), f.At(kUnit, -kUnit), f.At(kUnit, kUnit), f.At(-kUnit, kUnit)});
}

// The codes whose symbols begin by setting the pen (and the brush) of their own: the filled ones.
bool SetsItsOwnPen(int32_t code) {
    // Must agree with the switch in GraPointEntity: a code listed here whose branch does not call
    // setPen would draw with whatever pen was left on the canvas. Code 12, for example, falls to
    // the default branch, which sets one.
    return code == -3 || code == 0 || code == 5 || code == 6 || code == 7 || code < -7 || code > 11;
}

} // namespace

void GraPointEntity(TCanvas& canvas, int32_t temporary, int32_t code, double x, double y, double angle,
                    double scale, int32_t layerIndex, int32_t penNumber, int32_t colorOverride,
                    int32_t penWidth) {
    const bool overridden = colorOverride != -1;
    const TColor overrideColor = static_cast<TColor>(colorOverride);

    if (temporary == 1) {
        GraSetEntityPen(canvas, layerIndex, penNumber, 1, 0);
        if (overridden) canvas.Pen.Color = overrideColor;
        // Dividing by ViewScale keeps the marker the same size on screen at every zoom: at 10
        // pixels per unit the radius is 0.3 units.
        GraEllipse(canvas, x, y, kTemporaryRadius / ViewScale, 1, 0);
        return;
    }

    const double ownWidth = GraAttribute->GetPenWidth(penNumber);
    // penWidth counts hundredths, so 25 gives 0.25, and 0 falls back to the width of the pen
    // number.
    const double lineWidth = penWidth == 0 ? ownWidth : penWidth * 0.01;
    // A symbol that sets its own pen first would overwrite the whole of this one (dots are most
    // points of a drawing).
    if (!SetsItsOwnPen(code)) {
        GraSetEntityPen(canvas, layerIndex, penNumber, 1, lineWidth);
        if (overridden) canvas.Pen.Color = overrideColor;
    }
    canvas.Brush.Style = TBrushStyle::Clear;
    // Catches zero and negative scales, and must come before the frame is built, since the frame
    // copies the scale.
    if (scale <= kSmallestScale) scale = 1;

    // A pen or brush set for the symbol takes the override colour on both.
    auto setPen = [&](double width) {
        GraSetEntityPen(canvas, layerIndex, penNumber, 1, width);
        if (overridden) canvas.Pen.Color = overrideColor;
    };
    auto setBrush = [&](int32_t layer, int32_t pen) {
        GraSetEntityBrush(canvas, layer, pen, 1);
        if (overridden) {
            canvas.Pen.Color = overrideColor;
            canvas.Brush.Color = overrideColor;
        }
    };
    auto elementBrush = [&] { setBrush(layerIndex, penNumber); };
    auto backgroundBrush = [&] { setBrush(-1, -1); };
    // Keeps a dot at least one pixel in radius: at 20 pixels per unit nothing smaller than 0.05
    // units is passed on.
    auto minRadius = [](double r) { return r < 1 / ViewScale ? 1 / ViewScale : r; };

    const TSymbolFrame f{x, y, angle, scale};
    switch (code) {
    case -7:
        Segment(canvas, f.Polar(kUnit, 45), f.Polar(kUnit, 225));
        Segment(canvas, f.Polar(kUnit, 135), f.Polar(kUnit, 315));
        break;
    case -6:
        ClosedSegments(canvas, {f.Polar(kTriangleRadius, 90), f.Polar(kTriangleRadius, 210),
                                f.Polar(kTriangleRadius, 330)});
        break;
    case -5:
        ClosedSegments(canvas,
                       {f.At(-kUnit, -kUnit), f.At(kUnit, -kUnit), f.At(kUnit, kUnit), f.At(-kUnit, kUnit)});
        break;
    case -4:
        Segment(canvas, f.At(0, kUnit), f.At(0, -kUnit));
        Segment(canvas, f.At(-kUnit, 0), f.At(kUnit, 0));
        break;
    case -3:
        setPen(ownWidth);
        elementBrush();
        GraEllipse(canvas, x, y, minRadius(ownWidth * scale), 1, 0);
        break;
    case -2:
    case 4:
        GraEllipse(canvas, x, y, kUnit * scale, 1, 0);
        break;
    case -1:
        Segment(canvas, f.At(0, kUnit), f.At(0, -kUnit));
        Segment(canvas, f.Polar(kUnit, 30), f.Polar(kUnit, 210));
        Segment(canvas, f.Polar(kUnit, 150), f.Polar(kUnit, 330));
        break;
    case 0:
        setPen(0);
        elementBrush();
        // The radius is the pen's point size plus half the line width, as if the dot were outlined
        // with that line: 0.3 and 0.2 give 0.4. The symbol scale plays no part here.
        GraEllipse(canvas, x, y, minRadius(GraAttribute->GetPointSize(penNumber) + lineWidth / 2), 1, 0);
        break;
    case 1:
        backgroundBrush();
        ArrowPolygon(canvas, f);
        break;
    case 2:
        backgroundBrush();
        SquarePolygon(canvas, f);
        break;
    case 3:
        backgroundBrush();
        GraEllipse(canvas, x, y, kUnit * scale, 1, 0);
        break;
    case 5:
        setPen(ownWidth);
        elementBrush();
        SquarePolygon(canvas, f);
        break;
    case 6:
        setPen(ownWidth);
        elementBrush();
        ArrowPolygon(canvas, f);
        break;
    // Two quarter circles meet at the point and form an S: the first runs from (2.5, 2.5) to (0,
    // 0) in the frame, the second from (-2.5, -2.5) to (0, 0). The angle goes in as the arcs'
    // tilt.
    case 8: {
        const TWorldPoint c1 = f.At(kWaveRadius, 0), c2 = f.At(-kWaveRadius, 0);
        GraArc(canvas, c1.X, c1.Y, kWaveRadius * scale, 1, angle, 90 * kDeg, 90 * kDeg);
        GraArc(canvas, c2.X, c2.Y, kWaveRadius * scale, 1, angle, 270 * kDeg, 90 * kDeg);
        break;
    }
    // Two strokes from the tip without a base line; code 11 draws the closed outline.
    case 9:
        Segment(canvas, f.At(0, 0), f.At(-kArrowLength, kUnit));
        Segment(canvas, f.At(0, 0), f.At(-kArrowLength, -kUnit));
        break;
    case 10:
        Segment(canvas, f.Polar(kWaveRadius, 45), f.Polar(kWaveRadius, 225));
        break;
    case 11:
        canvas.Brush.Style = TBrushStyle::Clear;
        ArrowPolygon(canvas, f);
        break;
    default: // 7 and every unknown code: the solid disc
        setPen(ownWidth);
        elementBrush();
        GraEllipse(canvas, x, y, kUnit * scale, 1, 0);
        break;
    }
}

} // namespace karvo
