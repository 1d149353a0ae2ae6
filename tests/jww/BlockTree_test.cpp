// The block tree: flattening, transforms, linking, numbering, and its limits.
#include "jww/BlockTree.h"

#include "jww/jwwunit.h"
#include "support/JwwFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

using namespace karvo;
using namespace karvo::test;

namespace {

// Builds small drawings in memory, flattens them with BuildBlockTree and checks the entries and
// definition numbers that this leaves in the document. The three helpers fill the lists: an insert
// names its definition by number, and goes either into the drawing or into another definition,
// which makes it nested. All lists must be filled before BuildBlockTree runs, since the entries
// are computed from them at that moment. The last test takes the other way in and lets
// LoadFromFile build the tree from a file.
TEntJwwBlock Insert(int32_t def, double x, double y, double sx = 1, double sy = 1, double angle = 0) {
    TEntJwwBlock b;
    b.DefNumber = def;
    b.X = x;
    b.Y = y;
    b.ScaleX = sx;
    b.ScaleY = sy;
    b.Angle = angle;
    return b;
}

// Takes the drawing as well as a definition, since both are element lists. The count stands beside
// the vector and has to be brought up to date with each insert added.
void AddInsert(TEntJwwElementLists& lists, const TEntJwwBlock& insert) {
    lists.BlockInserts.push_back(insert);
    lists.BlockInsertCount = static_cast<int32_t>(lists.BlockInserts.size());
}

// The reference points into BlockDefs, and the next AddDef may move that vector's elements, so use
// it before adding another definition. The layer is the low four bits of the number: 5 gives layer
// 5, 99 gives layer 3.
TEntJwwBlockDef& AddDef(TJwwData& doc, int32_t number, const std::string& name) {
    TEntJwwBlockDef def;
    def.Number = number;
    def.Name = name;
    def.Base.Layer = static_cast<uint16_t>(number & 15);
    doc.BlockDefs.push_back(def);
    doc.BlockDefCount = static_cast<int32_t>(doc.BlockDefs.size());
    return doc.BlockDefs.back();
}

} // namespace

TEST(BlockTree, ComposesTheTransformsLevelByLevel) {
    TJwwData doc;
    // A quarter turn with scale 2 makes the matrix A = 2 cos = 0, B = -2 sin = -2, C = 2 and D =
    // 0.
    AddInsert(doc, Insert(5, 100, 50, 2, 2, std::numbers::pi / 2));
    AddInsert(AddDef(doc, 5, "five"), Insert(7, 10, 0));
    AddDef(doc, 7, "seven");
    doc.BuildBlockTree();
    ASSERT_EQ(doc.BlockTreeCount, 2);
    const TEntJwwBlockTree& top = doc.BlockTree[0];
    EXPECT_EQ(top.Depth, 0);
    EXPECT_EQ(top.Parent, -1);
    EXPECT_EQ(top.Name, "five");
    EXPECT_NEAR(top.OriginX, 100, 1e-12);
    EXPECT_NEAR(top.MatrixA, 0, 1e-12);
    EXPECT_NEAR(top.MatrixB, -2, 1e-12);
    EXPECT_NEAR(top.MatrixC, 2, 1e-12);
    EXPECT_NEAR(top.MatrixD, 0, 1e-12);
    const TEntJwwBlockTree& nested = doc.BlockTree[1];
    EXPECT_EQ(nested.Depth, 1);
    EXPECT_EQ(nested.Parent, 0);
    // The index is the position in BlockDefs, not the number: definition 7 was added second.
    EXPECT_EQ(nested.DefIndex, 1);
    EXPECT_NEAR(nested.OriginX, 100, 1e-12);
    // The nested insert's point (10, 0) goes through the parent: x = 100 + 0 * 10 and y = 50 + 2 *
    // 10 = 70. With scale 1 and no turn of its own, it keeps the parent's matrix.
    EXPECT_NEAR(nested.OriginY, 70, 1e-12);
    EXPECT_NEAR(nested.MatrixB, -2, 1e-12);
    EXPECT_NEAR(nested.MatrixC, 2, 1e-12);
    // A nested entry carries the base of the definition that holds the insert.
    EXPECT_EQ(nested.Base.Layer, 5);
    EXPECT_FALSE(doc.BlockTreeCut);
}

