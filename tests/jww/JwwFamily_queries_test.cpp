// The read-only services a JWS symbol and a clipboard document share through the JWW family: extents
// seeded at the base point, block extents, layers from the group scales, counts, listings, the
// element search and the coordinate text. Each runs once per document.
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "support/CaseName.h"
#include "support/JwwFamilyDocs.h"
#include "support/JwwModelBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <tuple>

using namespace karvo;
using namespace karvo::test;

namespace {

// Runs the read-only queries on each family document type: extents, counts, listings, search and
// coordinate text. The extents cases are a run-time table crossed with the document kinds, while
// the other tests are typed suites. Documents are built in memory and closed with Finish, except
// where the group scales have to come from a loaded file. Several results pass through globals:
// DrawingExtents for the extents, NameTally and NameTallyCount for the listings, and GraAttribute
// for layer states and scales, so fixtures and tests set or clear these around the calls.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// EXPECT_DOUBLE_EQ allows four units in the last place, so the tolerance shrinks with the value
// and an expected 0 has to be met practically exactly.
void ExpectExtents(const TExtents& e, const TExtents& expected, const std::string& what) {
    EXPECT_DOUBLE_EQ(e.MinX, expected.MinX) << what;
    EXPECT_DOUBLE_EQ(e.MinY, expected.MinY) << what;
    EXPECT_DOUBLE_EQ(e.MaxX, expected.MaxX) << what;
    EXPECT_DOUBLE_EQ(e.MaxY, expected.MaxY) << what;
}

// The fill callback takes FamilyParts and not a document, so one table serves document types that
// have no common static type here.
struct ExtentsCase {
    std::string name;
    TJwwBasePoint base;
    std::function<void(FamilyParts)> fill;
    TExtents expected;
};

// gtest finds this by argument-dependent lookup and prints the case name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const ExtentsCase& c, std::ostream* os) {
    *os << c.name;
}

const ExtentsCase kExtentsCases[] = {
    {"no elements: the base point", {7, -3}, [](FamilyParts) {}, {7, -3, 7, -3}},
    {"a base point not a number counts as 0", {kNaN, 5}, [](FamilyParts) {}, {0, 5, 0, 5}},
    {"an infinite base point counts as 0", {3, -kInf}, [](FamilyParts) {}, {3, 0, 3, 0}},
    {"a base point far from the elements stretches the box",
     {-50, 100},
     [](FamilyParts d) { ListBuilder(d.Top).Line(BaseOn(0, 0), 10, 10, 20, 20); },
     {-50, 10, 20, 100}},
    {"a flattened full circle",
     {0, 0},
     [](FamilyParts d) { ListBuilder(d.Top).Arc(BaseOn(0, 0), 0, 0, 10, 0, 0, 0, 0.5, 1); },
     {-10, -5, 10, 5}},
    {"an arc from 30 over 90 degrees adds its ends and the axis end at 90",
     {0, 0},
     [](FamilyParts d) { ListBuilder(d.Top).Arc(BaseOn(0, 0), 0, 0, 10, Degrees(30), Degrees(90), 0, 1, 0); },
     {-5, 0, 10 * std::cos(Degrees(30)), 10}},
    {"an arc solid spans its whole ellipse whatever its sweep",
     {100, 100},
     [](FamilyParts d) {
         // The base point is the solid's centre, so it stretches nothing, and the full radius 10
         // shows on the four sides.
         ListBuilder(d.Top).Solid(BaseOn(0, 0, 105), {100, 100, 10, 1, 0, 0.2, 0.3, 0});
     },
     {90, 90, 110, 110}},
    {"an image text with one number spans it both ways",
     {0, 0},
     [](FamilyParts d) { ListBuilder(d.Top).Text(BaseOn(0, 0), 1, 2, 3, 2, "^@BMa.bmp,100"); },
     {0, 0, 101, 102}},
    {"an image text with six numbers takes width and height",
     {0, 0},
     [](FamilyParts d) { ListBuilder(d.Top).Text(BaseOn(0, 0), 1, 2, 3, 2, "^@BMa.bmp,100,50,0,0,1,0"); },
     {0, 0, 101, 52}},
    {"an image text without a comma adds its ends only",
     {0, 0},
     [](FamilyParts d) { ListBuilder(d.Top).Text(BaseOn(0, 0), 1, 2, 3, 2, "^@BMa.bmp"); },
     {0, 0, 3, 2}},
    {"block contents through the tree, once per placement",
     {0, 0},
     [](FamilyParts d) {
         // The line becomes (100, 0)-(110, 5) through the first insert and (0, -100)-(20, -90)
         // through the second, at scale 2. Together with the base point that gives (0, -100)-(110,
         // 5).
         ListBuilder top(d.Top);
         top.Insert(BaseOn(0, 0), 100, 0, 1, 1, 0, 1);
         top.Insert(BaseOn(0, 0), 0, -100, 2, 2, 0, 1);
         ListBuilder(AddDefinition(d, 1)).Line(BaseOn(0, 0), 0, 0, 10, 5);
     },
     {0, -100, 110, 5}},
};

