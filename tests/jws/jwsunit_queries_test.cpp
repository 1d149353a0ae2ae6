// The read-only services of a JWS symbol: layer attributes, extents, block extents, counts,
// listings and the coordinate text.
#include "jws/jwsunit.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "support/CaseName.h"
#include "support/JwsFixture.h"
#include "support/JwwModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <numeric>

using namespace karvo;
using namespace karvo::test;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The small tolerance is for boxes that come from cosines and turned inserts, which need not be
// exact.
void ExpectExtents(const TExtents& e, const TExtents& expected, const std::string& what) {
    EXPECT_NEAR(e.MinX, expected.MinX, 1e-9) << what;
    EXPECT_NEAR(e.MinY, expected.MinY, 1e-9) << what;
    EXPECT_NEAR(e.MaxX, expected.MaxX, 1e-9) << what;
    EXPECT_NEAR(e.MaxY, expected.MaxY, 1e-9) << what;
}

// The fill function runs after the layer groups and the base point are set and before Finish, so
// it only adds elements and definitions. The expected box is given as MinX, MinY, MaxX, MaxY.
struct ExtentsCase {
    std::string name;
    TJwwBasePoint base;
    std::function<void(TJwsData&)> fill;
    TExtents expected;
};

// The base point is part of every box. The arc from 30 to 120 degrees ends at (8.66, 5) and (-5,
// 8.66) and reaches y = 10 at 90 degrees; its lower bound 0 comes from the base point, not from
// the arc. An image text at (1, 2) with the single number 100 reaches (1 + 100, 2 + 100), and with
// 100,50 it reaches (101, 52).
const ExtentsCase kExtentsCases[] = {
    {"no elements: the base point", {7, -3}, [](TJwsData&) {}, {7, -3, 7, -3}},
    {"a base point not a number counts as 0", {kNaN, 5}, [](TJwsData&) {}, {0, 5, 0, 5}},
    {"a base point far from the elements stretches the box",
     {-50, 100},
     [](TJwsData& d) { ListBuilder(d).Line(BaseOn(0, 0), 10, 10, 20, 20); },
     {-50, 10, 20, 100}},
    {"a flattened full circle",
     {0, 0},
     [](TJwsData& d) { ListBuilder(d).Arc(BaseOn(0, 0), 0, 0, 10, 0, 0, 0, 0.5, 1); },
     {-10, -5, 10, 5}},
    {"an arc from 30 over 90 degrees adds its ends and the axis end at 90",
     {0, 0},
     [](TJwsData& d) { ListBuilder(d).Arc(BaseOn(0, 0), 0, 0, 10, Degrees(30), Degrees(90), 0, 1, 0); },
     {-5, 0, 10 * std::cos(Degrees(30)), 10}},
    {"an arc solid spans its whole ellipse whatever its sweep",
     {100, 100},
     [](TJwsData& d) {
         // The base point is the centre of the ellipse, so it cannot widen the box; 90 to 110 is
         // the centre plus and minus the radius 10.
         ListBuilder(d).Solid(BaseOn(0, 0, 105), {100, 100, 10, 1, 0, 0.2, 0.3, 0});
     },
     {90, 90, 110, 110}},
    {"an image text with one number spans it both ways",
     {0, 0},
     [](TJwsData& d) { ListBuilder(d).Text(BaseOn(0, 0), 1, 2, 3, 2, "^@BMa.bmp,100"); },
     {0, 0, 101, 102}},
    {"an image text with six numbers takes width and height",
     {0, 0},
     [](TJwsData& d) { ListBuilder(d).Text(BaseOn(0, 0), 1, 2, 3, 2, "^@BMa.bmp,100,50,0,0,1,0"); },
     {0, 0, 101, 52}},
    {"an image text without a comma adds its ends only",
     {0, 0},
     [](TJwsData& d) { ListBuilder(d).Text(BaseOn(0, 0), 1, 2, 3, 2, "^@BMa.bmp"); },
     {0, 0, 3, 2}},
    {"block contents through the tree, once per placement",
     {0, 0},
     [](TJwsData& d) {
         // The first placement covers x 100 to 110 and y 0 to 5, the doubled one x 0 to 20 and y
         // -100 to -90. Their union is the expected box.
         ListBuilder top(d);
         top.Insert(BaseOn(0, 0), 100, 0, 1, 1, 0, 1);
         top.Insert(BaseOn(0, 0), 0, -100, 2, 2, 0, 1);
         ListBuilder(AddDefinition(d, 1)).Line(BaseOn(0, 0), 0, 0, 10, 5);
     },
     {0, -100, 110, 5}},
};

