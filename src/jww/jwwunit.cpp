// Life cycle and signature tests of the JWW document.
#include "jww/jwwunit.h"

#include "platform/FileSignature.h"

namespace karvo {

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
