// Block explosion: the copies of every placed definition, placed, turned and scaled as the block tree
// says, with their layers, texts, image texts and dimension values; and the refusals that leave the
// document exactly as it was.
#include "jww/JwwExplode.h"

#include "foundation/Func_.h"
#include "foundation/graph_f.h"
#include "jww/jwwunit.h"
#include "support/JwwModelBuilder.h"
#include "support/JwwModelCompare.h"

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::test;

namespace {

constexpr double kEps = 1e-9;

// A drawing with one insert of definition 1 at (x, y), scale s, angle in degrees, on group 2 layer 5.
class ExplodeTest : public ::testing::Test {
protected:
    TEntJwwElementLists& Def() { return doc_.BlockDefs[0]; }
    void OneInsert(double x, double y, double scale, double degrees, uint8_t lineType = 1) {
        GiveLayerGroups(doc_);
        AddDefinition(doc_, 1);
        ListBuilder(doc_).Insert(BaseOn(2, 5, lineType), x, y, scale, scale, Degrees(degrees), 1);
    }
    // Explodes and expects success with an empty block model afterwards.
    void ExplodeOk() {
        Finish(doc_);
        ASSERT_TRUE(doc_.ExplodeBlocks());
        EXPECT_EQ(doc_.BlockInsertCount, 0);
        EXPECT_TRUE(doc_.BlockInserts.empty());
        EXPECT_EQ(doc_.BlockDefCount, 0);
        EXPECT_TRUE(doc_.BlockDefs.empty());
        EXPECT_EQ(doc_.BlockTreeCount, 0);
        EXPECT_TRUE(doc_.BlockTree.empty());
        EXPECT_EQ(doc_.ReferencedBlockDefCount, 0);
        EXPECT_EQ(doc_.Header.HeaderBlockDefCount, 0);
        EXPECT_EQ(doc_.Header.ObjectCount, static_cast<int32_t>(doc_.OrderList.size()));
    }

