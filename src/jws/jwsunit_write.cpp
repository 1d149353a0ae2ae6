// Saving a JWS symbol: the header with the stored version, then the body of the JWW family.
#include "jws/jwsunit.h"

#include "jww/BlockTree.h"
#include "jww/jwwunit.h"

namespace karvo {

namespace {

constexpr std::string_view kSignature = "JwsData";
constexpr size_t kFillerBytes = 193;

} // namespace

int32_t TJwsData::MapBlockNumber(int32_t number) const {
    return JwwBlockNumberMap(BlockDefs, BlockDefCount, ReferencedDefCount).Map(number);
}

void TJwsData::WriteEntityBase(JwwArchiveWriter& out, int32_t version, const TEntJwwBase& base,
                               int32_t kind) const {
    WriteJwwEntityBase(out, version, base, kind, DefaultJwwLineType, DefaultJwwColor);
}

void TJwsData::WriteHeader(JwwArchiveWriter& out, int32_t version) const {
    // "JwsData" is the only signature a symbol has; it is written whatever Magic holds.
    out.WriteBytes(kSignature);
    out.WriteBytes(std::string(kFillerBytes, '.'));
    out.WriteI32(version);
    WriteBasePointHead(out, BasePoint, LayerGroups);
    for (int32_t v : HeaderInts)
        out.WriteI32(v);
    for (double v : HeaderReals)
        out.WriteDouble(v);
}

void TJwsData::WriteBody(JwwArchiveWriter& out, int32_t version) const {
    WriteBasePointBody(out, version, Version, *this, BlockDefs, BlockDefCount);
}

bool TJwsData::SaveToFile(const std::string& path, int32_t version) const {
    const int32_t stored = BasePointSaveVersion(version);
    return SaveBasePointFile(path, [&](JwwArchiveWriter& out) {
        WriteHeader(out, stored);
        WriteBody(out, stored);
    });
}

} // namespace karvo
