#pragma once
// The block tree of the JWW family: every block insert, nested ones included, flattened into one
// entry with the composed transform from definition to drawing coordinates, built level by level
// (the inserts of the main list first, then their children in the order of their parents, and so
// on). Also the numbers under which the referenced definitions are written.

#include "foundation/jwwtype_records.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace karvo {

// A definition may insert itself, directly or through others, and a few definitions can fan out
// into more entries than memory holds: the tree takes depths 0 to 63 and at most 1,000,000 entries.
// Every pass, extents walk and search visits the elements of each entry's definition, so the tree
// also stops where the elements it places would pass 10,000,000: a small file then costs no more
// than an honest drawing of that many elements.
constexpr int32_t kBlockTreeMaxDepth = 63;
constexpr size_t kBlockTreeMaxEntries = 1000000;
constexpr int64_t kBlockTreeMaxPlacedElements = 10000000;

// The first definition of each number among the first `defCount` of `defs`.
class JwwBlockDefIndex {
public:
    JwwBlockDefIndex(const std::vector<TEntJwwBlockDef>& defs, int32_t defCount);
    // Position of the first definition with that number, or -1.
    int32_t Find(int32_t number) const;

private:
    std::unordered_map<int32_t, int32_t> first_;
};

// The number a definition or an insert stores in a written file.
class JwwBlockNumberMap {
public:
    // `missingNumber` is stored for an insert whose definition does not exist; it must be a number
    // that no written definition gets (the count of referenced definitions is one).
    JwwBlockNumberMap(const std::vector<TEntJwwBlockDef>& defs, int32_t defCount, int32_t missingNumber);
    // The first definition with that number decides: when referenced its NewNumber, otherwise the
    // number itself; without such a definition `missingNumber`.
    int32_t Map(int32_t number) const;

private:
    const std::vector<TEntJwwBlockDef>& defs_;
    JwwBlockDefIndex index_;
    int32_t missingNumber_;
};

struct JwwBlockTreeResult {
    int32_t ReferencedCount = 0; // definitions reached from the main list's inserts
    bool Cut = false;            // the depth, entry or placed-element limit stopped the tree
    int64_t PlacedElements = 0;  // over the entries, the elements (inserts aside) of their definitions
};

// Rebuilds `tree` from the inserts of `top` and sets every definition's ReferencedInTree and
// NewNumber. A definition is referenced when an insert of the main list reaches it, directly or
// through other definitions, whether or not the limits cut the tree on the way, so the referenced
// definitions and their new numbers do not depend on the limits. Without inserts in the main list
// the tree is empty and no definition is referenced.
JwwBlockTreeResult BuildJwwBlockTree(const TEntJwwElementLists& top, std::vector<TEntJwwBlockDef>& defs,
                                     int32_t defCount, std::vector<TEntJwwBlockTree>& tree);

} // namespace karvo
