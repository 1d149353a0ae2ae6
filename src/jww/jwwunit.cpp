// Life cycle and signature tests of the JWW document.
#include "jww/jwwunit.h"

#include "platform/Files.h"

#include <fstream>

namespace karvo {

namespace {

bool FileBeginsWith(const std::string& path, std::string_view signature) {
    // Only a regular file is opened: a device or a pipe named like a drawing could block the read.
    if (!FileExists(path)) return false;
    std::ifstream file(ToFsPath(path), std::ios::binary);
    if (!file) return false;
    std::string head(signature.size(), '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    return file.gcount() == static_cast<std::streamsize>(signature.size()) && head == signature;
}

} // namespace

TJwwData::TJwwData() {
    Clear();
}

TJwwData::~TJwwData() {
    ClearAll();
}

void TJwwData::Clear() {
    ReleaseOwnQdxImages();
    WriteMode = 0;
    LockFlag = 0;
    LockPassword.clear();
    ReadAsQdx = false;
    BlockTreeCut = false;
    CharactersReplaced = false;
    ClearElementLists();
    LayerGroups.clear();
    Layers.clear();
    PenSettings.clear();
    LineTypeSettings.clear();
    RandomLineSettings.clear();
    DoubleLineSettings.clear();
    SxfColors.clear();
    SxfLineTypes.clear();
    TextKinds.clear();
    std::vector<TEntJwwBlockDef>().swap(BlockDefs);
    BlockDefCount = 0;
    std::vector<TEntJwwBlockTree>().swap(BlockTree);
    BlockTreeCount = 0;
    ReferencedBlockDefCount = 0;
    // Zero everywhere but the documented defaults (print magnification and the first three print
    // doubles 1.0, view doubles 1 and 4 at 1.0, jump views at magnification 1.0 and fourth value -1).
    Header = TEntJwwHeader{};
}

void TJwwData::ClearAll() {
    for (TEntJwwBlockDef& def : BlockDefs)
        def.ClearElementLists();
    Clear();
}

bool TJwwData::IsValidFile(const std::string& path) {
    return FileBeginsWith(path, "JwwData.");
}

bool TJwwData::IsQdxFile(const std::string& path) {
    return FileBeginsWith(path, "QdxDATA.");
}

void TJwwData::SetWriteMode(int32_t mode) {
    WriteMode = mode >= 0 && mode <= 15 ? mode : 0;
}

} // namespace karvo
