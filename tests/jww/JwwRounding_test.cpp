// Rounding a drawing: every kind of element by its rules, solids by their edges, each placed
// definition once, and the block tree rebuilt from the rounded inserts.
#include "jww/JwwRounding.h"

#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "support/JwwModelBuilder.h"

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::test;

namespace {

// Every value in whole decimals of its role: coordinates 2 (half up), tolerance 3, radii 2, angles 1,
// texts 2.
TRoundingSettings Settings(int32_t coordDecimals = 2, int32_t coordMethod = 0, int32_t tolerance = 3) {
    TRoundingSettings s;
    s.CoordDecimals = coordDecimals;
    s.CoordMethod = coordMethod;
    s.ToleranceIndex = tolerance;
    s.RadiusDecimals = 2;
    s.RadiusMethod = 0;
    s.AngleDecimals = 1;
    s.AngleMethod = 0;
    s.TextDecimals = 2;
    s.TextMethod = 0;
    return s;
}

class RoundingTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = RoundingSettings; }
    void TearDown() override { RoundingSettings = saved_; }
    void Round(const TRoundingSettings& s) {
        Finish(doc_);
        RoundingSettings = s;
        doc_.RoundValues();
    }
    TJwwData doc_;
    TRoundingSettings saved_;
};

TEST_F(RoundingTest, DefaultsChangeOnlyBeyondTheTwelfthDecimal) {
    ListBuilder(doc_).Line(BaseOn(0, 1), 1.23456789012345, -2.98765432109876, 3.5, 4.0000000000004);
    Round(TRoundingSettings{});
    const TEntJwwSen& l = doc_.Lines[0];
    EXPECT_NEAR(l.StartX, 1.23456789012345, 1e-12);
    EXPECT_NEAR(l.StartY, -2.98765432109876, 1e-12);
    EXPECT_EQ(l.EndX, 3.5);
    EXPECT_EQ(l.EndY, 4);
}

TEST_F(RoundingTest, CoordinatesByDecimalsAndMethod) {
    struct Case {
        int32_t decimals, method;
        double in, out;
    };
    const Case cases[] = {
        {2, 0, 12.3456, 12.35},
        {2, 1, 12.3456, 12.34},
        {2, 0, -12.3456, -12.35},
        {2, 2, 12.3456, 12.34},
        {15, 0, 0.1234567890123456, 0.123456789012},
        {-1, 0, 12.6, 13},
        {0, 1, -12.6, -12},
    };
    for (const Case& c : cases) {
        doc_.ClearAll();
        ListBuilder(doc_).Point(BaseOn(0, 1), c.in, 1);
        Round(Settings(c.decimals, c.method));
        EXPECT_DOUBLE_EQ(doc_.Points[0].X, c.out) << c.decimals << " " << c.method << " " << c.in;
    }
}

TEST_F(RoundingTest, SegmentsNearTheAxesAndCollapsedOnes) {
    struct Case {
        double x1, y1, x2, y2;
        int32_t decimals;
        double ox2, oy2;
    };
    const Case cases[] = {
        {0, 0, 0.0004, 10, 4, 0, 10},         // within the step 0.001 of vertical
        {0, 0, 10, 0.0004, 4, 10, 0},         // of horizontal
        {0, 0, 0.0004, 0.0003, 4, 0.0004, 0}, // short: the smaller difference goes
        {1, 1, 1.001, 1.001, 2, 1.001, 1},    // collapses: one tolerance step along x
    };
    for (const Case& c : cases) {
        doc_.ClearAll();
        ListBuilder(doc_).Line(BaseOn(0, 1), c.x1, c.y1, c.x2, c.y2);
        ListBuilder(doc_).Text(BaseOn(0, 1), c.x1, c.y1, c.x2, c.y2, "t");
        Round(Settings(c.decimals, 0, 3));
        for (const auto& [x2, y2] : {std::pair{doc_.Lines[0].EndX, doc_.Lines[0].EndY},
                                     std::pair{doc_.Texts[0].EndX, doc_.Texts[0].EndY}}) {
            EXPECT_DOUBLE_EQ(x2, c.ox2) << c.x2 << "," << c.y2;
            EXPECT_DOUBLE_EQ(y2, c.oy2) << c.x2 << "," << c.y2;
        }
    }
}

