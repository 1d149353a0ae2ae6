// The read-only services of the JWS document: layer attributes, extents, counts and listings, the
// element and snap search and the coordinate text, over the shared services of the JWW family.
#include "jws/jwsunit.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/JwwCoordText.h"
#include "jww/JwwExtents.h"
#include "jww/JwwLayers.h"
#include "jww/JwwPick.h"
#include "jww/JwwStatistics.h"

namespace karvo {

JwwDrawingView TJwsData::View() const {
    return JwwDrawingView{*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount};
}

void TJwsData::ApplyLayerAttributes() const {
    if (GraAttribute) ApplyGroupScaleLayerAttributes(LayerGroups, *GraAttribute);
}

void TJwsData::CalcExtents() const {
    DrawingExtents = CalcJwwExtentsFrom(View(), BasePoint.X, BasePoint.Y);
}

void TJwsData::CalcBlockExtents(int32_t entry, double& insertX, double& insertY, double& minX, double& minY,
                                double& maxX, double& maxY) const {
    CalcJwwBlockExtents(View(), entry, DrawingExtents, insertX, insertY, minX, minY, maxX, maxY);
}

void TJwsData::CountByLayer(int32_t group, int32_t layer, std::array<int32_t, 15>& counts) const {
    CountJwwByLayer(View(), group, layer, counts);
}

void TJwsData::CountByColor(int32_t pen, std::array<int32_t, 31>& counts) const {
    CountJwwByColor(View(), pen, counts);
}

void TJwsData::CountByLineType(int32_t value, std::array<int32_t, 31>& counts) const {
    CountJwwByLineType(View(), value, counts);
}

void TJwsData::ListFonts() const {
    ListJwwFonts(View());
}

void TJwsData::ListTexts() const {
    ListJwwTexts(View());
}

void TJwsData::ListTextsAndDimTexts() const {
    ListJwwTextsAndDimTexts(View());
}

void TJwsData::ListBlocks() const {
    ListJwwBlocks(View());
}

bool TJwsData::ExportCoordText(int32_t tabs, const std::string& path) const {
    return ExportJwwCoordText(View(), tabs != 0, path);
}

bool TJwsData::FindElementAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                             int32_t& index) const {
    return FindJwwElementAt(View(), x, y, tolerance, kind, treeIndex, index);
}

bool TJwsData::FindSnapPointAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                               int32_t& index, double& snapX, double& snapY) const {
    return FindJwwSnapPointAt(View(), x, y, tolerance, kind, treeIndex, index, snapX, snapY);
}

} // namespace karvo