// Unequal scales and odd angles do not commute, so composing the levels in the wrong order gives
// other numbers.
TEST(BlockTree, ThreeLevelsApplyTheInnermostFirst) {
    TJwwData doc;
    AddInsert(doc, Insert(1, 5, 5, 2, 3, 0.3));
    AddInsert(AddDef(doc, 1, "a"), Insert(2, 1, 2, 0.5, 4, -1.1));
    AddInsert(AddDef(doc, 2, "b"), Insert(3, -3, 7, 1.5, 1.5, 2.0));
    AddDef(doc, 3, "c");
    doc.BuildBlockTree();
    ASSERT_EQ(doc.BlockTreeCount, 3);
    // Scales, then turns, then shifts a point, which takes it from the inserted definition's
    // coordinates to those of the list holding the insert.
    auto apply = [](const TEntJwwBlock& i, double& x, double& y) {
        const double c = std::cos(i.Angle), s = std::sin(i.Angle);
        const double nx = i.X + i.ScaleX * c * x - i.ScaleY * s * y;
        const double ny = i.Y + i.ScaleX * s * x + i.ScaleY * c * y;
        x = nx;
        y = ny;
    };
    double x = 0.7, y = -0.2;
    // The point starts in "c", whose insert lies in "b" at index 1; the insert of "b" lies in "a"
    // at index 0, and that of "a" in the drawing.
    apply(doc.BlockDefs[1].BlockInserts[0], x, y);
    apply(doc.BlockDefs[0].BlockInserts[0], x, y);
    apply(doc.BlockInserts[0], x, y);
    const TEntJwwBlockTree& e = doc.BlockTree[2];
    // The one composed entry has to give in a single step what the three inserts give in turn.
    EXPECT_NEAR(e.OriginX + e.MatrixA * 0.7 + e.MatrixB * -0.2, x, 1e-12);
    EXPECT_NEAR(e.OriginY + e.MatrixC * 0.7 + e.MatrixD * -0.2, y, 1e-12);
}

TEST(BlockTree, LinkingAndNumbering) {
    TJwwData doc;
    AddDef(doc, 9, "unused");
    AddInsert(AddDef(doc, 4, "holder"), Insert(8, 0, 0));
    AddDef(doc, 8, "inner");
    AddDef(doc, 4, "duplicate"); // the first definition with a number wins
    AddInsert(doc, Insert(4, 0, 0));
    AddInsert(doc, Insert(4, 10, 0));
    AddInsert(doc, Insert(77, 0, 0)); // no such definition
    doc.BuildBlockTree();
    // Top level first in array order, then the children of each in the order of their parents.
    ASSERT_EQ(doc.BlockTreeCount, 5);
    // An insert without a definition still gets an entry, so there are three at the top and two
    // nested ones.
    EXPECT_EQ(doc.BlockTree[2].DefIndex, -1);
    EXPECT_EQ(doc.BlockTree[2].Name, "");
    EXPECT_EQ(doc.BlockTree[3].Parent, 0);
    EXPECT_EQ(doc.BlockTree[4].Parent, 1);
    EXPECT_EQ(doc.BlockTree[4].Name, "inner");
    EXPECT_NEAR(doc.BlockTree[4].OriginX, 10, 1e-12);
    // Referenced definitions are numbered in list order, not tree order.
    EXPECT_EQ(doc.BlockDefs[0].NewNumber, -1);
    // The unused definition at index 0 takes no number, so "holder" gets 0 and "inner" gets 1.
    EXPECT_EQ(doc.BlockDefs[1].NewNumber, 0);
    EXPECT_EQ(doc.BlockDefs[2].NewNumber, 1);
    EXPECT_EQ(doc.BlockDefs[3].NewNumber, -1);
    EXPECT_FALSE(doc.BlockDefs[3].ReferencedInTree);
    EXPECT_EQ(doc.ReferencedBlockDefCount, 2);
}

TEST(BlockTree, WithoutInsertsTheTreeIsEmpty) {
    TJwwData doc;
    AddInsert(AddDef(doc, 1, "a"), Insert(1, 0, 0));
    // Set by hand to show that the build clears marks left from before, even when the drawing has
    // no insert to start from.
    doc.BlockDefs[0].ReferencedInTree = true;
    doc.BuildBlockTree();
    EXPECT_EQ(doc.BlockTreeCount, 0);
    EXPECT_EQ(doc.ReferencedBlockDefCount, 0);
    EXPECT_FALSE(doc.BlockDefs[0].ReferencedInTree);
    EXPECT_EQ(doc.BlockDefs[0].NewNumber, -1);
}