    TJwwData doc_;
};

TEST_F(ExplodeTest, DrawingWithoutInsertsIsUnchanged) {
    ListBuilder(doc_).Line(BaseOn(0, 1), 0, 0, 1, 1);
    AddDefinition(doc_, 1);
    ListBuilder(doc_.BlockDefs[0]).Line(BaseOn(0, 1), 5, 5, 6, 6);
    Finish(doc_);
    const TEntJwwElementLists before = doc_;
    EXPECT_TRUE(doc_.ExplodeBlocks());
    EXPECT_TRUE(SameElementLists(doc_, before));
    EXPECT_EQ(doc_.BlockDefCount, 1); // an unplaced definition stays
}

TEST_F(ExplodeTest, LineThroughScaledAndTurnedInsert) {
    OneInsert(100, 50, 2, 90);
    ListBuilder(Def()).Line(BaseOn(0, 3, 4, 6), 0, 0, 10, 0).Base.PenWidth = 35;
    ExplodeOk();
    ASSERT_EQ(doc_.LineCount, 1);
    const TEntJwwSen& line = doc_.Lines[0];
    EXPECT_NEAR(line.StartX, 100, kEps);
    EXPECT_NEAR(line.StartY, 50, kEps);
    EXPECT_NEAR(line.EndX, 100, kEps);
    EXPECT_NEAR(line.EndY, 70, kEps);
    // The base is the element's, on the insert's layer.
    EXPECT_EQ(line.Base.LineType, 4);
    EXPECT_EQ(line.Base.PenColor, 6);
    EXPECT_EQ(line.Base.PenWidth, 35);
    EXPECT_EQ(line.Base.LayerGroup, 2);
    EXPECT_EQ(line.Base.Layer, 5);
    // The insert's place in the file order is kept as an empty item; the copy follows.
    ASSERT_EQ(doc_.OrderList.size(), 2u);
    EXPECT_EQ(doc_.OrderList[0].Kind, JwwKindNone);
    EXPECT_EQ(doc_.OrderList[0].Index, 0);
    EXPECT_EQ(doc_.OrderList[1].Kind, JwwKindLine);
    EXPECT_EQ(doc_.OrderList[1].Index, 0);
    // Exploded once, the document has nothing left to explode.
    EXPECT_TRUE(doc_.ExplodeBlocks());
    EXPECT_EQ(doc_.LineCount, 1);
}

TEST_F(ExplodeTest, OwnLayerBitKeepsTheElementsLayers) {
    for (const bool own : {false, true}) {
        doc_.ClearAll();
        OneInsert(0, 0, 1, 0, own ? 0x41 : 0x01);
        ListBuilder(Def()).Line(BaseOn(7, 3), 0, 0, 1, 0);
        ListBuilder(Def()).Dimension(BaseOn(7, 3), 0, 0, 10, 0, "10", 0, 1);
        ExplodeOk();
        const uint16_t group = own ? 7 : 2, layer = own ? 3 : 5;
        EXPECT_EQ(doc_.Lines[0].Base.LayerGroup, group) << own;
        EXPECT_EQ(doc_.Lines[0].Base.Layer, layer) << own;
        const TEntJwwSunpo& d = doc_.Dimensions[0];
        for (const TEntJwwBase* b : {&d.Base, &d.Line.Base, &d.Text.Base, &d.AuxLine1.Base, &d.AuxLine2.Base,
                                     &d.Point1.Base, &d.Point2.Base, &d.Point3.Base, &d.Point4.Base}) {
            EXPECT_EQ(b->LayerGroup, group) << own;
            EXPECT_EQ(b->Layer, layer) << own;
        }
    }
}

TEST_F(ExplodeTest, NestedInsertsFollowTheTreeAndEachDefinitionsOrder) {
    GiveLayerGroups(doc_);
    AddDefinition(doc_, 1, "A");
    AddDefinition(doc_, 2, "B");
    ListBuilder a(doc_.BlockDefs[0]);
    a.Line(BaseOn(0, 1), 0, 0, 1, 0);
    a.Insert(BaseOn(0, 1), 10, 0, 1, 1, 0, 2);
    ListBuilder b(doc_.BlockDefs[1]);
    b.Text(BaseOn(0, 1), 0, 0, 5, 0, "B text");
    b.Line(BaseOn(0, 1), 0, 1, 2, 1);
    ListBuilder top(doc_);
    top.Line(BaseOn(0, 0), -1, -1, -2, -2);
    top.Insert(BaseOn(0, 1), 100, 0, 1, 1, 0, 1);
    ExplodeOk();
    // The drawing's own line, the insert's empty item, then A's line and B's text and line, shifted by
    // (100, 0) and (110, 0).
    ASSERT_EQ(doc_.OrderList.size(), 5u);
    const int32_t kinds[] = {JwwKindLine, JwwKindNone, JwwKindLine, JwwKindText, JwwKindLine};
    const int32_t indexes[] = {0, 0, 1, 0, 2};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(doc_.OrderList[i].Kind, kinds[i]) << i;
        EXPECT_EQ(doc_.OrderList[i].Index, indexes[i]) << i;
    }
    EXPECT_NEAR(doc_.Lines[1].StartX, 100, kEps);
    EXPECT_NEAR(doc_.Texts[0].StartX, 110, kEps);
    EXPECT_NEAR(doc_.Lines[2].StartX, 110, kEps);
    EXPECT_NEAR(doc_.Lines[2].EndX, 112, kEps);
    EXPECT_NEAR(doc_.Lines[2].EndY, 1, kEps);
}

TEST_F(ExplodeTest, MissingDefinitionYieldsNothingAndTheRestExplodes) {
    GiveLayerGroups(doc_);
    AddDefinition(doc_, 1);
    ListBuilder(doc_.BlockDefs[0]).Line(BaseOn(0, 1), 0, 0, 1, 0);
    ListBuilder top(doc_);
    top.Insert(BaseOn(0, 1), 0, 0, 1, 1, 0, 99);
    top.Insert(BaseOn(0, 1), 5, 0, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 1), 9, 0, 1, 1, 0, 1);
    ExplodeOk();
    ASSERT_EQ(doc_.LineCount, 2);
    EXPECT_NEAR(doc_.Lines[0].StartX, 5, kEps);
    EXPECT_NEAR(doc_.Lines[1].StartX, 9, kEps);
    EXPECT_EQ(doc_.OrderList.size(), 5u);
}

