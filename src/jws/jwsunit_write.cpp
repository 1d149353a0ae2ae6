// Saving a JWS symbol: the header with the stored version, then the body of the JWW family.
#include "jws/jwsunit.h"

#include "jww/BlockTree.h"
#include "jww/JwwObjectList.h"
#include "jww/jwwunit.h"
#include "platform/AtomicFile.h"

#include <algorithm>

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
    out.WriteDouble(BasePoint.X);
    out.WriteDouble(BasePoint.Y);
    for (size_t g = 0; g < 16; ++g)
        out.WriteDouble(g < LayerGroups.size() ? LayerGroups[g].Scale : 1.0);
    for (int32_t v : HeaderInts)
        out.WriteI32(v);
    for (double v : HeaderReals)
        out.WriteDouble(v);
}

void TJwsData::WriteBody(JwwArchiveWriter& out, int32_t version) const {
    int32_t referenced = 0;
    const size_t defs = std::min(BlockDefs.size(), static_cast<size_t>(std::max(BlockDefCount, 0)));
    for (size_t i = 0; i < defs; ++i)
        if (BlockDefs[i].ReferencedInTree) ++referenced;
    // An insert without a definition stores a number that no written definition gets.
    const JwwBlockNumberMap numbers(BlockDefs, BlockDefCount, referenced);
    JwwBodyWriter writer(out, BasePointBodyWriteOptions(version, Version), numbers);
    writer.WriteObjectList(*this);
    writer.WriteBlockDefList(BlockDefs, BlockDefCount);
}

bool TJwsData::SaveToFile(const std::string& path, int32_t version) const {
    const int32_t stored = BasePointSaveVersion(version);
    AtomicFile file(path);
    if (!file.Open()) return false;
    try {
        JwwArchiveWriter out(file);
        WriteHeader(out, stored);
        WriteBody(out, stored);
        out.Flush();
    } catch (const JwwWriteError&) {
        return false; // the temporary file goes with `file`; the target stays as it was
    }
    return file.Commit();
}

} // namespace karvo
