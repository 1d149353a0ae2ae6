// The clipboard document's part in the family's edits (TJwwFamilyDocument: explosion, appenders,
// rounding).
#include "clipfile/jclfunit.h"

#include "jww/JwwGroupScales.h"

namespace karvo {

// Texts are kept whole: rebuilt image texts and recomputed values are never cut.
TJwwExplodeOptions TJcfData::ExplodeOptions() const {
    return {TJwwGroupScales(LayerGroups), 0};
}

void TJcfData::SyncObjectCount() {
    ObjectCount = static_cast<int32_t>(OrderList.size());
}

void TJcfData::DefinitionsRemoved() {
    ReferencedBlockDefCount = 0;
}

} // namespace karvo
