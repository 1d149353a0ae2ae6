// Counts by layer, pen colour and line type, and the name listings, on fixture drawings; on the
// sample drawings the counts add up.
#include "jww/JwwStatistics.h"

#include "foundation/UnitGval.h"
#include "platform/Cp932.h"
#include "support/JwwQueryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <set>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

using Layer15 = std::array<int32_t, 15>;
using Attr31 = std::array<int32_t, 31>;

// Counter n (1-based) -> value, the rest 0.
template <size_t N> std::array<int32_t, N> Counters(std::initializer_list<std::pair<int, int32_t>> set) {
    std::array<int32_t, N> c{};
    for (const auto& [n, v] : set)
        c[static_cast<size_t>(n - 1)] = v;
    return c;
}

// The drawing of the layer counts (version 700, so that the dimension has its SXF parts):
//   lines on (0,0), (2,5) auxiliary, (15,15); an arc on (0,0); points on (0,0), (0,0) temporary and
//   (2,5) with the temporary flag 2; a text on (0,0); an SXF dimension on (2,5); a solid on (0,0);
//   inserts of "ABC" (definition 1) on (2,5) twice and on (0,0) with the own-layer bit, and one of a
//   missing definition.
//   Definition 1 (its own base on (4,4)): a line, three texts and a temporary point on (0,0), and an
//   insert of definition 2, whose one line lies on (7,7).
std::string LayerDrawing() {
    JwwBodyBuilder b(700);
    b.Count(14);
    b.Line(BaseOn(0, 0), 0, 0, 1, 0).Line(BaseOn(2, 5, 9, 9), 0, 0, 2, 0).Line(BaseOn(15, 15), 0, 0, 3, 0);
    b.Arc(BaseOn(0, 0), 0, 0, 1, 0, 0, 0, 1, 1);
    b.Point(PointAt(0, 0, BaseOn(0, 0)))
        .Point(PointAt(0, 0, BaseOn(0, 0), 1))
        .Point(PointAt(1, 1, BaseOn(2, 5), 2));
    b.Text(TextAt(0, 0, 5, 0, "top", BaseOn(0, 0)));
    b.Dimension(BaseOn(2, 5), TextAt(2, -1, 8, -1, "10", BaseOn(2, 5)), 1);
    const double corners[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    b.Solid(BaseOn(0, 0), corners);
    b.Block(BaseOn(2, 5), 0, 0, 1, 1, 0, 1).Block(BaseOn(2, 5), 10, 0, 1, 1, 0, 1);
    b.Block(BaseOn(0, 0, 0x41), 20, 0, 1, 1, 0, 1).Block(BaseOn(0, 0), 30, 0, 1, 1, 0, 99);
    b.Count(2).Definition(BaseOn(4, 4), 1, 0, 0, "ABC", 6).Line(BaseOn(0, 0), 0, 0, 1, 1);
    for (const char* t : {"x", "y", "z"})
        b.Text(TextAt(0, 0, 1, 0, t, BaseOn(0, 0)));
    b.Point(PointAt(0, 0, BaseOn(0, 0), 1)).Block(BaseOn(3, 3), 5, 5, 1, 1, 0, 2);
    b.Definition(BaseOn(0, 0), 2, 0, 0, "inner", 1).Line(BaseOn(7, 7), 0, 0, 1, 1);
    b.ImageCount(0);
    return b.Data();
}

class CountByLayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadJwwFixture(doc_, LayerDrawing(), HeaderOf(700))); }
    Layer15 Count(int32_t group, int32_t layer) const {
        Layer15 c;
        c.fill(-7); // every counter is set, not only raised
        doc_.CountByLayer(group, layer, c);
        return c;
    }
    TJwwData doc_;
};