TEST_F(RoundingTest, ArcsPointsTextsAndInserts) {
    GiveLayerGroups(doc_);
    ListBuilder top(doc_);
    top.Arc(BaseOn(0, 1), 1.234, 5.678, 0.0001, Degrees(10.04), Degrees(20.06), Degrees(30.04), 0.00001, 0);
    top.Arc(BaseOn(0, 1), 0, 0, 5, Degrees(10.04), Degrees(20.06), Degrees(30.04), 1, 1);
    top.Point(BaseOn(0, 1, 100), 1.234, 1.235, 0, 3, Degrees(44.96), 1.234);
    top.Point(BaseOn(0, 1, 1), 1.234, 1.235, 0, 3, Degrees(44.96), 1.234);
    TEntJwwMoji& t = top.Text(BaseOn(0, 1), 0, 0, 10, 0, "abc", 0.001, 2.345);
    t.Spacing = -0.126;
    t.Angle = 12.34;
    t.TextType = 12345;
    top.Insert(BaseOn(0, 1), 1.234, 2.345, 0.0001, 2.0051, Degrees(33.33), 1);
    AddDefinition(doc_, 1);
    Round(Settings());

    const TEntJwwEnko& arc = doc_.Arcs[0];
    EXPECT_DOUBLE_EQ(arc.CenterX, 1.23);
    EXPECT_DOUBLE_EQ(arc.CenterY, 5.68);
    EXPECT_DOUBLE_EQ(arc.Radius, 0.01); // never below one step
    EXPECT_NEAR(arc.StartAngle, Degrees(10.0), 1e-13);
    EXPECT_NEAR(arc.ArcAngle, Degrees(20.1), 1e-13);
    EXPECT_NEAR(arc.Tilt, Degrees(30.0), 1e-13);
    EXPECT_DOUBLE_EQ(arc.Flatness, 0.00001); // a factor, not a length
    const TEntJwwEnko& circle = doc_.Arcs[1];
    EXPECT_EQ(circle.StartAngle, Degrees(10.04)); // a whole circle keeps its angles
    EXPECT_EQ(circle.ArcAngle, Degrees(20.06));
    EXPECT_NEAR(circle.Tilt, Degrees(30.0), 1e-13);

    const TEntJwwTen& symbol = doc_.Points[0];
    EXPECT_DOUBLE_EQ(symbol.X, 1.23);
    EXPECT_DOUBLE_EQ(symbol.Y, 1.24);
    EXPECT_NEAR(symbol.Angle, Degrees(45.0), 1e-13);
    EXPECT_DOUBLE_EQ(symbol.Scale, 1.234);
    EXPECT_EQ(symbol.Code, 3);
    const TEntJwwTen& plain = doc_.Points[1];
    EXPECT_DOUBLE_EQ(plain.X, 1.23);
    EXPECT_EQ(plain.Angle, Degrees(44.96));
    EXPECT_EQ(plain.Scale, 1.234);

    const TEntJwwMoji& text = doc_.Texts[0];
    EXPECT_DOUBLE_EQ(text.SizeX, 0.01);
    EXPECT_DOUBLE_EQ(text.SizeY, 2.35);
    EXPECT_DOUBLE_EQ(text.Spacing, 0.13);
    EXPECT_DOUBLE_EQ(text.Angle, 12.3);
    EXPECT_EQ(text.TextType, 12345);
    EXPECT_EQ(text.Text, "abc");

    const TEntJwwBlock& insert = doc_.BlockInserts[0];
    EXPECT_DOUBLE_EQ(insert.X, 1.23);
    EXPECT_DOUBLE_EQ(insert.Y, 2.35);
    EXPECT_DOUBLE_EQ(insert.ScaleX, 0.0001);
    EXPECT_DOUBLE_EQ(insert.ScaleY, 2.0051);
    EXPECT_NEAR(insert.Angle, Degrees(33.3), 1e-13);
    // The tree is built again from the rounded insert.
    ASSERT_EQ(doc_.BlockTreeCount, 1);
    EXPECT_DOUBLE_EQ(doc_.BlockTree[0].OriginX, 1.23);
    EXPECT_NEAR(doc_.BlockTree[0].MatrixA, 0.0001 * std::cos(insert.Angle), 1e-15);
}

