/*
 * Flattens nested block inserts into a list of entries in drawing coordinates and numbers the
 * definitions they reach. BuildJwwBlockTree first marks the reachable definitions and hands out
 * NewNumber, then enters the top inserts and expands the list in place until it ends or a limit
 * cuts it. Both steps resolve numbers to positions through JwwBlockDefIndex. JwwBlockNumberMap
 * reads the marks and new numbers, so its answers are current only after a build.
 */
#include "jww/BlockTree.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <cmath>

namespace karvo {

namespace {

// A count may disagree with its list: for 5 elements, a count of 8 gives 5 and a count of -1 gives
// 0.
size_t UsableCount(size_t size, int32_t count) {
    return std::min(size, static_cast<size_t>(std::max(count, 0)));
}

// One insert's own matrix: scale, then rotation.
struct Matrix {
    double A, B, C, D;
};

// The result maps x to A*x + B*y and y to C*x + D*y. ScaleX 2, ScaleY 1 and a quarter turn give
// about {0, -1, 2, 0}, so the point (1, 0) lands on (0, 2).
Matrix InsertMatrix(const TEntJwwBlock& insert) {
    const double c = std::cos(insert.Angle);
    const double s = std::sin(insert.Angle);
    return {insert.ScaleX * c, -insert.ScaleY * s, insert.ScaleX * s, insert.ScaleY * c};
}

// The elements an entry of this definition places, its own inserts aside (they are entries).
int64_t PlacedBy(const TEntJwwBlockDef& def) {
    return int64_t{0} + UsableCount(def.Lines.size(), def.LineCount) +
           UsableCount(def.Arcs.size(), def.ArcCount) + UsableCount(def.Points.size(), def.PointCount) +
           UsableCount(def.Texts.size(), def.TextCount) +
           UsableCount(def.Dimensions.size(), def.DimensionCount) +
           UsableCount(def.Solids.size(), def.SolidCount);
}

void Link(TEntJwwBlockTree& entry, const std::vector<TEntJwwBlockDef>& defs, const JwwBlockDefIndex& index) {
    entry.DefIndex = index.Find(entry.DefNumber);
    if (entry.DefIndex >= 0) entry.Name = defs[static_cast<size_t>(entry.DefIndex)].Name;
}

} // namespace

JwwBlockDefIndex::JwwBlockDefIndex(const std::vector<TEntJwwBlockDef>& defs, int32_t defCount) {
    const size_t count = UsableCount(defs.size(), defCount);
    first_.reserve(count);
    // try_emplace leaves an existing key alone: with the numbers 5, 7, 5 the key 5 stays at
    // position 0.
    for (size_t i = 0; i < count; ++i)
        first_.try_emplace(defs[i].Number, static_cast<int32_t>(i));
}

int32_t JwwBlockDefIndex::Find(int32_t number) const {
    const auto it = first_.find(number);
    return it == first_.end() ? -1 : it->second;
}

// Keeps a reference to defs, which must outlive the map, while the index is a snapshot: build a
// new map after definitions are added, removed or renumbered.
JwwBlockNumberMap::JwwBlockNumberMap(const std::vector<TEntJwwBlockDef>& defs, int32_t defCount,
                                     int32_t missingNumber)
    : defs_(defs), index_(defs, defCount), missingNumber_(missingNumber) {}

int32_t JwwBlockNumberMap::Map(int32_t number) const {
    const int32_t i = index_.Find(number);
    if (i < 0) return missingNumber_;
    const TEntJwwBlockDef& def = defs_[static_cast<size_t>(i)];
    return def.ReferencedInTree ? def.NewNumber : number;
}

JwwBlockTreeResult BuildJwwBlockTree(const TEntJwwElementLists& top, std::vector<TEntJwwBlockDef>& defs,
                                     int32_t defCount, std::vector<TEntJwwBlockTree>& tree) {
    ClearUpperVectorState();
    JwwBlockTreeResult result;
    tree.clear();
    const size_t usableDefs = UsableCount(defs.size(), defCount);
    // The reset also covers definitions past defCount and comes before the early return, so no
    // mark of an earlier build survives.
    for (TEntJwwBlockDef& def : defs) {
        def.ReferencedInTree = false;
        def.NewNumber = -1;
    }
    const size_t topInserts = UsableCount(top.BlockInserts.size(), top.BlockInsertCount);
    if (topInserts == 0) return result;
    const JwwBlockDefIndex index(defs, defCount);

    // Which definitions the inserts reach, over the definitions rather than the tree: each is
    // visited once, so a cycle or a wide fan-out costs no more than the definitions themselves.
    std::vector<int32_t> pending;
    auto reach = [&](int32_t number) {
        const int32_t i = index.Find(number);
        if (i >= 0 && !defs[static_cast<size_t>(i)].ReferencedInTree) {
            defs[static_cast<size_t>(i)].ReferencedInTree = true;
            pending.push_back(i);
        }
    };
    for (size_t k = 0; k < topInserts; ++k)
        reach(top.BlockInserts[k].DefNumber);
    while (!pending.empty()) {
        const TEntJwwBlockDef& def = defs[static_cast<size_t>(pending.back())];
        pending.pop_back();
        const size_t inserts = UsableCount(def.BlockInserts.size(), def.BlockInsertCount);
        for (size_t k = 0; k < inserts; ++k)
            reach(def.BlockInserts[k].DefNumber);
    }
    // New numbers follow the order of the definitions, not of discovery, and leave no gaps: if
    // positions 0, 2 and 3 are referenced, they become 0, 1 and 2, and the count is 3.
    int32_t newNumber = 0;
    for (size_t i = 0; i < usableDefs; ++i)
        if (defs[i].ReferencedInTree) defs[i].NewNumber = newNumber++;
    result.ReferencedCount = newNumber;

    // The elements each referenced definition places, counted once.
    std::vector<int64_t> placedBy(usableDefs, 0);
    for (size_t i = 0; i < usableDefs; ++i)
        if (defs[i].ReferencedInTree) placedBy[i] = PlacedBy(defs[i]);
    // False, with the tree cut, when the entry would pass the placed-element limit.
    auto placeWithinBudget = [&](const TEntJwwBlockTree& entry) {
        const int64_t placed = entry.DefIndex < 0 ? 0 : placedBy[static_cast<size_t>(entry.DefIndex)];
        // With 9,999,990 elements placed, an entry of 10 still fits and one of 11 cuts the tree;
        // an entry without a definition costs nothing.
        if (placed > kBlockTreeMaxPlacedElements - result.PlacedElements) {
            result.Cut = true;
            return false;
        }
        result.PlacedElements += placed;
        return true;
    };

    tree.reserve(std::min(topInserts, kBlockTreeMaxEntries));
    for (size_t k = 0; k < topInserts; ++k) {
        if (tree.size() == kBlockTreeMaxEntries) {
            result.Cut = true;
            return result;
        }
        const TEntJwwBlock& insert = top.BlockInserts[k];
        const Matrix m = InsertMatrix(insert);
        TEntJwwBlockTree entry;
        entry.Base = insert.Base;
        entry.Depth = 0;
        entry.Parent = -1;
        entry.DefNumber = insert.DefNumber;
        entry.OriginX = insert.X;
        entry.OriginY = insert.Y;
        entry.MatrixA = m.A;
        entry.MatrixB = m.B;
        entry.MatrixC = m.C;
        entry.MatrixD = m.D;
        Link(entry, defs, index);
        if (!placeWithinBudget(entry)) return result;
        tree.push_back(std::move(entry));
    }

    // The tree is its own queue: entries appended below are reached later by this same loop, which
    // yields the level order.
    for (size_t j = 0; j < tree.size(); ++j) {
        if (tree[j].DefIndex < 0) continue;
        const TEntJwwBlockDef& def = defs[static_cast<size_t>(tree[j].DefIndex)];
        const size_t inserts = UsableCount(def.BlockInserts.size(), def.BlockInsertCount);
        if (inserts == 0) continue;
        // The limits act differently. At depth 63 only this entry's children are dropped and the
        // loop goes on with the next entry. At the entry limit the tree is filled first: with
        // 999,998 entries and 5 inserts, at most two more go in before the return.
        if (tree[j].Depth >= kBlockTreeMaxDepth || tree.size() + inserts > kBlockTreeMaxEntries) {
            result.Cut = true;
            if (tree[j].Depth >= kBlockTreeMaxDepth) continue;
            // Take what still fits, then stop growing.
        }
        // The parent may move while entries are appended: copy what the children need first.
        const TEntJwwBlockTree parent = tree[j];
        for (size_t k = 0; k < inserts; ++k) {
            if (tree.size() == kBlockTreeMaxEntries) return result;
            const TEntJwwBlock& insert = def.BlockInserts[k];
            const Matrix m = InsertMatrix(insert);
            TEntJwwBlockTree entry;
            entry.Base = def.Base; // a nested entry carries the base of the definition holding it
            entry.Depth = parent.Depth + 1;
            entry.Parent = static_cast<int32_t>(j);
            entry.DefNumber = insert.DefNumber;
            // The insert point is in the parent definition's coordinates: a parent at (10, 0) with
            // the matrix {2, 0, 0, 2} puts an insert at (3, 1) on (16, 2).
            entry.OriginX = parent.OriginX + parent.MatrixA * insert.X + parent.MatrixB * insert.Y;
            entry.OriginY = parent.OriginY + parent.MatrixC * insert.X + parent.MatrixD * insert.Y;
            // Parent matrix times own matrix, in this order, so that the insert's scale and
            // rotation act first; swapping them changes the result under uneven scales.
            entry.MatrixA = parent.MatrixA * m.A + parent.MatrixB * m.C;
            entry.MatrixB = parent.MatrixA * m.B + parent.MatrixB * m.D;
            entry.MatrixC = parent.MatrixC * m.A + parent.MatrixD * m.C;
            entry.MatrixD = parent.MatrixC * m.B + parent.MatrixD * m.D;
            Link(entry, defs, index);
            // This ends the whole build, not just this parent: the entry is dropped and later,
            // smaller inserts are not tried.
            if (!placeWithinBudget(entry)) return result;
            tree.push_back(std::move(entry));
        }
    }
    return result;
}

} // namespace karvo
