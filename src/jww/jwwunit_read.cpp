// Loading a JWW or QDX drawing: the header, the body, the bound images, the block tree, and the
// values of the drawing that the program-wide state publishes.
#include "jww/jwwunit.h"

#include "foundation/Func_.h"
#include "jww/BlockTree.h"
#include "jww/JwwObjectList.h"
#include "jww/JwwText.h"
#include "platform/AtomicFile.h"
#include "platform/FileBuffer.h"
#include "platform/Files.h"
#include "platform/UniqueFolder.h"

#include <algorithm>

namespace karvo {

namespace {

// The reader holds the whole file in memory; larger files are not drawings.
constexpr uint64_t kMaxFileBytes = uint64_t{1} << 31;
// Texts and font names of a JWW drawing hold at most 255 bytes.
constexpr size_t kMaxJwwTextBytes = 255;
// The smallest image entry: an empty name and a size.
constexpr size_t kMinImageEntryBytes = 5;

std::string EditTimeTextOf(int32_t seconds) {
    const int32_t minutes = (seconds / 60) % 60;
    std::string text = std::to_string(seconds / 3600) + " : ";
    if (minutes >= 0 && minutes < 10) text += '0';
    return text + std::to_string(minutes);
}

} // namespace

void TJwwData::ReadEntityBase(JwwArchiveReader& in, TEntJwwBase& base) const {
    JwwBodyReadOptions options;
    options.Version = Header.Version;
    JwwBodyReader(in, std::move(options)).ReadEntityBase(base);
}

void TJwwData::ReadBody(JwwArchiveReader& in) {
    ReadBodyWith(in, -1, nullptr);
}

void TJwwData::ReadBodyLimited(JwwArchiveReader& in, int32_t limit) {
    ReadBodyWith(in, std::max(limit, 0), nullptr);
}

void TJwwData::ReadBodyWith(JwwArchiveReader& in, int64_t budget, bool* reachedEnd) {
    if (reachedEnd != nullptr) *reachedEnd = false;
    JwwBodyReadOptions options;
    options.Version = Header.Version;
    options.MaxTextBytes = kMaxJwwTextBytes;
    options.TagBudget = budget;
    if (ReadAsQdx) {
        // The image texts of a QDX file hold bare file names: they are made to point into the folder
        // the images are extracted to.
        options.RewriteText = [this](std::string& text) {
            if (text.compare(0, 4, "^@BM") != 0) return;
            text = CopyBytesSjis("^@BM" + qdxTextFolder_ + text.substr(4), 1,
                                 static_cast<int>(kMaxJwwTextBytes));
        };
    }
    JwwBodyReader reader(in, std::move(options));
    bool definitionsRead = false;
    try {
        Header.ObjectCount = reader.ReadListCount();
        reader.ReadObjects(*this, Header.ObjectCount, false);
        // A limited read takes the definitions only while budget is left after the main list.
        if (reader.BudgetLeft()) {
            BlockDefCount = reader.ReadBlockDefList(BlockDefs);
            Header.HeaderBlockDefCount = BlockDefCount;
            definitionsRead = true;
        }
    } catch (...) {
        // The definitions that had begun keep what was read; the count says how many exist.
        BlockDefCount = static_cast<int32_t>(BlockDefs.size());
        Header.HeaderBlockDefCount = BlockDefCount;
        throw;
    }
    if (budget < 0 && Header.Version >= 700) ReadBoundImages(in, true);
    if (reachedEnd != nullptr) *reachedEnd = definitionsRead && !reader.StoppedByBudget();
}

void TJwwData::ReadBoundImages(JwwArchiveReader& in, bool keep) {
    if (keep) {
        ClearBoundImages();
        if (!ExtractBoundImages && !KeepBoundImages) return;
    }
    const int32_t stored = in.ReadI32();
    if (stored <= 0) return; // a negative count counts as none
    const size_t count = std::min<size_t>(static_cast<size_t>(stored), in.Remaining() / kMinImageEntryBytes);
    if (keep) {
        BoundImages.assign(count, TBindImageType{});
        BoundImageCount = 0;
    }
    TBindImageType skipped;
    for (size_t i = 0; i < count; ++i) {
        TBindImageType& image = keep ? BoundImages[i] : skipped;
        image.Name = in.ReadCleanCString();
        image.Size = in.ReadI32();
        if (image.Size < 0) throw JwwEndOfData();
        if (keep) BoundImageCount = static_cast<int32_t>(i + 1);
        if (image.Name.empty() || image.Size == 0) continue;
        const std::string_view bytes = in.ReadBytes(static_cast<size_t>(image.Size));
        if (!keep) continue;
        // Only a plain file name is ever joined to the folder; an image that cannot be written
        // completely leaves nothing behind, and the next image follows its bytes.
        if (ExtractBoundImages && !TempFolder.empty() && IsPlainFileName(image.Name))
            WriteFileAtomically(TempFolder + image.Name, bytes);
    }
}

void TJwwData::PublishHeaderValues() const {
    const size_t lineBreak = Header.Memo.find("\r\n");
    if (lineBreak == std::string::npos) {
        MemoLine1 = Header.Memo;
        MemoLine2.clear();
    } else {
        MemoLine1 = Header.Memo.substr(0, lineBreak);
        MemoLine2 = Header.Memo.substr(lineBreak + 2);
    }
    EditTimeText = EditTimeTextOf(Header.EditTime);
    PrintMagnification = Header.PrintMagnification;
}

void TJwwData::BuildBlockTree() {
    const JwwBlockTreeResult result = BuildJwwBlockTree(*this, BlockDefs, BlockDefCount, BlockTree);
    BlockTreeCount = static_cast<int32_t>(BlockTree.size());
    ReferencedBlockDefCount = result.ReferencedCount;
    BlockTreeCut = result.Cut;
}

bool TJwwData::LoadFromFile(const std::string& path) {
    return Load(path, Frame::Jww, -1);
}

bool TJwwData::LoadFromFileLimited(const std::string& path, int32_t limit) {
    return Load(path, Frame::Jww, std::max(limit, 0));
}

bool TJwwData::LoadQdxFromFile(const std::string& path) {
    return Load(path, Frame::Qdx, -1);
}

bool TJwwData::LoadQdxFromFileLimited(const std::string& path, int32_t limit) {
    return Load(path, Frame::Qdx, std::max(limit, 0));
}

bool TJwwData::Load(const std::string& path, Frame frame, int32_t limit) {
    Clear();
    CurrentFilePath = path;
    const bool limited = limit >= 0;
    bool complete = false;
    FileBuffer file;
    if (file.Read(path, kMaxFileBytes)) {
        JwwArchiveReader in(file.Bytes());
        try {
            ReadHeader(in);
            if (Header.Version < 220) return false; // refused: nothing else is read or set
            if (frame == Frame::Qdx) {
                LockFlag = in.ReadI32();
                LockPassword = in.ReadCleanCString();
                ReadAsQdx = true;
                // A thumbnail's images go into a folder of its own, never the open drawing's.
                if (limited) {
                    if (!TempFolder.empty()) ownQdxFolder_ = CreateUniqueFolder(TempFolder, "thumb-");
                    qdxTextFolder_ = ownQdxFolder_;
                } else {
                    qdxTextFolder_ = QdxImageFolder;
                }
            }
            bool reachedEnd = true;
            ReadBodyWith(in, limited ? limit : -1, &reachedEnd);
            if (frame == Frame::Qdx && reachedEnd) {
                // Past the body of a limited read of version 700 or later lie the bound images,
                // which a thumbnail does not need; the QDX images follow them.
                if (limited && Header.Version >= 700) ReadBoundImages(in, false);
                ReadQdxImages(in, limited);
            }
            complete = true;
        } catch (const JwwEndOfData&) {
            complete = false;
        }
        CharactersReplaced = in.CharactersReplaced();
    }
    TrimToCounts();
    PublishHeaderValues();
    BuildBlockTree();
    return complete && !BlockTreeCut;
}

} // namespace karvo
