// The block tree's bound on the elements its entries place: a small drawing that fans out is cut
// where the placements would pass the bound, and every service then works on the cut tree.
#include "jww/BlockTree.h"

#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "platform/EscapeKey.h"
#include "platform/TCountingCanvas.h"
#include "support/JwwFixture.h"
#include "support/JwwModelBuilder.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace karvo;
using namespace karvo::test;

namespace {

// The lines the tree places, summed over its entries.
int64_t PlacedLines(const TJwwData& doc) {
    int64_t placed = 0;
    for (int32_t i = 0; i < doc.BlockTreeCount; ++i) {
        const int32_t d = doc.BlockTree[static_cast<size_t>(i)].DefIndex;
        if (d >= 0) placed += doc.BlockDefs[static_cast<size_t>(d)].LineCount;
    }
    return placed;
}

struct FanOutCase {
    uint32_t Lines;
    size_t Entries; // where a limit cuts the tree
};

std::string CaseName(const ::testing::TestParamInfo<FanOutCase>& info) {
    return "Definition" + std::to_string(info.param.Lines) + "Lines";
}

class SelfInsertingDrawingTest : public RenderTest, public ::testing::WithParamInterface<FanOutCase> {};

TEST_P(SelfInsertingDrawingTest, IsCutAndEveryServiceWorksOnTheCutTree) {
    const FanOutCase c = GetParam();
    JwwTestFolder folder;
    const std::string path = folder.File("self.jww");
    WriteTestFile(path, SelfInsertingDrawing(c.Lines));
    TJwwData doc;
    GiveLayerGroups(doc);
    EXPECT_FALSE(doc.LoadFromFile(path));
    EXPECT_TRUE(doc.BlockTreeCut);
    ASSERT_EQ(doc.BlockDefCount, 1);
    EXPECT_EQ(doc.BlockDefs[0].LineCount, static_cast<int32_t>(c.Lines));
    EXPECT_EQ(static_cast<size_t>(doc.BlockTreeCount), c.Entries);
    const int64_t placed = PlacedLines(doc);
    EXPECT_LE(placed, kBlockTreeMaxPlacedElements);

    // The counts visit each placement once.
    std::array<int32_t, 15> counts{};
    doc.CountByLayer(-1, -1, counts);
    EXPECT_EQ(counts[7], 1);      // the one insert of the main list
    EXPECT_EQ(counts[8], placed); // lines inside blocks

    // The extents are those of the lines the cut tree places.
    doc.CalcExtents();
    if (c.Lines > 0) {
        double maxX = 0, maxY = 0;
        for (const TEntJwwBlockTree& e : doc.BlockTree) {
            maxX = std::max(maxX, e.OriginX + 10);
            maxY = std::max(maxY, e.OriginY + (c.Lines - 1) / 100.0);
        }
        EXPECT_DOUBLE_EQ(DrawingExtents.MaxX, maxX);
        EXPECT_DOUBLE_EQ(DrawingExtents.MaxY, maxY);
    }

    int32_t kind = 0, treeIndex = 0, index = 0;
    EXPECT_FALSE(doc.FindElementAt(-500, -500, 1, kind, treeIndex, index));
    double snapX = 0, snapY = 0;
    EXPECT_EQ(doc.FindSnapPointAt(10, 0, 0.5, kind, treeIndex, index, snapX, snapY), c.Lines > 0);

    // The pass visits every placement once: an abort check after each kind loop of every entry and
    // after every tenth line; of the lines only those of the insert at the origin lie in the view.
    SetTestView(-5, -5, 50, 1000, 1000);
    int64_t checks = 0;
    SetEscapeKeySource([&checks] {
        ++checks;
        return false;
    });
    TCountingCanvas canvas;
    doc.Draw(canvas);
    SetEscapeKeySource({});
    EXPECT_EQ(DrawInterrupted, 0);
    EXPECT_EQ(canvas.Draws, static_cast<int64_t>(c.Lines));
    EXPECT_EQ(checks, 7 + doc.BlockTreeCount * (7 + (c.Lines + 9) / 10));
}

// Ten lines fill the entry limit within the bound; a thousand reach the bound at 10,000 entries;
// an empty definition places nothing and only the entry limit stops it.
INSTANTIATE_TEST_SUITE_P(FanOut, SelfInsertingDrawingTest,
                         ::testing::Values(FanOutCase{10, kBlockTreeMaxEntries}, FanOutCase{1000, 10000},
                                           FanOutCase{0, kBlockTreeMaxEntries}),
                         CaseName);

// A definition of 1,000 elements of every kind but inserts, and one that inserts it and holds
// `holderPoints` points.
struct BoundCase {
    const char* Name;
    int32_t TopInserts;   // of the 1,000-element definition
    bool Holder;          // one more top insert of the holder
    int32_t HolderPoints; // elements the holder places itself
    bool Cut;
    int32_t Entries;
};

class PlacedElementBoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(PlacedElementBoundTest, CutsAtTheFirstEntryThatWouldPassIt) {
    const BoundCase c = GetParam();
    TJwwData doc;
    ListBuilder full(AddDefinition(doc, 1));
    const TEntJwwBase base;
    for (int k = 0; k < 500; ++k)
        full.Line(base, 0, k, 1, k);
    for (int k = 0; k < 100; ++k) {
        full.Arc(base, 0, k, 1);
        full.Point(base, 0, k);
        full.Text(base, 0, k, 1, k, "t");
        full.Dimension(base, 0, k, 1, k, "1");
        full.Solid(base, {0, 0, 1, 0, 1, 1, 0, 1});
    }
    ListBuilder holder(AddDefinition(doc, 2));
    holder.Insert(base, 0, 0, 1, 1, 0, 1);
    for (int k = 0; k < c.HolderPoints; ++k)
        holder.Point(base, k, 0);
    ListBuilder top(doc);
    for (int k = 0; k < c.TopInserts; ++k)
        top.Insert(base, k, 0, 1, 1, 0, 1);
    if (c.Holder) top.Insert(base, 0, 0, 1, 1, 0, 2);
    Finish(doc);
    EXPECT_EQ(doc.BlockTreeCut, c.Cut);
    EXPECT_EQ(doc.BlockTreeCount, c.Entries);
    // The definitions reached are referenced whatever the cut.
    EXPECT_EQ(doc.ReferencedBlockDefCount, c.Holder ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bound, PlacedElementBoundTest,
    ::testing::Values(BoundCase{"TopLevelJustWithin", 10000, false, 0, false, 10000},
                      BoundCase{"TopLevelOneEntryMore", 10001, false, 0, true, 10000},
                      // The holder's insert is no element of its own: 9,999 + 1 nested placements.
                      BoundCase{"NestedJustWithin", 9999, true, 0, false, 10001},
                      // One point of the holder more, and its nested placement no longer fits.
                      BoundCase{"NestedOnePlacementMore", 9999, true, 1, true, 10000}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.Name); });

} // namespace
