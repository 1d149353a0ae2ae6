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

namespace {

JwwDrawingView ViewOf(const TJwwData& doc) {
    return JwwDrawingView{doc, doc.BlockDefs, doc.BlockDefCount, doc.BlockTree, doc.BlockTreeCount};
}

} // namespace

void TJwwData::ApplyLayerAttributes() const {
    if (GraAttribute) ApplyJwwLayerAttributes(LayerGroups, Layers, *GraAttribute);
}

void TJwwData::CalcExtents() {
    CalcJwwExtents(ViewOf(*this), DrawingExtents);
    DocExtents = DrawingExtents;
}

void TJwwData::CalcBlockExtents(int32_t entry, double& insertX, double& insertY, double& minX, double& minY,
                                double& maxX, double& maxY) const {
    CalcJwwBlockExtents(ViewOf(*this), entry, DrawingExtents, insertX, insertY, minX, minY, maxX, maxY);
}

void TJwwData::CountByLayer(int32_t group, int32_t layer, std::array<int32_t, 15>& counts) const {
    CountJwwByLayer(ViewOf(*this), group, layer, counts);
}

void TJwwData::CountByColor(int32_t pen, std::array<int32_t, 31>& counts) const {
    CountJwwByColor(ViewOf(*this), pen, counts);
}

void TJwwData::CountByLineType(int32_t value, std::array<int32_t, 31>& counts) const {
    CountJwwByLineType(ViewOf(*this), value, counts);
}

void TJwwData::TallyByLayers(TJwwLayerTally& tally) const {
    TallyJwwByLayers(ViewOf(*this), tally);
}

void TJwwData::TallyByColors(std::span<const int32_t> pens, std::vector<TJwwAttributeCounts>& counts) const {
    TallyJwwByColors(ViewOf(*this), pens, counts);
}

void TJwwData::TallyByLineTypes(std::span<const int32_t> values,
                                std::vector<TJwwAttributeCounts>& counts) const {
    TallyJwwByLineTypes(ViewOf(*this), values, counts);
}

void TJwwData::ListFonts() const {
    ListJwwFonts(ViewOf(*this));
}

void TJwwData::ListTexts() const {
    ListJwwTexts(ViewOf(*this));
}

void TJwwData::ListTextsAndDimTexts() const {
    ListJwwTextsAndDimTexts(ViewOf(*this));
}

void TJwwData::ListBlocks() const {
    ListJwwBlocks(ViewOf(*this));
}

bool TJwwData::FindElementAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                             int32_t& index) const {
    return FindJwwElementAt(ViewOf(*this), x, y, tolerance, kind, treeIndex, index);
}

bool TJwwData::FindSnapPointAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                               int32_t& index, double& snapX, double& snapY) const {
    return FindJwwSnapPointAt(ViewOf(*this), x, y, tolerance, kind, treeIndex, index, snapX, snapY);
}

bool TJwwData::ExportCoordText(int32_t tabs, const std::string& path) const {
    return ExportJwwCoordText(ViewOf(*this), tabs != 0, path);
}

} // namespace karvo
