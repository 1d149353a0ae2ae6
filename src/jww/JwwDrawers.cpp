/*
 * Turns single drawing elements into canvas calls: each drawer sets the colours from the element's
 * record, its layer and an optional override colour, then passes the geometry on in world
 * coordinates. One set of drawers takes elements as they lie, the other first puts them through a
 * placement (offset, 2x2 matrix and divisor); both share the same pen, brush and face helpers.
 * Lines, arcs and texts are tested against the view or for having nothing to draw before their pen
 * is set. The drawers write the shared globals WorldPoints, WorldPointCount and GroupScale, so two
 * of them must not run at the same time, and a text placed without the own-layer flag relies on
 * the GroupScale its caller has set.
 */
#include "jww/JwwDrawers.h"

#include "foundation/Func_.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGra_text.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewBox.h"
#include "foundation/graph_f.h"
#include "jww/JwwImageText.h"

#include <cmath>
#include <numbers>

namespace karvo {

namespace {

constexpr double kPi = std::numbers::pi;
// Allowed difference for each matrix element. A turn of 1e-7 radians moves the cosine by only
// 5e-15, which is within it, but the sine is 1e-7, so even that small turn is not taken for the
// identity.
constexpr double kIdentityTolerance = 1e-14;
// Pen colour number 10 marks a solid that carries its own RGB colour.
constexpr uint16_t kOwnColorPen = 10;
// Line-type numbers from this one on mark arc solids; the number is the arc solid's code.
constexpr uint8_t kFirstArcSolidCode = 101;
// Points of this line type carry their code, angle and scale.
constexpr uint8_t kSymbolPointType = 100;
// Flag of a text written vertically.
constexpr uint16_t kVerticalText = 0x20;
// Bit of a dimension text's value-format flags (its pen-width word): the value follows the line.
constexpr uint16_t kValueFollowsLine = 2;
// Simple display draws an image as a box with a backward diagonal hatch.
constexpr int32_t kImageFrameBrush = 5;
constexpr int32_t kSolidBrush = 1;

// A negative number means no override. The test is not "other than 0", because 0 is itself a
// colour.
bool Overridden(int32_t colorOverride) {
    return colorOverride >= 0;
}

// Changes the colour only, so the style and width set before stay. It has to run after the
// element's pen is set, or that call would put the element's own colour back.
void OverridePen(TCanvas& canvas, int32_t colorOverride) {
    if (Overridden(colorOverride)) canvas.Pen.Color = static_cast<TColor>(colorOverride);
}

// Filled shapes need both colours replaced: with the pen alone the inside would keep the element's
// colour, with the brush alone the outline would.
void OverridePenAndBrush(TCanvas& canvas, int32_t colorOverride) {
    if (!Overridden(colorOverride)) return;
    canvas.Pen.Color = static_cast<TColor>(colorOverride);
    canvas.Brush.Color = static_cast<TColor>(colorOverride);
}

void OverridePenAndFont(TCanvas& canvas, int32_t colorOverride) {
    if (!Overridden(colorOverride)) return;
    canvas.Pen.Color = static_cast<TColor>(colorOverride);
    canvas.Font.Color = static_cast<TColor>(colorOverride);
}

// Millimetres: the element's own width when it has one, else the width of its pen.
double LinePenWidth(const TEntJwwBase& base) {
    // An element's own width counts in hundredths of a millimetre: 25 gives 0.25 mm. Call this for
    // lines and arcs only, since a dimension's text keeps format flags in the same field.
    return base.PenWidth != 0 ? base.PenWidth * 0.01 : GraAttribute->GetPenWidth(base.PenColor);
}

// An arc whose box, widened by the pen SetLinePen would give it, misses the view draws nothing: it is
// left out before its pen is set, which is most of what a line or arc outside the view costs.
bool ArcMissesView(const TEntJwwEnko& arc, const TJwwDrawTransform* at, double divisor) {
    // The box is that of the whole ellipse, even for a partial arc. It may keep an arc whose
    // visible part lies outside, but it does not drop one that shows. Radius 10 with flatness 0.5
    // gives half-axes 10 and 5.
    TViewBox box =
        TViewBox::OfEllipse(arc.CenterX, arc.CenterY, arc.Radius, arc.Radius * arc.Flatness, arc.Tilt);
    // The placement and divisor must be the ones the drawing call uses, or the test would judge
    // another spot than the one drawn.
    if (at != nullptr) box = box.Placed(at->X0, at->Y0, at->A, at->B, at->C, at->D, divisor);
    // The width comes from the same function SetLinePen uses, so a thick arc that just reaches
    // over the edge of the view is kept. In draw mode 0 no width is added.
    const int32_t penPixels =
        GraAttribute->GetDrawMode() != 0 ? GraEntityPenPixels(LinePenWidth(arc.Base)) : 0;
    return box.MissesView(penPixels);
}

void SetLinePen(TCanvas& canvas, const TEntJwwBase& base, int32_t colorOverride) {
    GraSetEntityPen(canvas, JwwLayerIndex(base), base.PenColor, base.LineType, LinePenWidth(base));
    OverridePen(canvas, colorOverride);
}

// Chooses pen and brush together so that outline and fill match. The override comes last and so
// wins over the solid's own colour and over the layer state.
void SetSolidColors(TCanvas& canvas, const TEntJwwSolid& solid, int32_t colorOverride) {
    const int32_t layerIndex = JwwLayerIndex(solid.Base);
    if (solid.Base.PenColor == kOwnColorPen) {
        TColor color = solid.Color;
        const int32_t state = GraAttribute->GetLayerState(layerIndex);
        // A colour of the solid's own bypasses the entity pen and brush functions, so the layer
        // state has to be applied by hand: a red solid turns grey on a layer in state 2 and takes
        // the background colour in state 3.
        if (state == 2) color = GraAttribute->GetGrayColor();
        if (state == 3) color = GraAttribute->GetBackColor();
        GraSetPen(canvas, color, 0, 0);
        GraSetBrush(canvas, color, kSolidBrush);
    } else {
        // Line type 1 and width 0 are fixed here; the solid's own line type may be an arc solid
        // code and must not reach the pen.
        GraSetEntityPen(canvas, layerIndex, solid.Base.PenColor, 1, 0);
        GraSetEntityBrush(canvas, layerIndex, solid.Base.PenColor, kSolidBrush);
    }
    OverridePenAndBrush(canvas, colorOverride);
}

// The frame has line type 1 and width 0 whatever the text record says; outline and hatch share the
// text's pen colour.
void SetImageFrameColors(TCanvas& canvas, const TEntJwwBase& base, int32_t colorOverride) {
    GraSetEntityPen(canvas, JwwLayerIndex(base), base.PenColor, 1, 0);
    GraSetEntityBrush(canvas, JwwLayerIndex(base), base.PenColor, kImageFrameBrush);
    OverridePenAndBrush(canvas, colorOverride);
}

// GraWorldPolygon takes its corners from the shared globals, so list and count are filled together
// before the call and emptied together after it. Corners are joined in the order given, without
// sorting.
void FillWorldPolygon(TCanvas& canvas, const double (&xy)[8]) {
    WorldPoints.assign({{xy[0], xy[1]}, {xy[2], xy[3]}, {xy[4], xy[5]}, {xy[6], xy[7]}});
    WorldPointCount = 4;
    GraWorldPolygon(canvas);
    WorldPoints.clear();
    WorldPointCount = 0;
}

// 1 bold, 2 italic, 3 both, by the thousands of the text type.
int32_t TextStyle(int32_t textType) {
    // The thresholds must be tested from the highest down: 30001 passes all three tests and has to
    // stop at the first. 20003 gives 1, 10005 gives 2 and 9999 gives 0.
    if (textType >= 30000) return 3;
    if (textType >= 20000) return 1;
    if (textType >= 10000) return 2;
    return 0;
}

// Both the face name and the swap of height and width depend on this one test, so they cannot
// disagree. Other flag bits do not matter: 0x21 is vertical, 0x10 is not.
bool IsVertical(const TEntJwwMoji& text) {
    return (text.Base.Flags & kVerticalText) != 0;
}

// The vertical form of a face is named with "@" in front.
std::string TextFace(const TEntJwwMoji& text) {
    return IsVertical(text) ? "@" + text.FontName : text.FontName;
}

// The width is passed as 0 and not taken from the record, because in a dimension's text that field
// holds the value-format flags.
void SetTextPen(TCanvas& canvas, const TEntJwwMoji& text, int32_t colorOverride) {
    GraSetEntityPen(canvas, JwwLayerIndex(text.Base), text.Base.PenColor, 1, 0);
    OverridePenAndFont(canvas, colorOverride);
}

// Code, angle and scale of a point symbol: the record's only for points of line type 100.
struct PointSymbol {
    int32_t Code = 0;
    double Angle = 0;
    double Scale = 1;
};

PointSymbol SymbolOf(const TEntJwwTen& point) {
    // The defaults stand in for whatever code, angle and scale the record of another point type
    // may hold.
    if (point.Base.LineType != kSymbolPointType) return {};
    return {point.Code, point.Angle, point.Scale};
}

} // namespace

// Looks at the matrix alone; a placement with an offset or a divisor can still pass. An element
// that is not a number fails its comparison, so such a matrix does not count as the identity.
bool TJwwDrawTransform::IsIdentityMatrix() const {
    return std::fabs(A - 1) <= kIdentityTolerance && std::fabs(B) <= kIdentityTolerance &&
           std::fabs(C) <= kIdentityTolerance && std::fabs(D - 1) <= kIdentityTolerance;
}

std::string TJwwElementDrawer::ImagePath(const std::string& stored) const {
    return keepTempToken_ ? stored : ResolveJwwImagePath(stored);
}

// ---- Top-level elements ----------------------------------------------------------------------------

void TJwwElementDrawer::DrawImage(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                  const TEntJwwMoji& text) const {
    if (!IsJwwImageText(text.Text)) return; // most texts: no numbers to read
    TJwwImageNumbers image;
    // An image text whose numbers cannot be read draws nothing at all: DrawText leaves it out as
    // well, since it asks only IsJwwImageText.
    if (!ReadJwwImageText(text.Text, image)) return;
    const std::string path = ImagePath(image.Path);
    const double x1 = text.StartX, y1 = text.StartY;
    // The first two numbers are width and height from the text's start point: a start of (100, 50)
    // with 40 and 30 gives the opposite corner (140, 80).
    const double x2 = x1 + image.Values[0], y2 = y1 + image.Values[1];
    if (detailed) {
        // With no more than two numbers there is only a size. GraImage has no argument for the
        // others, so an image with more goes through the block form, which takes Values[2] to
        // Values[5].
        if (image.Given <= 2) {
            GraImage(canvas, 1, x1, y1, x2, y2, path);
        } else {
            GraImageInBlock(canvas, x1, y1, x2, y2, image.Values[2], image.Values[3], image.Values[4],
                            image.Values[5], path);
        }
        return;
    }
    SetImageFrameColors(canvas, text.Base, colorOverride);
    // Values[5] is an angle in degrees. GraRotatedRect wants radians, so 90 becomes pi / 2, while
    // the image call above takes the degrees as they are.
    GraRotatedRect(canvas, x1, y1, x2, y2, image.Values[5] * kPi / 180);
}

void TJwwElementDrawer::DrawSolid(TCanvas& canvas, bool /*detailed*/, int32_t colorOverride,
                                  const TEntJwwSolid& solid) const {
    SetSolidColors(canvas, solid, colorOverride);
    // The code is compared before any polygon is built: 101 and above go to GraArcSolid with the
    // eight stored numbers unchanged, lower numbers are filled as four corners.
    if (solid.Base.LineType >= kFirstArcSolidCode) {
        GraArcSolid(canvas, solid.Base.LineType, solid.X1, solid.Y1, solid.X2, solid.Y2, solid.X3, solid.Y3,
                    solid.X4, solid.Y4);
        return;
    }
    FillWorldPolygon(canvas,
                     {solid.X1, solid.Y1, solid.X2, solid.Y2, solid.X3, solid.Y3, solid.X4, solid.Y4});
}

void TJwwElementDrawer::DrawLine(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                 const TEntJwwSen& line) const {
    // A line outside the view returns with the canvas pen untouched, so a caller must not count on
    // the pen of the last element.
    if (SegmentMissesView(line.StartX, line.StartY, line.EndX, line.EndY)) return;
    SetLinePen(canvas, line.Base, colorOverride);
    if (detailed) {
        // The detailed form is given the layer and line type besides the pen; the simple form
        // draws with the pen alone.
        GraTypedSegment(JwwLayerIndex(line.Base), line.Base.LineType, canvas, line.StartX, line.StartY,
                        line.EndX, line.EndY);
    } else {
        GraSegment(canvas, line.StartX, line.StartY, line.EndX, line.EndY);
    }
}

void TJwwElementDrawer::DrawArc(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                const TEntJwwEnko& arc) const {
    // Without a placement the divisor is not used; 1 only fills the argument.
    if (ArcMissesView(arc, nullptr, 1)) return;
    SetLinePen(canvas, arc.Base, colorOverride);
    const bool whole = arc.FullCircle != 0;
    if (detailed) {
        // A full circle's stored start and arc angles are ignored, as they need not describe a
        // whole turn; 0 and 2 pi are passed in their place.
        GraTypedArc(JwwLayerIndex(arc.Base), arc.Base.LineType, canvas, arc.CenterX, arc.CenterY, arc.Radius,
                    arc.Flatness, arc.Tilt, whole ? 0 : arc.StartAngle, whole ? 2 * kPi : arc.ArcAngle);
    } else if (whole) {
        GraEllipse(canvas, arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, arc.Tilt);
    } else {
        GraArc(canvas, arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, arc.Tilt, arc.StartAngle,
               arc.ArcAngle);
    }
}

void TJwwElementDrawer::DrawPoint(TCanvas& canvas, bool /*detailed*/, int32_t colorOverride,
                                  const TEntJwwTen& point) const {
    const PointSymbol symbol = SymbolOf(point);
    // The override is handed over as an argument, since no pen is set here: GraPointEntity gets
    // the layer, pen colour and width to work with itself.
    GraPointEntity(canvas, point.Temporary, symbol.Code, point.X, point.Y, symbol.Angle, symbol.Scale,
                   JwwLayerIndex(point.Base), point.Base.PenColor, colorOverride, point.Base.PenWidth);
}

void TJwwElementDrawer::DrawText(TCanvas& canvas, bool /*detailed*/, int32_t colorOverride,
                                 const TEntJwwMoji& text) const {
    // Image texts belong to DrawImage; without this test their command string would appear as
    // lettering.
    if (IsJwwImageText(text.Text)) return;
    // Set before the text is tested and drawn. The value stays in the global afterwards, so it is
    // the scale of the last text drawn this way until someone sets it again.
    GroupScale = groupScales_.Of(text.Base.LayerGroup);
    double height = text.SizeY, width = text.SizeX;
    // A vertical text exchanges its two sizes: SizeX 3 and SizeY 4 give height 3 and width 4.
    if (IsVertical(text)) SwapDoubles(height, width);
    if (GraTextEntityDrawsNothing(text.StartX, text.StartY, text.EndX, text.EndY, height, width, text.Text))
        return;
    SetTextPen(canvas, text, colorOverride);
    GraTextEntity(canvas, TextStyle(text.TextType), TextFace(text), text.StartX, text.StartY, text.EndX,
                  text.EndY, height, width, text.Spacing, text.Text);
}

// Each part goes through the drawer of its kind with its own layer and pen, in a fixed order:
// extra lines, points, dimension line, text. The text comes last and so lies on top.
void TJwwElementDrawer::DrawDimension(TCanvas& canvas, bool detailed, bool hideAuxiliary,
                                      int32_t colorOverride, const TEntJwwSunpo& dim) const {
    // With hideAuxiliary set, parts are left out one by one, so a dimension can lose its extra
    // lines and keep its text. Lines have a test of their own; points and the text are judged by
    // the pen test.
    auto lineShown = [&](const TEntJwwBase& base) { return !hideAuxiliary || !IsAuxiliaryLine(base); };
    auto partShown = [&](const TEntJwwBase& base) { return !hideAuxiliary || !IsAuxiliaryPen(base); };
    // With mode 0 the dimension consists of its line and text only; the other parts of the record
    // are not drawn.
    if (dim.SxfMode != 0) {
        if (lineShown(dim.AuxLine1.Base)) DrawLine(canvas, detailed, colorOverride, dim.AuxLine1);
        if (lineShown(dim.AuxLine2.Base)) DrawLine(canvas, detailed, colorOverride, dim.AuxLine2);
        // The third and fourth points are never drawn.
        if (partShown(dim.Point1.Base)) DrawPoint(canvas, detailed, colorOverride, dim.Point1);
        if (partShown(dim.Point2.Base)) DrawPoint(canvas, detailed, colorOverride, dim.Point2);
    }
    if (lineShown(dim.Line.Base)) DrawLine(canvas, detailed, colorOverride, dim.Line);
    if (partShown(dim.Text.Base)) DrawText(canvas, detailed, colorOverride, dim.Text);
}

// ---- Through a placement ---------------------------------------------------------------------------

namespace {

// The divisor of a placement as the drawers use it: 1 for contents that keep their own layers.
double DivisorOf(const TJwwDrawTransform& at) {
    // With a divisor of 50, contents without the own-layer flag have a text size of 10 reduced to
    // 0.2, while contents with the flag keep 10. The divisor must not be 0, because the text
    // drawers divide by it.
    return at.OwnLayer ? 1.0 : at.Divisor;
}

// The caller works out `s` once and passes it in, so that all points of an element are mapped with
// the same divisor.
TWorldPoint MapPoint(const TJwwDrawTransform& at, double s, double x, double y) {
    TWorldPoint p;
    TransformPointByBlock(p.X, p.Y, x, y, s, at.X0, at.Y0, at.A, at.B, at.C, at.D);
    return p;
}

} // namespace

// The image calls take an upright box and an angle, not a matrix. So the placement is turned into
// a mapped start point, two lengths and one angle, each measured from mapped points.
void TJwwElementDrawer::DrawImageTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                             const TEntJwwMoji& text, const TJwwDrawTransform& at) const {
    if (!IsJwwImageText(text.Text)) return;
    TJwwImageNumbers image;
    if (!ReadJwwImageText(text.Text, image)) return;
    const std::string path = ImagePath(image.Path);
    const double s = DivisorOf(at);
    const double x = text.StartX, y = text.StartY;
    const double width = image.Values[0], height = image.Values[1];
    const TWorldPoint p0 = MapPoint(at, s, x, y);
    // The box's sides run along the text and across it before mapping.
    const double beta = VectorAngle(text.EndX - x, text.EndY - y);
    // Mapping the ends of both sides and measuring them handles unequal scales: for a level text
    // and divisor 1, a 40 by 30 box under A = 2, D = 1 becomes 80 by 30.
    const TWorldPoint along = MapPoint(at, s, x + width * std::cos(beta), y + width * std::sin(beta));
    const TWorldPoint across = MapPoint(at, s, x - height * std::sin(beta), y + height * std::cos(beta));
    const double mappedWidth = Distance(p0.X, p0.Y, along.X, along.Y);
    const double mappedHeight = Distance(p0.X, p0.Y, across.X, across.Y);
    const double alpha = image.Values[5] * kPi / 180;
    // The angle is found by mapping a point that lies in the image's direction and measuring where
    // it went. An image at 20 degrees in an insert turned by 30 comes out at 50.
    const TWorldPoint turned = MapPoint(at, s, x + width * std::cos(alpha), y + width * std::sin(alpha));
    double mappedAngle = VectorAngle(turned.X - p0.X, turned.Y - p0.Y) * 180 / kPi;
    // A damaged number leaves nothing to draw (and no angle to bring into range).
    if (!std::isfinite(mappedAngle) || !std::isfinite(mappedWidth) || !std::isfinite(mappedHeight)) return;
    // Exactly 360 becomes 0. One subtraction is enough for any angle below 720.
    if (mappedAngle >= 360) mappedAngle -= 360;
    // The far corner is that of the box before turning; the angle is passed separately, so it must
    // not be worked into the corner too.
    const double x2 = p0.X + mappedWidth, y2 = p0.Y + mappedHeight;
    if (detailed) {
        GraImageInBlock(canvas, p0.X, p0.Y, x2, y2, image.Values[2], image.Values[3], image.Values[4],
                        mappedAngle, path);
        return;
    }
    SetImageFrameColors(canvas, text.Base, colorOverride);
    // The angle was held in degrees for the image call and goes back to radians here.
    GraRotatedRect(canvas, p0.X, p0.Y, x2, y2, mappedAngle * kPi / 180);
}

