// The services of a clipboard document over the shared ones of the JWW family: extents seeded at the
// base point, layers from the group scales, counts, the coordinate text, explosion and rounding, and
// the element search.
#include "clipfile/jclfunit.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/graph_f.h"
#include "foundation/jwwtype.h"
#include "support/ClipFixture.h"
#include "support/JwwModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace karvo;
using namespace karvo::test;

namespace {

// Builds small clipboard documents, mostly in memory through ListBuilder and AddDefinition, and
// checks the answers of the document's query and edit calls. Finish comes after the lists are
// filled, and the block tree is looked at only after it. Several calls answer through globals
// rather than return values: DrawingExtents for extents, GraAttribute for layers, NameTally for
// block names, RoundingSettings for rounding. The tests therefore preset these globals before the
// call, and those that change GraAttribute or RoundingSettings put them back.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One row of the extents table. The fill function runs after the base point is set and before
// Finish, so it may add top-level elements and definitions in any order.
struct ExtentsCase {
    std::string name;
    TJwwBasePoint base;
    std::function<void(TJcfData&)> fill;
    // Given as MinX, MinY, MaxX, MaxY. A base point of (-50, 100) with a line from (10, 10) to
    // (20, 20) gives -50, 10, 20, 100: the base point sets MinX and MaxY, the line the other two.
    TExtents expected;
};

const ExtentsCase kExtentsCases[] = {
    {"NoElementsGiveTheBasePoint", {7, -3}, [](TJcfData&) {}, {7, -3, 7, -3}},
    {"ABasePointNotANumberCountsAsZero", {kNaN, 5}, [](TJcfData&) {}, {0, 5, 0, 5}},
    {"AnInfiniteBasePointCountsAsZero", {3, -kInf}, [](TJcfData&) {}, {3, 0, 3, 0}},
    {"AFarBasePointStretchesTheBox",
     {-50, 100},
     [](TJcfData& d) { ListBuilder(d).Line(BaseOn(0, 0), 10, 10, 20, 20); },
     {-50, 10, 20, 100}},
    {"BlockContentsOncePerPlacement",
     {0, 0},
     [](TJcfData& d) {
         // The definition's line runs from (0, 0) to (10, 5). The first placement puts it at X 100
         // to 110 and Y 0 to 5, the second, at scale 2, at X 0 to 20 and Y -100 to -90. Together
         // they give 0, -100, 110, 5.
         ListBuilder top(d);
         top.Insert(BaseOn(0, 0), 100, 0, 1, 1, 0, 1);
         top.Insert(BaseOn(0, 0), 0, -100, 2, 2, 0, 1);
         ListBuilder(AddDefinition(d, 1)).Line(BaseOn(0, 0), 0, 0, 10, 5);
     },
     {0, -100, 110, 5}},
};

class ClipExtentsTest : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(ClipExtentsTest, HoldTheBasePointAndEveryElement) {
    const ExtentsCase& c = GetParam();
    TJcfData doc;
    GiveLayerGroups(doc);
    doc.BasePoint = c.base;
    c.fill(doc);
    Finish(doc);
    // Stale values that the call has to replace. If CalcExtents only widened the old box, the case
    // without elements would keep MinX at -1 instead of 7.
    DrawingExtents = {-1, -1, -1, -1};
    doc.CalcExtents();
    EXPECT_DOUBLE_EQ(DrawingExtents.MinX, c.expected.MinX);
    EXPECT_DOUBLE_EQ(DrawingExtents.MinY, c.expected.MinY);
    EXPECT_DOUBLE_EQ(DrawingExtents.MaxX, c.expected.MaxX);
    EXPECT_DOUBLE_EQ(DrawingExtents.MaxY, c.expected.MaxY);
    // NaN is unequal to itself, so both sides are reduced to isnan. Counting a bad coordinate as
    // zero is a matter of the extents alone and must not alter the stored base point.
    EXPECT_EQ(std::isnan(doc.BasePoint.X), std::isnan(c.base.X)) << "the base point is kept as read";
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clipboard, ClipExtentsTest, ::testing::ValuesIn(kExtentsCases),
                         [](const auto& info) { return info.param.name; });

TEST(ClipBlockExtents, TheEntrysContentsOrTheDrawingsExtents) {
    TJcfData doc;
    ListBuilder(doc).Insert(BaseOn(0, 0), 5, 6, 1, 1, 0, 1);
    ListBuilder(AddDefinition(doc, 1)).Line(BaseOn(0, 0), 1, 1, 4, 2);
    Finish(doc);
    DrawingExtents = {-10, -20, 30, 40};
    double x = 0, y = 0;
    TExtents r;
    // Entry 0 is the insert at (5, 6). Its line from (1, 1) to (4, 2) lands on X 6 to 9 and Y 7 to
    // 8, hence the 9 and 8 below.
    doc.CalcBlockExtents(0, x, y, r.MinX, r.MinY, r.MaxX, r.MaxY);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(r.MaxX, 9);
    EXPECT_EQ(r.MaxY, 8);
    // The tree has one entry, so index 1 lies past its end and the call falls back on
    // DrawingExtents as preset above.
    doc.CalcBlockExtents(1, x, y, r.MinX, r.MinY, r.MaxX, r.MaxY);
    EXPECT_EQ(r.MinY, -20);
}

class ClipLayersTest : public ::testing::Test {
protected:
    // GraAttribute is a global owner. A new object for each test keeps layer states and scales
    // from leaking into the next.
    void SetUp() override { GraAttribute = std::make_unique<TgraAttribute>(); }
    void TearDown() override { GraAttribute.reset(); }
};

TEST_F(ClipLayersTest, EveryLayerIsShownAtItsGroupsScale) {
    FixtureBasePointHead h = ClipHeadOf(0, 0, 2);
    // Groups not set here keep the scale 2 given to ClipHeadOf. Group 1 is a plain scale, while
    // groups 2 to 5 hold zero, a negative, an infinity and NaN, which have no usable reciprocal
    // and must come out as 1.
    h.GroupScales[1] = 50;
    h.GroupScales[2] = 0;
    h.GroupScales[3] = -50;
    h.GroupScales[4] = kInf;
    h.GroupScales[5] = kNaN;
    JwwBodyBuilder body(420);
    body.Count(0).Count(0);
    JwwTestFolder folder;
    WriteTestFile(folder.File("a.1"), ClipFileBytes(h, body.Data()));
    TJcfData doc;
    ASSERT_TRUE(doc.LoadFromFile(folder.File("a.1")));
    // Puts one layer in another state first, so that the loop over all states shows the call
    // resetting it and not merely a default.
    GraAttribute->SetLayerState(5, 3);
    doc.ApplyLayerAttributes();
    const TgraAttribute& a = *GraAttribute;
    // Layers are numbered group * 16 + layer, and the layer scale is the reciprocal of the group
    // scale. Layer 16 is the first of group 1, so scale 50 gives 0.02; layer 96 is the first of
    // group 6, so scale 2 gives 0.5.
    const std::pair<int32_t, double> scales[] = {{0, 0.5},        {15, 0.5},   {16, 0.02},  {2 * 16, 1},
                                                 {3 * 16 + 1, 1}, {4 * 16, 1}, {5 * 16, 1}, {6 * 16, 0.5}};
    for (const auto& [layer, scale] : scales)
        EXPECT_DOUBLE_EQ(a.GetLayerScale(layer), scale) << layer;
    for (int32_t i = 0; i < TgraAttribute::LayerTableSize; ++i)
        ASSERT_EQ(a.GetLayerState(i), 1) << i;
    EXPECT_EQ(a.GetGroupName(0), "[0] ");

    TJcfData empty; // no groups, as after Clear
    // Layer 0 still has 0.5 from the call before, so the 1 shows that a document without groups
    // also overwrites the scales.
    empty.ApplyLayerAttributes();
    EXPECT_DOUBLE_EQ(a.GetLayerScale(0), 1);
}

// A block inserted three times, an insert of a missing definition, and top-level elements.
class ClipModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GiveLayerGroups(doc_);
        ListBuilder top(doc_);
        // The placements start at X 0, 10 and 20, which the search test uses to tell them apart.
        for (int i = 0; i < 3; ++i)
            top.Insert(BaseOn(2, 3), i * 10, 0, 1, 1, 0, 1);
        top.Insert(BaseOn(2, 3), 0, 0, 1, 1, 0, 99); // no such definition
        top.Line(BaseOn(0, 0), 0, 0, 1, 1);
        top.Text(BaseOn(0, 0), 0, 0, 1, 0, "Abc");
        // The name carries a marker with a suffix. The block listing shows only the part before
        // it, whereas the coordinate text writes the name whole.
        TEntJwwBlockDef& def = AddDefinition(doc_, 1, "door@@SFIGORGFLAG@@x");
        // The contents lie on layer 7 of group 7, away from the inserts on layer 3 of group 2, so
        // a test can tell whose layer a call goes by.
        ListBuilder inside(def);
        inside.Line(BaseOn(7, 7), 0, 0, 1, 1);
        inside.Text(BaseOn(7, 7), 0, 0, 1, 0, "abc");
        Finish(doc_);
        // The tally is global, so names left by another test would be counted along with this
        // one's.
        NameTally.clear();
        NameTallyCount = 0;
    }

    TJcfData doc_;
};

