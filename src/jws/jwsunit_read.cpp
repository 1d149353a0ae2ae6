// Loading a JWS symbol: the 452-byte header, then the body of the JWW family, nothing after it.
#include "jws/jwsunit.h"

#include "foundation/UnitGval.h"
#include "jww/JwwObjectList.h"

#include <algorithm>

namespace karvo {

namespace {

constexpr size_t kMagicBytes = 7;
constexpr size_t kFillerBytes = 193;
constexpr size_t kLayerGroups = 16;

} // namespace

void TJwsData::ReadHeader(JwwArchiveReader& in) {
    // The groups exist before anything is read, so a header cut short still has all 16.
    LayerGroups.assign(kLayerGroups, TEntJwwLayerGroup{});
    for (TEntJwwLayerGroup& group : LayerGroups)
        group.State = 2;
    Magic = std::string(in.ReadBytes(kMagicBytes));
    in.Skip(kFillerBytes);
    Version = in.ReadI32();
    ReadBasePointHead(in, BasePoint, LayerGroups);
    for (int32_t& v : HeaderInts)
        v = in.ReadI32();
    for (double& v : HeaderReals)
        v = in.ReadDouble();
}

void TJwsData::ReadEntityBase(JwwArchiveReader& in, TEntJwwBase& base) const {
    JwwBodyReadOptions options;
    options.Version = Version;
    JwwBodyReader(in, std::move(options)).ReadEntityBase(base);
}

void TJwsData::ReadBody(JwwArchiveReader& in, int64_t budget) {
    // Strings whole (control characters removed); image texts exactly as stored.
    JwwBodyReadOptions options;
    options.Version = Version;
    options.TagBudget = budget;
    JwwBodyReader reader(in, std::move(options));
    ReadBasePointBody(reader, *this, ObjectCount, BlockDefs, BlockDefCount);
}

bool TJwsData::LoadFromFile(const std::string& path) {
    return Load(path, -1);
}

bool TJwsData::LoadFromFileLimited(const std::string& path, int32_t limit) {
    return Load(path, std::max(limit, 0));
}

bool TJwsData::Load(const std::string& path, int32_t limit) {
    Clear();
    CurrentFilePath = path;
    const bool complete = ReadBasePointFile(
        path,
        [&](JwwArchiveReader& in) {
            ReadHeader(in);
            ReadBody(in, limit);
        },
        CharactersReplaced);
    FinishBasePointRead(*this); // a symbol has no edit time, memo or print magnification
    BuildBlockTree();
    return complete && !BlockTreeCut;
}

} // namespace karvo