TEST_F(CountByLayerTest, CountsTheDrawingAndEachPlacementOfTheBlocks) {
    ASSERT_EQ(doc_.BlockTreeCount, 7); // four inserts, three nested below the placements of "ABC"
    struct Case {
        int32_t group, layer;
        Layer15 expected;
    };
    const Case cases[] = {
        // Everything, hidden and auxiliary elements included; the flag 2 point is an ordinary one.
        {-1, -1,
         Counters<15>(
             {{1, 3}, {2, 1}, {3, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 4}, {9, 6}, {12, 3}, {13, 9}})},
        // The two placements on (2,5) count their contents there.
        {2, 5, Counters<15>({{1, 1}, {3, 1}, {6, 1}, {8, 2}, {9, 2}, {12, 2}, {13, 6}})},
        {2, -1, Counters<15>({{1, 1}, {3, 1}, {6, 1}, {8, 2}, {9, 2}, {12, 2}, {13, 6}})},
        {-1, 5, Counters<15>({{1, 1}, {3, 1}, {6, 1}, {8, 2}, {9, 2}, {12, 2}, {13, 6}})},
        // The own-layer placement counts its contents on their own layer (0,0).
        {0, 0,
         Counters<15>({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 1}, {8, 2}, {9, 1}, {12, 1}, {13, 3}})},
        // Nested entries carry the base of the definition that holds them.
        {4, 4, Counters<15>({{9, 3}})},
        {7, 7, Counters<15>({})},
        {3, 3, Counters<15>({})},
        {15, 15, Counters<15>({{1, 1}})},
        {16, 0, Counters<15>({})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.group, c.layer), c.expected) << c.group << "/" << c.layer;
}

TEST(CountByLayer, AnEmptyDrawingSetsEveryCounterToZero) {
    TJwwData doc;
    Layer15 c;
    c.fill(5);
    doc.CountByLayer(-1, -1, c);
    EXPECT_EQ(c, Layer15{});
    Attr31 a;
    a.fill(5);
    doc.CountByColor(1, a);
    EXPECT_EQ(a, Attr31{});
    a.fill(5);
    doc.CountByLineType(1, a);
    EXPECT_EQ(a, Attr31{});
}

// ---- Colours and line types ----

class CountByAttributeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadJwwFixture(doc_, LayerDrawing(), HeaderOf(700)));
        // The fixture gives every part of a dimension the dimension's base: set them apart here.
        TEntJwwSunpo& d = doc_.Dimensions[0];
        d.Base.PenColor = 5;
        d.Base.LineType = 2;
        d.Line.Base.PenColor = 6;
        d.Text.Base.PenColor = 9;
        d.Text.TextType = 203;
        d.AuxLine2.Base.PenColor = 9;
        d.AuxLine2.Base.LineType = 2;
        d.Point3.Base.PenColor = 9;
        d.Point3.Code = -18;
        doc_.Texts[0].TextType = 103;
        doc_.Points[0].Code = -3;
        doc_.Points[2].Code = 17;
        doc_.Solids[0].Base.PenColor = 10;
        doc_.Solids[0].Base.LineType = 101;
        // Inside "ABC": one text of colour 9 and type 2, the temporary point of code 2, and a
        // dimension of line type 2 (placed three times).
        TEntJwwBlockDef& def = doc_.BlockDefs[0];
        def.Texts[0].Base.PenColor = 9;
        def.Texts[0].TextType = 2;
        def.Points[0].Code = 2;
        TEntJwwSunpo dim = d;
        dim.SxfMode = 0; // its auxiliary lines and points never count
        def.Dimensions.push_back(dim);
        def.DimensionCount = 1;
    }
    Attr31 Color(int32_t pen) const {
        Attr31 c;
        doc_.CountByColor(pen, c);
        return c;
    }
    Attr31 LineType(int32_t value) const {
        Attr31 c;
        doc_.CountByLineType(value, c);
        return c;
    }
    TJwwData doc_;
};