TEST_F(ClipModelTest, CountsAndListingsTakeBlockContentsPerPlacement) {
    std::array<int32_t, 15> counts{};
    doc_.CountByLayer(2, 3, counts);
    // The 4 is the inserts on this layer, including the one without a definition. That one has no
    // contents to add, so the block's line and text count three times each, under the layer of the
    // insert and not their own.
    EXPECT_EQ(counts, (std::array<int32_t, 15>{0, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 0, 3, 0, 0}));
    std::array<int32_t, 31> byColor{};
    doc_.CountByColor(1, byColor);
    // The 1 is the top-level line, the 3 the block's line taken once for each placement.
    EXPECT_EQ(byColor[0], 1);
    EXPECT_EQ(byColor[8], 3);
    doc_.ListBlocks();
    ASSERT_EQ(NameTallyCount, 1);
    EXPECT_EQ(NameTally[0].Name, "door");
    EXPECT_EQ(NameTally[0].Count1, 3);
}

TEST_F(ClipModelTest, TheCoordinateTextHasTheTopLevelElementsOnly) {
    JwwTestFolder folder;
    ASSERT_TRUE(doc_.ExportCoordText(0, folder.File("c.txt")));
    const std::string comma = ReadTestFile(folder.File("c.txt"));
    EXPECT_EQ(comma.find("LINE,1,"), 0u);
    EXPECT_EQ(comma.find("LINE,2,"), std::string::npos) << "the block's line is not written";
    EXPECT_NE(comma.find(",\"Abc\"\r\n"), std::string::npos);
    EXPECT_NE(comma.find(",\"door@@SFIGORGFLAG@@x\"\r\nBLOCK,2,"), std::string::npos);
    EXPECT_NE(comma.find("BLOCK,4,"), std::string::npos);
    // The insert of the missing definition was added last and blocks follow the other kinds, so
    // its row ends the file. The five characters are a comma, two quotes, CR and LF.
    EXPECT_EQ(comma.substr(comma.size() - 5), ",\"\"\r\n") << "a missing definition gives an empty name";
    ASSERT_TRUE(doc_.ExportCoordText(1, folder.File("t.txt")));
    const std::string tabs = ReadTestFile(folder.File("t.txt"));
    EXPECT_NE(tabs.find("\tAbc\r\n"), std::string::npos);
    EXPECT_EQ(tabs.find('"'), std::string::npos);

    TJcfData empty;
    ASSERT_TRUE(empty.ExportCoordText(0, folder.File("empty.txt")));
    EXPECT_EQ(ReadTestFile(folder.File("empty.txt")), "");
    // The folder of this path does not exist, so the file cannot be created and the call reports
    // failure.
    EXPECT_FALSE(doc_.ExportCoordText(0, folder.File("missing/c.txt")));
}