void TJwwElementDrawer::DrawSolidTransformed(TCanvas& canvas, bool /*detailed*/, int32_t colorOverride,
                                             const TEntJwwSolid& solid, const TJwwDrawTransform& at) const {
    SetSolidColors(canvas, solid, colorOverride);
    const double s = DivisorOf(at);
    // An arc solid is passed with its stored numbers and the placement side by side. Mapping the
    // numbers here as well would apply the placement twice.
    if (solid.Base.LineType >= kFirstArcSolidCode) {
        GraArcSolidInBlock(canvas, solid.Base.LineType, solid.X1, solid.Y1, solid.X2, solid.Y2, solid.X3,
                           solid.Y3, solid.X4, solid.Y4, at.X0, at.Y0, at.A, at.B, at.C, at.D, s);
        return;
    }
    // Each corner is mapped by itself, so a sheared or unequally scaled insert still gives the
    // right four-sided shape.
    const TWorldPoint p1 = MapPoint(at, s, solid.X1, solid.Y1);
    const TWorldPoint p2 = MapPoint(at, s, solid.X2, solid.Y2);
    const TWorldPoint p3 = MapPoint(at, s, solid.X3, solid.Y3);
    const TWorldPoint p4 = MapPoint(at, s, solid.X4, solid.Y4);
    FillWorldPolygon(canvas, {p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y});
}

