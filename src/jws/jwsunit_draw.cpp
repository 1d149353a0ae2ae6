// Drawing a JWS symbol: the four passes and the element drawers of the JWW family, with the base-point
// circle, the print turned about the base point and image paths used as stored.
#include "jws/jwsunit.h"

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

// A symbol binds no images: "%temp%" in an image path is part of the path.
constexpr bool kKeepTempToken = true;

TJwwDrawPasses PassesOf(const TJwsData& doc) {
    TJwwPassOptions options;
    options.HasBasePoint = true;
    options.BaseX = doc.BasePoint.X;
    options.BaseY = doc.BasePoint.Y;
    options.KeepTempToken = kKeepTempToken;
    return TJwwDrawPasses(doc.View(), TJwwGroupScales(doc.LayerGroups), options);
}

} // namespace

TJwwElementDrawer TJwsData::ElementDrawer() const {
    return TJwwElementDrawer(TJwwGroupScales(LayerGroups), kKeepTempToken);
}

void TJwsData::Draw(TCanvas& canvas) const {
    PassesOf(*this).Draw(canvas);
}

void TJwsData::DrawInLayerOrder(TCanvas& canvas, int32_t orderMode) const {
    PassesOf(*this).DrawInLayerOrder(canvas, orderMode);
}

void TJwsData::DrawLayers(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                          bool skipHidden, bool obeyAuxSwitch, bool drawTemporary) const {
    PassesOf(*this).DrawLayers(canvas, orderMode, groupFilter, layerFilter, skipHidden, obeyAuxSwitch,
                               drawTemporary);
}

void TJwsData::DrawForPrint(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                            bool skipHidden, bool obeyAuxSwitch, bool drawTemporary, double angle) const {
    PassesOf(*this).DrawForPrint(canvas, orderMode, groupFilter, layerFilter, skipHidden, obeyAuxSwitch,
                                 drawTemporary, angle);
}

void TJwsData::DrawImage(TCanvas& canvas, bool detailed, int32_t colorOverride,
                         const TEntJwwMoji2& text) const {
    ElementDrawer().DrawImage(canvas, detailed, colorOverride, text);
}

void TJwsData::DrawSolid(TCanvas& canvas, bool detailed, int32_t colorOverride,
                         const TEntJwwSolid& solid) const {
    ElementDrawer().DrawSolid(canvas, detailed, colorOverride, solid);
}

void TJwsData::DrawLine(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwSen& line) const {
    ElementDrawer().DrawLine(canvas, detailed, colorOverride, line);
}

void TJwsData::DrawArc(TCanvas& canvas, bool detailed, int32_t colorOverride, const TEntJwwEnko& arc) const {
    ElementDrawer().DrawArc(canvas, detailed, colorOverride, arc);
}

void TJwsData::DrawPoint(TCanvas& canvas, bool detailed, int32_t colorOverride,
                         const TEntJwwTen& point) const {
    ElementDrawer().DrawPoint(canvas, detailed, colorOverride, point);
}

void TJwsData::DrawText(TCanvas& canvas, bool detailed, int32_t colorOverride,
                        const TEntJwwMoji2& text) const {
    ElementDrawer().DrawText(canvas, detailed, colorOverride, text);
}

void TJwsData::DrawDimension(TCanvas& canvas, bool detailed, bool hideAuxiliary, int32_t colorOverride,
                             const TEntJwwSunpo2& dim) const {
    ElementDrawer().DrawDimension(canvas, detailed, hideAuxiliary, colorOverride, dim);
}

void TJwsData::DrawImageTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                    const TEntJwwMoji2& text, bool ownLayer, double divisor, double x0,
                                    double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawImageTransformed(canvas, detailed, colorOverride, text,
                                         Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwsData::DrawSolidTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                    const TEntJwwSolid& solid, bool ownLayer, double divisor, double x0,
                                    double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawSolidTransformed(canvas, detailed, colorOverride, solid,
                                         Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwsData::DrawLineTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                   const TEntJwwSen& line, bool ownLayer, double divisor, double x0,
                                   double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawLineTransformed(canvas, detailed, colorOverride, line,
                                        Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwsData::DrawArcTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                  const TEntJwwEnko& arc, bool ownLayer, double divisor, double x0, double y0,
                                  double a, double b, double c, double d) const {
    ElementDrawer().DrawArcTransformed(canvas, detailed, colorOverride, arc,
                                       Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwsData::DrawPointTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                    const TEntJwwTen& point, bool ownLayer, double divisor, double x0,
                                    double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawPointTransformed(canvas, detailed, colorOverride, point,
                                         Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwsData::DrawTextTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                   const TEntJwwMoji2& text, bool ownLayer, double divisor, double x0,
                                   double y0, double a, double b, double c, double d) const {
    ElementDrawer().DrawTextTransformed(canvas, detailed, colorOverride, text,
                                        Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwsData::DrawDimensionTransformed(TCanvas& canvas, bool detailed, bool hideAuxiliary,
                                        int32_t colorOverride, const TEntJwwSunpo2& dim, bool ownLayer,
                                        double divisor, double x0, double y0, double a, double b, double c,
                                        double d) const {
    ElementDrawer().DrawDimensionTransformed(canvas, detailed, hideAuxiliary, colorOverride, dim,
                                             Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

void TJwsData::DrawDimensionTextTransformed(TCanvas& canvas, bool detailed, int32_t colorOverride,
                                            const std::string& valueText, const TEntJwwMoji2& text,
                                            bool ownLayer, double divisor, double x0, double y0, double a,
                                            double b, double c, double d) const {
    ElementDrawer().DrawDimensionTextTransformed(canvas, detailed, colorOverride, valueText, text,
                                                 Transform(ownLayer, divisor, x0, y0, a, b, c, d));
}

} // namespace karvo
