// The JWS symbol's part in the family's edits (TJwwFamilyDocument: explosion, appenders, rounding).
#include "jws/jwsunit.h"

#include "jww/JwwGroupScales.h"

namespace karvo {

// A symbol keeps its texts whole: rebuilt image texts and recomputed values are never cut.
TJwwExplodeOptions TJwsData::ExplodeOptions() const {
    return {TJwwGroupScales(LayerGroups), 0};
}

void TJwsData::SyncObjectCount() {
    ObjectCount = static_cast<int32_t>(OrderList.size());
}

void TJwsData::DefinitionsRemoved() {
    ReferencedDefCount = 0;
}

} // namespace karvo
