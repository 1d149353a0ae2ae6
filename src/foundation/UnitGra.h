#pragma once
// The canvas renderer: every element kind of a drawing reaches the canvas through these routines.
// They draw with the pen and brush set on the canvas; the element drawers set them first with
// GraSetEntityPen and GraSetEntityBrush from the attribute object GraAttribute.
//
// World coordinates are drawing millimetres with y up; pixels are integers with y down. Every
// conversion goes through the view transform of UnitGval: X = RoundToInt((x - ViewLeft) * ViewScale),
// Y = ViewHeight - RoundToInt((y - ViewBottom) * ViewScale). Geometry is clipped to the view window
// (ViewLeft, ViewBottom, ViewRight, ViewTop) before it becomes pixels.
//
// Damaged values never hang a drawer and never draw garbage: a figure with a coordinate that is not
// finite draws nothing, and a line type with a length that is not finite draws a plain line.
//
// The shape routines share the program-wide point lists WorldPoints and ScreenPoints (UnitGval) and
// leave both empty; UI thread only. The text drawers are in UnitGra_text.h.

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGra_text.h"
#include "platform/TCanvas.h"

#include <string_view>

#include <cstdint>
#include <string>

namespace karvo {

// ---------------------------------------------------------------------------------------------------
// View transform.

int32_t WorldToScreenX(double x);
int32_t WorldToScreenY(double y);

// ---------------------------------------------------------------------------------------------------
// Canvas set-up and entity pens.
//
// Pen style codes: 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 clear, anything else solid.
// Brush style codes: 1 solid, 2 horizontal, 3 vertical, 4 forward diagonal, 5 backward diagonal,
// 6 cross, 7 diagonal cross hatch, anything else clear.

// Fills (0, 0)-(width, height) with the background colour; leaves a 1-pixel copy-mode pen of that
// colour and a clear brush.
void GraFillBackground(TCanvas& canvas, int32_t width, int32_t height);
// Brush style clear, then the pen's colour, width (pixels) and style.
void GraSetPen(TCanvas& canvas, TColor color, int32_t style, int32_t width);
void GraSetBrush(TCanvas& canvas, TColor color, int32_t style);
void GraSetCopyMode(TCanvas& canvas);
// XOR: drawing the same figure twice removes it (rubber bands, pick circles).
void GraSetXorMode(TCanvas& canvas);
void GraScreenLine(TCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// At most 2 pixels in both directions: nothing; at most 2 in one: a line along the other side from
// (x1, y1); otherwise the canvas rectangle.
void GraScreenRect(TCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The first ScreenPointCount points of ScreenPoints.
void GraScreenPolyline(TCanvas& canvas);
void GraScreenPolygon(TCanvas& canvas);
// The pen of an element: the colour by the layer state (grey for state 2, background for state 3)
// or else the pen number; in detailed display the width in millimetres at the view scale (at most
// 400 pixels), solid; in simple display width 0, solid for line types 1 and 31, dotted otherwise.
// Brush style clear.
void GraSetEntityPen(TCanvas& canvas, int32_t layerIndex, int32_t penNumber, int32_t lineType, double width);
// The pen width in pixels GraSetEntityPen gives an element of `width` millimetres.
int32_t GraEntityPenPixels(double width);
void GraSetEntityBrush(TCanvas& canvas, int32_t layerIndex, int32_t penNumber, int32_t brushStyle);
// The world segment clipped to the view, as a pixel line.
void GraSegment(TCanvas& canvas, double x1, double y1, double x2, double y2);

// ---------------------------------------------------------------------------------------------------
// Shapes. Ellipse: centre (cx, cy), radius r along its own x axis, flatness f (the other semi-axis
// is r * f), tilt t; an arc adds start s and sweep w, parameters of the ellipse in its own frame.
// A whole ellipse is 72 points, an arc 73, a ring 146, whatever their size on screen; a curve of a
// pixel or a few goes to the canvas as the same polygon without its repeated points (at most two of
// each pixel in a row), mostly found without computing its points (CurveSamples.h). The block
// variants map every point (X, Y) to ((x0 + a X + b Y) / divisor, (y0 + c X + d Y) / divisor).

void GraWorldRect(TCanvas& canvas, double x1, double y1, double x2, double y2);
// The rectangle (x1, y1)-(x2, y2) turned by angle (radians) about (x1, y1), as a polygon.
void GraRotatedRect(TCanvas& canvas, double x1, double y1, double x2, double y2, double angle);
void GraEllipse(TCanvas& canvas, double cx, double cy, double r, double f, double t);
void GraArc(TCanvas& canvas, double cx, double cy, double r, double f, double t, double s, double w);
void GraEllipseInBlock(TCanvas& canvas, double cx, double cy, double r, double f, double t, double x0,
                       double y0, double a, double b, double c, double d, double divisor);
void GraArcInBlock(TCanvas& canvas, double cx, double cy, double r, double f, double t, double s, double w,
                   double x0, double y0, double a, double b, double c, double d, double divisor);
// An arc solid: code 101 a disc (p = 100), sector (p = 0), bow (p = 5) or the area between the arc
// and its end tangents (any other p); 111 the curve alone, unfilled; 105 and 106 rings of inner
// radius p (106 keeps the distance between the curves the same on both axes). Other codes: nothing.
void GraArcSolid(TCanvas& canvas, int32_t code, double cx, double cy, double r, double f, double t, double s,
                 double w, double p);
void GraArcSolidInBlock(TCanvas& canvas, int32_t code, double cx, double cy, double r, double f, double t,
                        double s, double w, double p, double x0, double y0, double a, double b, double c,
                        double d, double divisor);
// WorldPoints as an open polyline: its visible stretches as separate pixel polylines.
void GraWorldPolyline(TCanvas& canvas);
// WorldPoints as a closed polygon filled with the brush. A first edge longer than 10000 pixels
// makes it an unfilled closed outline instead (the point list then grows by a copy of point 0).
// Points far outside the view are cut away first, so that the fill inside stays right and no pixel
// coordinate grows without bound. The caller empties the list.
void GraWorldPolygon(TCanvas& canvas);

// ---------------------------------------------------------------------------------------------------
// Point elements.

// temporary = 1: a circle of 3 pixels radius. Otherwise the symbol of the point code, turned by the
// angle (radians) and enlarged by the scale; code 0 is a dot of the pen's point size. colorOverride
// -1 keeps the element's colour; penWidth is in hundredths of a millimetre, 0 = the pen's own width.
void GraPointEntity(TCanvas& canvas, int32_t temporary, int32_t code, double x, double y, double angle,
                    double scale, int32_t layerIndex, int32_t penNumber, int32_t colorOverride,
                    int32_t penWidth);

// ---------------------------------------------------------------------------------------------------
// Placed images (detailed display). The path is the one stored in the drawing (see ResolveDrawingPath);
// a missing, unreadable or oversized file, or an unlisted extension, draws nothing.

// True when the file name of a stored path has an extension the image drawer shows (".BMP",
// ".WMF", ".EMF", ".ICO", ".PNG", ".TIF", ".TIFF", ".JPG", ".JPE", ".JPEG", ".GIF", any case).
bool IsImageExtension(std::string_view storedPath);

// Fit mode 0 stretch to the box; 1 height from the width and the image's proportions; 2 width from
// the height; 3 fitted inside the box, centred.
void GraImage(TCanvas& canvas, int32_t fitMode, double x1, double y1, double x2, double y2,
              const std::string& path);
// A part of the image (trim x, trim y, trim scale: fractions of the image) into the box with
// (x1, y1) as lower-left and (x2, y2) as upper-right corner, turned by angle degrees about (x1, y1).
void GraImageInBlock(TCanvas& canvas, double x1, double y1, double x2, double y2, double trimX, double trimY,
                     double trimScale, double angleDegrees, const std::string& path);

// ---------------------------------------------------------------------------------------------------
// Line types (detailed display). A pattern goes on where the previous typed segment of the same
// layer and line type stopped, when the new one starts where that one ended.

struct TDashState {
    int32_t LayerIndex = -1;
    int32_t LineType = -1;
    double EndX = 0;
    double EndY = 0;
    int32_t SegmentIndex = 0;
    double UsedLength = 0; // millimetres of that pattern segment already drawn
};

inline TDashState DashState;

void GraResetDashPhase();
void GraTypedSegment(int32_t layerIndex, int32_t lineType, TCanvas& canvas, double x1, double y1, double x2,
                     double y2);
// 72 typed chords; a whole ellipse is start 0, sweep 2pi.
void GraTypedArc(int32_t layerIndex, int32_t lineType, TCanvas& canvas, double cx, double cy, double r,
                 double f, double t, double s, double w);
void GraTypedArcInBlock(int32_t layerIndex, int32_t lineType, TCanvas& canvas, double cx, double cy, double r,
                        double f, double t, double s, double w, double x0, double y0, double a, double b,
                        double c, double d, double divisor);

} // namespace karvo