void TJwwElementDrawer::DrawLineTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                            const TEntJwwSen& line, const TJwwDrawTransform& at) const {
    double x1, y1, x2, y2;
    // The ends are mapped first because the view test needs world coordinates; the stored ends may
    // lie far from where the insert puts the line.
    TransformSegmentByBlock(x1, y1, x2, y2, line.StartX, line.StartY, line.EndX, line.EndY, DivisorOf(at),
                            at.X0, at.Y0, at.A, at.B, at.C, at.D);
    if (SegmentMissesView(x1, y1, x2, y2)) return;
    SetLinePen(canvas, line.Base, colorOverride);
    if (detailed) {
        GraTypedSegment(JwwLayerIndex(line.Base), line.Base.LineType, canvas, x1, y1, x2, y2);
    } else {
        GraSegment(canvas, x1, y1, x2, y2);
    }
}

void TJwwElementDrawer::DrawArcTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                           const TEntJwwEnko& arc, const TJwwDrawTransform& at) const {
    const double s = DivisorOf(at);
    // The test gets the same `s` as the drawing calls below. The arc itself stays unmapped until
    // those calls, because an unequal scale changes the radius, flatness and tilt together.
    if (ArcMissesView(arc, &at, s)) return;
    SetLinePen(canvas, arc.Base, colorOverride);
    const bool whole = arc.FullCircle != 0;
    if (detailed) {
        GraTypedArcInBlock(JwwLayerIndex(arc.Base), arc.Base.LineType, canvas, arc.CenterX, arc.CenterY,
                           arc.Radius, arc.Flatness, arc.Tilt, whole ? 0 : arc.StartAngle,
                           whole ? 2 * kPi : arc.ArcAngle, at.X0, at.Y0, at.A, at.B, at.C, at.D, s);
    } else if (whole) {
        GraEllipseInBlock(canvas, arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, arc.Tilt, at.X0, at.Y0,
                          at.A, at.B, at.C, at.D, s);
    } else {
        GraArcInBlock(canvas, arc.CenterX, arc.CenterY, arc.Radius, arc.Flatness, arc.Tilt, arc.StartAngle,
                      arc.ArcAngle, at.X0, at.Y0, at.A, at.B, at.C, at.D, s);
    }
}

