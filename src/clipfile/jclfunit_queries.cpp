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

namespace {

JwwDrawingView ViewOf(const TJcfData& doc) {
    return JwwDrawingView{doc, doc.BlockDefs, doc.BlockDefCount, doc.BlockTree, doc.BlockTreeCount};
}

} // namespace

void TJcfData::ApplyLayerAttributes() const {
    if (GraAttribute) ApplyGroupScaleLayerAttributes(LayerGroups, *GraAttribute);
}

void TJcfData::CalcExtents() const {
    DrawingExtents = CalcJwwExtentsFrom(ViewOf(*this), BasePoint.X, BasePoint.Y);
}

void TJcfData::CalcBlockExtents(int32_t entry, double& insertX, double& insertY, double& minX, double& minY,
                                double& maxX, double& maxY) const {
    TExtents r;
    CalcJwwBlockExtents(ViewOf(*this), entry, DrawingExtents, insertX, insertY, r);
    minX = r.MinX;
    minY = r.MinY;
    maxX = r.MaxX;
    maxY = r.MaxY;
}

void TJcfData::CountByLayer(int32_t group, int32_t layer, std::array<int32_t, 15>& counts) const {
    CountJwwByLayer(ViewOf(*this), group, layer, counts);
}

void TJcfData::CountByColor(int32_t pen, std::array<int32_t, 31>& counts) const {
    CountJwwByColor(ViewOf(*this), pen, counts);
}

void TJcfData::CountByLineType(int32_t value, std::array<int32_t, 31>& counts) const {
    CountJwwByLineType(ViewOf(*this), value, counts);
}

void TJcfData::ListFonts() const {
    ListJwwFonts(ViewOf(*this));
}

void TJcfData::ListTexts() const {
    ListJwwTexts(ViewOf(*this));
}

void TJcfData::ListTextsAndDimTexts() const {
    ListJwwTextsAndDimTexts(ViewOf(*this));
}

void TJcfData::ListBlocks() const {
    ListJwwBlocks(ViewOf(*this));
}

bool TJcfData::ExportCoordText(int32_t tabs, const std::string& path) const {
    return ExportJwwCoordText(ViewOf(*this), tabs != 0, path);
}

bool TJcfData::FindElementAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                             int32_t& index) const {
    JwwPickResult r;
    const bool found = FindJwwElementAt(ViewOf(*this), JwwSearchAttributes(), x, y, tolerance, r);
    kind = r.Kind;
    treeIndex = r.TreeIndex;
    index = r.Index;
    return found;
}

bool TJcfData::FindSnapPointAt(double x, double y, double tolerance, int32_t& kind, int32_t& treeIndex,
                               int32_t& index, double& snapX, double& snapY) const {
    JwwPickResult r;
    const bool found = FindJwwSnapPointAt(ViewOf(*this), JwwSearchAttributes(), x, y, tolerance, r);
    kind = r.Kind;
    treeIndex = r.TreeIndex;
    index = r.Index;
    snapX = r.SnapX;
    snapY = r.SnapY;
    return found;
}

} // namespace karvo
