// The element and snap search, the block explosion and the rounding of a JWS symbol: the services of
// the JWW family, with texts that a symbol keeps whole.
#include "jws/jwsunit.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "support/JwwModelBuilder.h"
#include "support/JwwModelCompare.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

using namespace karvo;
using namespace karvo::test;

namespace {

// The same model in both documents: every kind at the top level, a block placed twice, a nested
// insert, a vertical text, a folded solid, an auxiliary line and an arc solid of an unknown code.
template <typename Doc> void FillFixture(Doc& doc) {
    // One template fills both document types, so a difference between jws and jww results cannot
    // come from different input.
    GiveLayerGroups(doc);
    ListBuilder top(doc);
    top.Point(BaseOn(0, 1), 10, 10);
    top.Line(BaseOn(0, 1), 10, 10, 50, 10);
    top.Line(BaseOn(0, 1, 9, 9), 0, 40, 50, 40); // auxiliary
    top.Arc(BaseOn(0, 2), 80, 80, 10, 0, 0, 0, 1, 1);
    top.Text(BaseOn(0, 1), 100, 0, 100, 30, "vertical", 4, 6).Base.Flags = 0x20;
    top.Dimension(BaseOn(0, 1), 0, 100, 40, 100, "40");
    // The second and third corners are both (220, 0), so the solid has only three distinct
    // corners.
    top.Solid(BaseOn(0, 1), {200, 0, 220, 0, 220, 0, 200, 20});
    top.Solid(BaseOn(0, 1, 120), {300, 300, 10, 1, 0, 0, 6.283, 0});
    top.Insert(BaseOn(0, 1), 500, 0, 1, 1, 0, 1);
    // This placement doubles and turns the block by a quarter, so a definition point (x, y) lands
    // at (600 - 2y, 2x). The block's text from (0, 0) to (20, 0) therefore runs from (600, 0) to
    // (600, 40).
    top.Insert(BaseOn(0, 1), 600, 0, 2, 2, std::numbers::pi / 2, 1);
    TEntJwwBlockDef& def = AddDefinition(doc, 1, "twice");
    ListBuilder(def).Text(BaseOn(0, 1), 0, 0, 20, 0, "in block", 3, 3);
    // The nested line is placed at (0, 50) of the block, so the first placement shows it from
    // (500, 50) to (505, 55). In the second placement its start lands at (600 - 100, 0), which is
    // the start of the first placement's text. Definition 2 is added only afterwards, so no
    // reference to a definition is held across AddDefinition.
    ListBuilder(doc.BlockDefs[0]).Insert(BaseOn(0, 1), 0, 50, 1, 1, 0, 2);
    ListBuilder(AddDefinition(doc, 2, "nested")).Line(BaseOn(0, 3), 0, 0, 5, 5);
    Finish(doc);
}

struct Pick {
    double x, y;
};
// The picks follow FillFixture's coordinates and a reach of 1: (90, 80) and (80, 70) are on the
// circle, (20, 101) is exactly 1 above the dimension line, (505, 55) is the end of the nested line
// in the first placement. Moving an element in the fixture means moving its picks.
const Pick kPicks[] = {
    {10, 10},  {30, 10},  {25, 40},  {90, 80},  {80, 70},  {101, 15},  {102.5, 15},  {108, 15},
    {20, 100}, {20, 101}, {210, 0},  {220, 0},  {210, 10}, {300, 300}, {310, 300},   {500, 0},
    {520, 0},  {600, 0},  {600, 40}, {500, 50}, {505, 55}, {0, 0},     {1000, 1000},
};

class JwsSearchTest : public ::testing::Test {
protected:
    // The tests switch layers and auxiliary lines through the global GraAttribute, so each test
    // gets a new one and TearDown drops it, leaving no setting for the next test.
    void SetUp() override {
        GraAttribute = std::make_unique<TgraAttribute>();
        FillFixture(jws_);
        FillFixture(jww_);
    }
    void TearDown() override { GraAttribute.reset(); }

    TJwsData jws_;
    TJwwData jww_;
};

} // namespace

