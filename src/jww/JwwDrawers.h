#pragma once
// The element drawers of the JWW family: one element record onto a canvas, in drawing coordinates,
// either as it lies (the top level of a drawing) or through a placement (the contents of a block
// insert, a turned print). Each picks its pen and brush from the attribute object GraAttribute by the
// element's layer index and pen, lets a colour override replace the colours, and calls the renderer.
// Visibility (layer states, filters, the auxiliary switch) is the business of the passes; a drawer
// only passes over records that are not its own (image texts are drawn by DrawImage alone).
//
// Colour override: an RGB value (red in the low byte); a negative one keeps the element's colours.
// Detailed flag: the display mode of GraAttribute (real widths, line-type patterns, placed images).

#include "foundation/jwwtype_records.h"
#include "jww/JwwGroupScales.h"
#include "platform/TCanvas.h"

#include <cstdint>
#include <string>

namespace karvo {

// A point (x, y) of an element lies at ((X0 + A x + B y) / Divisor, (Y0 + C x + D y) / Divisor).
// OwnLayer: the contents keep their own layers (the own-layer bit of a block-tree entry, or a print
// of the top level); the divisor is then taken as 1 and each text takes GroupScale from its own
// layer group instead of the one the pass set for the insert.
struct TJwwDrawTransform {
    bool OwnLayer = false;
    double Divisor = 1;
    double X0 = 0;
    double Y0 = 0;
    double A = 1;
    double B = 0;
    double C = 0;
    double D = 1;

    bool IsIdentityMatrix() const;
};

class TJwwElementDrawer {
public:
    // keepTempToken: image paths beginning "%temp%" are used as stored, not taken from TempFolder (a
    // drawing that binds no images: a symbol, a clipboard file).
    explicit TJwwElementDrawer(const TJwwGroupScales& groupScales, bool keepTempToken = false)
        : groupScales_(groupScales), keepTempToken_(keepTempToken) {}

    // ---- Top-level elements ----
    void DrawImage(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwMoji& text) const;
    void DrawSolid(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwSolid& solid) const;
    void DrawLine(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwSen& line) const;
    void DrawArc(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwEnko& arc) const;
    void DrawPoint(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwTen& point) const;
    void DrawText(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwMoji& text) const;
    // hideAuxiliary leaves out the parts drawn with the auxiliary pen or line type.
    void DrawDimension(TCanvas& canvas, bool detailed, bool hideAuxiliary, int32_t colorOverride,
                       const TEntJwwSunpo& dim) const;

    // ---- Through a placement ----
    void DrawImageTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwMoji& text,
                              const TJwwDrawTransform& at) const;
    void DrawSolidTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                              const TEntJwwSolid& solid, const TJwwDrawTransform& at) const;
    void DrawLineTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwSen& line,
                             const TJwwDrawTransform& at) const;
    void DrawArcTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwEnko& arc,
                            const TJwwDrawTransform& at) const;
    void DrawPointTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwTen& point,
                              const TJwwDrawTransform& at) const;
    void DrawTextTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwMoji& text,
                             const TJwwDrawTransform& at) const;
    void DrawDimensionTransformed(TCanvas& canvas, bool detailed, bool hideAuxiliary, int32_t colorOverride,
                                  const TEntJwwSunpo& dim, const TJwwDrawTransform& at) const;
    // The value text of a dimension worked out again under the placement, laid about the middle of the
    // mapped text with the length its characters need.
    void DrawDimensionTextTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                      const std::string& valueText, const TEntJwwMoji& text,
                                      const TJwwDrawTransform& at) const;

    const TJwwGroupScales& GroupScales() const { return groupScales_; }

private:
    std::string ImagePath(const std::string& stored) const;

    TJwwGroupScales groupScales_;
    bool keepTempToken_ = false;
};

// Layer index of an element: layer group x 16 + layer, without a range test (an index above 255
// reads layer state 1).
inline int32_t JwwLayerIndex(const TEntJwwBase& base) {
    return base.LayerGroup * 16 + base.Layer;
}

// Pen colour number 9 is the auxiliary pen; lines and arcs are auxiliary also by line type 9.
inline bool IsAuxiliaryPen(const TEntJwwBase& base) {
    return base.PenColor == 9;
}
inline bool IsAuxiliaryLine(const TEntJwwBase& base) {
    return base.PenColor == 9 || base.LineType == 9;
}

} // namespace karvo
