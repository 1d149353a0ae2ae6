/*
 * Loads and saves drawings that start with a base point and 16 layer-group scales. On a load
 * ReadBasePointFile holds the file in memory and runs the caller's callback, which reads the head
 * and then the body; FinishBasePointRead follows, whether the data was complete or not. A save
 * runs the other way: SaveBasePointFile passes a writer on a temporary file to a callback for the
 * same two parts, then commits. Short data and failed writes travel as exceptions and end here as
 * false.
 */
#include "jww/JwwBasePoint.h"

#include "foundation/UnitGval.h"
#include "jww/BlockTree.h"
#include "jww/jwwunit.h"
#include "platform/AtomicFile.h"
#include "platform/FileBuffer.h"

#include <algorithm>

namespace karvo {

namespace {

constexpr std::string_view kTempImagePrefix = "^@BM%temp%";
constexpr std::string_view kImagePrefix = "^@BM";
// The readers hold the whole file in memory; larger files are not drawings of this kind.
constexpr uint64_t kMaxFileBytes = uint64_t{1} << 31;
constexpr size_t kLayerGroups = 16;

} // namespace

TJwwPassOptions BasePointPassOptions(const TJwwBasePoint& basePoint) {
    TJwwPassOptions options;
    options.HasBasePoint = true;
    options.BaseX = basePoint.X;
    options.BaseY = basePoint.Y;
    options.KeepTempToken = true;
    return options;
}

int32_t BasePointSaveVersion(int32_t requested) {
    if (requested <= 230) return 230;
    if (requested == 300) return 351;
    return requested;
}

std::string BasePointTextToWrite(std::string_view text, bool dimensionText) {
    // The match is case-sensitive and made at the start only: "^@BM%temp%a.bmp" becomes
    // "^@BMa.bmp", while the same token further inside a text stays.
    if (!dimensionText && text.starts_with(kTempImagePrefix))
        return std::string(kImagePrefix) + std::string(text.substr(kTempImagePrefix.size()));
    return std::string(text);
}

JwwBodyWriteOptions BasePointBodyWriteOptions(int32_t version, int32_t modelVersion) {
    JwwBodyWriteOptions options;
    options.Version = version;
    options.ModelVersion = modelVersion;
    options.DefaultLineType = DefaultJwwLineType;
    options.DefaultColor = DefaultJwwColor;
    options.TextToWrite = BasePointTextToWrite;
    return options;
}

void ReadBasePointHead(JwwArchiveReader& in, TJwwBasePoint& basePoint,
                       std::vector<TEntJwwLayerGroup>& groups) {
    groups.assign(kLayerGroups, TEntJwwLayerGroup{});
    for (TEntJwwLayerGroup& group : groups)
        group.State = 2;
    // The order of these reads is the byte layout, so it must change together with
    // WriteBasePointHead.
    basePoint.X = in.ReadDouble();
    basePoint.Y = in.ReadDouble();
    for (TEntJwwLayerGroup& group : groups)
        group.Scale = in.ReadDouble();
}

void WriteBasePointHead(JwwArchiveWriter& out, const TJwwBasePoint& basePoint,
                        const std::vector<TEntJwwLayerGroup>& groups) {
    out.WriteDouble(basePoint.X);
    out.WriteDouble(basePoint.Y);
    // Runs to 16 whatever the model holds, so the body starts at the same offset in the file;
    // groups beyond the sixteenth are not stored.
    for (size_t g = 0; g < kLayerGroups; ++g)
        out.WriteDouble(g < groups.size() ? groups[g].Scale : 1.0);
}

bool ReadBasePointFile(const std::string& path, const std::function<void(JwwArchiveReader&)>& read,
                       bool& charactersReplaced) {
    FileBuffer file;
    if (!file.Read(path, kMaxFileBytes)) return false;
    JwwArchiveReader in(file.Bytes());
    bool complete = false;
    try {
        read(in);
        complete = true;
    } catch (const JwwEndOfData&) {
        complete = false;
    }
    // Taken after the try block so that an incomplete read reports it too; when the file could not
    // be opened the caller's flag keeps its value.
    charactersReplaced = in.CharactersReplaced();
    return complete;
}

void ReadBasePointBody(JwwBodyReader& reader, TEntJwwElementLists& top, int32_t& objectCount,
                       std::vector<TEntJwwBlockDef>& defs, int32_t& defCount) {
    try {
        objectCount = reader.ReadListCount();
        reader.ReadObjects(top, objectCount, false);
        // A limited read takes the definitions only while budget is left after the main list.
        if (reader.BudgetLeft()) defCount = reader.ReadBlockDefList(defs);
    } catch (...) {
        // The definitions that had begun keep what was read; the count says how many exist.
        defCount = static_cast<int32_t>(defs.size());
        // Passed on so that ReadBasePointFile can report the read as incomplete.
        throw;
    }
}

void FinishBasePointRead(TEntJwwElementLists& top) {
    top.TrimToCounts();
    EditTimeText.clear();
    MemoLine1.clear();
    MemoLine2.clear();
    PrintMagnification = 1;
}

void WriteBasePointBody(JwwArchiveWriter& out, int32_t version, int32_t modelVersion,
                        const TEntJwwElementLists& top, const std::vector<TEntJwwBlockDef>& defs,
                        int32_t defCount) {
    int32_t referenced = 0;
    // A negative count must become 0 before the cast, or it would turn into a huge size. With 3
    // definitions, a count of 5 gives 3 and a count of -1 gives 0.
    const size_t used = std::min(defs.size(), static_cast<size_t>(std::max(defCount, 0)));
    for (size_t i = 0; i < used; ++i)
        if (defs[i].ReferencedInTree) ++referenced;
    // Built before anything is written, because the inserts in the object list come first and
    // already need the new numbers.
    const JwwBlockNumberMap numbers(defs, defCount, referenced);
    JwwBodyWriter writer(out, BasePointBodyWriteOptions(version, modelVersion), numbers);
    writer.WriteObjectList(top);
    writer.WriteBlockDefList(defs, defCount);
}

bool SaveBasePointFile(const std::string& path, const std::function<void(JwwArchiveWriter&)>& write) {
    AtomicFile file(path);
    if (!file.Open()) return false;
    try {
        JwwArchiveWriter out(file);
        write(out);
        // The writer's destructor does not flush. Without this call up to 64 KiB at the end would
        // be missing from a file that is then committed.
        out.Flush();
    } catch (const JwwWriteError&) {
        return false; // the temporary file goes with `file`; the target stays as it was
    }
    return file.Commit();
}

} // namespace karvo