// Flatness and scales have no unit to round to: whatever the coordinate decimals, they go to the
// twelfth decimal by the coordinate method, which takes floating noise away and nothing else, and
// they never become 0 nor change sign.
TEST_F(RoundingTest, FactorsGoToTheTwelfthDecimalByTheCoordinateMethod) {
    struct Case {
        double in;
        int32_t decimals, method;
        double out;
    };
    const Case cases[] = {
        {0.15000000000000005, 0, 0, 0.15}, // the noise goes
        {0.15000000000000005, 0, 1, 0.15},
        {0.01, 0, 0, 0.01},
        {-0.01, 0, 1, -0.01},
        {0.4, 2, 0, 0.4},
        {0.7, 3, 1, 0.699999999999}, // 0.7 is stored just below: truncation takes the twelfth decimal
        {123.456789, 0, 0, 123.456789},
        {2.0000000000004, 4, 0, 2},
        {1e-13, 0, 0, 1e-12}, // never 0
        {-1e-13, 0, 1, -1e-12},
        {-0.0, 0, 0, 1e-12},
    };
    for (const Case& c : cases) {
        doc_.ClearAll();
        ListBuilder top(doc_);
        top.Arc(BaseOn(0, 1), 10.4, 0, 5, 0, 0, 0, c.in, 1);
        top.Solid(BaseOn(0, 1, 101), {10.4, 0, 5, c.in, 0, 0, 0, 0});
        top.Point(BaseOn(0, 1, 100), 10.4, 0, 0, 3, 0, c.in);
        top.Insert(BaseOn(0, 1), 10.4, 0, c.in, c.in, 0, 1);
        AddDefinition(doc_, 1);
        Round(Settings(c.decimals, c.method));
        const std::string what =
            std::to_string(c.in) + " " + std::to_string(c.decimals) + " " + std::to_string(c.method);
        EXPECT_EQ(doc_.Arcs[0].Flatness, c.out) << what;
        EXPECT_EQ(doc_.Solids[0].Y2, c.out) << what;
        EXPECT_EQ(doc_.Points[0].Scale, c.out) << what;
        EXPECT_EQ(doc_.BlockInserts[0].ScaleX, c.out) << what;
        EXPECT_EQ(doc_.BlockInserts[0].ScaleY, c.out) << what;
        // The coordinates keep the coordinate decimals.
        EXPECT_DOUBLE_EQ(doc_.BlockInserts[0].X, c.decimals == 0 ? 10 : 10.4) << what;
    }
}

TEST_F(RoundingTest, DimensionsRoundTheirSxfPartsOnlyWhenInUse) {
    for (const uint16_t sxf : {uint16_t{0}, uint16_t{1}}) {
        doc_.ClearAll();
        TEntJwwSunpo& d = ListBuilder(doc_).Dimension(BaseOn(0, 1), 0.004, 0, 10.006, 0, "10", 0, sxf);
        d.AuxLine1 = TEntJwwSen{BaseOn(0, 1), 0.004, 0.004, 0.004, 5.004};
        d.Point1.X = 1.234;
        d.Point1.Base.LineType = 100;
        d.Point1.Angle = Degrees(10.04);
        Round(Settings());
        const TEntJwwSunpo& r = doc_.Dimensions[0];
        EXPECT_DOUBLE_EQ(r.Line.StartX, 0);
        EXPECT_DOUBLE_EQ(r.Line.EndX, 10.01);
        EXPECT_DOUBLE_EQ(r.Text.StartX, 0);
        EXPECT_DOUBLE_EQ(r.AuxLine1.EndY, sxf ? 5.0 : 5.004);
        EXPECT_DOUBLE_EQ(r.Point1.X, sxf ? 1.23 : 1.234);
        if (sxf) {
            EXPECT_NEAR(r.Point1.Angle, Degrees(10.0), 1e-13);
        }
    }
}

