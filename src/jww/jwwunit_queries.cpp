// The read-only services of the JWW document: layer attributes, extents, counts and listings, the
// element and snap search and the coordinate text, over the shared services of the JWW family.
#include "jww/jwwunit.h"

#include "foundation/UnitGraAtt.h"
#include "jww/JwwCoordText.h"
#include "jww/JwwExtents.h"
#include "jww/JwwLayers.h"
#include "jww/JwwPick.h"
#include "jww/JwwStatistics.h"

namespace karvo {

JwwDrawingView TJwwData::View() const {
    return JwwDrawingView{*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount};
}

void TJwwData::ApplyLayerAttributes() const {
    if (GraAttribute) ApplyJwwLayerAttributes(LayerGroups, Layers, *GraAttribute);
}

void TJwwData::CalcExtents() {
    CalcJwwExtents(View(), DrawingExtents);
    DocExtents = DrawingExtents;
}

void TJwwData::CalcBlockExtents(int32_t entry, double& insertX, double& insertY, double& minX, double& minY,
                                double& maxX, double& maxY) const {
    CalcJwwBlockExtents(View(), entry, DrawingExtents, insertX, insertY, minX, minY, maxX, maxY);
}

void TJwwData::CountByLayer(int32_t group, int32_t layer, std::array<int32_t, 15>& counts) const {
    CountJwwByLayer(View(), group, layer, counts);
}

void TJwwData::CountByColor(int32_t pen, std::array<int32_t, 31>& counts) const {
    CountJwwByColor(View(), pen, counts);
}

void TJwwData::CountByLineType(int32_t value, std::array<int32_t, 31>& counts) const {
    CountJwwByLineType(View(), value, counts);
}

void TJwwData::TallyByLayers(TJwwLayerTally& tally) const {
    TallyJwwByLayers(View(), tally);
}

void TJwwData::TallyByColors(std::span<const int32_t> pens, std::vector<TJwwAttributeCounts>& counts) const {
    TallyJwwByColors(View(), pens, counts);
}

void TJwwData::TallyByLineTypes(std::span<const int32_t> values,
                                std::vector<TJwwAttributeCounts>& counts) const {
    TallyJwwByLineTypes(View(), values, counts);
}

void TJwwData::ListFonts() const {
    ListJwwFonts(View());
}

void TJwwData::ListTexts() const {
    ListJwwTexts(View());
}

void TJwwData::ListTextsAndDimTexts() const {
    ListJwwTextsAndDimTexts(View());
}

void TJwwData::ListBlocks() const {
    ListJwwBlocks(View());
}

bool TJwwData::FindElementAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                             int32_t& index) const {
    return FindJwwElementAt(View(), x, y, tolerance, kind, treeIndex, index);
}

bool TJwwData::FindSnapPointAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                               int32_t& index, double& snapX, double& snapY) const {
    return FindJwwSnapPointAt(View(), x, y, tolerance, kind, treeIndex, index, snapX, snapY);
}

bool TJwwData::ExportCoordText(int32_t tabs, const std::string& path) const {
    return ExportJwwCoordText(View(), tabs != 0, path);
}

} // namespace karvo