TEST_F(CountByAttributeTest, ColoursCompareEveryElementAndPartByItsOwnPen) {
    // Auxiliary line, dimension text, auxiliary line 2 and point 3 at the top; in blocks the text of
    // colour 9 and the dimension's text (its auxiliary line 2 and point 3 are not SXF parts there).
    EXPECT_EQ(Color(9), Counters<31>({{1, 1}, {16, 1}, {19, 1}, {22, 1}, {13, 3}, {24, 3}}));
    EXPECT_EQ(Color(5), Counters<31>({{6, 1}, {14, 3}}));
    EXPECT_EQ(Color(6), Counters<31>({{17, 1}, {25, 3}}));
    // The solid with its own RGB colour counts only for 10.
    EXPECT_EQ(Color(10), Counters<31>({{7, 1}}));
    const Attr31 pen1 = Color(1);
    EXPECT_EQ(pen1[0], 2);  // lines
    EXPECT_EQ(pen1[6], 0);  // solids
    EXPECT_EQ(pen1[7], 4);  // inserts
    EXPECT_EQ(pen1[8], 6);  // lines in blocks
    EXPECT_EQ(pen1[12], 6); // texts in blocks
    EXPECT_EQ(pen1[17], 1); // auxiliary line 1
    EXPECT_EQ(pen1[19], 1); // point 1
    EXPECT_EQ(pen1[21], 0); // point 3 has colour 9
    EXPECT_EQ(pen1[25], 0); // auxiliary lines inside blocks: not SXF there
}

TEST_F(CountByAttributeTest, LineTypesComparePointCodesAndTextTypes) {
    // Point code -3 counts as 17, like the code 17 point; dimension point 3 of code -18 as 2.
    EXPECT_EQ(LineType(17), Counters<31>({{3, 2}}));
    // Text types 103 and 203 count for 3 (modulo 100).
    EXPECT_EQ(LineType(3), Counters<31>({{5, 1}, {16, 1}, {24, 3}}));
    // Inside blocks: the dimension of line type 2, the temporary point of code 2 and the text of
    // type 2; at the top the dimension, its auxiliary line 2 and point 3.
    EXPECT_EQ(LineType(2), Counters<31>({{6, 1}, {19, 1}, {22, 1}, {12, 3}, {13, 3}, {14, 3}}));
    // An arc solid counts only for its own code.
    EXPECT_EQ(LineType(101), Counters<31>({{7, 1}}));
    const Attr31 type1 = LineType(1);
    EXPECT_EQ(type1[6], 0); // the solid is an arc solid now
    EXPECT_EQ(type1[7], 3); // inserts of line type 1 (the own-layer one is 0x41)
    EXPECT_EQ(LineType(0x41)[7], 1);
}

TEST(CountByLineType, ANegativeTextTypeKeepsItsSignModulo100) {
    JwwBodyBuilder b(600);
    FixtureText t = TextAt(0, 0, 1, 0, "t");
    t.TextType = -97;
    b.Count(1).Text(t).Count(0);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, b.Data()));
    Attr31 c;
    doc.CountByLineType(3, c);
    EXPECT_EQ(c[4], 0);
    doc.CountByLineType(-97, c);
    EXPECT_EQ(c[4], 1);
}

// ---- Listings ----

class ListingTest : public ::testing::Test {
protected:
    void SetUp() override { Empty(); }
    void TearDown() override { Empty(); }
    static void Empty() {
        NameTally.clear();
        NameTallyCount = 0;
    }
    struct Entry {
        std::string name;
        int32_t c1, c2, c3, c4;
        bool operator==(const Entry&) const = default;
    };
    static std::vector<Entry> Entries() {
        std::vector<Entry> out;
        for (int32_t i = 0; i < NameTallyCount; ++i) {
            const TStrNList& e = NameTally[static_cast<size_t>(i)];
            out.push_back({e.Name, e.Count1, e.Count2, e.Count3, e.Count4});
        }
        return out;
    }
};

TEST_F(ListingTest, TextsAreListedByteForByteInTheOrderFirstMet) {
    JwwBodyBuilder b(600);
    b.Count(4).Text(TextAt(0, 0, 1, 0, "A")).Text(TextAt(0, 0, 1, 0, "a")).Text(TextAt(0, 0, 1, 0, "A"));
    b.Text(TextAt(0, 0, 1, 0, "")).Count(0);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, b.Data()));
    doc.ListTexts();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"A", 2, 0, 0, 0}, {"a", 1, 0, 0, 0}, {"", 1, 0, 0, 0}}));
    // A second listing adds to the entries already there.
    doc.ListTexts();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"A", 4, 0, 0, 0}, {"a", 2, 0, 0, 0}, {"", 2, 0, 0, 0}}));
}