class JwsExtentsTest : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(JwsExtentsTest, HoldTheBasePointAndEveryElement) {
    const ExtentsCase& c = GetParam();
    TJwsData doc;
    GiveLayerGroups(doc);
    doc.BasePoint = c.base;
    c.fill(doc);
    Finish(doc);
    // CalcExtents answers through this global. The preset -1 values would show in the result if it
    // widened the old box instead of starting afresh.
    DrawingExtents = {-1, -1, -1, -1};
    doc.CalcExtents();
    ExpectExtents(DrawingExtents, c.expected, c.name);
}

// The case names are sentences, while GoogleTest accepts only letters, digits and underscores in a
// test name, so they pass through NamedBy.
INSTANTIATE_TEST_SUITE_P(Symbols, JwsExtentsTest, ::testing::ValuesIn(kExtentsCases),
                         NamedBy([](const ExtentsCase& c) { return c.name; }));

TEST(JwsExtents, AHiddenLayerCountsAndTheBasePointIsKeptAsRead) {
    auto attributes = std::make_unique<TgraAttribute>();
    TJwsData doc;
    GiveLayerGroups(doc);
    doc.BasePoint = {kNaN, 0};
    ListBuilder(doc).Line(BaseOn(3, 4), 10, 10, 20, 20);
    Finish(doc);
    // A layer's index is its group times 16 plus its number, here 52.
    attributes->SetLayerState(3 * 16 + 4, 3);
    doc.CalcExtents();
    ExpectExtents(DrawingExtents, {0, 0, 20, 20}, "hidden layer");
    // Only the calculation takes the bad coordinate as 0; the field in the model stays as it was.
    // A NaN equals nothing, itself included, hence isnan.
    EXPECT_TRUE(std::isnan(doc.BasePoint.X));
}

// Entry 0 has a definition, entry 1 names definition 2, which does not exist, and -1 and 2 lie
// outside the tree.
TEST(JwsBlockExtents, FallBackToTheDrawingExtents) {
    TJwsData doc;
    ListBuilder top(doc);
    top.Insert(BaseOn(0, 0), 5, 6, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 0), 50, 60, 1, 1, 0, 2);
    ListBuilder(AddDefinition(doc, 1)).Line(BaseOn(0, 0), 1, 1, 4, 2);
    Finish(doc);
    DrawingExtents = {-10, -20, 30, 40};
    struct Case {
        int32_t entry;
        double insertX, insertY;
        TExtents box;
    };
    // Without an entry the insert point is the middle of the drawing extents: (-10 + 30) / 2 = 10
    // and (-20 + 40) / 2 = 10. Entry 1 keeps its own insert point but takes the drawing's box. For
    // entry 0 the line lands on (6, 7) to (9, 8), and the box starts at (5, 6) because the insert
    // point belongs to it.
    for (const Case& c : {Case{-1, 10, 10, {-10, -20, 30, 40}}, Case{2, 10, 10, {-10, -20, 30, 40}},
                          Case{0, 5, 6, {5, 6, 9, 8}}, Case{1, 50, 60, {-10, -20, 30, 40}}}) {
        double x = 0, y = 0;
        TExtents r;
        doc.CalcBlockExtents(c.entry, x, y, r.MinX, r.MinY, r.MaxX, r.MaxY);
        EXPECT_EQ(x, c.insertX) << c.entry;
        EXPECT_EQ(y, c.insertY) << c.entry;
        ExpectExtents(r, c.box, "entry " + std::to_string(c.entry));
    }
    ExpectExtents(DrawingExtents, {-10, -20, 30, 40}, "left alone");
}

class JwsLayersTest : public ::testing::Test {
protected:
    void SetUp() override { GraAttribute = std::make_unique<TgraAttribute>(); }
    void TearDown() override { GraAttribute.reset(); }
};