TEST_F(JwsSearchTest, AnswersAsTheDrawingDoes) {
    int32_t found = 0;
    for (const bool showAux : {false, true}) {
        GraAttribute->SetShowAux(showAux ? 1 : 0);
        // Index 1 is layer 1 of group 0, where most of the fixture lies. The previous round of the
        // outer loop left it in state 3, so it has to be shown again here.
        GraAttribute->SetLayerState(1, 1);
        for (const bool pointHidden : {false, true}) {
            if (pointHidden) GraAttribute->SetLayerState(1, 3);
            for (const Pick& p : kPicks) {
                // The two sides start from different values, so an output that one of the searches
                // leaves unwritten makes the tuples differ instead of matching by chance.
                int32_t k1 = -5, t1 = -5, i1 = -5, k2 = -6, t2 = -6, i2 = -6;
                const bool a = jws_.FindElementAt(p.x, p.y, 1, k1, t1, i1);
                const bool b = jww_.FindElementAt(p.x, p.y, 1, k2, t2, i2);
                EXPECT_EQ(a, b) << p.x << "," << p.y;
                EXPECT_EQ(std::tie(k1, t1, i1), std::tie(k2, t2, i2)) << p.x << "," << p.y;
                double x1 = -7, y1 = -7, x2 = -8, y2 = -8;
                const bool c = jws_.FindSnapPointAt(p.x, p.y, 1, k1, t1, i1, x1, y1);
                const bool d = jww_.FindSnapPointAt(p.x, p.y, 1, k2, t2, i2, x2, y2);
                EXPECT_EQ(c, d) << p.x << "," << p.y;
                EXPECT_EQ(std::tie(k1, t1, i1), std::tie(k2, t2, i2)) << p.x << "," << p.y;
                EXPECT_EQ(x1, x2);
                EXPECT_EQ(y1, y2);
                found += a ? 1 : 0;
            }
        }
    }
    // Two searches that both find nothing would agree on every pick. Of the 4 x 23 = 92 picks
    // made, more than 30 must hit.
    EXPECT_GT(found, 30); // the picks do meet elements
}