TEST_F(ExplodeTest, ArcsPointsAndSolids) {
    OneInsert(10, 10, 2, 90);
    ListBuilder d(Def());
    d.Arc(BaseOn(0, 1), 1, 0, 5, 0, 0, 0, 1, 1);                      // circle
    d.Arc(BaseOn(0, 1), 0, 0, 5, 0, Degrees(90), 0, 1, 0);            // quarter arc
    d.Point(BaseOn(0, 1, 100), 1, 0, 0, 7, Degrees(10), 3);           // symbol point
    d.Point(BaseOn(0, 1, 1), 1, 0, 1, 7, Degrees(10), 3);             // plain temporary point
    d.Solid(BaseOn(0, 1), {0, 0, 1, 0, 1, 1, 0, 1}, 0x123456);        // square
    d.Solid(BaseOn(0, 1, 105), {0, 0, 5, 1, 0, 0, 0, 2});             // whole ring, inner radius 2
    d.Solid(BaseOn(0, 1, 106), {0, 0, 5, 0.5, 0, 0, Degrees(90), 0}); // constant-width ring, inner 0
    d.Solid(BaseOn(0, 1, 120), {1, 2, 3, 4, 5, 6, 7, 8});             // a code nothing draws
    ExplodeOk();

    const TEntJwwEnko& circle = doc_.Arcs[0];
    EXPECT_NEAR(circle.CenterX, 10, kEps);
    EXPECT_NEAR(circle.CenterY, 12, kEps);
    EXPECT_NEAR(circle.Radius, 10, kEps);
    EXPECT_EQ(circle.FullCircle, 1);
    const TEntJwwEnko& arc = doc_.Arcs[1];
    EXPECT_NEAR(arc.Radius, 10, kEps);
    EXPECT_NEAR(arc.ArcAngle, Degrees(90), 1e-9);
    // The arc from (10, 10) turned by 90 degrees starts at the mapped (5, 0), straight above the centre.
    double sx = arc.CenterX + arc.Radius * std::cos(arc.Tilt + arc.StartAngle);
    double sy = arc.CenterY + arc.Radius * std::sin(arc.Tilt + arc.StartAngle);
    EXPECT_NEAR(sx, 10, 1e-7);
    EXPECT_NEAR(sy, 20, 1e-7);

    const TEntJwwTen& symbol = doc_.Points[0];
    EXPECT_NEAR(symbol.X, 10, kEps);
    EXPECT_NEAR(symbol.Y, 12, kEps);
    EXPECT_EQ(symbol.Code, 7);
    EXPECT_NEAR(symbol.Angle, Degrees(100), 1e-12);
    EXPECT_EQ(symbol.Scale, 3);
    const TEntJwwTen& plain = doc_.Points[1];
    EXPECT_EQ(plain.Code, 0);
    EXPECT_EQ(plain.Angle, 0);
    EXPECT_EQ(plain.Scale, 1);
    EXPECT_EQ(plain.Temporary, 1);

    const TEntJwwSolid& square = doc_.Solids[0];
    EXPECT_NEAR(square.X2, 10, kEps);
    EXPECT_NEAR(square.Y2, 12, kEps);
    EXPECT_NEAR(square.X3, 8, kEps);
    EXPECT_NEAR(square.Y3, 12, kEps);
    EXPECT_EQ(square.Color, 0x123456u);
    const TEntJwwSolid& ring = doc_.Solids[1];
    EXPECT_NEAR(ring.X1, 10, kEps);
    EXPECT_NEAR(ring.Y1, 10, kEps);
    EXPECT_NEAR(ring.X2, 10, kEps); // outer radius
    EXPECT_NEAR(ring.Y4, 4, kEps);  // inner radius
    // An inner radius of 0 gives no constant-width curve: every value stays finite.
    const TEntJwwSolid& thin = doc_.Solids[2];
    for (double v : {thin.X1, thin.Y1, thin.X2, thin.Y2, thin.X3, thin.Y3, thin.X4, thin.Y4})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(thin.X2, 10, kEps);
    const TEntJwwSolid& other = doc_.Solids[3];
    EXPECT_EQ(other.X1, 1);
    EXPECT_EQ(other.Y4, 8);
}