class FamilyExtentsTest : public ::testing::TestWithParam<std::tuple<FamilyDoc, ExtentsCase>> {};

TEST_P(FamilyExtentsTest, HoldTheBasePointAndEveryElement) {
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    const FamilyDoc which = std::get<0>(GetParam());
    const ExtentsCase& c = std::get<1>(GetParam());
    // Turns the run-time document kind into a type: the lambda is a template and is called with
    // the matching Traits.
    WithFamilyDoc(which, [&]<typename Traits>() {
        typename Traits::Doc doc;
        GiveLayerGroups(doc);
        doc.BasePoint = c.base;
        c.fill(PartsOf(doc));
        Finish(doc);
        DrawingExtents = {-1, -1, -1, -1};
        doc.CalcExtents();
        ExpectExtents(DrawingExtents, c.expected, c.name);
        // Compared through isnan, since a NaN is not equal to itself. The 0 used in the extents
        // must not be written back to the base point.
        EXPECT_EQ(std::isnan(doc.BasePoint.X), std::isnan(c.base.X)) << "the base point is kept as read";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Documents, FamilyExtentsTest,
    ::testing::Combine(::testing::ValuesIn(kFamilyDocs), ::testing::ValuesIn(kExtentsCases)),
    NamedBy([](const auto& p) { return Words(NameOf(std::get<0>(p)), std::get<1>(p).name); }));

template <typename Traits> class FamilyQueriesTest : public ::testing::Test {
protected:
    using Doc = typename Traits::Doc;
};
TYPED_TEST_SUITE(FamilyQueriesTest, JwwFamilyDocs, FamilyDocName);

TYPED_TEST(FamilyQueriesTest, AHiddenLayerCountsInTheExtentsAndTheBasePointIsKeptAsRead) {
    auto attributes = std::make_unique<TgraAttribute>();
    typename TestFixture::Doc doc;
    GiveLayerGroups(doc);
    doc.BasePoint = {kNaN, 0};
    ListBuilder(doc).Line(BaseOn(3, 4), 10, 10, 20, 20);
    Finish(doc);
    // The layer table is indexed by group * 16 + layer, so layer 3-4 is 52. State 3 hides the
    // layer, yet its line still stretches the extents to (20, 20).
    attributes->SetLayerState(3 * 16 + 4, 3);
    doc.CalcExtents();
    ExpectExtents(DrawingExtents, {0, 0, 20, 20}, "hidden layer");
    EXPECT_TRUE(std::isnan(doc.BasePoint.X));
}

TYPED_TEST(FamilyQueriesTest, BlockExtentsAreTheEntrysContentsOrTheDrawingsExtents) {
    typename TestFixture::Doc doc;
    ListBuilder top(doc);
    top.Insert(BaseOn(0, 0), 5, 6, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 0), 50, 60, 1, 1, 0, 2);
    ListBuilder(AddDefinition(doc, 1)).Line(BaseOn(0, 0), 1, 1, 4, 2);
    Finish(doc);
    // Entries that are not in the tree give the centre of this rectangle, ((-10 + 30) / 2, (-20 +
    // 40) / 2) = (10, 10). Entry 1 is in the tree and keeps its own origin (50, 60), and just its
    // box falls back.
    DrawingExtents = {-10, -20, 30, 40};
    struct Case {
        int32_t entry;
        double insertX, insertY;
        TExtents box;
    };
    // Entry 1 places a missing definition; -1 and 2 are no entries.
    for (const Case& c : {Case{-1, 10, 10, {-10, -20, 30, 40}}, Case{2, 10, 10, {-10, -20, 30, 40}},
                          Case{0, 5, 6, {5, 6, 9, 8}}, Case{1, 50, 60, {-10, -20, 30, 40}}}) {
        double x = 0, y = 0;
        TExtents r;
        doc.CalcBlockExtents(c.entry, x, y, r.MinX, r.MinY, r.MaxX, r.MaxY);
        EXPECT_EQ(x, c.insertX) << c.entry;
        EXPECT_EQ(y, c.insertY) << c.entry;
        // For entry 0 the line lies at (6, 7)-(9, 8); the minimum (5, 6) is the insertion point.
        ExpectExtents(r, c.box, "entry " + std::to_string(c.entry));
    }
    ExpectExtents(DrawingExtents, {-10, -20, 30, 40}, "left alone");
}

// ApplyLayerAttributes writes to the global GraAttribute, so each test gets a fresh table and
// releases it at the end.
template <typename Traits> class FamilyLayersTest : public ::testing::Test {
protected:
    void SetUp() override { GraAttribute = std::make_unique<TgraAttribute>(); }
    void TearDown() override { GraAttribute.reset(); }
};
TYPED_TEST_SUITE(FamilyLayersTest, JwwFamilyDocs, FamilyDocName);

TYPED_TEST(FamilyLayersTest, EveryLayerIsShownAtItsGroupsScale) {
    // A group's layer scale is 1 / its scale; a scale that is no positive finite number gives 1.
    const std::pair<double, double> groups[] = {{2, 0.5}, {50, 0.02}, {0, 1},    {-50, 1},
                                                {-3, 1},  {kInf, 1},  {kNaN, 1}, {1e-310, 1}};
    // The head starts with 2 as the scale of its groups and the loop below replaces the first
    // eight, so group 8 onward still shows 1 / 2 = 0.5.
    FixtureBasePointHead head = ClipHeadOf(0, 0, 2);
    for (size_t g = 0; g < std::size(groups); ++g)
        head.GroupScales[g] = groups[g].first;
    JwwBodyBuilder body(600);
    body.Count(0).Count(0);
    JwwTestFolder folder;
    const std::string path = folder.File(std::string("a") + TypeParam::Extension);
    // The scales travel through a real file, so the test covers reading them as well as applying
    // them. 1e-310 is positive and finite, but its reciprocal overflows to infinity, which is why
    // it too ends as 1.
    WriteTestFile(path, TypeParam::FileBytes(head, body.Data(), 600));
    typename TypeParam::Doc doc;
    ASSERT_TRUE(doc.LoadFromFile(path));
    // Layer 5 is hidden beforehand to show that applying the attributes puts the states back to 1.
    GraAttribute->SetLayerState(5, 3);
    doc.ApplyLayerAttributes();
    const TgraAttribute& a = *GraAttribute;
    for (size_t g = 0; g < std::size(groups); ++g) {
        const auto group = static_cast<int32_t>(g);
        EXPECT_DOUBLE_EQ(a.GetLayerScale(group * 16), groups[g].second) << groups[g].first;
        EXPECT_DOUBLE_EQ(a.GetLayerScale(group * 16 + 9), groups[g].second) << groups[g].first;
    }
    // Index 15 is the last layer of group 0, and 8 * 16 = 128 is the first of group 8.
    EXPECT_DOUBLE_EQ(a.GetLayerScale(15), 0.5);
    EXPECT_DOUBLE_EQ(a.GetLayerScale(8 * 16), 0.5) << "the groups left at 2";
    for (int32_t i = 0; i < TgraAttribute::LayerTableSize; ++i)
        ASSERT_EQ(a.GetLayerState(i), 1) << i;
    EXPECT_EQ(a.GetGroupName(0), "[0] ");
    // Index 17 is layer 1 of group 1.
    EXPECT_EQ(a.GetLayerName(17), "(1) ");

    // A document without groups (as after Clear) gives every layer the scale 1.
    typename TypeParam::Doc empty;
    empty.ApplyLayerAttributes();
    EXPECT_DOUBLE_EQ(a.GetLayerScale(0), 1);
}

// A block inserted three times on layer 2-3, an insert of a missing definition, a top-level line
// and text "Abc"; the block holds a line and the text "abc" on layer 7-7. With `moreKinds` also a
// point of code -1, the text of type 105, a dimension, and a second text "Abc" in the block.
template <typename Traits> class PlacedBlockTest : public ::testing::Test {
protected:
    void Build(const std::string& definitionName, bool moreKinds) {
        GiveLayerGroups(doc_);
        ListBuilder top(doc_);
        // The placements stand at x = 0, 10 and 20, so the search tests can tell from the position
        // which one was hit.
        for (int i = 0; i < 3; ++i)
            top.Insert(BaseOn(2, 3), i * 10, 0, 1, 1, 0, 1);
        top.Insert(BaseOn(2, 3), 0, 0, 1, 1, 0, 99); // no such definition
        top.Line(BaseOn(0, 0), 0, 0, 1, 1);
        if (moreKinds) top.Point(BaseOn(0, 0), 0, 0, 0, -1);
        TEntJwwMoji& text = top.Text(BaseOn(0, 0), 0, 0, 1, 0, "Abc");
        if (moreKinds) {
            text.TextType = 105;
            top.Dimension(BaseOn(0, 0), 0, 0, 1, 0, "1", 0, 0);
        }
        ListBuilder inside(AddDefinition(doc_, 1, definitionName));
        inside.Line(BaseOn(7, 7), 0, 0, 1, 1);
        inside.Text(BaseOn(7, 7), 0, 0, 1, 0, "abc");
        if (moreKinds) inside.Text(BaseOn(7, 7), 0, 0, 1, 0, "Abc");
        Finish(doc_);
        // The tally is global and the tests read it from index 0, so entries left by an earlier
        // listing have to go.
        NameTally.clear();
        NameTallyCount = 0;
    }

    typename Traits::Doc doc_;
};

// Counts and listings over every kind.
template <typename Traits> class FamilyCountsTest : public PlacedBlockTest<Traits> {
protected:
    // The lower-case marker here and the upper-case one in FamilySearchTest both have to be cut
    // from the listed name, leaving "door".
    void SetUp() override { this->Build("door@@sfigorgflag@@x", true); }
};
TYPED_TEST_SUITE(FamilyCountsTest, JwwFamilyDocs, FamilyDocName);

TYPED_TEST(FamilyCountsTest, CountByLayerTakesBlockContentsOnTheirEntrysLayer) {
    struct Case {
        int32_t group, layer;
        std::array<int32_t, 15> expected;
    };
    // Group or layer -1 matches any. Slot 7 holds the four inserts, counting the one without a
    // definition; slot 8 the block's line three times; slot 12 its two texts three times, giving
    // 6. Layer 7-7 stays empty because block contents are counted on the layer of the insert, 2-3.
    const Case cases[] = {
        {-1, -1, {1, 0, 1, 0, 1, 1, 0, 4, 3, 0, 0, 0, 6, 0, 0}},
        {2, 3, {0, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 0, 6, 0, 0}},
        {7, 7, {}},
        {0, -1, {1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::array<int32_t, 15> counts;
        // A value no count can have, so a slot that CountByLayer leaves unwritten would show.
        counts.fill(-5);
        this->doc_.CountByLayer(c.group, c.layer, counts);
        EXPECT_EQ(counts, c.expected) << c.group << "/" << c.layer;
    }
}

TYPED_TEST(FamilyCountsTest, CountByLineTypeUsesPointCodesAndTextKinds) {
    std::array<int32_t, 31> counts{};
    this->doc_.CountByLineType(19, counts); // a point of code -1
    EXPECT_EQ(counts[2], 1);
    this->doc_.CountByLineType(5, counts); // a text of type 105
    EXPECT_EQ(counts[4], 1);
    // The array is reused without clearing, so a sum of 1 proves that the second call wiped the
    // point counted by the first.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 1);
    this->doc_.CountByColor(1, counts);
    EXPECT_EQ(counts[0], 1);  // the top-level line
    EXPECT_EQ(counts[15], 1); // the dimension's text
    EXPECT_EQ(counts[17], 0); // no auxiliary lines without SXF mode
    EXPECT_EQ(counts[8], 3);  // the block's line, three times
}

TYPED_TEST(FamilyCountsTest, ListingsKeepTheOrderAndCaseOfFirstAppearance) {
    this->doc_.ListTexts();
    ASSERT_EQ(NameTallyCount, 2);
    EXPECT_EQ(NameTally[0].Name, "Abc");
    // Count1 holds the top-level text and Count3 the one in the block, once per placement. "abc"
    // has an entry of its own because the comparison heeds case.
    EXPECT_EQ(NameTally[0].Count1, 1);
    EXPECT_EQ(NameTally[0].Count3, 3);
    EXPECT_EQ(NameTally[1].Name, "abc");
    EXPECT_EQ(NameTally[1].Count3, 3);
    NameTally.clear();
    NameTallyCount = 0;
    this->doc_.ListBlocks();
    // The insert of the missing definition 99 gets no entry, so the three placements of "door" are
    // the whole list.
    ASSERT_EQ(NameTallyCount, 1);
    EXPECT_EQ(NameTally[0].Name, "door");
    EXPECT_EQ(NameTally[0].Count1, 3);
}

// The search and the coordinate text over lines and texts.
template <typename Traits> class FamilySearchTest : public PlacedBlockTest<Traits> {
protected:
    void SetUp() override { this->Build("door@@SFIGORGFLAG@@x", false); }
};
TYPED_TEST_SUITE(FamilySearchTest, JwwFamilyDocs, FamilyDocName);

TYPED_TEST(FamilySearchTest, CountsAndListingsTakeBlockContentsPerPlacement) {
    std::array<int32_t, 15> counts{};
    this->doc_.CountByLayer(2, 3, counts);
    // As in FamilyCountsTest, but the block has one text here, so slot 12 is 1 * 3 = 3.
    EXPECT_EQ(counts, (std::array<int32_t, 15>{0, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 0, 3, 0, 0}));
    std::array<int32_t, 31> byColor{};
    this->doc_.CountByColor(1, byColor);
    EXPECT_EQ(byColor[0], 1);
    EXPECT_EQ(byColor[8], 3);
    this->doc_.ListBlocks();
    ASSERT_EQ(NameTallyCount, 1);
    EXPECT_EQ(NameTally[0].Name, "door");
    EXPECT_EQ(NameTally[0].Count1, 3);
}

TYPED_TEST(FamilySearchTest, TheCoordinateTextHasTheTopLevelElementsOnly) {
    JwwTestFolder folder;
    ASSERT_TRUE(this->doc_.ExportCoordText(0, folder.File("c.txt")));
    const std::string comma = ReadTestFile(folder.File("c.txt"));
    EXPECT_EQ(comma.find("LINE,1,"), 0u);
    EXPECT_EQ(comma.find("LINE,2,"), std::string::npos) << "the block's line is not written";
    EXPECT_NE(comma.find(",\"Abc\"\r\n"), std::string::npos);
    // Unlike the block listing, the file keeps the full name with its marker. The match also pins
    // the line end and the order of the inserts.
    EXPECT_NE(comma.find(",\"door@@SFIGORGFLAG@@x\"\r\nBLOCK,2,"), std::string::npos);
    EXPECT_NE(comma.find("BLOCK,4,"), std::string::npos);
    EXPECT_EQ(comma.substr(comma.size() - 5), ",\"\"\r\n") << "a missing definition gives an empty name";
    // Format 1 separates with tabs and writes no quotes, format 0 uses commas and quoted texts.
    ASSERT_TRUE(this->doc_.ExportCoordText(1, folder.File("t.txt")));
    const std::string tabs = ReadTestFile(folder.File("t.txt"));
    EXPECT_NE(tabs.find("\tAbc\r\n"), std::string::npos);
    EXPECT_EQ(tabs.find('"'), std::string::npos);
    // The folder "missing" does not exist, so the file cannot be opened and the export reports
    // false.
    EXPECT_FALSE(this->doc_.ExportCoordText(0, folder.File("missing/c.txt")));
}

TYPED_TEST(FamilySearchTest, TheSearchGoesThroughTheDrawingThenTheTree) {
    GraAttribute = std::make_unique<TgraAttribute>();
    // A tree of -1 means the drawing itself, otherwise it is the tree entry. At x = 10.5 the hit
    // is on the second placement, whose line runs from (10, 0) to (11, 1), hence tree 1.
    struct Case {
        double x, y;
        int32_t kind, tree, index;
    };
    // The top-level line, the block's line through the second placement, nothing.
    for (const Case& c : {Case{0.5, 0.5, 1, -1, 0}, Case{10.5, 0.5, 1, 1, 0}, Case{50, 50, 0, -1, 0}}) {
        // Started at values that no answer uses, so a miss too has to set kind 0, tree -1 and
        // index 0.
        int32_t kind = -1, tree = -5, index = -5;
        EXPECT_EQ(this->doc_.FindElementAt(c.x, c.y, 0.1, kind, tree, index), c.kind != 0) << c.x;
        EXPECT_EQ(kind, c.kind) << c.x;
        EXPECT_EQ(tree, c.tree) << c.x;
        EXPECT_EQ(index, c.index) << c.x;
    }
    // The block's layer hidden: its line is passed over; the snap point is the mapped end.
    GraAttribute->SetLayerState(7 * 16 + 7, 3);
    int32_t kind = 0, tree = 0, index = 0;
    EXPECT_FALSE(this->doc_.FindElementAt(10.5, 0.5, 0.1, kind, tree, index));
    GraAttribute->SetLayerState(7 * 16 + 7, 1);
    double sx = 0, sy = 0;
    // The third placement maps the line's end (1, 1) to (21, 1), about 0.14 from the asked point
    // and so within 0.2.
    ASSERT_TRUE(this->doc_.FindSnapPointAt(20.9, 0.9, 0.2, kind, tree, index, sx, sy));
    EXPECT_EQ(tree, 2);
    EXPECT_EQ(sx, 21);
    EXPECT_EQ(sy, 1);
    // Released so that the next test does not find this table in the global.
    GraAttribute.reset();
}

TYPED_TEST(FamilyQueriesTest, TheCoordinateTextOfTheDocumentsOwnElements) {
    JwwTestFolder folder;
    typename TestFixture::Doc empty;
    ASSERT_TRUE(empty.ExportCoordText(0, folder.File("empty.txt")));
    // A document without elements still succeeds and leaves an empty file.
    EXPECT_EQ(ReadTestFile(folder.File("empty.txt")), "");

    typename TestFixture::Doc doc;
    GiveLayerGroups(doc);
    ListBuilder top(doc);
    top.Text(BaseOn(0, 0), 0, 0, 1, 0, std::string(300, 'z'));
    // The comma inside the text is covered by the quotes of format 0; with tabs it is written as
    // it stands.
    top.Text(BaseOn(0, 0), 0, 0, 1, 0, "a,b");
    // No definition 5 exists, so this block line ends in an empty name.
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 5);
    Finish(doc);
    ASSERT_TRUE(doc.ExportCoordText(0, folder.File("c.txt")));
    const std::string comma = ReadTestFile(folder.File("c.txt"));
    EXPECT_NE(comma.find("\"" + std::string(300, 'z') + "\""), std::string::npos);
    EXPECT_NE(comma.find(",\"\"\r\n"), std::string::npos) << "a block line with an empty name";
    ASSERT_TRUE(doc.ExportCoordText(1, folder.File("t.txt")));
    const std::string tabs = ReadTestFile(folder.File("t.txt"));
    EXPECT_NE(tabs.find("\ta,b\r\n"), std::string::npos);
    EXPECT_EQ(tabs.find('"'), std::string::npos);
    EXPECT_FALSE(doc.ExportCoordText(0, folder.File("missing/c.txt")));
}

} // namespace
