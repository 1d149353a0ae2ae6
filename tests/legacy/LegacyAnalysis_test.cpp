// What JWC drawings and JWK symbols answer: the coordinate text, layer attributes, extents, counts,
// the text tally and the picks.
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"

#include "foundation/UnitGraAtt.h"
#include "platform/AtomicFile.h"
#include "support/JwcFixture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace karvo;
using namespace karvo::test;

namespace {

// GraAttribute and the name tally are globals that the analysis methods fill or read, so SetUp
// makes them new for every test. GraAttribute must exist before ApplyLayerAttributes is called.
class LegacyAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override {
        GraAttribute = std::make_unique<TgraAttribute>();
        NameTally.clear();
        NameTallyCount = 0;
    }
    void TearDown() override { GraAttribute.reset(); }

    // Factor 1 (A3 at base 420).
    JwcFixture Drawing() {
        JwcFixture f;
        f.Block2[30] = "420";
        return f;
    }
    // A failed ASSERT in a helper leaves only the helper, so the calling test goes on and reports
    // its later checks as well.
    void Load(const JwcFixture& f) { ASSERT_TRUE(jwc_.LoadFromFile(Write(f))); }
    std::string Write(const JwcFixture& f) {
        f.WriteTo(folder_ / "d.jwc");
        return folder_ / "d.jwc";
    }
    // EXPECT is used because the ASSERT macros need a function returning void. After a failure the
    // text written so far is still returned and compared.
    std::string Export(const TLegacyDocument& doc, int32_t mode) {
        StringSink sink;
        EXPECT_TRUE(doc.WriteCoordText(mode, sink));
        return sink.Bytes();
    }

    ScratchFolder folder_;
    TJwcData jwc_;
    TJwkData jwk_;
};

// The layer byte is split into its two hex digits: 0x21 is exported as group 2, layer 1. The line
// is stored with type 2 before colour 3, but the text gives the colour first. The arc's 5000 is a
// flattening in ten-thousandths and comes out as 0.5. The point's 0.1f shows its float error once
// it is printed with 15 digits.
TEST_F(LegacyAnalysisTest, CoordinateTextOfEveryKind) {
    JwcFixture f = Drawing();
    f.Lines.push_back({1, 2, 3, 4.5f, 2, 3, 0x21});
    f.Arcs.push_back({10, 20, 5, 5000, AngleWord(12.5), AngleWord(90), AngleWord(-30), 4, 5, 0xF0});
    f.Points.push_back({0.1f, 7, 0x12, 6});
    // This field holds the number of virtual points. Slot 0 of the arrays is not used, so two
    // points need three entries, and the 99 must not appear in the output.
    f.Block2[4] = "2";
    f.VirtualX = {99, 1, 2};
    f.VirtualY = {99, 3, 4};
    f.VirtualLayer = {0, 0x34, 0x35};
    f.AddText({1, 1, 2, 1, 0, 7, 0x56}, "a,b\"c");
    Load(f);
    EXPECT_EQ(Export(jwc_, 0), "LINE,1,2,1,3,2,1,2,3,4.5\r\n"
                               "ENKO,1,15,0,5,4,10,20,5,0.5,12.5,90,-30\r\n"
                               "TEN,1,1,2,6,0,0.100000001490116,7\r\n"
                               "VTEN,1,3,4,0,0,1,3\r\n"
                               "VTEN,2,3,5,0,0,2,4\r\n"
                               "MOJI,1,5,6,0,0,7,1,1,2,1,\"a,b\"c\"\r\n");
    // Mode 1 separates with tabs and writes the text without surrounding quotes. In mode 0 the
    // text is quoted, but a quote inside it is neither doubled nor escaped.
    EXPECT_EQ(Export(jwc_, 1), "LINE\t1\t2\t1\t3\t2\t1\t2\t3\t4.5\r\n"
                               "ENKO\t1\t15\t0\t5\t4\t10\t20\t5\t0.5\t12.5\t90\t-30\r\n"
                               "TEN\t1\t1\t2\t6\t0\t0.100000001490116\t7\r\n"
                               "VTEN\t1\t3\t4\t0\t0\t1\t3\r\n"
                               "VTEN\t2\t3\t5\t0\t0\t2\t4\r\n"
                               "MOJI\t1\t5\t6\t0\t0\t7\t1\t1\t2\t1\ta,b\"c\r\n");
}