TEST_F(ExplodeTest, TextsFollowTheInsertAndVerticalTextsKeepTheirSizes) {
    OneInsert(0, 0, 2, 90);
    ListBuilder d(Def());
    TEntJwwMoji& t = d.Text(BaseOn(0, 1), 0, 0, 10, 0, "ABC", 2, 3);
    t.TextType = 12345;
    t.Spacing = 0.5;
    TEntJwwMoji& v = d.Text(BaseOn(0, 1), 0, 0, 10, 0, "V", 2, 3);
    v.Base.Flags = 0x20;
    ExplodeOk();
    const TEntJwwMoji& a = doc_.Texts[0];
    EXPECT_NEAR(a.EndX, 0, kEps);
    EXPECT_NEAR(a.EndY, 20, kEps);
    EXPECT_NEAR(a.Angle, 90, 1e-9);
    EXPECT_EQ(a.TextType, 12000); // the last three digits do not survive a transform
    EXPECT_EQ(a.SizeX, 4);
    EXPECT_EQ(a.SizeY, 6);
    EXPECT_EQ(a.Spacing, 1);
    EXPECT_EQ(a.Text, "ABC");
    EXPECT_EQ(a.FontName, "MS Gothic");
    const TEntJwwMoji& b = doc_.Texts[1];
    EXPECT_EQ(b.SizeX, 4);
    EXPECT_EQ(b.SizeY, 6);
}

TEST_F(ExplodeTest, ImageTexts) {
    struct Case {
        const char* text;
        double scale, degrees;
        const char* expected;
    };
    const Case cases[] = {
        {"^@BMa.bmp,100,50", 2, 0, "^@BMa.bmp,200,100"},
        {"^@BMa.bmp,100,50", 2, 90, "^@BMa.bmp,200,100,0,0,1,90"},
        {"^@BMa.bmp,100,50,0,0,1,300", 1, 90, "^@BMa.bmp,100,50,0,0,1,30"},
        // Three or more numbers always come out as six, so that the trimming survives.
        {"^@BMa.bmp,100,50,0.1,0.2,0.5", 1, 0, "^@BMa.bmp,100,50,0.1,0.2,0.5,0"},
        {"^@BMa.bmp,100,50,0.25", 1, 0, "^@BMa.bmp,100,50,0.25,0,1,0"},
        // Numbers after the sixth are dropped.
        {"^@BMa.bmp,100,50,0,0,1,5,77,88", 1, 0, "^@BMa.bmp,100,50,0,0,1,5"},
        // A first number of 0 counts as 100 before a height; alone it gives the least size.
        {"^@BMa.bmp,0,50", 1, 0, "^@BMa.bmp,100,50"},
        {"^@BMa.bmp,40", 3, 90, "^@BMa.bmp,120"},
        {"^@BMa.bmp,", 1, 0, "^@BMa.bmp,0.0001"},
        {"^@BM%temp%b.png,33.333333,10", 1, 0, "^@BM%temp%b.png,33.3333,10"},
    };
    for (const Case& c : cases) {
        doc_.ClearAll();
        OneInsert(5, 6, c.scale, c.degrees);
        ListBuilder(Def()).Text(BaseOn(0, 1), 0, 0, 10, 0, c.text, 2, 2);
        ExplodeOk();
        ASSERT_EQ(doc_.TextCount, 1);
        const TEntJwwMoji& t = doc_.Texts[0];
        EXPECT_EQ(t.Text, c.expected) << c.text << " at " << c.degrees;
        // The copy lies horizontal from the mapped start, as long as its characters.
        EXPECT_NEAR(t.StartX, 5, kEps);
        EXPECT_NEAR(t.StartY, 6, kEps);
        EXPECT_EQ(t.Angle, 0);
        EXPECT_EQ(t.EndY, t.StartY);
        EXPECT_NEAR(t.EndX - t.StartX, TextRunLength(t.Text, t.SizeX, t.Spacing), kEps);
    }
}