TEST_F(JwsSearchTest, TheEdgeCasesThroughTheSymbol) {
    GraAttribute->SetShowAux(0);
    // Kind 0 stands for a miss. Tree is -1 for an element of the top level, otherwise the block
    // tree entry it was found through, and index is its place in the list of its kind.
    struct Case {
        const char* what;
        Pick at;
        int32_t kind, tree, index;
    };
    // At (10, 10) the point wins over the line that starts there. The second placement is tree
    // entry 1, so the entries of nested inserts come after both top-level ones.
    const Case cases[] = {
        {"a point on a line end", {10, 10}, 3, -1, 0},
        {"a line", {30, 10}, 1, -1, 0},
        {"an auxiliary line while the switch is off", {25, 40}, 0, -1, 0},
        {"a vertical text up to its width", {97, 15}, 4, -1, 0},
        {"a folded solid", {210, 0}, 6, -1, 0},
        {"an arc solid of code 120", {300, 300}, 0, -1, 0},
        {"the text of the first placement", {510, 0}, 4, 0, 0},
        {"the text of the second placement", {600, 20}, 4, 1, 0},
        {"nothing", {1000, 1000}, 0, -1, 0},
    };
    for (const Case& c : cases) {
        // These start values differ from the miss result (0, -1, 0), so the checks also prove that
        // a miss writes all three outputs.
        int32_t kind = -1, tree = -5, index = -1;
        const bool found = jws_.FindElementAt(c.at.x, c.at.y, 1, kind, tree, index);
        EXPECT_EQ(found, c.kind != 0) << c.what;
        EXPECT_EQ(kind, c.kind) << c.what;
        EXPECT_EQ(tree, c.tree) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
    // A miss leaves the snap point at the origin; the text in a block snaps to its mapped corners.
    double x = 9, y = 9;
    int32_t kind = 0, tree = 0, index = 0;
    EXPECT_FALSE(jws_.FindSnapPointAt(1000, 1000, 1, kind, tree, index, x, y));
    EXPECT_EQ(std::tie(kind, tree, index), std::make_tuple(0, -1, 0));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The pick is about 0.71 from (520, 0), within the reach of 1. That point is the text's end
    // (20, 0) moved by the insert at (500, 0).
    ASSERT_TRUE(jws_.FindSnapPointAt(520.5, 0.5, 1, kind, tree, index, x, y));
    EXPECT_EQ(tree, 0);
    EXPECT_DOUBLE_EQ(x, 520);
    EXPECT_DOUBLE_EQ(y, 0);

    TJwsData empty;
    // Even a reach of 1e9 finds nothing here, and the tree value 0 left by the hit above is set
    // back to -1.
    EXPECT_FALSE(empty.FindElementAt(0, 0, 1e9, kind, tree, index));
    EXPECT_EQ(std::tie(kind, tree, index), std::make_tuple(0, -1, 0));
}

TEST(JwsEdits, ExplosionAndRoundingAreTheDrawingsWithTextsKeptWhole) {
    TJwsData jws;
    TJwwData jww;
    FillFixture(jws);
    FillFixture(jww);
    ASSERT_TRUE(jws.ExplodeBlocks());
    ASSERT_TRUE(jww.ExplodeBlocks());
    EXPECT_TRUE(SameElementLists(jws, jww));
    EXPECT_EQ(jws.BlockDefCount, 0);
    EXPECT_EQ(jws.BlockTreeCount, 0);
    EXPECT_EQ(jws.ReferencedDefCount, 0);
    EXPECT_EQ(jws.ObjectCount, static_cast<int32_t>(jws.OrderList.size()));
    // The text of the dimension is not counted, or the total would be 4.
    EXPECT_EQ(jws.TextCount, 1 + 2); // the vertical text and the block's text twice

    // RoundingSettings is global, so it is put back right after the rounding, before other code
    // can round with these values.
    TRoundingSettings saved = RoundingSettings;
    RoundingSettings.CoordDecimals = 1;
    RoundingSettings.CoordMethod = 1;
    FillFixture(jws);
    FillFixture(jww);
    // Both documents need the same edits, as each is the measure for the other.
    jws.Lines[0].EndY = 10.0004;
    jww.Lines[0].EndY = 10.0004;
    jws.BlockDefs[0].Texts[0].StartX = 0.7;
    jww.BlockDefs[0].Texts[0].StartX = 0.7;
    jws.RoundValues();
    jww.RoundValues();
    RoundingSettings = saved;
    EXPECT_TRUE(SameElementLists(jws, jww));
    EXPECT_TRUE(SameBlockDefs(jws.BlockDefs, jww.BlockDefs));
    // With these settings 0.7 comes out as 0.6, so even a value with one decimal can move.
    // Rounding once per placement instead of once per definition would risk moving it again.
    EXPECT_DOUBLE_EQ(jws.BlockDefs[0].Texts[0].StartX, 0.6) << "a definition placed twice is rounded once";
}

TEST(JwsEdits, ExplodedTextsAreNeverCut) {
    TJwsData doc;
    GiveLayerGroups(doc);
    ListBuilder(doc).Insert(BaseOn(0, 1), 1, 2, 3, 3, 0.5, 1);
    const std::string longText(300, 't');
    // The part before the first comma is 4 + 260 + 4 = 268 characters long, already above 255, and
    // five numbers follow it.
    const std::string longPath = "^@BM" + std::string(260, 'p') + ".png,10,20,0.1,0.2,0.5";
    ListBuilder def(AddDefinition(doc, 1));
    def.Text(BaseOn(0, 1), 0, 0, 10, 0, longText);
    def.Text(BaseOn(0, 1), 0, 0, 10, 0, longPath);
    Finish(doc);
    ASSERT_TRUE(doc.ExplodeBlocks());
    ASSERT_EQ(doc.TextCount, 2);
    EXPECT_EQ(doc.Texts[0].Text, longText);
    EXPECT_GT(doc.Texts[1].Text.size(), 255u);
    // Only the 268 characters of the path are compared, because the numbers behind them are
    // rewritten for the scaled and turned insert.
    EXPECT_EQ(doc.Texts[1].Text.substr(0, 268), longPath.substr(0, 268));
    // Five numbers come out as six, the angle of the turned insert last.
    EXPECT_EQ(std::count(doc.Texts[1].Text.begin(), doc.Texts[1].Text.end(), ','), 6);
}

TEST(JwsEdits, ACutTreeIsNotExplodedAndChangesNothing) {
    TJwsData doc;
    GiveLayerGroups(doc);
    ListBuilder self(AddDefinition(doc, 1));
    self.Line(BaseOn(0, 1), 0, 0, 1, 0);
    // The definition inserts itself, so its tree would never end and has to be cut.
    self.Insert(BaseOn(0, 1), 1, 0, 1, 1, 0, 1);
    ListBuilder(doc).Insert(BaseOn(0, 1), 0, 0, 1, 1, 0, 1);
    Finish(doc);
    ASSERT_TRUE(doc.BlockTreeCut);
    // The copy takes only the element lists out of the document. The block definitions are not in
    // the comparison, which is why their count is checked separately below.
    const TEntJwwElementLists before = doc;
    EXPECT_FALSE(doc.ExplodeBlocks());
    EXPECT_TRUE(SameElementLists(doc, before));
    EXPECT_EQ(doc.BlockDefCount, 1);
}

TEST(JwsEdits, APickFindsTheRoundedInsert) {
    auto attributes = std::make_unique<TgraAttribute>();
    TJwsData doc;
    GiveLayerGroups(doc);
    ListBuilder(doc).Insert(BaseOn(0, 1), 100.44, 0, 1, 1, 0, 1);
    ListBuilder(AddDefinition(doc, 1)).Point(BaseOn(0, 1), 0, 0);
    Finish(doc);
    TRoundingSettings saved = RoundingSettings;
    RoundingSettings.CoordDecimals = 0;
    doc.RoundValues();
    RoundingSettings = saved;
    int32_t kind = 0, tree = 0, index = 0;
    // The insert moves from 100.44 to 100. With a reach of 0.01 the pick would miss by 0.44 if the
    // block tree still held the origin from before the rounding.
    EXPECT_TRUE(doc.FindElementAt(100, 0, 0.01, kind, tree, index));
    EXPECT_EQ(tree, 0);
}