TEST_F(ListingTest, TextsAndDimensionTextsShareEntries) {
    JwwBodyBuilder b(600);
    b.Count(2).Text(TextAt(0, 0, 1, 0, "12")).Dimension(FixtureBase{}, TextAt(0, 0, 1, 0, "12"));
    b.Count(0);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, b.Data()));
    doc.ListTextsAndDimTexts();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"12", 2, 0, 0, 0}}));
    Empty();
    doc.ListTexts();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"12", 1, 0, 0, 0}}));
}

TEST_F(ListingTest, ListingsOfTheLayerDrawingCountBlockContentsPerPlacement) {
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, LayerDrawing(), HeaderOf(700)));
    doc.ListTexts();
    EXPECT_EQ(Entries(), (std::vector<Entry>{
                             {"top", 1, 0, 0, 0}, {"x", 0, 0, 3, 0}, {"y", 0, 0, 3, 0}, {"z", 0, 0, 3, 0}}));
    Empty();
    doc.ListTextsAndDimTexts();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"top", 1, 0, 0, 0},
                                             {"10", 1, 0, 0, 0},
                                             {"x", 0, 0, 3, 0},
                                             {"y", 0, 0, 3, 0},
                                             {"z", 0, 0, 3, 0}}));
    Empty();
    doc.BlockDefs[0].Texts[1].FontName = "ＭＳ 明朝"_sjis;
    doc.ListFonts();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"MS Gothic", 1, 1, 6, 0}, {"ＭＳ 明朝"_sjis, 0, 0, 3, 0}}));
    Empty();
    // "ABC" placed three times at the top; "inner" once below each of them.
    doc.ListBlocks();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"ABC", 3, 0, 0, 0}, {"inner", 0, 0, 3, 0}}));
}

TEST_F(ListingTest, FontsOfDimensionsInsideBlocksGoToCounter4) {
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, LayerDrawing(), HeaderOf(700)));
    TEntJwwBlockDef& def = doc.BlockDefs[0];
    def.Dimensions.push_back(doc.Dimensions[0]);
    def.Dimensions.back().Text.FontName = "dim font";
    def.DimensionCount = 1;
    doc.ListFonts();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"MS Gothic", 1, 1, 9, 0}, {"dim font", 0, 0, 0, 3}}));
}

TEST_F(ListingTest, BlockNamesAreCutBeforeTheTagInAnyLetterCase) {
    JwwBodyBuilder b(600);
    b.Count(5);
    for (int32_t n = 1; n <= 5; ++n)
        b.Block(FixtureBase{}, 0, 0, 1, 1, 0, n);
    b.Count(5);
    const char* names[] = {"ABC@@sfigorgflag@@1", "@@SFIGORGFLAG@@x", "ABC", "ABC@@SFIGORGFLAG@@",
                           "\x81\x40@SFIGORGFLAG@@"};
    for (int32_t n = 1; n <= 5; ++n)
        b.Definition(FixtureBase{}, n, 0, 0, names[n - 1], 0);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, b.Data()));
    doc.ListBlocks();
    // The last name holds no tag: its "@" after the full-width space is the space's second byte.
    EXPECT_EQ(Entries(), (std::vector<Entry>{
                             {"ABC", 3, 0, 0, 0}, {"", 1, 0, 0, 0}, {"\x81\x40@SFIGORGFLAG@@", 1, 0, 0, 0}}));
}

TEST_F(ListingTest, ABlockPlacedAtTheTopAndInsideATwicePlacedBlock) {
    JwwBodyBuilder b(600);
    b.Count(3)
        .Block(FixtureBase{}, 0, 0, 1, 1, 0, 1)
        .Block(FixtureBase{}, 0, 0, 1, 1, 0, 2)
        .Block(FixtureBase{}, 0, 0, 1, 1, 0, 2);
    b.Count(2).Definition(FixtureBase{}, 1, 0, 0, "leaf", 0);
    b.Definition(FixtureBase{}, 2, 0, 0, "holder", 1).Block(FixtureBase{}, 0, 0, 1, 1, 0, 1);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, b.Data()));
    doc.ListBlocks();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"leaf", 1, 0, 2, 0}, {"holder", 2, 0, 0, 0}}));
}