TEST_F(ExplodeTest, DimensionValues) {
    struct Case {
        double scale;
        uint16_t flags;
        const char* stored;
        bool recomputed;
    };
    const Case cases[] = {
        {1, 2, "stored", false},  // the identity never changes a length
        {2, 2, "stored", true},   // scaled, with the value following the line
        {2, 0, "stored", false},  // scaled, without that bit
        {2, 2, "^@BMx,1", false}, // an image text is never a value
    };
    for (const Case& c : cases) {
        doc_.ClearAll();
        OneInsert(0, 0, c.scale, 0);
        doc_.LayerGroups[4].Scale = 10;
        ListBuilder(Def()).Dimension(BaseOn(4, 0), 0, 0, 10, 0, c.stored, c.flags);
        ExplodeOk();
        const TEntJwwSunpo& d = doc_.Dimensions[0];
        EXPECT_NEAR(d.Line.EndX, 10 * c.scale, kEps);
        const std::string expected =
            c.recomputed ? FormatDimensionValue(c.flags, 0, 0, 0, 10, 0, 10, 1, 0, 0, c.scale, 0, 0, c.scale)
                         : std::string(c.stored);
        EXPECT_EQ(d.Text.Text, expected) << c.scale << " " << c.flags;
        if (c.recomputed) {
            // Laid about the middle of the mapped text, as long as the new characters.
            EXPECT_NEAR((d.Text.StartX + d.Text.EndX) / 2, 10, kEps);
            EXPECT_NEAR(d.Text.EndX - d.Text.StartX, TextRunLength(expected, d.Text.SizeX, d.Text.Spacing),
                        1e-9);
        }
    }
}

TEST_F(ExplodeTest, DimensionLayerGroupOutOfRangeUsesScaleOne) {
    OneInsert(0, 0, 2, 0, 0x41); // own layers: the copy keeps group 40
    ListBuilder(Def()).Dimension(BaseOn(40, 0), 0, 0, 10, 0, "x", 2);
    ExplodeOk();
    EXPECT_EQ(doc_.Dimensions[0].Text.Text, FormatDimensionValue(2, 0, 0, 0, 10, 0, 1, 1, 0, 0, 2, 0, 0, 2));
}

TEST_F(ExplodeTest, DimensionWithoutSxfPartsHasThemZeroed) {
    OneInsert(5, 5, 1, 0);
    TEntJwwSunpo& d = ListBuilder(Def()).Dimension(BaseOn(0, 1), 0, 0, 10, 0, "10");
    d.AuxLine1 = TEntJwwSen{BaseOn(0, 1), 1, 2, 3, 4};
    d.Point1.X = 7;
    d.Point1.Temporary = 1;
    d.Point1.Code = 3;
    ExplodeOk();
    const TEntJwwSunpo& c = doc_.Dimensions[0];
    EXPECT_EQ(c.AuxLine1.StartX, 0);
    EXPECT_EQ(c.AuxLine1.EndY, 0);
    EXPECT_EQ(c.Point1.X, 0);
    EXPECT_EQ(c.Point1.Temporary, 0);
    EXPECT_EQ(c.Point1.Code, 0);
    EXPECT_EQ(c.Point1.Scale, 0);
    EXPECT_NEAR(c.Line.StartX, 5, kEps);
}

TEST_F(ExplodeTest, CutTreeIsRefusedAndChangesNothing) {
    GiveLayerGroups(doc_);
    AddDefinition(doc_, 1);
    ListBuilder self(doc_.BlockDefs[0]);
    self.Line(BaseOn(0, 1), 0, 0, 1, 0);
    self.Insert(BaseOn(0, 1), 1, 0, 1, 1, 0, 1); // the definition places itself
    ListBuilder(doc_).Insert(BaseOn(0, 1), 0, 0, 1, 1, 0, 1);
    Finish(doc_);
    ASSERT_TRUE(doc_.BlockTreeCut);
    const TEntJwwElementLists before = doc_;
    const int32_t entries = doc_.BlockTreeCount;
    EXPECT_FALSE(doc_.ExplodeBlocks());
    EXPECT_TRUE(SameElementLists(doc_, before));
    EXPECT_EQ(doc_.BlockTreeCount, entries);
    EXPECT_EQ(doc_.BlockDefCount, 1);
}

// Definition 1 places definition 2 250 times, which places definition 3 (the leaf, left empty for
// the test to fill) 250 times: 62,500 leaves under each insert of definition 1.
void FanOutToLeaves(TJwwData& doc) {
    AddDefinition(doc, 1, "fan");
    AddDefinition(doc, 2, "fan2");
    AddDefinition(doc, 3, "leaf");
    for (int i = 0; i < 250; ++i) {
        ListBuilder(doc.BlockDefs[0]).Insert(BaseOn(0, 1), i, 0, 1, 1, 0, 2);
        ListBuilder(doc.BlockDefs[1]).Insert(BaseOn(0, 1), 0, i, 1, 1, 0, 3);
    }
}

