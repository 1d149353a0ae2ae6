// Life cycle, signature test and block tree of the JWS document.
#include "jws/jwsunit.h"

#include "jww/BlockTree.h"
#include "platform/FileSignature.h"

namespace karvo {

TJwsData::TJwsData() {
    Clear();
}

TJwsData::~TJwsData() {
    ClearAll();
}

void TJwsData::Clear() {
    ClearElementLists();
    Magic.clear();
    Version = 0;
    BasePoint = {};
    HeaderInts.fill(0);
    HeaderReals.fill(0);
    LayerGroups.clear();
    ObjectCount = 0;
    // Swapping with an empty temporary gives the storage back at once; clear() would keep the
    // capacity.
    std::vector<TEntJwwBlockDef2>().swap(BlockDefs);
    BlockDefCount = 0;
    std::vector<TEntJwwBlockTree>().swap(BlockTree);
    BlockTreeCount = 0;
    ReferencedDefCount = 0;
    BlockTreeCut = false;
    CharactersReplaced = false;
}

void TJwsData::ClearAll() {
    // The nested lists go first, because Clear drops BlockDefs and with it the way to reach them.
    for (TEntJwwBlockDef2& def : BlockDefs)
        def.ClearElementLists();
    Clear();
}

bool TJwsData::IsValidFile(const std::string& path) {
    return FileBeginsWith(path, "JwsData");
}

// Run it again after inserts or definitions change: MapBlockNumber relies on the NewNumber values
// and the ReferencedDefCount set here.
void TJwsData::BuildBlockTree() {
    const JwwBlockTreeResult result = BuildJwwBlockTree(*this, BlockDefs, BlockDefCount, BlockTree);
    BlockTreeCount = static_cast<int32_t>(BlockTree.size());
    ReferencedDefCount = result.ReferencedCount;
    BlockTreeCut = result.Cut;
}

} // namespace karvo