TEST_F(ClipModelTest, TheSearchGoesThroughTheDrawingThenTheTree) {
    // The search asks for layer states, so the global has to exist before the first call.
    GraAttribute = std::make_unique<TgraAttribute>();
    struct Case {
        // The point (0.5, 0.5) lies on the top-level line and also on the block's line in the
        // first placement; tree -1 shows that the top level wins. At (10.5, 0.5) only the second
        // placement, tree entry 1, has a line.
        double x, y;
        int32_t kind, tree, index;
    };
    // The top-level line, the block's line through the second placement, nothing.
    for (const Case& c : {Case{0.5, 0.5, 1, -1, 0}, Case{10.5, 0.5, 1, 1, 0}, Case{50, 50, 0, -1, 0}}) {
        // Values that no case expects, so a miss must also write its results: kind 0, tree -1,
        // index 0.
        int32_t kind = -1, tree = -5, index = -5;
        EXPECT_EQ(doc_.FindElementAt(c.x, c.y, 0.1, kind, tree, index), c.kind != 0) << c.x;
        EXPECT_EQ(kind, c.kind) << c.x;
        EXPECT_EQ(tree, c.tree) << c.x;
        EXPECT_EQ(index, c.index) << c.x;
    }
    // The block's layer hidden: its line is passed over; the snap point is the mapped end.
    GraAttribute->SetLayerState(7 * 16 + 7, 3);
    int32_t kind = 0, tree = 0, index = 0;
    EXPECT_FALSE(doc_.FindElementAt(10.5, 0.5, 0.1, kind, tree, index));
    GraAttribute->SetLayerState(7 * 16 + 7, 1);
    double sx = 0, sy = 0;
    // The third placement starts at X 20, so the line's end (1, 1) maps to (21, 1). The search
    // point is about 0.14 away, inside the tolerance of 0.2.
    ASSERT_TRUE(doc_.FindSnapPointAt(20.9, 0.9, 0.2, kind, tree, index, sx, sy));
    EXPECT_EQ(tree, 2);
    EXPECT_EQ(sx, 21);
    EXPECT_EQ(sy, 1);
    GraAttribute.reset();
}

