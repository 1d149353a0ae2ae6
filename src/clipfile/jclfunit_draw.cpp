// Drawing a clipboard document: the four passes and the element drawers of the JWW family, with the
// base-point circle, the print turned about the base point and image paths used as stored.
#include "clipfile/jclfunit.h"

#include "jww/JwwDrawPasses.h"
#include "jww/JwwDrawingView.h"
#include "jww/JwwGroupScales.h"

namespace karvo {

namespace {

// A clipboard file binds no images: "%temp%" in an image path is part of the path.
constexpr bool kKeepTempToken = true;

TJwwDrawPasses PassesOf(const TJcfData& doc) {
    TJwwPassOptions options;
    options.HasBasePoint = true;
    options.BaseX = doc.BasePoint.X;
    options.BaseY = doc.BasePoint.Y;
    // A printed top-level dimension's text takes the scale of the dimension's group.
    options.PrintTopLevelOwnLayers = false;
    options.KeepTempToken = kKeepTempToken;
    return TJwwDrawPasses(doc.View(), TJwwGroupScales(doc.LayerGroups), options);
}

} // namespace

void TJcfData::Draw(TCanvas& canvas) const {
    PassesOf(*this).Draw(canvas);
}

void TJcfData::DrawInLayerOrder(TCanvas& canvas, int32_t orderMode) const {
    PassesOf(*this).DrawInLayerOrder(canvas, orderMode);
}

void TJcfData::DrawLayers(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                          bool skipHidden, bool obeyAuxSwitch, bool drawTemporary) const {
    PassesOf(*this).DrawLayers(canvas, orderMode, groupFilter, layerFilter, skipHidden, obeyAuxSwitch,
                               drawTemporary);
}

void TJcfData::DrawForPrint(TCanvas& canvas, int32_t orderMode, int32_t groupFilter, int32_t layerFilter,
                            bool skipHidden, bool obeyAuxSwitch, bool drawTemporary, double angle) const {
    PassesOf(*this).DrawForPrint(canvas, orderMode, groupFilter, layerFilter, skipHidden, obeyAuxSwitch,
                                 drawTemporary, angle);
}

TJwwElementDrawer TJcfData::ElementDrawer() const {
    return TJwwElementDrawer(TJwwGroupScales(LayerGroups), kKeepTempToken);
}

} // namespace karvo
