// Life cycle, layout test and block tree of the clipboard document.
#include "clipfile/jclfunit.h"

#include "jww/BlockTree.h"
#include "platform/FileSignature.h"

#include <cmath>

namespace karvo {

namespace {

// The head, an object count with its 32-bit form, the first class tag and its schema number.
constexpr size_t kMinFileBytes = TJcfData::HeadSize + 4;
constexpr size_t kLayoutBytes = TJcfData::HeadSize + 2 + 4 + 2 + 2;
constexpr uint16_t kMinSchema = 220;
constexpr uint16_t kMaxSchema = 700;

} // namespace

TJcfData::TJcfData() {
    Clear();
}

TJcfData::~TJcfData() {
    ClearAll();
}

void TJcfData::Clear() {
    ClearElementLists();
    Version = 0;
    BasePoint = {};
    ObjectCount = 0;
    LayerGroups.clear();
    std::vector<TEntJwwBlockDef2>().swap(BlockDefs);
    BlockDefCount = 0;
    std::vector<TEntJwwBlockTree>().swap(BlockTree);
    BlockTreeCount = 0;
    ReferencedBlockDefCount = 0;
    BlockTreeCut = false;
    CharactersReplaced = false;
}

void TJcfData::ClearAll() {
    for (TEntJwwBlockDef2& def : BlockDefs)
        def.ClearElementLists();
    Clear();
}

bool TJcfData::IsValidFile(const std::string& path) {
    const std::string head = ReadFileHead(path, kLayoutBytes);
    if (head.size() < kMinFileBytes) return false;
    JwwArchiveReader in(head);
    try {
        in.Skip(16); // the base point may hold anything
        for (int g = 0; g < 16; ++g)
            if (!(in.ReadDouble() > 0)) return false; // a NaN fails too
        if (in.ReadU16() == 0xFFFF) in.ReadU32();
        in.ReadU16(); // the first class tag
        const uint16_t schema = in.ReadU16();
        return schema >= kMinSchema && schema <= kMaxSchema;
    } catch (const JwwEndOfData&) {
        return false;
    }
}

void TJcfData::BuildBlockTree() {
    const JwwBlockTreeResult result = BuildJwwBlockTree(*this, BlockDefs, BlockDefCount, BlockTree);
    BlockTreeCount = static_cast<int32_t>(BlockTree.size());
    ReferencedBlockDefCount = result.ReferencedCount;
    BlockTreeCut = result.Cut;
}

} // namespace karvo
