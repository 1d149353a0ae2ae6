// The read-only services of the clipboard document: layer attributes, extents, counts and listings,
// the coordinate text and the element and snap search, over the shared services of the JWW family.
#include "clipfile/jclfunit.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/JwwCoordText.h"
#include "jww/JwwExtents.h"
#include "jww/JwwLayers.h"
#include "jww/JwwPick.h"
#include "jww/JwwStatistics.h"

namespace karvo {

JwwDrawingView TJcfData::View() const {
    return JwwDrawingView{*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount};
}

void TJcfData::ApplyLayerAttributes() const {
    if (GraAttribute) ApplyGroupScaleLayerAttributes(LayerGroups, *GraAttribute);
}

void TJcfData::CalcExtents() const {
    DrawingExtents = CalcJwwExtentsFrom(View(), BasePoint.X, BasePoint.Y);
}

void TJcfData::CalcBlockExtents(int32_t entry, double& insertX, double& insertY, double& minX, double& minY,
                                double& maxX, double& maxY) const {
    TExtents r;
    CalcJwwBlockExtents(View(), entry, DrawingExtents, insertX, insertY, r);
    minX = r.MinX;
    minY = r.MinY;
    maxX = r.MaxX;
    maxY = r.MaxY;
}

void TJcfData::CountByLayer(int32_t group, int32_t layer, std::array<int32_t, 15>& counts) const {
    CountJwwByLayer(View(), group, layer, counts);
}

void TJcfData::CountByColor(int32_t pen, std::array<int32_t, 31>& counts) const {
    CountJwwByColor(View(), pen, counts);
}

void TJcfData::CountByLineType(int32_t value, std::array<int32_t, 31>& counts) const {
    CountJwwByLineType(View(), value, counts);
}

void TJcfData::ListFonts() const {
    ListJwwFonts(View());
}

void TJcfData::ListTexts() const {
    ListJwwTexts(View());
}

void TJcfData::ListTextsAndDimTexts() const {
    ListJwwTextsAndDimTexts(View());
}

void TJcfData::ListBlocks() const {
    ListJwwBlocks(View());
}

bool TJcfData::ExportCoordText(int32_t tabs, const std::string& path) const {
    return ExportJwwCoordText(View(), tabs != 0, path);
}

bool TJcfData::FindElementAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                             int32_t& index) const {
    JwwPickResult r;
    const bool found = FindJwwElementAt(View(), JwwSearchAttributes(), x, y, tolerance, r);
    kind = r.Kind;
    treeIndex = r.TreeIndex;
    index = r.Index;
    return found;
}

bool TJcfData::FindSnapPointAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                               int32_t& index, double& snapX, double& snapY) const {
    JwwPickResult r;
    const bool found = FindJwwSnapPointAt(View(), JwwSearchAttributes(), x, y, tolerance, r);
    kind = r.Kind;
    treeIndex = r.TreeIndex;
    index = r.Index;
    snapX = r.SnapX;
    snapY = r.SnapY;
    return found;
}

} // namespace karvo