TEST_F(JwsLayersTest, EveryLayerIsShownAtItsGroupsScale) {
    JwwBodyBuilder body(600);
    body.Count(0).Count(0);
    FixtureJwsHeader h = JwsHeaderOf(600);
    // A layer gets the reciprocal of its group's scale: 2 gives 0.5 and 50 gives 0.02. Zero,
    // negative and NaN scales give 1, and so does 1e-310, whose reciprocal is too large for a
    // double.
    h.Head.GroupScales[0] = 2;
    h.Head.GroupScales[1] = 0;
    h.Head.GroupScales[2] = -3;
    h.Head.GroupScales[3] = kNaN;
    h.Head.GroupScales[4] = 1e-310;
    h.Head.GroupScales[5] = 50;
    JwwTestFolder folder;
    WriteTestFile(folder.File("s.jws"), FixtureJwsHeaderBytes(h) + body.Data());
    TJwsData doc;
    ASSERT_TRUE(doc.LoadFromFile(folder.File("s.jws")));
    // One layer is put in state 3 first, so the loop below proves that applying the attributes
    // sets every layer back to 1.
    GraAttribute->SetLayerState(5, 3);
    doc.ApplyLayerAttributes();
    const TgraAttribute& a = *GraAttribute;
    // Layers 15 and 16 are the last of group 0 and the first of group 1, which checks the border
    // between two groups.
    const std::pair<int32_t, double> scales[] = {{0, 0.5},    {15, 0.5},   {16, 1},           {2 * 16, 1},
                                                 {3 * 16, 1}, {4 * 16, 1}, {5 * 16 + 9, 0.02}};
    for (const auto& [layer, scale] : scales)
        EXPECT_DOUBLE_EQ(a.GetLayerScale(layer), scale) << layer;
    for (int32_t i = 0; i < TgraAttribute::LayerTableSize; ++i)
        ASSERT_EQ(a.GetLayerState(i), 1) << i;
    // Layer 17 is layer 1 of group 1, so the number in a layer's name counts within its group.
    EXPECT_EQ(a.GetGroupName(0), "[0] ");
    EXPECT_EQ(a.GetLayerName(17), "(1) ");

    // A document without groups (as after Clear) gives every layer the scale 1.
    TJwsData empty;
    // This runs on the same attributes, so layer 0 has to go from 0.5 back to 1.
    empty.ApplyLayerAttributes();
    EXPECT_DOUBLE_EQ(a.GetLayerScale(0), 1);
}

// Counts and listings: a block defined once and inserted three times, one insert of a missing
// definition, and a nested insert.
class JwsCountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GiveLayerGroups(doc_);
        ListBuilder top(doc_);
        for (int i = 0; i < 3; ++i)
            top.Insert(BaseOn(2, 3), i * 10, 0, 1, 1, 0, 1);
        top.Insert(BaseOn(2, 3), 0, 0, 1, 1, 0, 99); // no such definition
        top.Line(BaseOn(0, 0), 0, 0, 1, 1);
        top.Point(BaseOn(0, 0), 0, 0, 0, -1);
        top.Text(BaseOn(0, 0), 0, 0, 1, 0, "Abc").TextType = 105;
        top.Dimension(BaseOn(0, 0), 0, 0, 1, 0, "1", 0, 0);
        // ListBlocks is expected to show this block as "door", without the part from the first @@
        // on.
        TEntJwwBlockDef& def = AddDefinition(doc_, 1, "door@@sfigorgflag@@x");
        ListBuilder inside(def);
        // The contents lie on layer 7/7 while all the inserts lie on 2/3, so a count shows which
        // of the two layers was used.
        inside.Line(BaseOn(7, 7), 0, 0, 1, 1);
        inside.Text(BaseOn(7, 7), 0, 0, 1, 0, "abc");
        inside.Text(BaseOn(7, 7), 0, 0, 1, 0, "Abc");
        Finish(doc_);
        // The listings write into these globals, so what an earlier test left has to go.
        NameTally.clear();
        NameTallyCount = 0;
    }

    TJwsData doc_;
};

