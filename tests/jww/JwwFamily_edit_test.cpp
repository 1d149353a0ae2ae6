// The edits a JWS symbol and a clipboard document share through the JWW family: the block explosion
// with texts kept whole, and the rounding of the definitions the inserts place. Each runs once per
// document.
#include "foundation/UnitGval.h"
#include "foundation/graph_f.h"
#include "support/JwwFamilyDocs.h"
#include "support/JwwModelBuilder.h"

#include <gtest/gtest.h>

#include <string>

using namespace karvo;
using namespace karvo::test;

namespace {

// Runs block explosion and coordinate rounding on each document type in JwwFamilyDocs. A test
// fills the top-level lists and the definitions through ListBuilder, calls Finish, and then edits
// the document and reads its lists and block tree. The rounding test also goes through the global
// RoundingSettings, which it puts back afterwards.
template <typename Traits> class FamilyEditTest : public ::testing::Test {};
TYPED_TEST_SUITE(FamilyEditTest, JwwFamilyDocs, FamilyDocName);

TYPED_TEST(FamilyEditTest, ExplodingNestedAndOwnLayerInsertsKeepsTextsWhole) {
    typename TypeParam::Doc doc;
    GiveLayerGroups(doc);
    doc.LayerGroups[4].Scale = 10;
    ListBuilder top(doc);
    top.Insert(BaseOn(2, 5), 100, 0, 2, 2, 0, 1);
    top.Insert(BaseOn(2, 5, 0x41), 0, 0, 1, 1, 0, 2); // the copies keep their own layers
    ListBuilder outer(AddDefinition(doc, 1));
    // 300 characters are more than a one-byte length can count, so a cut copy would show.
    outer.Text(BaseOn(0, 1), 0, 0, 10, 0, std::string(300, 'w'));
    outer.Text(BaseOn(0, 1), 0, 0, 10, 0, "^@BMa.bmp,100,50,0.25");
    outer.Dimension(BaseOn(4, 0), 0, 0, 10, 0, "stored", 2);
    outer.Insert(BaseOn(0, 1), 5, 0, 1, 1, 0, 2);
    ListBuilder(AddDefinition(doc, 2)).Line(BaseOn(6, 6), 0, 0, 1, 0);
    // Group 9 differs from the inserts' groups and from the line's own 6, so the result below
    // tells which of them was used.
    doc.BlockDefs[0].Base.LayerGroup = 9;
    const uint16_t outerGroup = 9;
    Finish(doc);
    const int32_t before = doc.ObjectCount;
    ASSERT_TRUE(doc.ExplodeBlocks());
    EXPECT_EQ(doc.BlockInsertCount, 0);
    EXPECT_EQ(doc.BlockDefCount, 0);
    EXPECT_EQ(doc.BlockTreeCount, 0);
    EXPECT_EQ(TypeParam::ReferencedDefs(doc), 0);
    EXPECT_EQ(doc.ObjectCount, static_cast<int32_t>(doc.OrderList.size()));
    // Two texts, the dimension and two lines arrive; definition 2 gives its line once through the
    // own-layer insert and once through the nested one.
    EXPECT_EQ(doc.ObjectCount, before + 5);
    ASSERT_EQ(doc.TextCount, 2);
    EXPECT_EQ(doc.Texts[0].Text, std::string(300, 'w'));
    // Scale 2 doubles the width and height, 100 and 50, but leaves the 0.25 alone.
    EXPECT_EQ(doc.Texts[1].Text, "^@BMa.bmp,200,100,0.25,0,1,0") << "three numbers come out as six";
    EXPECT_EQ(doc.Dimensions[0].Text.Text, FormatDimensionValue(2, 0, 0, 0, 10, 0, 10, 1, 0, 0, 2, 0, 0, 2));
    // Tree order: the second top-level insert comes before the nested one.
    ASSERT_EQ(doc.LineCount, 2);
    EXPECT_EQ(doc.Lines[0].StartX, 0);
    EXPECT_EQ(doc.Lines[0].Base.LayerGroup, 6) << "the own-layer insert keeps the element's layers";
    // The nested origin 5 is doubled by the outer scale and moved by 100.
    EXPECT_EQ(doc.Lines[1].StartX, 110) << "the nested one, through the outer placement";
    EXPECT_EQ(doc.Lines[1].Base.LayerGroup, outerGroup) << "the layer of the definition holding it";
}

TYPED_TEST(FamilyEditTest, ACutTreeIsNotExplodedAndChangesNothing) {
    typename TypeParam::Doc doc;
    ListBuilder(doc).Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 1);
    ListBuilder loop(AddDefinition(doc, 1));
    loop.Line(BaseOn(0, 0), 0, 0, 1, 1);
    // The block places itself, so its tree could go on without end. It is cut instead, and
    // ExplodeBlocks refuses before changing any list.
    loop.Insert(BaseOn(0, 0), 1, 0, 1, 1, 0, 1);
    Finish(doc);
    ASSERT_TRUE(doc.BlockTreeCut);
    EXPECT_FALSE(doc.ExplodeBlocks());
    EXPECT_EQ(doc.BlockInsertCount, 1);
    EXPECT_EQ(doc.LineCount, 0);
}

TYPED_TEST(FamilyEditTest, RoundingTakesDefinitionsOnceAndRebuildsTheTree) {
    typename TypeParam::Doc doc;
    GiveLayerGroups(doc);
    ListBuilder top(doc);
    top.Insert(BaseOn(0, 0), 1.234, 0, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 0), 5.678, 0, 1, 1, 0, 1);
    ListBuilder(AddDefinition(doc, 1)).Line(BaseOn(0, 0), 0.126, 0, 1, 1);
    Finish(doc);
    RoundingSettings.CoordDecimals = 2;
    doc.RoundValues();
    // The settings are global; without this reset, later tests would round to two decimals as
    // well.
    RoundingSettings = TRoundingSettings{};
    EXPECT_DOUBLE_EQ(doc.BlockDefs[0].Lines[0].StartX, 0.13);
    // The origins follow the rounded insertion points, 1.234 to 1.23 and 5.678 to 5.68, which a
    // tree left from before the rounding would not show.
    EXPECT_DOUBLE_EQ(doc.BlockTree[0].OriginX, 1.23);
    EXPECT_DOUBLE_EQ(doc.BlockTree[1].OriginX, 5.68);
}

} // namespace