void TJwwElementDrawer::DrawPointTransformed(TCanvas& canvas, bool /*detailed*/, int32_t colorOverride,
                                             const TEntJwwTen& point, const TJwwDrawTransform& at) const {
    // The line type goes in with the stored code, angle and scale, and the symbol drawn is wholly
    // the one that comes back; SymbolOf has no part here.
    const TPointSymbolPlacement p =
        TransformPointEntityByBlock(point.Base.LineType, point.Code, point.X, point.Y, point.Angle,
                                    point.Scale, DivisorOf(at), at.X0, at.Y0, at.A, at.B, at.C, at.D);
    GraPointEntity(canvas, point.Temporary, p.Code, p.X, p.Y, p.Angle, p.PointScale,
                   JwwLayerIndex(point.Base), point.Base.PenColor, colorOverride, point.Base.PenWidth);
}

void TJwwElementDrawer::DrawTextTransformed(TCanvas& canvas, bool /*detailed*/, int32_t colorOverride,
                                            const TEntJwwMoji& text, const TJwwDrawTransform& at) const {
    if (IsJwwImageText(text.Text)) return;
    const double s = DivisorOf(at);
    // Without the flag GroupScale is left alone, so the text takes the scale the caller chose,
    // such as that of the insert's or dimension's group. Setting it always would override that
    // choice.
    if (at.OwnLayer) GroupScale = groupScales_.Of(text.Base.LayerGroup);
    // The sizes are divided here, but the spacing goes into the transform undivided, together with
    // `s`. Dividing the spacing too would be a change of meaning for that call.
    double width = text.SizeX / s, height = text.SizeY / s;
    if (IsVertical(text)) SwapDoubles(width, height);
    const TTextPlacement p =
        TransformTextByBlock(text.TextType, text.StartX, text.StartY, text.EndX, text.EndY, width, height,
                             text.Spacing, s, at.X0, at.Y0, at.A, at.B, at.C, at.D);
    // The check and the drawing must use the same set of results, here the raw height and width;
    // mixing in the other set could leave out a text that shows.
    if (GraTextEntityDrawsNothing(p.X1, p.Y1, p.X2, p.Y2, p.RawHeight, p.RawWidth, text.Text)) return;
    SetTextPen(canvas, text, colorOverride);
    GraTextEntity(canvas, TextStyle(text.TextType), TextFace(text), p.X1, p.Y1, p.X2, p.Y2, p.RawHeight,
                  p.RawWidth, p.RawSpacing, text.Text);
}