TEST_F(JwsCountsTest, CountByLayerTakesBlockContentsOnTheirEntrysLayer) {
    struct Case {
        int32_t group, layer;
        std::array<int32_t, 15> expected;
    };
    // A group or layer of -1 means any. Slot 7 holds the four inserts, the one without a
    // definition included. Slot 8 holds the block's line three times and slot 12 its two texts
    // three times, 6 in all. Layer 7/7 stays at zero because the contents count on the layer of
    // their insert.
    const Case cases[] = {
        {-1, -1, {1, 0, 1, 0, 1, 1, 0, 4, 3, 0, 0, 0, 6, 0, 0}},
        {2, 3, {0, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 0, 6, 0, 0}},
        {7, 7, {}},
        {0, -1, {1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::array<int32_t, 15> counts;
        // The counts start at -5, so a slot that CountByLayer fails to set would show.
        counts.fill(-5);
        doc_.CountByLayer(c.group, c.layer, counts);
        EXPECT_EQ(counts, c.expected) << c.group << "/" << c.layer;
    }
}

TEST_F(JwsCountsTest, CountByLineTypeUsesPointCodesAndTextKinds) {
    std::array<int32_t, 31> counts{};
    doc_.CountByLineType(19, counts); // a point of code -1
    EXPECT_EQ(counts[2], 1);
    doc_.CountByLineType(5, counts); // a text of type 105
    EXPECT_EQ(counts[4], 1);
    // The array still held the point from the first call. A sum of 1 proves that each call clears
    // the counts before filling them.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 1);
    doc_.CountByColor(1, counts);
    EXPECT_EQ(counts[15], 1); // the dimension's text
    EXPECT_EQ(counts[17], 0); // no auxiliary lines without SXF mode
    EXPECT_EQ(counts[8], 3);  // the block's line, three times
}

TEST_F(JwsCountsTest, ListingsKeepTheOrderAndCaseOfFirstAppearance) {
    doc_.ListTexts();
    ASSERT_EQ(NameTallyCount, 2);
    // "Abc" comes first because the top-level text is met before the block's, although the
    // definition holds "abc" first. Count1 has the text outside blocks and Count3 the one from the
    // three placements.
    EXPECT_EQ(NameTally[0].Name, "Abc");
    EXPECT_EQ(NameTally[0].Count1, 1);
    EXPECT_EQ(NameTally[0].Count3, 3);
    EXPECT_EQ(NameTally[1].Name, "abc");
    EXPECT_EQ(NameTally[1].Count3, 3);
    NameTally.clear();
    NameTallyCount = 0;
    doc_.ListBlocks();
    // The insert of definition 99 has no name to list and adds no row.
    ASSERT_EQ(NameTallyCount, 1);
    EXPECT_EQ(NameTally[0].Name, "door");
    EXPECT_EQ(NameTally[0].Count1, 3);
}

TEST(JwsCoordText, TheExportOfTheSymbolsOwnElements) {
    JwwTestFolder folder;
    TJwsData empty;
    ASSERT_TRUE(empty.ExportCoordText(0, folder.File("empty.txt")));
    EXPECT_EQ(ReadTestFile(folder.File("empty.txt")), "");

    TJwsData doc;
    GiveLayerGroups(doc);
    ListBuilder top(doc);
    top.Text(BaseOn(0, 0), 0, 0, 1, 0, std::string(300, 'z'));
    top.Text(BaseOn(0, 0), 0, 0, 1, 0, "a,b");
    // Nothing defines block 5, so the name in its line comes out empty.
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 5);
    Finish(doc);
    ASSERT_TRUE(doc.ExportCoordText(0, folder.File("c.txt")));
    const std::string comma = ReadTestFile(folder.File("c.txt"));
    EXPECT_NE(comma.find("\"" + std::string(300, 'z') + "\""), std::string::npos);
    EXPECT_NE(comma.find(",\"\"\r\n"), std::string::npos) << "a block line with an empty name";
    ASSERT_TRUE(doc.ExportCoordText(1, folder.File("t.txt")));
    const std::string tabs = ReadTestFile(folder.File("t.txt"));
    // Format 1 separates by tabs and writes no quotes, so the comma stays as plain text. In format
    // 0 the quotes keep such a comma inside its field.
    EXPECT_NE(tabs.find("\ta,b\r\n"), std::string::npos);
    EXPECT_EQ(tabs.find('"'), std::string::npos);
    // The export does not create a missing folder; it reports failure.
    EXPECT_FALSE(doc.ExportCoordText(0, folder.File("missing/c.txt")));
}

} // namespace
