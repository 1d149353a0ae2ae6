// The layer attributes and extents of the JWW document; its counts, listings, searches, coordinate
// text, passes, drawers and edits are the family's (TJwwFamilyDocument), instantiated here.
#include "jww/jwwunit.h"

#include "foundation/UnitGraAtt.h"
#include "jww/JwwExtents.h"
#include "jww/JwwFamilyDocument_impl.h"
#include "jww/JwwLayers.h"

namespace karvo {

void TJwwData::ApplyLayerAttributes() const {
    if (GraAttribute) ApplyJwwLayerAttributes(LayerGroups, Layers, *GraAttribute);
}

void TJwwData::CalcExtents() {
    CalcJwwExtents(View(), DrawingExtents);
    DocExtents = DrawingExtents;
}

template class TJwwFamilyDocument<TJwwData>;

} // namespace karvo