// Here `text` supplies the face, style, sizes and position, while the string measured, centred and
// drawn is `valueText`.
void TJwwElementDrawer::DrawDimensionTextTransformed(TCanvas& canvas, bool /*detailed*/,
                                                     int32_t colorOverride, const std::string& valueText,
                                                     const TEntJwwMoji& text,
                                                     const TJwwDrawTransform& at) const {
    // The stored text decides whether this is an image, not the value worked out for it.
    if (IsJwwImageText(text.Text)) return;
    const double s = DivisorOf(at);
    if (at.OwnLayer) GroupScale = groupScales_.Of(text.Base.LayerGroup);
    double width = text.SizeX / s, height = text.SizeY / s;
    if (IsVertical(text)) SwapDoubles(width, height);
    // The new value may be longer or shorter than the stored one, so the placement is computed for
    // the new string; the stored ends alone would fit the old one.
    const TTextPlacement p =
        TransformCenteredTextByBlock(text.TextType, valueText, text.StartX, text.StartY, text.EndX, text.EndY,
                                     width, height, text.Spacing, s, at.X0, at.Y0, at.A, at.B, at.C, at.D);
    if (GraTextEntityDrawsNothing(p.X1, p.Y1, p.X2, p.Y2, p.Height, p.Width, valueText)) return;
    SetTextPen(canvas, text, colorOverride);
    GraTextEntity(canvas, TextStyle(text.TextType), TextFace(text), p.X1, p.Y1, p.X2, p.Y2, p.Height, p.Width,
                  p.Spacing, valueText);
}