TEST_F(ListingTest, AppendsToEntriesAlreadyInTheTableAndAddsNothingForAnEmptyDrawing) {
    NameTally = {{"top", 5, 6, 7, 8}, {"top", 1, 1, 1, 1}};
    NameTallyCount = 2;
    TJwwData empty;
    empty.ListTexts();
    empty.ListBlocks();
    EXPECT_EQ(NameTallyCount, 2);
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, LayerDrawing(), HeaderOf(700)));
    doc.ListTexts();
    // The first entry of a name is the one that counts, as FindNameIndex finds it.
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"top", 6, 6, 7, 8},
                                             {"top", 1, 1, 1, 1},
                                             {"x", 0, 0, 3, 0},
                                             {"y", 0, 0, 3, 0},
                                             {"z", 0, 0, 3, 0}}));
    EXPECT_EQ(FindNameIndex("z"), 4);
}

// ---- Sample drawings ----

class SampleCountsTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        NameTally.clear();
        NameTallyCount = 0;
    }
};

template <size_t N> void AddTo(std::array<int32_t, N>& sum, const std::array<int32_t, N>& c) {
    for (size_t i = 0; i < N; ++i)
        sum[i] += c[i];
}

int32_t SumCounter(int counter) {
    int32_t s = 0;
    for (int32_t i = 0; i < NameTallyCount; ++i) {
        const TStrNList& e = NameTally[static_cast<size_t>(i)];
        s += counter == 1 ? e.Count1 : counter == 2 ? e.Count2 : counter == 3 ? e.Count3 : e.Count4;
    }
    return s;
}

TEST_P(SampleCountsTest, CountsAddUpToTheTotals) {
    TJwwData doc;
    ASSERT_TRUE(doc.LoadFromFile(std::string(KARVO_TEST_DATA) + "/" + GetParam()));
    Layer15 total;
    doc.CountByLayer(-1, -1, total);
    EXPECT_EQ(total[0], doc.LineCount);
    EXPECT_EQ(total[1], doc.ArcCount);
    EXPECT_EQ(total[2] + total[3], doc.PointCount);
    EXPECT_EQ(total[4], doc.TextCount);
    EXPECT_EQ(total[5], doc.DimensionCount);
    EXPECT_EQ(total[6], doc.SolidCount);
    EXPECT_EQ(total[7], doc.BlockInsertCount);
    EXPECT_GT(std::accumulate(total.begin(), total.end(), 0), 0);

    Layer15 byGroup{};
    Layer15 byLayer{};
    for (int32_t g = 0; g < 16; ++g) {
        Layer15 c;
        doc.CountByLayer(g, -1, c);
        AddTo(byGroup, c);
        for (int32_t l = 0; l < 16; ++l) {
            doc.CountByLayer(g, l, c);
            AddTo(byLayer, c);
        }
    }
    EXPECT_EQ(byGroup, total);
    EXPECT_EQ(byLayer, total);

    // Every pen and line-type value that occurs: the counts over them add up to the totals too.
    std::set<int32_t> pens;
    std::set<int32_t> types;
    auto note = [&](const JwwElementSpans& e) {
        for (const auto& x : e.Lines)
            pens.insert(x.Base.PenColor), types.insert(x.Base.LineType);
        for (const auto& x : e.Arcs)
            pens.insert(x.Base.PenColor), types.insert(x.Base.LineType);
        for (const auto& x : e.Points)
            pens.insert(x.Base.PenColor), types.insert(x.Code < 0 ? x.Code + 20 : x.Code);
        for (const auto& x : e.Texts)
            pens.insert(x.Base.PenColor), types.insert(x.TextType % 100);
        for (const auto& x : e.Dimensions)
            pens.insert(x.Base.PenColor), pens.insert(x.Line.Base.PenColor), types.insert(x.Base.LineType);
        for (const auto& x : e.Solids)
            pens.insert(x.Base.PenColor), types.insert(x.Base.LineType);
        for (const auto& x : e.BlockInserts)
            pens.insert(x.Base.PenColor), types.insert(x.Base.LineType);
    };
    note(JwwElementSpans(doc));
    for (const TEntJwwBlockDef& def : doc.BlockDefs)
        note(JwwElementSpans(def));
    Attr31 byPen{};
    Attr31 byType{};
    for (int32_t pen : pens) {
        Attr31 c;
        doc.CountByColor(pen, c);
        AddTo(byPen, c);
    }
    for (int32_t type : types) {
        Attr31 c;
        doc.CountByLineType(type, c);
        AddTo(byType, c);
    }
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(byPen[i], total[i]) << "colour counter " << i + 1;
        EXPECT_EQ(byType[i], total[i]) << "line-type counter " << i + 1;
    }
    EXPECT_EQ(byPen[16], total[5]); // one dimension line per dimension

    doc.ListTexts();
    EXPECT_EQ(SumCounter(1), total[4]);
    EXPECT_EQ(SumCounter(3), total[12]);
    NameTally.clear();
    NameTallyCount = 0;
    doc.ListFonts();
    EXPECT_EQ(SumCounter(1), total[4]);
    EXPECT_EQ(SumCounter(2), total[5]);
    EXPECT_EQ(SumCounter(3), total[12]);
    EXPECT_EQ(SumCounter(4), total[13]);
    NameTally.clear();
    NameTallyCount = 0;
    doc.ListBlocks();
    int32_t placedAtTop = 0;
    int32_t placedInside = 0;
    for (const TEntJwwBlockTree& e : doc.BlockTree)
        if (e.DefIndex >= 0) (e.Depth == 0 ? placedAtTop : placedInside)++;
    EXPECT_EQ(SumCounter(1), placedAtTop);
    EXPECT_EQ(SumCounter(3), placedInside);
}