TEST(BlockTree, ADefinitionThatInsertsItselfStopsAtDepth63) {
    TJwwData doc;
    AddInsert(doc, Insert(1, 0, 0));
    AddInsert(AddDef(doc, 1, "self"), Insert(1, 1, 0));
    doc.BuildBlockTree();
    // Depths count from 0, so a chain that reaches the greatest depth has one entry more than that
    // depth.
    EXPECT_EQ(doc.BlockTreeCount, kBlockTreeMaxDepth + 1);
    EXPECT_EQ(doc.BlockTree.back().Depth, kBlockTreeMaxDepth);
    EXPECT_TRUE(doc.BlockTreeCut);
    EXPECT_EQ(doc.ReferencedBlockDefCount, 1);
}

TEST(BlockTree, AWideFanOutStopsAtOneMillionEntries) {
    // Seven levels of ten inserts each would be ten million entries.
    TJwwData doc;
    // One entry at the top grows tenfold per level: 1 + 10 + ... + 10,000,000 = 11,111,111 if
    // nothing stopped it. Down to level 5 there are 111,111, so the limit falls within the million
    // entries of level 6.
    AddInsert(doc, Insert(0, 0, 0));
    for (int level = 0; level < 7; ++level) {
        TEntJwwBlockDef& def = AddDef(doc, level, "level");
        for (int k = 0; k < 10; ++k)
            AddInsert(def, Insert(level + 1, k, 0));
    }
    AddDef(doc, 99, "unreached");
    AddDef(doc, 7, "leaf"); // after the unreached one, so numbering shows list order
    const auto start = std::chrono::steady_clock::now();
    doc.BuildBlockTree();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(static_cast<size_t>(doc.BlockTreeCount), kBlockTreeMaxEntries);
    EXPECT_TRUE(doc.BlockTreeCut);
    // Every definition an insert reaches is referenced, though the cut tree never reaches the leaf.
    EXPECT_EQ(doc.ReferencedBlockDefCount, 8);
    // The leaf is at index 8, behind the unreached definition, which takes no number; levels 0 to
    // 6 hold the numbers 0 to 6.
    EXPECT_EQ(doc.BlockDefs[8].NewNumber, 7);
    EXPECT_EQ(doc.BlockDefs[7].NewNumber, -1);
}

TEST(BlockTree, ReferencedNumbersDoNotDependOnTheCut) {
    // A cycle: a inserts b, b inserts a and c. The numbers handed out are those of the full graph.
    TJwwData doc;
    AddInsert(doc, Insert(10, 0, 0));
    AddInsert(AddDef(doc, 10, "a"), Insert(20, 0, 0));
    // This reference is used for both inserts before "c" is added, as that may move the
    // definitions.
    TEntJwwBlockDef& b = AddDef(doc, 20, "b");
    AddInsert(b, Insert(10, 0, 0));
    AddInsert(b, Insert(30, 0, 0));
    AddDef(doc, 30, "c");
    doc.BuildBlockTree();
    EXPECT_TRUE(doc.BlockTreeCut);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(doc.BlockDefs[i].NewNumber, static_cast<int32_t>(i));
    // No old number maps onto another definition's new number.
    EXPECT_EQ(doc.MapBlockNumber(10), 0);
    EXPECT_EQ(doc.MapBlockNumber(20), 1);
    EXPECT_EQ(doc.MapBlockNumber(30), 2);
    // The result is one past the last number handed out, so it cannot be mistaken for one of the
    // three definitions.
    EXPECT_EQ(doc.MapBlockNumber(5), 3); // a number no definition has
}

TEST(BlockTree, ASelfInsertingFileLoadsAsDamaged) {
    JwwTestFolder folder;
    FixtureBase base;
    JwwBodyBuilder body(600);
    // The drawing holds one insert of definition 3, and the definition's single element is the
    // next block, again an insert of 3.
    body.Count(1).Block(base, 0, 0, 1, 1, 0, 3).Count(1).Definition(base, 3, 0, 0, "loop", 1);
    body.Block(base, 1, 1, 1, 1, 0, 3);
    FixtureHeader header;
    WriteTestFile(folder.File("loop.jww"), FixtureHeaderBytes(header) + body.Data());
    TJwwData doc;
    EXPECT_FALSE(doc.LoadFromFile(folder.File("loop.jww")));
    EXPECT_TRUE(doc.BlockTreeCut);
    // A false result does not mean an empty document: what was read is kept beside the cut tree.
    EXPECT_EQ(doc.BlockInsertCount, 1);
    EXPECT_EQ(doc.BlockDefs[0].BlockInsertCount, 1);
}