TEST(ClipExplode, NestedAndOwnLayerInsertsWithTextsKeptWhole) {
    TJcfData doc;
    GiveLayerGroups(doc);
    doc.LayerGroups[4].Scale = 10;
    ListBuilder top(doc);
    top.Insert(BaseOn(2, 5), 100, 0, 2, 2, 0, 1);
    top.Insert(BaseOn(2, 5, 0x41), 0, 0, 1, 1, 0, 2); // the copies keep their own layers
    ListBuilder outer(AddDefinition(doc, 1));
    outer.Text(BaseOn(0, 1), 0, 0, 10, 0, std::string(300, 'w'));
    // The placement's scale of 2 doubles the two sizes, 100 to 200 and 50 to 100, while the third
    // number stays as it is.
    outer.Text(BaseOn(0, 1), 0, 0, 10, 0, "^@BMa.bmp,100,50,0.25");
    outer.Dimension(BaseOn(4, 0), 0, 0, 10, 0, "stored", 2);
    // The nested insert sits at X 5 inside a definition placed at X 100 with scale 2, so its line
    // starts at 100 + 2 * 5 = 110.
    outer.Insert(BaseOn(0, 1), 5, 0, 1, 1, 0, 2);
    ListBuilder(AddDefinition(doc, 2)).Line(BaseOn(6, 6), 0, 0, 1, 0);
    // A group used nowhere else in this document, so finding it on the exploded line proves that
    // the layer came from this definition and not from an insert.
    doc.BlockDefs[0].Base.LayerGroup = 9;
    const uint16_t outerGroup = 9;
    Finish(doc);
    const int32_t before = doc.ObjectCount;
    ASSERT_TRUE(doc.ExplodeBlocks());
    EXPECT_EQ(doc.BlockInsertCount, 0);
    EXPECT_EQ(doc.BlockDefCount, 0);
    EXPECT_EQ(doc.BlockTreeCount, 0);
    EXPECT_EQ(doc.ReferencedBlockDefCount, 0);
    EXPECT_EQ(doc.ObjectCount, static_cast<int32_t>(doc.OrderList.size()));
    // The five are two texts, one dimension and the line of definition 2 taken twice, once through
    // each insert of it.
    EXPECT_EQ(doc.ObjectCount, before + 5);
    ASSERT_EQ(doc.TextCount, 2);
    EXPECT_EQ(doc.Texts[0].Text, std::string(300, 'w'));
    EXPECT_EQ(doc.Texts[1].Text, "^@BMa.bmp,200,100,0.25,0,1,0") << "three numbers come out as six";
    // The text "stored" is not carried over: the explosion formats the dimension's value anew.
    EXPECT_EQ(doc.Dimensions[0].Text.Text, FormatDimensionValue(2, 0, 0, 0, 10, 0, 10, 1, 0, 0, 2, 0, 0, 2));
    // Tree order: the second top-level insert comes before the nested one.
    ASSERT_EQ(doc.LineCount, 2);
    EXPECT_EQ(doc.Lines[0].StartX, 0);
    EXPECT_EQ(doc.Lines[0].Base.LayerGroup, 6) << "the own-layer insert keeps the element's layers";
    EXPECT_EQ(doc.Lines[1].StartX, 110) << "the nested one, through the outer placement";
    EXPECT_EQ(doc.Lines[1].Base.LayerGroup, outerGroup) << "the layer of the definition holding it";
}

