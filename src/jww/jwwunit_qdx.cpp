// The QDX drawing file: a JWW drawing with the magic "QdxDATA.", a lock flag and a password after
// the header, and the image files its image texts name stored after the body, under bare names.
#include "jww/jwwunit.h"

#include "jww/JwwText.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"

#include <algorithm>

namespace karvo {

namespace {

constexpr size_t kMinImageEntryBytes = 5; // an empty name and a size

} // namespace

void TJwwData::ReadQdxImages(JwwArchiveReader& in, bool ownImages) {
    const int32_t stored = in.ReadI32();
    const size_t count =
        stored <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(stored), in.Remaining() / kMinImageEntryBytes);
    const std::string& folder = ownImages ? ownQdxFolder_ : QdxImageFolder;
    if (!ownImages) {
        ImageNameMap.clear();
        ImageNameCount = 0;
    }
    for (size_t i = 0; i < count; ++i) {
        const std::string name = in.ReadCleanCString();
        const int32_t size = in.ReadI32();
        if (size < 0) throw JwwEndOfData();
        // An image that could not be found when the file was written is stored empty.
        if (name.empty() || size == 0) continue;
        const std::string_view bytes = in.ReadBytes(static_cast<size_t>(size));
        // The name comes from the file: only its plain file name is joined to our own folder. An
        // image that cannot be written completely leaves nothing there; the next one follows.
        const std::string plain = ReducedFileName(name);
        if (plain.empty() || folder.empty() || !WriteFileAtomically(folder + plain, bytes)) continue;
        if (ownImages) {
            ownQdxImages_.push_back(plain);
        } else {
            ImageNameMap.push_back(TStr2List{plain, {}});
            ImageNameCount = static_cast<int32_t>(ImageNameMap.size());
        }
    }
}

void TJwwData::ReleaseOwnQdxImages() {
    if (!ownQdxFolder_.empty()) RemoveFolderTree(ownQdxFolder_);
    ownQdxFolder_.clear();
    ownQdxImages_.clear();
    qdxTextFolder_.clear();
}

void TJwwData::WriteQdxImages(JwwArchiveWriter& out, bool asBmp) const {
    const size_t count = std::min(ImageNameMap.size(), static_cast<size_t>(std::max(ImageNameCount, 0)));
    out.WriteI32(static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const TStr2List& entry = ImageNameMap[i];
        // The converted BMPs of a QDX save lie in the work folder.
        const std::string source = asBmp ? ProgramFolder + entry.Value : entry.Key;
        if (!FileExists(source)) {
            out.WriteCString({});
            out.WriteI32(0);
            continue;
        }
        out.WriteCString(entry.Value);
        WriteFileWithSize(out, source);
    }
}

bool TJwwData::SaveAsQdx(const std::string& path, int32_t version, const std::string& password, bool asBmp,
                         int32_t lock) {
    const std::string magic = Header.Magic;
    Header.Magic = "QdxDATA.";
    // Every image text is written with "%temp%" removed and a bare name in place of its path.
    SetWriteMode(1 + (asBmp ? 2 : 0) + (lock != 0 ? 4 : 0) + 8);
    const bool saved = WriteFile(path, version, true, password, asBmp, lock);
    Header.Magic = magic;
    return saved;
}

} // namespace karvo