TEST_F(LegacyAnalysisTest, ExportFileIsWholeOrNothing) {
    JwcFixture f = Drawing();
    f.Lines.push_back({1, 2, 3, 4});
    Load(f);
    const std::string path = folder_ / "coords.txt";
    ASSERT_TRUE(jwc_.ExportCoordText(0, path));
    EXPECT_EQ(ReadBytes(path), "LINE,1,0,0,1,1,1,2,3,4\r\n");
    EXPECT_FALSE(jwc_.ExportCoordText(0, folder_ / "no/such/folder.txt"));
}

// The symbol's scale 2 divides coordinates in calculations only: the export keeps the stored 100,
// while the extents give 100 / 2 = 50. CalcExtents also passes its result on to the global
// DrawingExtents.
TEST_F(LegacyAnalysisTest, SymbolCoordinatesAreExportedAsStored) {
    JwkFixture f;
    f.Scale = "2";
    f.Lines.push_back({0, 0, 100, 0});
    f.WriteTo(folder_ / "s.jwk");
    ASSERT_TRUE(jwk_.LoadFromFile(folder_ / "s.jwk"));
    EXPECT_EQ(Export(jwk_, 0), "LINE,1,0,0,1,1,0,0,100,0\r\n");
    jwk_.CalcExtents();
    EXPECT_EQ(jwk_.Extents.MaxX, 50);
    EXPECT_EQ(jwk_.Extents.MinX, 0);
    EXPECT_EQ(DrawingExtents.MaxX, 50);
}

// State 1 is a normal layer, 2 one whose edit flag is clear and 3 one whose show flag is clear.
// Flags of a group act on all its layers, so 0x3A is hidden through group 3 and 0x41 is state 2
// through group 4. For showing, only bit 0 counts: the values 2 and 0xFE are not zero and still
// hide.
TEST_F(LegacyAnalysisTest, LayerStatesFromTheFlagBits) {
    JwcFixture f = Drawing();
    f.GroupScales[1] = 50;
    f.GroupScales[2] = 0;
    f.GroupShow[3] = 0xFE; // bit 0 clear: the group is hidden
    f.LayerShow[0x05] = 2;
    f.LayerEdit[0x06] = 0;
    f.GroupEdit[4] = 0;
    f.GroupNames[1] = "G1";
    f.LayerNames[0x17] = "L17";
    Load(f);
    jwc_.ApplyLayerAttributes();
    EXPECT_EQ(GraAttribute->GetLayerState(0x00), 1);
    EXPECT_EQ(GraAttribute->GetLayerState(0x05), 3);
    EXPECT_EQ(GraAttribute->GetLayerState(0x06), 2);
    EXPECT_EQ(GraAttribute->GetLayerState(0x3A), 3);
    EXPECT_EQ(GraAttribute->GetLayerState(0x41), 2);
    // A group scale of 50 is handed on as its reciprocal, 0.02. Group scale 0 has no reciprocal
    // and gives 1.
    EXPECT_DOUBLE_EQ(GraAttribute->GetLayerScale(0x17), 1.0 / 50);
    EXPECT_EQ(GraAttribute->GetLayerScale(0x21), 1); // group scale 0
    EXPECT_EQ(GraAttribute->GetGroupName(0x17), "[1] G1");
    EXPECT_EQ(GraAttribute->GetLayerName(0x17), "(7) L17");

    JwkFixture s;
    s.Scale = "4";
    s.WriteTo(folder_ / "s.jwk");
    ASSERT_TRUE(jwk_.LoadFromFile(folder_ / "s.jwk"));
    // A symbol has one scale for all layers, 1 / 4 up to layer 0xFF, and sets the states left by
    // the drawing back to 1, as layer 0x05 shows.
    jwk_.ApplyLayerAttributes();
    EXPECT_EQ(GraAttribute->GetLayerState(0x05), 1);
    EXPECT_EQ(GraAttribute->GetLayerScale(0xFF), 0.25);
}