std::vector<std::string> SampleFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(KARVO_TEST_DATA))
        if (entry.path().extension() == ".jww") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleCountsTest, ::testing::ValuesIn(SampleFiles()), [](const auto& info) {
    std::string name = info.param.substr(0, info.param.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace

namespace {

// The one-walk tallies of the statistics reports give exactly the per-call counts, on the layer
// drawing with two damaged lines (a layer and a group out of range) and on the sample drawings.
void ExpectTalliesMatchCalls(const TJwwData& doc) {
    TJwwLayerTally layers;
    doc.TallyByLayers(layers);
    for (int32_t g = 0; g < 16; ++g) {
        Layer15 c;
        doc.CountByLayer(g, -1, c);
        EXPECT_EQ(layers.Groups[static_cast<size_t>(g)], c) << "group " << g;
        for (int32_t l = 0; l < 16; ++l) {
            doc.CountByLayer(g, l, c);
            EXPECT_EQ(layers.Layers[static_cast<size_t>(g * 16 + l)], c) << "layer " << g << "-" << l;
        }
    }
    std::vector<int32_t> values;
    for (int32_t v = 0; v <= 400; ++v)
        values.push_back(v);
    values.push_back(1); // asked twice
    std::vector<Attr31> tallied;
    doc.TallyByColors(values, tallied);
    ASSERT_EQ(tallied.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        Attr31 c;
        doc.CountByColor(values[i], c);
        EXPECT_EQ(tallied[i], c) << "pen " << values[i];
    }
    doc.TallyByLineTypes(values, tallied);
    for (size_t i = 0; i < values.size(); ++i) {
        Attr31 c;
        doc.CountByLineType(values[i], c);
        EXPECT_EQ(tallied[i], c) << "line type " << values[i];
    }
}

TEST(Tallies, GiveThePerCallCountsOfTheLayerDrawing) {
    TJwwData doc;
    ASSERT_TRUE(LoadJwwFixture(doc, LayerDrawing(), HeaderOf(700)));
    for (auto [group, layer] : {std::pair<uint16_t, uint16_t>{3, 20}, {17, 2}}) {
        TEntJwwSen line;
        line.Base.LayerGroup = group;
        line.Base.Layer = layer;
        doc.Lines.resize(static_cast<size_t>(doc.LineCount));
        doc.Lines.push_back(line);
        ++doc.LineCount;
    }
    ExpectTalliesMatchCalls(doc);
}

class SampleTalliesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleTalliesTest, GiveThePerCallCounts) {
    TJwwData doc;
    ASSERT_TRUE(doc.LoadFromFile(std::string(KARVO_TEST_DATA) + "/" + GetParam()));
    ExpectTalliesMatchCalls(doc);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTalliesTest, ::testing::ValuesIn(SampleFiles()),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
