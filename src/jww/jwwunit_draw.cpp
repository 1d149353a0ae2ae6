// Drawing a JWW drawing: the four passes and the element drawers, over the shared services of the
// JWW family.
#include "jww/jwwunit.h"

#include "jww/JwwDrawPasses.h"
#include "jww/JwwDrawers.h"
#include "jww/JwwDrawingView.h"
#include "jww/JwwGroupScales.h"

namespace karvo {

namespace {

TJwwDrawTransform Transform(bool ownLayer, double divisor, double x0, double y0, double a, double b, double c,
                            double d) {
    return {ownLayer, divisor, x0, y0, a, b, c, d};
}

TJwwDrawPasses PassesOf(const TJwwData& doc) {
    return TJwwDrawPasses(doc.View(), TJwwGroupScales(doc.LayerGroups));
}

} // namespace

TJwwElementDrawer TJwwData::ElementDrawer() const {
    return TJwwElementDrawer(TJwwGroupScales(LayerGroups));
}

void TJwwData::Draw(TCanvas& canvas) const {
    PassesOf(*this).Draw(canvas);
}

void TJwwData::DrawInLayerOrder(TCanvas& canvas, int32_t orderMode) const {
    PassesOf(*this).DrawInLayerOrder(canvas, orderMode);
}

void TJwwData::DrawLayers(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                          bool skipHidden, bool obeyAuxSwitch, bool drawTemporary) const {
    PassesOf(*this).DrawLayers(canvas, orderMode, groupFilter, layerFilter, skipHidden, obeyAuxSwitch,
                               drawTemporary);
}

void TJwwData::DrawForPrint(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                            bool skipHidden, bool obeyAuxSwitch, bool drawTemporary, double angle) const {
    PassesOf(*this).DrawForPrint(canvas, orderMode, groupFilter, layerFilter, skipHidden, obeyAuxSwitch,
                                 drawTemporary, angle);
}

void TJwwData::DrawImage(TCanvas& canvas, bool detailed, int32_t colorOverride,
                         const TEntJwwMoji& text) const {
    ElementDrawer().DrawImage(canvas, detailed, colorOverride, text);
}

void TJwwData::DrawSolid(TCanvas& canvas, bool detailed, int32_t colorOverride,
                         const TEntJwwSolid& solid) const {
    ElementDrawer().DrawSolid(canvas, detailed, colorOverride, solid);
}

void TJwwData::DrawLine(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwSen& line) const {
    ElementDrawer().DrawLine(canvas, detailed, colorOverride, line);
}

void TJwwData::DrawArc(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwEnko& arc) const {
    ElementDrawer().DrawArc(canvas, detailed, colorOverride, arc);
}

void TJwwData::DrawPoint(TCanvas& canvas, bool detailed, int32_t colorOverride,
                         const TEntJwwTen& point) const {
    ElementDrawer().DrawPoint(canvas, detailed, colorOverride, point);
}

void TJwwData::DrawText(TCanvas& canvas, bool detailed, int32_t colorOverride,
                        const TEntJwwMoji& text) const {
    ElementDrawer().DrawText(canvas, detailed, colorOverride, text);
}

void TJwwData::DrawDimension(TCanvas& canvas, bool detailed, bool hideAuxiliary, int32_t colorOverride,
                             const TEntJwwSunpo& dim) const {
    ElementDrawer().DrawDimension(canvas, detailed, hideAuxiliary, colorOverride, dim);
}

void TJwwData::DrawImageTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                    const TEntJwwMoji& text, bool ownLayer, double divisor, double x0,
                                    double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawImageTransformed(canvas, detailed, colorOverride, text,
                                         Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwwData::DrawSolidTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                    const TEntJwwSolid& solid, bool ownLayer, double divisor, double x0,
                                    double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawSolidTransformed(canvas, detailed, colorOverride, solid,
                                         Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwwData::DrawLineTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                   const TEntJwwSen& line, bool ownLayer, double divisor, double x0,
                                   double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawLineTransformed(canvas, detailed, colorOverride, line,
                                        Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwwData::DrawArcTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                  const TEntJwwEnko& arc, bool ownLayer, double divisor, double x0, double y0,
                                  double a, double b, double c, double d) const {
    ElementDrawer().DrawArcTransformed(canvas, detailed, colorOverride, arc,
                                       Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwwData::DrawPointTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                    const TEntJwwTen& point, bool ownLayer, double divisor, double x0,
                                    double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawPointTransformed(canvas, detailed, colorOverride, point,
                                         Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwwData::DrawTextTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                   const TEntJwwMoji& text, bool ownLayer, double divisor, double x0,
                                   double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawTextTransformed(canvas, detailed, colorOverride, text,
                                        Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwwData::DrawDimensionTransformed(TCanvas& canvas, bool detailed, bool hideAuxiliary,
                                        int32_t colorOverride, const TEntJwwSunpo& dim, bool ownLayer,
                                        double divisor, double x0, double y0, double a, double b, double c,
                                        double d) const {
    ElementDrawer().DrawDimensionTransformed(canvas, detailed, hideAuxiliary, colorOverride, dim,
                                             Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwwData::DrawDimensionTextTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                            const std::string& valueText, const TEntJwwMoji& text,
                                            bool ownLayer, double divisor, double x0, double y0, double a,
                                            double b, double c, double d) const {
    ElementDrawer().DrawDimensionTextTransformed(canvas, detailed, colorOverride, valueText, text,
                                                 Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

} // namespace karvo