TEST_F(ExplodeTest, MoreCopiesThanTheLimitAreRefusedBeforeAnythingIsAppended) {
    // 1 + 250 + 62,500 tree entries; each of the 62,500 leaves places 200 lines: 12.5 million copies.
    // The tree stops before it places more than ten million elements, so it is built over leaves of
    // 150 lines and the leaf given its other 50 lines afterwards, as an edit that has not rebuilt
    // the tree yet would leave it.
    GiveLayerGroups(doc_);
    FanOutToLeaves(doc_);
    for (int i = 0; i < 150; ++i)
        ListBuilder(doc_.BlockDefs[2]).Line(BaseOn(0, 1), 0, 0, i, 1);
    ListBuilder top(doc_);
    top.Line(BaseOn(0, 1), 0, 0, 1, 1);
    top.Insert(BaseOn(0, 1), 0, 0, 1, 1, 0, 1);
    Finish(doc_);
    ASSERT_FALSE(doc_.BlockTreeCut);
    for (int i = 150; i < 200; ++i)
        ListBuilder(doc_.BlockDefs[2]).Line(BaseOn(0, 1), 0, 0, i, 1);
    doc_.BlockDefs[2].ObjectCount = 200;
    const TEntJwwElementLists before = doc_;
    EXPECT_FALSE(doc_.ExplodeBlocks());
    EXPECT_TRUE(SameElementLists(doc_, before));
    EXPECT_EQ(doc_.BlockTreeCount, 1 + 250 + 62500);
    EXPECT_EQ(doc_.BlockDefCount, 3);
    EXPECT_EQ(doc_.Header.ObjectCount, 2);
}

TEST_F(ExplodeTest, CopiesTakingMoreThanTheMemoryLimitAreRefused) {
    // 62,500 leaves of 100 texts of 200 bytes: 6.25 million copies, below the count limit, but more
    // than 2 GB of records and texts from a drawing a few kilobytes long.
    GiveLayerGroups(doc_);
    FanOutToLeaves(doc_);
    for (int i = 0; i < 100; ++i)
        ListBuilder(doc_.BlockDefs[2]).Text(BaseOn(0, 1), i, 0, i + 10, 0, std::string(200, 'x'));
    ListBuilder(doc_).Insert(BaseOn(0, 1), 0, 0, 1, 1, 0, 1);
    Finish(doc_);
    ASSERT_FALSE(doc_.BlockTreeCut);
    const TEntJwwElementLists before = doc_;
    EXPECT_FALSE(doc_.ExplodeBlocks());
    EXPECT_TRUE(SameElementLists(doc_, before));
    EXPECT_EQ(doc_.BlockDefCount, 3);
}

TEST_F(ExplodeTest, AppenderAddsOneCopyWithItsOrderItem) {
    ListBuilder(doc_).Line(BaseOn(0, 1), 0, 0, 1, 1);
    Finish(doc_);
    TEntJwwSen line{BaseOn(3, 4), 1, 2, 3, 4};
    ASSERT_TRUE(doc_.AddTransformedLine(line, false, 10, 20, 0, -1, 1, 0, 6, 7));
    ASSERT_EQ(doc_.LineCount, 2);
    const TEntJwwSen& copy = doc_.Lines[1];
    EXPECT_DOUBLE_EQ(copy.StartX, 8);
    EXPECT_DOUBLE_EQ(copy.StartY, 21);
    EXPECT_DOUBLE_EQ(copy.EndX, 6);
    EXPECT_DOUBLE_EQ(copy.EndY, 23);
    EXPECT_EQ(copy.Base.LayerGroup, 6);
    EXPECT_EQ(copy.Base.Layer, 7);
    EXPECT_EQ(doc_.Header.ObjectCount, 2);
    EXPECT_EQ(doc_.OrderList[1].Kind, JwwKindLine);
    EXPECT_EQ(doc_.OrderList[1].Index, 1);
}

} // namespace