void TJwwElementDrawer::DrawDimensionTransformed(TCanvas& canvas, bool detailed, bool hideAuxiliary,
                                                 int32_t colorOverride, const TEntJwwSunpo& dim,
                                                 const TJwwDrawTransform& at) const {
    auto lineShown = [&](const TEntJwwBase& base) { return !hideAuxiliary || !IsAuxiliaryLine(base); };
    auto partShown = [&](const TEntJwwBase& base) { return !hideAuxiliary || !IsAuxiliaryPen(base); };
    if (dim.SxfMode != 0) {
        if (lineShown(dim.AuxLine1.Base))
            DrawLineTransformed(canvas, detailed, colorOverride, dim.AuxLine1, at);
        if (lineShown(dim.AuxLine2.Base))
            DrawLineTransformed(canvas, detailed, colorOverride, dim.AuxLine2, at);
        if (partShown(dim.Point1.Base)) DrawPointTransformed(canvas, detailed, colorOverride, dim.Point1, at);
        if (partShown(dim.Point2.Base)) DrawPointTransformed(canvas, detailed, colorOverride, dim.Point2, at);
    }
    if (lineShown(dim.Line.Base)) DrawLineTransformed(canvas, detailed, colorOverride, dim.Line, at);
    if (!partShown(dim.Text.Base)) return;
    // The offset and the divisor do not change a length: only a turned or scaled insert needs the value
    // worked out again.
    if (at.IsIdentityMatrix() || (dim.Text.Base.PenWidth & kValueFollowsLine) == 0) {
        // The stored string is still right for an insert that is only moved, and it is kept under
        // any matrix when the flag is clear.
        DrawTextTransformed(canvas, detailed, colorOverride, dim.Text, at);
        return;
    }
    // The value is worked out from the line's stored ends and the placement, with the scale of the
    // line's group and not the text's. Under A = D = 2 the mapped line is twice as long, so the
    // stored string would show the length before scaling.
    const std::string value =
        FormatDimensionValue(dim.Text.Base.PenWidth, dim.Text.Base.Flags, dim.Line.StartX, dim.Line.StartY,
                             dim.Line.EndX, dim.Line.EndY, groupScales_.Of(dim.Line.Base.LayerGroup),
                             DivisorOf(at), at.X0, at.Y0, at.A, at.B, at.C, at.D);
    DrawDimensionTextTransformed(canvas, detailed, colorOverride, value, dim.Text, at);
}

} // namespace karvo
