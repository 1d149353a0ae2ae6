// The JWW drawing's part in the family's edits (TJwwFamilyDocument: explosion, appenders, rounding).
#include "jww/jwwunit.h"

#include "jww/JwwGroupScales.h"

namespace karvo {

namespace {

// Texts of a JWW drawing hold at most 255 bytes.
constexpr size_t kMaxJwwTextBytes = 255;

} // namespace

TJwwExplodeOptions TJwwData::ExplodeOptions() const {
    return {TJwwGroupScales(LayerGroups), kMaxJwwTextBytes};
}

void TJwwData::SyncObjectCount() {
    Header.ObjectCount = static_cast<int32_t>(OrderList.size());
}

void TJwwData::DefinitionsRemoved() {
    Header.HeaderBlockDefCount = 0;
    ReferencedBlockDefCount = 0;
}

} // namespace karvo
