// The layer attributes and extents of the JWS document; its counts, listings, searches, coordinate
// text, passes, drawers and edits are the family's (TJwwFamilyDocument), instantiated here.
#include "jws/jwsunit.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jww/JwwExtents.h"
#include "jww/JwwFamilyDocument_impl.h"
#include "jww/JwwLayers.h"

namespace karvo {

void TJwsData::ApplyLayerAttributes() const {
    if (GraAttribute) ApplyGroupScaleLayerAttributes(LayerGroups, *GraAttribute);
}

void TJwsData::CalcExtents() const {
    DrawingExtents = CalcJwwExtentsFrom(View(), BasePoint.X, BasePoint.Y);
}

template class TJwwFamilyDocument<TJwsData>;

} // namespace karvo