TEST(ClipExplode, ACutTreeIsRefusedAndChangesNothing) {
    TJcfData doc;
    ListBuilder(doc).Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 1);
    ListBuilder loop(AddDefinition(doc, 1));
    loop.Line(BaseOn(0, 0), 0, 0, 1, 1);
    // The definition inserts itself, so following it would never end. Building the tree stops and
    // sets BlockTreeCut, and ExplodeBlocks refuses such a document before it moves anything.
    loop.Insert(BaseOn(0, 0), 1, 0, 1, 1, 0, 1);
    Finish(doc);
    ASSERT_TRUE(doc.BlockTreeCut);
    EXPECT_FALSE(doc.ExplodeBlocks());
    EXPECT_EQ(doc.BlockInsertCount, 1);
    EXPECT_EQ(doc.LineCount, 0);
}

TEST(ClipRound, DefinitionsOnceAndTheTreeRebuilt) {
    TJcfData doc;
    GiveLayerGroups(doc);
    ListBuilder top(doc);
    top.Insert(BaseOn(0, 0), 1.234, 0, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 0), 5.678, 0, 1, 1, 0, 1);
    ListBuilder(AddDefinition(doc, 1)).Line(BaseOn(0, 0), 0.126, 0, 1, 1);
    Finish(doc);
    RoundingSettings.CoordDecimals = 2;
    doc.RoundValues();
    // Put back before the checks, so that the global does not round values in later tests.
    RoundingSettings = TRoundingSettings{};
    EXPECT_DOUBLE_EQ(doc.BlockDefs[0].Lines[0].StartX, 0.13);
    // Tree entries hold their own copy of the insert's origin, so rounding the insert alone would
    // leave 1.234 here.
    EXPECT_DOUBLE_EQ(doc.BlockTree[0].OriginX, 1.23);
    EXPECT_DOUBLE_EQ(doc.BlockTree[1].OriginX, 5.68);
}

} // namespace
