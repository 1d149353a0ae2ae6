// The copies between models of the JWW family. The three models hold the same records, so a copy
// takes the arrays as they stand; only the head of the target and the image references of texts
// change.

#include "clipfile/jclfunit.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwtrans_frame.h"

#include <algorithm>
#include <string_view>

namespace karvo {

namespace {

// A count as the copy takes it: never below 0, never beyond what the array holds.
template <typename Array> int32_t UsableCount(int32_t count, const Array& items) {
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(items.size())));
}

template <typename Array> void CopyArray(const Array& source, int32_t count, Array& target) {
    target.assign(source.begin(), source.begin() + count);
}

// One element array cut to its count, and the count.
template <typename Array>
void CopyCounted(const Array& source, int32_t sourceCount, Array& target, int32_t& targetCount) {
    targetCount = UsableCount(sourceCount, source);
    CopyArray(source, targetCount, target);
}

// The element arrays and the file order of one list, each cut to its count.
void CopyElementLists(const TEntJwwElementLists& source, int32_t objectCount, TEntJwwElementLists& target) {
    CopyArray(source.OrderList, UsableCount(objectCount, source.OrderList), target.OrderList);
    CopyCounted(source.Lines, source.LineCount, target.Lines, target.LineCount);
    CopyCounted(source.Arcs, source.ArcCount, target.Arcs, target.ArcCount);
    CopyCounted(source.Points, source.PointCount, target.Points, target.PointCount);
    CopyCounted(source.Texts, source.TextCount, target.Texts, target.TextCount);
    for (TEntJwwMoji2& text : target.Texts)
        DropTempFolderReference(text.Text);
    CopyCounted(source.Dimensions, source.DimensionCount, target.Dimensions, target.DimensionCount);
    CopyCounted(source.Solids, source.SolidCount, target.Solids, target.SolidCount);
    CopyCounted(source.BlockInserts, source.BlockInsertCount, target.BlockInserts, target.BlockInsertCount);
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
    target.Version = kConvertedVersion;
    target.LayerGroups.assign(kConvertedGroupCount, TEntJwwLayerGroup{});
    for (size_t g = 0; g < kConvertedGroupCount; ++g)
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
    const bool done = RunConversion([&] {
        target.Clear();
        copy();
        return true;
    });
    if (!done) target.ClearAll();
    return done;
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
