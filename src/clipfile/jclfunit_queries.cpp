// The layer attributes and extents of the clipboard document; its counts, listings, searches, coordinate
// text, passes, drawers and edits are the family's (TJwwFamilyDocument), instantiated here.
#include "clipfile/jclfunit.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/JwwExtents.h"
#include "jww/JwwFamilyDocument_impl.h"
#include "jww/JwwLayers.h"

namespace karvo {

void TJcfData::ApplyLayerAttributes() const {
    if (GraAttribute) ApplyGroupScaleLayerAttributes(LayerGroups, *GraAttribute);
}

void TJcfData::CalcExtents() const {
    DrawingExtents = CalcJwwExtentsFrom(View(), BasePoint.X, BasePoint.Y);
}

template class TJwwFamilyDocument<TJcfData>;

} // namespace karvo
