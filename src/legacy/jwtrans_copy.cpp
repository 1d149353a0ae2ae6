// The copies between models of the JWW family. The three models hold the same records, so a copy
// takes the arrays as they stand; only the head of the target and the image references of texts
// change.

#include "legacy/jwtrans.h"

#include "clipfile/jclfunit.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"

#include <algorithm>
#include <new>
#include <string_view>

namespace karvo {

namespace {

constexpr int32_t kCopyVersion = 420;
constexpr size_t kGroupCount = 16;

// A count as the copy takes it: never below 0, never beyond what the array holds.
template <typename Array> int32_t UsableCount(int32_t count, const Array& items) {
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(items.size())));
}

template <typename Array> void CopyArray(const Array& source, int32_t count, Array& target) {
    target.assign(source.begin(), source.begin() + count);
}

// "^@BM%temp%" + rest names an image in the temporary folder of the program that made the
// drawing; the copy names it by the rest alone. Upper and lower case as written.
void DropTempFolderReference(std::string& text) {
    constexpr std::string_view tempReference = "^@BM%temp%";
    if (std::string_view(text).starts_with(tempReference)) text.erase(4, tempReference.size() - 4);
}

// The element arrays and the file order of one list, each cut to its count.
void CopyElementLists(const TEntJwwElementLists& source, int32_t objectCount, TEntJwwElementLists& target) {
    CopyArray(source.OrderList, UsableCount(objectCount, source.OrderList), target.OrderList);
    target.LineCount = UsableCount(source.LineCount, source.Lines);
    CopyArray(source.Lines, target.LineCount, target.Lines);
    target.ArcCount = UsableCount(source.ArcCount, source.Arcs);
    CopyArray(source.Arcs, target.ArcCount, target.Arcs);
    target.PointCount = UsableCount(source.PointCount, source.Points);
    CopyArray(source.Points, target.PointCount, target.Points);
    target.TextCount = UsableCount(source.TextCount, source.Texts);
    CopyArray(source.Texts, target.TextCount, target.Texts);
    for (TEntJwwMoji2& text : target.Texts)
        DropTempFolderReference(text.Text);
    target.DimensionCount = UsableCount(source.DimensionCount, source.Dimensions);
    CopyArray(source.Dimensions, target.DimensionCount, target.Dimensions);
    target.SolidCount = UsableCount(source.SolidCount, source.Solids);
    CopyArray(source.Solids, target.SolidCount, target.Solids);
    target.BlockInsertCount = UsableCount(source.BlockInsertCount, source.BlockInserts);
    CopyArray(source.BlockInserts, target.BlockInsertCount, target.BlockInserts);
}

// What a copy takes from its source besides the top-level lists.
struct TCopySource {
    const TEntJwwElementLists& Top;
    int32_t ObjectCount;
    const std::vector<TEntJwwLayerGroup>& LayerGroups;
    const std::vector<TEntJwwBlockDef2>& BlockDefs;
    int32_t BlockDefCount;
    const std::vector<TEntJwwBlockTree>& BlockTree;
    int32_t BlockTreeCount;
    int32_t ReferencedDefCount;
};

// The body and the group scales into a target that was just reset; the counts of the target are
// those of the copied lists.
template <typename Target>
void CopyBody(const TCopySource& source, Target& target, int32_t& referencedDefCount) {
    target.Version = kCopyVersion;
    target.LayerGroups.assign(kGroupCount, TEntJwwLayerGroup{});
    for (size_t g = 0; g < kGroupCount; ++g)
        target.LayerGroups[g].Scale = g < source.LayerGroups.size() ? source.LayerGroups[g].Scale : 1.0;

    CopyElementLists(source.Top, source.ObjectCount, target);
    target.ObjectCount = static_cast<int32_t>(target.OrderList.size());

    const int32_t defCount = UsableCount(source.BlockDefCount, source.BlockDefs);
    target.BlockDefs.resize(defCount);
    for (int32_t i = 0; i < defCount; ++i) {
        const TEntJwwBlockDef2& from = source.BlockDefs[i];
        TEntJwwBlockDef2& to = target.BlockDefs[i];
        to.Base = from.Base;
        to.Number = from.Number;
        to.Referenced = from.Referenced;
        to.Time = from.Time;
        to.Name = from.Name;
        CopyElementLists(from, from.ObjectCount, to);
        to.ObjectCount = static_cast<int32_t>(to.OrderList.size());
        to.ReferencedInTree = from.ReferencedInTree;
        to.NewNumber = from.NewNumber;
    }
    target.BlockDefCount = defCount;

    target.BlockTreeCount = UsableCount(source.BlockTreeCount, source.BlockTree);
    target.BlockTree.assign(source.BlockTree.begin(), source.BlockTree.begin() + target.BlockTreeCount);
    referencedDefCount = source.ReferencedDefCount;
}

TCopySource SourceOf(const TJwwData& jww) {
    return {jww,
            jww.Header.ObjectCount,
            jww.LayerGroups,
            jww.BlockDefs,
            jww.BlockDefCount,
            jww.BlockTree,
            jww.BlockTreeCount,
            jww.ReferencedBlockDefCount};
}

TCopySource SourceOf(const TJwsData& jws) {
    return {jws,           jws.ObjectCount,    jws.LayerGroups,       jws.BlockDefs, jws.BlockDefCount,
            jws.BlockTree, jws.BlockTreeCount, jws.ReferencedDefCount};
}

// Runs one copy; memory running out ends it with false, the target emptied.
template <typename Target, typename Copy> bool RunCopy(Target& target, Copy copy) {
    try {
        target.Clear();
        copy();
        return true;
    } catch (const std::bad_alloc&) {
        target.ClearAll();
        return false;
    } catch (const std::length_error&) {
        target.ClearAll();
        return false;
    }
}

} // namespace

bool TJwTrans::CopyJwsToClip() {
    if (JwsDoc == nullptr || JcfDoc == nullptr) return false;
    const TJwsData& source = *JwsDoc;
    TJcfData& target = *JcfDoc;
    return RunCopy(target, [&] {
        CopyBody(SourceOf(source), target, target.ReferencedBlockDefCount);
        target.BasePoint = source.BasePoint;
    });
}

bool TJwTrans::CopyJwwToClip() {
    if (JwwDoc == nullptr || JcfDoc == nullptr) return false;
    const TJwwData& source = *JwwDoc;
    TJcfData& target = *JcfDoc;
    return RunCopy(target, [&] {
        CopyBody(SourceOf(source), target, target.ReferencedBlockDefCount);
        target.BasePoint = {0, 0};
    });
}

bool TJwTrans::CopyJwwToJws() {
    if (JwwDoc == nullptr || JwsDoc == nullptr) return false;
    const TJwwData& source = *JwwDoc;
    TJwsData& target = *JwsDoc;
    return RunCopy(target, [&] {
        target.Magic = "JwsData";
        CopyBody(SourceOf(source), target, target.ReferencedDefCount);
        target.BasePoint = {0, 0};
        target.HeaderReals[6] = source.DocExtents.MinX;
        target.HeaderReals[7] = source.DocExtents.MinY;
        target.HeaderReals[8] = source.DocExtents.MaxX;
        target.HeaderReals[9] = source.DocExtents.MaxY;
    });
}

} // namespace karvo