// An arc widens the extents at its ends and at each axis direction it passes. From 350 to 10
// degrees it passes 0, so MaxX is 110, while Y reaches only 10 * sin(10°), about 1.74, to either
// side. Equal start and end angles mean a full circle.
TEST_F(LegacyAnalysisTest, ExtentsTakeTheArcsExtremePoints) {
    struct Case {
        const char* Name;
        double Start, End;
        double MinX, MaxX, MinY, MaxY;
    };
    // A circle of radius 10 about (100, 100); the extents start at the centre.
    const Case cases[] = {
        {"350_to_10_adds_0", 350, 10, 100, 110, 100 - 10 * std::sin(10 * std::numbers::pi / 180),
         100 + 10 * std::sin(10 * std::numbers::pi / 180)},
        {"10_to_10_is_full", 10, 10, 90, 110, 90, 110},
        {"0_to_90", 0, 90, 100, 110, 100, 110},
        {"90_to_180", 90, 180, 90, 100, 100, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        JwcFixture f = Drawing();
        f.Arcs.push_back({100, 100, 10, 10000, AngleWord(c.Start), AngleWord(c.End), 0});
        Load(f);
        jwc_.CalcExtents();
        EXPECT_NEAR(jwc_.Extents.MinX, c.MinX, 1e-4);
        EXPECT_NEAR(jwc_.Extents.MaxX, c.MaxX, 1e-4);
        EXPECT_NEAR(jwc_.Extents.MinY, c.MinY, 1e-4);
        EXPECT_NEAR(jwc_.Extents.MaxY, c.MaxY, 1e-4);
    }
}

TEST_F(LegacyAnalysisTest, ExtentsOfVirtualPointsAndOfEmptyDocuments) {
    JwcFixture f = Drawing();
    f.Block2[4] = "2";
    f.VirtualX = {-500, 10, 30};
    f.VirtualY = {-500, 20, 5};
    Load(f);
    jwc_.CalcExtents();
    // Slot 0 is not in use.
    EXPECT_EQ(jwc_.Extents.MinX, 10);
    EXPECT_EQ(jwc_.Extents.MaxX, 30);
    EXPECT_EQ(jwc_.Extents.MinY, 5);
    EXPECT_EQ(jwc_.Extents.MaxY, 20);

    // Recognisable values show that an empty drawing leaves the global extents alone and clears
    // only its own. An empty symbol, tested below, sets the global ones to 0 too.
    DrawingExtents = {1, 2, 3, 4};
    Load(Drawing());
    jwc_.CalcExtents();
    EXPECT_EQ(DrawingExtents.MaxY, 4);
    EXPECT_EQ(jwc_.Extents.MaxY, 0);
    EXPECT_EQ(jwc_.Extents.MinX, 0);

    JwkFixture s;
    s.WriteTo(folder_ / "s.jwk");
    ASSERT_TRUE(jwk_.LoadFromFile(folder_ / "s.jwk"));
    jwk_.CalcExtents();
    EXPECT_EQ(DrawingExtents.MinX, 0);
    EXPECT_EQ(DrawingExtents.MaxY, 0);
}

// All groups are hidden, which must not lower any count. In CountByLayer -1 stands for any group
// or layer, so (-1, 3) finds the one line on layer 3 of group 1.
TEST_F(LegacyAnalysisTest, CountsIncludeHiddenLayers) {
    JwcFixture f = Drawing();
    f.GroupShow.fill(0);
    f.Lines.push_back({0, 0, 1, 1, 2, 3, 0x12});
    f.Lines.push_back({0, 0, 1, 1, 5, 3, 0x13});
    f.Arcs.push_back({0, 0, 1, 10000, 0, 0, 0, 5, 4, 0x12});
    f.Points.push_back({0, 0, 0x22, 3});
    f.AddText({0, 0, 1, 0, 0, 5, 0x12}, "x");
    f.AddText({0, 0, 1, 0, 0, 2, 0x12}, "x");
    f.AddText({0, 0, 1, 0, 0, 2, 0x12}, "y");
    f.Block2[4] = "1";
    f.VirtualLayer[1] = 0x12;
    Load(f);
    int32_t lines = 0, arcs = 0, points = 0, vpoints = 0, texts = 0;
    jwc_.CountByLayer(-1, -1, lines, arcs, points, vpoints, texts);
    EXPECT_EQ((std::array{lines, arcs, points, vpoints, texts}), (std::array{2, 1, 1, 1, 3}));
    jwc_.CountByLayer(1, 2, lines, arcs, points, vpoints, texts);
    EXPECT_EQ((std::array{lines, arcs, points, vpoints, texts}), (std::array{1, 1, 0, 1, 3}));
    jwc_.CountByLayer(-1, 3, lines, arcs, points, vpoints, texts);
    EXPECT_EQ((std::array{lines, arcs, points, vpoints, texts}), (std::array{1, 0, 0, 0, 0}));
    // The 9s show that results which do not apply are set to 0 rather than left as they were.
    int32_t fourth = 9, fifth = 9;
    jwc_.CountByColor(3, lines, arcs, points, fourth, fifth);
    EXPECT_EQ((std::array{lines, arcs, points, fourth, fifth}), (std::array{2, 0, 1, 0, 0}));
    int32_t third = 9;
    // For texts the text kind is compared in place of a line type, so the one text of kind 5 is
    // counted along with the line and the arc of type 5.
    jwc_.CountByLineType(5, lines, arcs, third, fourth, texts);
    EXPECT_EQ((std::array{lines, arcs, third, fourth, texts}), (std::array{1, 1, 0, 0, 1}));
    // Equal texts share one entry, in order of first appearance: "x" is counted twice and "y"
    // once.
    jwc_.ListTexts();
    ASSERT_EQ(NameTallyCount, 2);
    EXPECT_EQ(NameTally[0].Name, "x");
    EXPECT_EQ(NameTally[0].Count1, 2);
    EXPECT_EQ(NameTally[1].Count1, 1);
}

class LegacyPickTest : public LegacyAnalysisTest {
protected:
    // The base SetUp has to run first because it creates GraAttribute. The layer states are
    // applied after loading, and the picks rely on them to pass over the hidden layer 0x02. Line
    // type 9 marks the auxiliary line, which SetShowAux(0) hides.
    void SetUp() override {
        LegacyAnalysisTest::SetUp();
        JwcFixture f = Drawing();
        f.Lines.push_back({0, 0, 100, 0, 9, 1, 0x00});   // auxiliary
        f.Lines.push_back({0, 10, 100, 10, 1, 1, 0x01}); // index 1
        f.Arcs.push_back({50, 50, 10, 10000, AngleWord(0), AngleWord(90), 0, 1, 1, 0x00});
        f.Arcs.push_back({200, 200, 10, 10000, AngleWord(30), AngleWord(30), 0, 1, 1, 0x00});
        f.Points.push_back({0, 0, 0x00, 9}); // a point of colour 9
        f.Points.push_back({70, 10, 0x02, 1});
        f.Block2[4] = "1";
        f.VirtualX[1] = 20;
        f.VirtualY[1] = 10;
        // Width and height are in tenths of a millimetre: 20 is 2 mm and 30 is 3 mm. Texts of kind
        // 3 use this entry.
        f.Styles[3] = {1, 20, 30, 0};
        f.AddText({300, 300, 320, 300, 0, 3, 0x00}, "t");
        f.AddText({400, 300, 420, 300, 0, 3, 0x00, kVertical}, "v");
        f.AddText({500, 300, 520, 300, 0, 200, 0x00}, "no style");
        f.LayerShow[0x02] = 0;
        Load(f);
        jwc_.ApplyLayerAttributes();
        GraAttribute->SetShowAux(0);
    }
    static constexpr uint8_t kVertical = 0x20;
    int32_t kind = -1, index = -1;
};

// The kinds returned are 1 line, 2 arc, 3 point, 4 virtual point and 5 text. A miss sets kind and
// index to 0 instead of keeping the previous hit.
TEST_F(LegacyPickTest, SearchOrderAndFilters) {
    // The colour-9 point on the hidden auxiliary line is found; the line is not.
    EXPECT_TRUE(jwc_.FindElementAt(kind, index, 0.5, 0, 1));
    EXPECT_EQ((std::pair{kind, index}), (std::pair{3, 0}));
    EXPECT_FALSE(jwc_.FindElementAt(kind, index, 50, 0, 1));
    EXPECT_EQ((std::pair{kind, index}), (std::pair{0, 0}));
    // A virtual point before the line it lies on, numbered by its slot.
    EXPECT_TRUE(jwc_.FindElementAt(kind, index, 20, 10, 1));
    EXPECT_EQ((std::pair{kind, index}), (std::pair{4, 1}));
    // The point on a hidden layer is passed over; the line under it is found.
    EXPECT_TRUE(jwc_.FindElementAt(kind, index, 70, 10, 1));
    EXPECT_EQ((std::pair{kind, index}), (std::pair{1, 1}));
    EXPECT_TRUE(jwc_.FindElementAt(kind, index, 60, 50, 0.5));
    EXPECT_EQ((std::pair{kind, index}), (std::pair{2, 0}));
    // (190, 200) lies opposite the 0 degree point of the second arc. It is hit because start and
    // end are both 30 degrees, which makes the arc a full circle.
    EXPECT_TRUE(jwc_.FindElementAt(kind, index, 190, 200, 0.5)); // the full circle
    EXPECT_EQ((std::pair{kind, index}), (std::pair{2, 1}));
    GraAttribute->SetShowAux(1);
    EXPECT_TRUE(jwc_.FindElementAt(kind, index, 50, 0, 1));
    EXPECT_EQ((std::pair{kind, index}), (std::pair{1, 0}));
}

// The box rises from the base line at y = 300. The horizontal text is hit at 302.9, just below its
// 3 mm, while the vertical one is missed at 302.5 and hit at 301.9.
TEST_F(LegacyPickTest, TextBoxHeightFromTheStyle) {
    // Height 3 mm; a vertical text uses the width, 2 mm.
    EXPECT_TRUE(jwc_.FindElementAt(kind, index, 310, 2.9 + 300, 0.01));
    EXPECT_EQ((std::pair{kind, index}), (std::pair{5, 0}));
    EXPECT_FALSE(jwc_.FindElementAt(kind, index, 410, 302.5, 0.01));
    EXPECT_TRUE(jwc_.FindElementAt(kind, index, 410, 301.9, 0.01));
    EXPECT_EQ(index, 1);
    // No style: a box of no height, found only on its base line.
    EXPECT_FALSE(jwc_.FindElementAt(kind, index, 510, 300.5, 0.01));
    EXPECT_TRUE(jwc_.FindElementAt(kind, index, 510, 300, 0.01));
    EXPECT_EQ(index, 2);
}

// The snap returns the exact stored point and not the cursor position: (99, 10.2) yields the line
// end (100, 10). For an arc the point is calculated, hence the tolerance. A miss sets x and y to
// 0.
TEST_F(LegacyPickTest, SnapPoints) {
    double x = -1, y = -1;
    EXPECT_TRUE(jwc_.FindSnapPointAt(kind, index, 99, 10.2, 2, x, y));
    EXPECT_EQ((std::array{double(kind), x, y}), (std::array{1.0, 100.0, 10.0}));
    EXPECT_TRUE(jwc_.FindSnapPointAt(kind, index, 20.5, 10, 1, x, y));
    EXPECT_EQ((std::array{double(kind), x, y}), (std::array{4.0, 20.0, 10.0}));
    EXPECT_TRUE(jwc_.FindSnapPointAt(kind, index, 60, 50.2, 0.5, x, y));
    EXPECT_EQ(kind, 2);
    EXPECT_NEAR(x, 60, 1e-9);
    EXPECT_NEAR(y, 50, 1e-9);
    EXPECT_FALSE(jwc_.FindSnapPointAt(kind, index, 1000, 1000, 1, x, y));
    EXPECT_EQ((std::array{x, y}), (std::array{0.0, 0.0}));
}

// Picks use coordinates divided by the scale, so the line ends at 50 and nothing is found at 90.
// The text's base line moves from y = 50 to 25. With its undivided height of 2 the box reaches 27
// and includes 26.5; a divided height would end at 26 and miss it.
TEST_F(LegacyAnalysisTest, SymbolPicksInDividedCoordinates) {
    JwkFixture s;
    s.Scale = "2";
    s.Lines.push_back({0, 0, 100, 0});
    s.AddText({0, 50, 40, 50, 0, 1}, "t");
    s.WriteTo(folder_ / "s.jwk");
    ASSERT_TRUE(jwk_.LoadFromFile(folder_ / "s.jwk"));
    jwk_.ApplyLayerAttributes();
    int32_t kind = 0, index = 0;
    double x = 0, y = 0;
    EXPECT_TRUE(jwk_.FindSnapPointAt(kind, index, 49, 0, 2, x, y));
    EXPECT_EQ((std::array{double(kind), x, y}), (std::array{1.0, 50.0, 0.0}));
    EXPECT_FALSE(jwk_.FindElementAt(kind, index, 90, 0, 2));
    // Texts are kind 4 in a symbol; the box height (2 mm of kind 1) is not divided.
    EXPECT_TRUE(jwk_.FindElementAt(kind, index, 10, 26.5, 0.01));
    EXPECT_EQ(kind, 4);
    jwk_.ClearAll();
    EXPECT_FALSE(jwk_.FindElementAt(kind, index, 10, 26.5, 0.01));
}

} // namespace
