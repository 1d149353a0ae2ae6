// Saving a ".1" clipboard file: the base point and the group scales, then the body of the JWW
// family; the version travels only as the schema number of the class declarations.
#include "clipfile/jclfunit.h"

#include "jww/BlockTree.h"
#include "jww/jwwunit.h"

namespace karvo {

int32_t TJcfData::MapBlockNumber(int32_t number) const {
    return JwwBlockNumberMap(BlockDefs, BlockDefCount, ReferencedBlockDefCount).Map(number);
}

void TJcfData::WriteEntityBase(JwwArchiveWriter& out, int32_t version, const TEntJwwBase& base,
                               int32_t kind) const {
    WriteJwwEntityBase(out, version, base, kind, DefaultJwwLineType, DefaultJwwColor);
}

void TJcfData::WriteHeader(JwwArchiveWriter& out) const {
    WriteBasePointHead(out, BasePoint, LayerGroups);
}

void TJcfData::WriteBody(JwwArchiveWriter& out, int32_t version) const {
    WriteBasePointBody(out, version, Version, *this, BlockDefs, BlockDefCount);
}

bool TJcfData::SaveToFile(const std::string& path, int32_t version) const {
    const int32_t stored = BasePointSaveVersion(version);
    return SaveBasePointFile(path, [&](JwwArchiveWriter& out) {
        WriteHeader(out);
        WriteBody(out, stored);
    });
}

} // namespace karvo
