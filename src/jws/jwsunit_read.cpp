// Loading a JWS symbol: the 452-byte header, then the body of the JWW family, nothing after it.
#include "jws/jwsunit.h"

#include "foundation/UnitGval.h"
#include "jww/JwwObjectList.h"
#include "platform/FileBuffer.h"

#include <algorithm>

namespace karvo {

namespace {

// The reader holds the whole file in memory; larger files are not symbols.
constexpr uint64_t kMaxFileBytes = uint64_t{1} << 31;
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
    BasePoint.X = in.ReadDouble();
    BasePoint.Y = in.ReadDouble();
    for (TEntJwwLayerGroup& group : LayerGroups)
        group.Scale = in.ReadDouble();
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
    try {
        ObjectCount = reader.ReadListCount();
        reader.ReadObjects(*this, ObjectCount, false);
        // A limited read takes the definitions only while budget is left after the main list.
        if (reader.BudgetLeft()) BlockDefCount = reader.ReadBlockDefList(BlockDefs);
    } catch (...) {
        // The definitions that had begun keep what was read; the count says how many exist.
        BlockDefCount = static_cast<int32_t>(BlockDefs.size());
        throw;
    }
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
    bool complete = false;
    FileBuffer file;
    if (file.Read(path, kMaxFileBytes)) {
        JwwArchiveReader in(file.Bytes());
        try {
            ReadHeader(in);
            ReadBody(in, limit);
            complete = true;
        } catch (const JwwEndOfData&) {
            complete = false;
        }
        CharactersReplaced = in.CharactersReplaced();
    }
    TrimToCounts();
    // A symbol has no edit time, memo or print magnification.
    EditTimeText.clear();
    MemoLine1.clear();
    MemoLine2.clear();
    PrintMagnification = 1;
    BuildBlockTree();
    return complete && !BlockTreeCut;
}

} // namespace karvo
