// Edits of a clipboard document: block explosion and rounding, over the shared services of the JWW
// family.
#include "clipfile/jclfunit.h"

#include "jww/JwwExplode.h"
#include "jww/JwwGroupScales.h"
#include "jww/JwwRounding.h"

namespace karvo {

bool TJcfData::ExplodeBlocks() {
    // A tree cut at its limits lacks entries: exploding it would lose their contents.
    if (BlockTreeCut) return false;
    // Texts are kept whole: rebuilt image texts and recomputed values are never cut.
    const TJwwExplodeOptions options{TJwwGroupScales(LayerGroups), 0};
    switch (ExplodeJwwBlocks(*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount, options)) {
    case TJwwExplodeResult::Unchanged:
        return true;
    case TJwwExplodeResult::Refused:
        return false;
    case TJwwExplodeResult::Exploded:
        break;
    }
    BlockDefCount = 0;
    BlockTreeCount = 0;
    ReferencedBlockDefCount = 0;
    ObjectCount = static_cast<int32_t>(OrderList.size());
    return true;
}

void TJcfData::RoundValues() {
    RoundJwwDrawing(*this, BlockDefs, BlockDefCount, BlockTree, BlockTreeCount, RoundingSettings);
    // The tree holds the transforms of the inserts: rebuilt from the rounded ones, what is drawn, picked
    // and exploded is what a save writes.
    BuildBlockTree();
}

} // namespace karvo