TEST_F(RoundingTest, SolidsByTheirEdges) {
    struct Case {
        const char* what;
        std::array<double, 8> in, out;
    };
    const Case cases[] = {
        {"quadrilateral", {0.004, 0, 10.004, 0.0004, 10, 5.006, 0.0004, 5}, {0, 0, 10, 0, 10, 5.01, 0, 5}},
        // Corner 3 = corner 4: corner 4 takes corner 3's rounded value, so it stays a triangle.
        {"triangle", {0, 0, 10.006, 0, 5.0049, 5.0051, 5.0049, 5.0051}, {0, 0, 10.01, 0, 5, 5.01, 5, 5.01}},
        // Corner 2 = corner 3: corner 3 takes corner 2's rounded value, corner 4 is rounded alone.
        {"folded",
         {0, 0, 10.0004, 0.006, 10.0004, 0.006, 3.333, 4.444},
         {0, 0, 10, 0.01, 10, 0.01, 3.33, 4.44}},
        // Corners 2, 3 and 4 equal: a segment, and it stays one.
        {"segment", {0, 0, 10.004, 0.0004, 10.004, 0.0004, 10.004, 0.0004}, {0, 0, 10, 0, 10, 0, 10, 0}},
    };
    for (const Case& c : cases) {
        doc_.ClearAll();
        ListBuilder(doc_).Solid(BaseOn(0, 1), c.in, 0x123);
        Round(Settings());
        const TEntJwwSolid& s = doc_.Solids[0];
        const double got[8] = {s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, s.X4, s.Y4};
        for (int i = 0; i < 8; ++i)
            EXPECT_DOUBLE_EQ(got[i], c.out[static_cast<size_t>(i)]) << c.what << " " << i;
        EXPECT_EQ(s.Color, 0x123u);
    }
}

TEST_F(RoundingTest, ArcSolids) {
    ListBuilder top(doc_);
    top.Solid(BaseOn(0, 1, 101),
              {1.234, 2.345, 0.0001, 0.5678, Degrees(1.04), Degrees(2.06), Degrees(3.04), 5.5});
    top.Solid(BaseOn(0, 1, 105), {0, 0, 5.5551, 1, 0, 0, 0, 0.0001});
    Round(Settings());
    const TEntJwwSolid& a = doc_.Solids[0];
    EXPECT_DOUBLE_EQ(a.X1, 1.23);
    EXPECT_DOUBLE_EQ(a.Y1, 2.35);
    EXPECT_DOUBLE_EQ(a.X2, 0.01);
    EXPECT_DOUBLE_EQ(a.Y2, 0.5678); // the flatness, a factor
    EXPECT_NEAR(a.X3, Degrees(1.0), 1e-13);
    EXPECT_NEAR(a.Y3, Degrees(2.1), 1e-13);
    EXPECT_NEAR(a.X4, Degrees(3.0), 1e-13);
    EXPECT_EQ(a.Y4, 5.5); // the sub-kind is not a length
    const TEntJwwSolid& ring = doc_.Solids[1];
    EXPECT_DOUBLE_EQ(ring.X2, 5.56);
    EXPECT_DOUBLE_EQ(ring.Y4, 0.01);
}

TEST_F(RoundingTest, EachPlacedDefinitionIsRoundedOnce) {
    GiveLayerGroups(doc_);
    AddDefinition(doc_, 1, "placed twice");
    AddDefinition(doc_, 2, "not placed");
    ListBuilder placed(doc_.BlockDefs[0]);
    placed.Point(BaseOn(0, 1), 0.7, 0.7);
    placed.Insert(BaseOn(0, 1), 1.234, 0, 1, 1, 0, 2); // inserts inside definitions are not rounded
    ListBuilder(doc_.BlockDefs[1]).Point(BaseOn(0, 1), 0.77, 0.77);
    ListBuilder top(doc_);
    top.Insert(BaseOn(0, 1), 0, 0, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 1), 5, 0, 1, 1, 0, 1);
    doc_.BlockDefs[1].Number = 3; // the nested insert names no definition: definition 2 stays unplaced
    // With truncation 0.7 (stored just below 0.7) becomes 0.6; a second pass would make it 0.5.
    Round(Settings(1, 1));
    EXPECT_DOUBLE_EQ(doc_.BlockDefs[0].Points[0].X, 0.6);
    EXPECT_EQ(doc_.BlockDefs[0].BlockInserts[0].X, 1.234);
    EXPECT_EQ(doc_.BlockDefs[1].Points[0].X, 0.77);
}

} // namespace
