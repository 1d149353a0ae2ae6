// The element drawers: colours, pens, fonts and geometry each element hands the renderer, as they lie
// and through a placement, against the recording canvas.
#include "jww/JwwDrawers.h"

#include "foundation/UnitGra.h"
#include "foundation/UnitGra_text.h"
#include "foundation/graph_f.h"
#include "foundation/jwwtype.h"
#include "jww/JwwImageText.h"
#include "support/GuiApp.h"
#include "support/JwwFixture.h"
#include "support/JwwModelBuilder.h"
#include "support/RenderFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

using namespace karvo;
using namespace karvo::test;

namespace {

// Passed as the colour override, this leaves the element the colour it gets from its pen, its own
// colour or its layer's state. The tests that pass a colour such as 0x0000FF instead expect it to
// replace that one.
constexpr int32_t kKeep = -1;

// A horizontal text 100 units long on group 0, layer 1, with line type 1 and pen 2. Tests that
// compare with pen colour 2 depend on that pen.
TEntJwwMoji TextAt(double x, double y, std::string text, double size = 10) {
    TEntJwwMoji t;
    t.Base = BaseOn(0, 1, 1, 2);
    t.StartX = x;
    t.StartY = y;
    t.EndX = x + 100;
    t.EndY = y;
    t.SizeX = t.SizeY = size;
    t.FontName = "MS Gothic";
    t.Text = std::move(text);
    return t;
}

// Everything the text calls wrote, in order.
std::string Written(const TRecordingCanvas& canvas) {
    // The pieces are joined, so a test does not depend on how many TextOut calls the renderer
    // splits a text into. An empty result means that no text was written.
    std::string text;
    for (const TCanvasCall* call : canvas.All(TCanvasCallKind::TextOut))
        text += call->Text;
    return text;
}

// Orders corners by X, then Y, so that two outlines compare equal whichever corner they start from
// and whichever way round they run. The points are taken by value, which leaves the recorded call
// as it was.
std::vector<TPixelPoint> Sorted(std::vector<TPixelPoint> points) {
    std::sort(points.begin(), points.end(),
              [](const TPixelPoint& a, const TPixelPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    return points;
}

// Builds a placement that scales and turns about the origin and then moves to (x0, y0). With (100,
// 50), scale 2 and 90 degrees the matrix is 0, -2, 2, 0, so the point (10, 0) goes to (100, 70).
// The angle is given in degrees.
TJwwDrawTransform Placement(double x0, double y0, double scale, double degrees, bool ownLayer = false) {
    const double c = std::cos(Degrees(degrees)) * scale, s = std::sin(Degrees(degrees)) * scale;
    return {ownLayer, 1, x0, y0, c, -s, s, c};
}

class DrawersTest : public RenderTest {
protected:
    // googletest calls just this override, so the base fixture has to be set up by hand here
    // before the Qt application is ensured.
    void SetUp() override {
        RenderTest::SetUp();
        EnsureGuiApp();
    }
    // A picture of w x h pixels in the test folder.
    std::string Picture(int w, int h) {
        // The size is part of the name, so pictures of different sizes can lie side by side in the
        // folder of one test.
        const std::string path = folder_.File("img" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(0x00FF00);
        image.save(QString::fromStdString(path), "PNG");
        return path;
    }

    JwwTestFolder folder_;
    // One scale for each of 16 layer groups, all different, so the value found in GroupScale tells
    // which group was read. Neither 1 nor 7 is among them: 1 marks the fallback and 7 an untouched
    // value in the group scale test.
    std::array<double, 16> scales_{5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
    // Members are initialised in the order of their declaration, so scales_ has to stay above the
    // drawer that is built from it.
    TJwwElementDrawer drawer_{TJwwGroupScales(scales_)};
};

TEST(JwwImagePath, TempPrefixInAnyCaseOnlyAtTheStart) {
    // TempFolder is global, so the old value is kept and put back at the end. Otherwise later
    // tests would resolve paths against the folder set here.
    const std::string saved = TempFolder;
    TempFolder = "/tmp/karvo-x/";
    struct Case {
        const char* path;
        const char* resolved;
    };
    // The prefix needs both percent signs and has to open the path: "%temp" and "c:\%temp%a.bmp"
    // come back as they were. The folder already ends in a slash, so the file name is joined
    // straight on to it.
    const Case cases[] = {
        {"%temp%a.bmp", "/tmp/karvo-x/a.bmp"},
        {"%TEMP%a.bmp", "/tmp/karvo-x/a.bmp"},
        {"%TeMp%a.bmp", "/tmp/karvo-x/a.bmp"},
        {"c:\\%temp%a.bmp", "c:\\%temp%a.bmp"},
        {"%temp", "%temp"},
        {"a.bmp", "a.bmp"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch and still reaches the
    // line that restores TempFolder.
    for (const Case& c : cases)
        EXPECT_EQ(ResolveJwwImagePath(c.path), c.resolved) << c.path;
    TempFolder = saved;
}

TEST(JwwImageText, DrawersAndExplosionReadTheNumbers) {
    TJwwImageNumbers image;
    ASSERT_TRUE(ReadJwwImageText("^@BMa.bmp,40", image));
    EXPECT_EQ(image.Path, "a.bmp");
    // Given counts the numbers written in the text, not the values filled in by default: here it
    // is 1 although six values are set.
    EXPECT_EQ(image.Given, 1);
    EXPECT_EQ(image.Values, (std::array<double, 6>{40, 40, 0, 0, 1, 0})); // the height takes the width
    ASSERT_TRUE(ReadJwwImageText("^@BMa.bmp,1,2,3,4,5,6,7", image));
    EXPECT_EQ(image.Given, 7);
    EXPECT_EQ(image.Values[5], 0); // the sixth is the rest of the text, "6,7"
    // This reader cuts at the sixth comma too, so the 7 is left out: six numbers are counted and
    // the sixth reads as 6 instead of failing on "6,7".
    ASSERT_TRUE(ReadJwwImageFields("^@BMa.bmp,1,2,3,4,5,6,7", image));
    EXPECT_EQ(image.Given, 6);
    EXPECT_EQ(image.Values[5], 6);
    // An image text needs the whole prefix at its very start and a comma after the path. The comma
    // is enough, even with no path and no number, as "^@BM," shows.
    EXPECT_FALSE(ReadJwwImageText("^@BMa.bmp", image));
    EXPECT_FALSE(ReadJwwImageText("^@Bx,1", image));
    EXPECT_TRUE(IsJwwImageText("^@BM,"));
    EXPECT_FALSE(IsJwwImageText("x^@BM,1"));
}

TEST_F(DrawersTest, ImageWithOneNumberFitsItsWidth) {
    const std::string wide = Picture(16, 8);
    drawer_.DrawImage(canvas, true, kKeep, TextAt(100, 100, "^@BM" + wide + ",40"));
    const TCanvasCall* call = canvas.Nth(TCanvasCallKind::DrawImage, 0);
    // Nth gives null when there is no such call, so the ASSERT stops the test before the pointer
    // is used. World y 100 is pixel row 900 here. The 16 x 8 picture at width 40 is 40 * 8 / 16 =
    // 20 high, which puts its top at 880.
    ASSERT_NE(call, nullptr);
    // The box (100, 100)-(140, 140), its height then taken from the picture's proportions.
    EXPECT_EQ(call->Dest, (TPixelBox{100, 880, 40, 20}));
    // Through a placement even one number goes into the whole box.
    canvas.Clear();
    drawer_.DrawImageTransformed(canvas, true, kKeep, TextAt(100, 100, "^@BM" + wide + ",40"),
                                 Placement(0, 0, 1, 0));
    call = canvas.Nth(TCanvasCallKind::DrawImage, 0);
    ASSERT_NE(call, nullptr);
    // The missing height takes the width, so the box is 40 x 40 and its top lies at 1000 - 140 =
    // 860. The proportions of the picture play no part here.
    EXPECT_EQ(call->Dest, (TPixelBox{100, 860, 40, 40}));
}

TEST_F(DrawersTest, ImageWithTrimmingAndAngle) {
    const std::string square = Picture(10, 10);
    const TEntJwwMoji text = TextAt(500, 500, "^@BM" + square + ",100,50,0,0,1,90");
    drawer_.DrawImage(canvas, true, kKeep, text);
    const TCanvasCall* call = canvas.Nth(TCanvasCallKind::DrawImage, 0);
    ASSERT_NE(call, nullptr);
    // The angle is handed over separately and Dest stays the unturned box: 100 x 50 pixels
    // standing on row 500, hence the top at 450.
    EXPECT_EQ(call->Angle, 90);
    EXPECT_EQ(call->Dest, (TPixelBox{500, 450, 100, 50}));

    // Simple display: the hatched frame turned about the start point.
    canvas.Clear();
    drawer_.DrawImage(canvas, false, kKeep, text);
    const TCanvasCall* frame = canvas.Nth(TCanvasCallKind::Polygon, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Brush.Style, TBrushStyle::BDiagonal);
    EXPECT_EQ(frame->Brush.Color, GraAttribute->GetPenColor(2));
    // The frame has its turn worked into the corners. In world units (100, 0) turns to (0, 100)
    // and (0, 50) to (-50, 0) about the start (500, 500). With y pointing down in pixels this
    // gives row 400 and column 450.
    const std::vector<TPixelPoint> corners{{500, 500}, {500, 400}, {450, 400}, {450, 500}};
    EXPECT_EQ(Sorted(frame->Points), Sorted(corners));
    // With an override both the pen and the hatch take it.
    canvas.Clear();
    drawer_.DrawImage(canvas, false, 0x0000FF, text);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Brush.Color, 0x0000FFu);
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::Polygon, 0)->Pen.Color, 0x0000FFu);
}

TEST_F(DrawersTest, ImageInsideATurnedInsertKeepsItsSizeAndTurnsItsAngle) {
    struct Case {
        const char* numbers;
        const char* expected; // the same image placed by hand
    };
    // The insert's 90 degrees are added to the image's own angle and wrapped at 360: none becomes
    // 90, and 300 + 90 = 390 becomes 30. The size stays 100 x 50.
    const Case cases[] = {{",100,50", ",100,50,0,0,1,90"}, {",100,50,0,0,1,300", ",100,50,0,0,1,30"}};
    for (const Case& c : cases) {
        TRecordingCanvas turned, byHand;
        // In simple display just the frame is drawn, so a.bmp does not have to exist. The
        // placement carries the start from (0, 0) to (500, 500), where the image placed by hand
        // lies.
        drawer_.DrawImageTransformed(turned, false, kKeep, TextAt(0, 0, std::string("^@BMa.bmp") + c.numbers),
                                     Placement(500, 500, 1, 90));
        drawer_.DrawImage(byHand, false, kKeep, TextAt(500, 500, std::string("^@BMa.bmp") + c.expected));
        ASSERT_EQ(turned.Count(TCanvasCallKind::Polygon), 1u) << c.numbers;
        EXPECT_EQ(Sorted(turned.Nth(TCanvasCallKind::Polygon, 0)->Points),
                  Sorted(byHand.Nth(TCanvasCallKind::Polygon, 0)->Points))
            << c.numbers;
    }
}

TEST_F(DrawersTest, NotAnImageTextDrawsNothingAsImage) {
    drawer_.DrawImage(canvas, false, kKeep, TextAt(0, 0, "^@BMno comma"));
    drawer_.DrawImageTransformed(canvas, false, kKeep, TextAt(0, 0, "plain"), Placement(0, 0, 1, 0));
    EXPECT_EQ(canvas.DrawCount(), 0u);
    // ... and an image text draws nothing as text.
    drawer_.DrawText(canvas, false, kKeep, TextAt(100, 100, "^@BMa.bmp,10"));
    drawer_.DrawTextTransformed(canvas, false, kKeep, TextAt(100, 100, "^@BMa.bmp,10"),
                                Placement(0, 0, 1, 0));
    EXPECT_EQ(canvas.DrawCount(), 0u);
    // Without a comma the prefix does not make an image text, so the string is written out whole,
    // prefix included.
    drawer_.DrawText(canvas, false, kKeep, TextAt(100, 100, "^@BMno comma"));
    EXPECT_EQ(Written(canvas), "^@BMno comma");
}

TEST_F(DrawersTest, SolidColours) {
    const TColor own = 0x336699;
    struct Case {
        uint16_t pen;
        int32_t layerState;
        int32_t override;
        TColor expected;
    };
    // Pen 10 gives the solid its own colour, while pen 3 takes the colour from the pen table.
    // Layer state 2 turns either of them grey and state 3 gives the background colour. An override
    // takes the place of the solid's own colour.
    const Case cases[] = {
        {10, 1, kKeep, own},
        {10, 2, kKeep, GraAttribute->GetGrayColor()},
        {10, 3, kKeep, GraAttribute->GetBackColor()},
        {10, 1, 0x00FF00, 0x00FF00},
        {3, 1, kKeep, GraAttribute->GetPenColor(3)},
        {3, 2, kKeep, GraAttribute->GetGrayColor()},
    };
    TEntJwwSolid solid{BaseOn(0, 4), 100, 100, 200, 100, 200, 200, 100, 200, own};
    for (const Case& c : cases) {
        // The solid lies on group 0, layer 4, so this is the layer whose state decides its colour.
        GraAttribute->SetLayerState(4, c.layerState);
        solid.Base.PenColor = c.pen;
        canvas.Clear();
        drawer_.DrawSolid(canvas, false, c.override, solid);
        const TCanvasCall* fill = canvas.Nth(TCanvasCallKind::Polygon, 0);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->Brush.Style, TBrushStyle::Solid);
        EXPECT_EQ(fill->Brush.Color, c.expected) << c.pen << " " << c.layerState;
        // The outline has to match the fill, or the solid would show an edge in another colour.
        EXPECT_EQ(fill->Pen.Color, c.expected) << c.pen << " " << c.layerState;
    }
    // The corners are gathered in global lists. They must be empty again afterwards, or the next
    // polygon would start with the corners of this one.
    EXPECT_TRUE(WorldPoints.empty());
    EXPECT_EQ(WorldPointCount, 0);
}

TEST_F(DrawersTest, ArcSolidGoesToTheArcSolidRenderer) {
    // Line type 101 makes this an arc solid: the corner fields then hold the centre (500, 500),
    // the radius 50 and the further arc values, in the order GraArcSolid takes them.
    const TEntJwwSolid disc{BaseOn(0, 1, 101), 500, 500, 50, 1, 0, 0, 0, 100, 0};
    drawer_.DrawSolid(canvas, false, kKeep, disc);
    TRecordingCanvas direct;
    GraSetEntityPen(direct, 1, 1, 1, 0);
    // The reference sets its pen and brush before it draws, since the calls are compared together
    // with their drawing state. The code 101 goes to GraArcSolid alone, not to the pen or the
    // brush.
    GraSetEntityBrush(direct, 1, 1, 1);
    GraArcSolid(direct, 101, 500, 500, 50, 1, 0, 0, 0, 100);
    EXPECT_EQ(DescribeCalls(canvas.Calls()), DescribeCalls(direct.Calls()));
    // Two empty recordings would also compare equal, so this makes sure that something was drawn.
    EXPECT_GT(canvas.DrawCount(), 0u);
    // Through an insert of scale 2 the disc doubles.
    canvas.Clear();
    // The offset of -500 holds the centre in place: 500 * 2 - 500 = 500. The radius grows from 50
    // to 100, so the disc reaches from 400 to 600.
    drawer_.DrawSolidTransformed(canvas, false, kKeep, disc, Placement(-500, -500, 2, 0));
    const TCanvasCall* fill = canvas.Nth(TCanvasCallKind::Polygon, 0);
    ASSERT_NE(fill, nullptr);
    const auto [minX, maxX] = std::minmax_element(fill->Points.begin(), fill->Points.end(),
                                                  [](auto& a, auto& b) { return a.X < b.X; });
    EXPECT_EQ(minX->X, 400);
    EXPECT_EQ(maxX->X, 600);
}

TEST_F(DrawersTest, LineWidthFromTheElementOrItsPen) {
    // At 20 pixels per millimetre the two widths come out as 7 and 5 pixels. At one pixel per
    // millimetre both would be thinner than a pixel and could not be told apart.
    SetTestView(0, 0, 20, 1000, 1000);
    GraAttribute->SetDrawMode(1);
    GraAttribute->SetPen(2, 0x112233, 0.25, 0.1);
    TEntJwwSen line{BaseOn(0, 1, 1, 2), 1, 1, 10, 10};
    // The element's width is in hundredths of a millimetre. A width of 0 means that the width of
    // its pen counts instead.
    line.Base.PenWidth = 35;
    drawer_.DrawLine(canvas, true, kKeep, line);
    line.Base.PenWidth = 0;
    drawer_.DrawLine(canvas, true, kKeep, line);
    drawer_.DrawLineTransformed(canvas, true, 0xABCDEF, line, Placement(0, 0, 1, 0));
    const auto lines = canvas.All(TCanvasCallKind::LineTo);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->Pen.Width, 7); // 0.35 mm at 20 pixels per millimetre
    EXPECT_EQ(lines[1]->Pen.Width, 5); // the pen's 0.25 mm
    EXPECT_EQ(lines[1]->Pen.Color, 0x112233u);
    EXPECT_EQ(lines[2]->Pen.Color, 0xABCDEFu);
}

TEST_F(DrawersTest, LineThroughAPlacement) {
    const TEntJwwSen line{BaseOn(0, 1), 0, 0, 10, 0};
    // The end (10, 0) is doubled, turned to (0, 20) and moved to (100, 70), which is pixel row
    // 930. The start lands on the insert point, row 950.
    drawer_.DrawLineTransformed(canvas, false, kKeep, line, Placement(100, 50, 2, 90));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, (TPixelPoint{100, 950}));
    EXPECT_EQ(lines[0].second, (TPixelPoint{100, 930}));
}

TEST_F(DrawersTest, PointsCarryTheirSymbolOnlyForLineType100) {
    struct Case {
        uint8_t lineType;
        int32_t code;
        double angle, scale;
    };
    // The point below carries code 3, angle 0.5 and scale 2 in both rows. With line type 1 these
    // must be ignored and the neutral values 0, 0 and 1 handed on.
    const Case cases[] = {{100, 3, 0.5, 2}, {1, 0, 0, 1}};
    for (const Case& c : cases) {
        TEntJwwTen point{BaseOn(0, 1, c.lineType, 2), 500, 500, 0, 3, 0.5, 2};
        point.Base.PenWidth = 40;
        TRecordingCanvas drawn, direct;
        drawer_.DrawPoint(drawn, false, kKeep, point);
        GraPointEntity(direct, 0, c.code, 500, 500, c.angle, c.scale, 1, 2, kKeep, 40);
        EXPECT_EQ(DescribeCalls(drawn.Calls()), DescribeCalls(direct.Calls())) << int(c.lineType);
    }
    // Inside a turned insert a symbol point keeps code and scale and turns with it: the same as the
    // point turned by hand.
    const TEntJwwTen symbol{BaseOn(0, 1, 100, 2), 10, 0, 0, 3, 0.5, 2};
    // Angles of points are in radians, so the quarter turn of the insert is added as pi / 2. The
    // position (10, 0) turns to (0, 10) and moves to (500, 510).
    const TEntJwwTen byHand{BaseOn(0, 1, 100, 2), 500, 510, 0, 3, 0.5 + std::numbers::pi / 2, 2};
    TRecordingCanvas turned, expected;
    drawer_.DrawPointTransformed(turned, false, kKeep, symbol, Placement(500, 500, 1, 90));
    drawer_.DrawPoint(expected, false, kKeep, byHand);
    EXPECT_EQ(DescribeCalls(turned.Calls()), DescribeCalls(expected.Calls()));
}

TEST_F(DrawersTest, TextStyleFromTheTextType) {
    struct Case {
        int32_t type;
        int32_t weight;
        bool italic;
    };
    // The ten-thousands of the text type carry the style: 1 is italic, 2 is bold and 3 is both.
    // 9999 is just below the first step and stays plain.
    const Case cases[] = {{20000, 700, false}, {10000, 400, true}, {30000, 700, true}, {9999, 400, false}};
    for (const Case& c : cases) {
        TEntJwwMoji text = TextAt(100, 100, "A");
        text.TextType = c.type;
        canvas.Clear();
        drawer_.DrawText(canvas, false, kKeep, text);
        const TCanvasCall* out = canvas.Nth(TCanvasCallKind::TextOut, 0);
        ASSERT_NE(out, nullptr) << c.type;
        // Whatever is not bold counts as 400, so the test does not depend on the exact weight the
        // font holds for normal text.
        EXPECT_EQ(out->Font.Weight == 700 ? 700 : 400, c.weight) << c.type;
        EXPECT_EQ(out->Font.Italic, c.italic) << c.type;
    }
}

TEST_F(DrawersTest, VerticalTextUsesTheVerticalFaceAndExchangesItsSizes) {
    TEntJwwMoji text = TextAt(100, 500, "AB");
    // This flag marks a vertical text. The drawer answers it by putting "@" before the font name,
    // which selects the vertical face.
    text.Base.Flags = 0x20;
    // The two sizes differ on purpose: with the equal sizes from TextAt, swapping them would go
    // unnoticed. The reference call below expects SizeX before SizeY.
    text.SizeX = 8;
    text.SizeY = 20;
    drawer_.DrawText(canvas, false, 0x00FF00, text);
    TRecordingCanvas direct;
    GraSetEntityPen(direct, 1, 2, 1, 0);
    // The override reaches both the pen and the font. It is set after GraSetEntityPen so that it
    // replaces the colour of pen 2.
    direct.Pen.Color = direct.Font.Color = 0x00FF00;
    GraTextEntity(direct, 0, "@MS Gothic", 100, 500, 200, 500, 8, 20, 0, "AB");
    EXPECT_EQ(DescribeCalls(canvas.Calls()), DescribeCalls(direct.Calls()));
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::TextOut, 0)->Font.Face, "@MS Gothic");
    EXPECT_EQ(canvas.Nth(TCanvasCallKind::TextOut, 0)->Font.Color, 0x00FF00u);
}

TEST_F(DrawersTest, TextsSetTheScaleOfTheirGroup) {
    TEntJwwMoji text = TextAt(100, 500, "%SS");
    text.Base.LayerGroup = 2;
    drawer_.DrawText(canvas, false, kKeep, text);
    // Group 2 is the third entry of scales_, which is 20.
    EXPECT_EQ(GroupScale, 20);
    // Through a placement only contents that keep their own layers set it.
    GroupScale = 7;
    // Without its own layers the content leaves GroupScale alone, so the marker 7 set just before
    // has to survive.
    drawer_.DrawTextTransformed(canvas, false, kKeep, text, Placement(0, 0, 1, 0, false));
    EXPECT_EQ(GroupScale, 7);
    drawer_.DrawTextTransformed(canvas, false, kKeep, text, Placement(0, 0, 1, 0, true));
    EXPECT_EQ(GroupScale, 20);
    text.Base.LayerGroup = 300; // damaged: scale 1
    drawer_.DrawText(canvas, false, kKeep, text);
    EXPECT_EQ(GroupScale, 1);
}

TEST_F(DrawersTest, DimensionParts) {
    TEntJwwElementLists lists;
    // dim refers to the dimension stored inside lists, so the changes below act on the stored
    // element and lists has to outlive it.
    TEntJwwSunpo& dim = ListBuilder(lists).Dimension(BaseOn(0, 1), 100, 100, 300, 100, "200");
    dim.Text.SizeX = dim.Text.SizeY = 10;
    dim.AuxLine1 = TEntJwwSen{BaseOn(0, 1), 100, 50, 100, 100};
    dim.AuxLine2 = TEntJwwSen{BaseOn(0, 1, 9), 300, 50, 300, 100}; // auxiliary line type
    dim.Point1 = TEntJwwTen{BaseOn(0, 1), 100, 100, 0, 0, 0, 1};
    dim.Point2 = TEntJwwTen{BaseOn(0, 1, 1, 9), 300, 100, 0, 0, 0, 1}; // auxiliary pen
    dim.Point3 = dim.Point4 = dim.Point1;
    struct Case {
        uint16_t sxf;
        bool hideAux;
        size_t lines;
    };
    // SXF mode 0: the dimension line alone; otherwise also the auxiliary lines, less the auxiliary one
    // while auxiliary parts are hidden.
    const Case cases[] = {{0, false, 1}, {1, false, 3}, {1, true, 2}};
    // In SXF mode 1 the dimension line and two auxiliary lines make 3. Hiding auxiliary parts
    // drops AuxLine2 with its line type 9, which leaves 2. The points add no LineTo to these
    // counts.
    for (const Case& c : cases) {
        dim.SxfMode = c.sxf;
        canvas.Clear();
        drawer_.DrawDimension(canvas, false, c.hideAux, kKeep, dim);
        EXPECT_EQ(canvas.Count(TCanvasCallKind::LineTo), c.lines) << c.sxf << c.hideAux;
        EXPECT_EQ(Written(canvas), "200");
        TRecordingCanvas transformed;
        // A placement that changes nothing must give the same calls as drawing directly, so both
        // paths have to follow the same rules for hiding parts.
        drawer_.DrawDimensionTransformed(transformed, false, c.hideAux, kKeep, dim, Placement(0, 0, 1, 0));
        EXPECT_EQ(DescribeCalls(transformed.Calls()), DescribeCalls(canvas.Calls())) << c.sxf << c.hideAux;
    }
    // A value text in the auxiliary pen is hidden with the auxiliary parts.
    dim.Text.Base.PenColor = 9;
    canvas.Clear();
    drawer_.DrawDimension(canvas, false, true, kKeep, dim);
    EXPECT_EQ(Written(canvas), "");
}

TEST_F(DrawersTest, DimensionValueInsideInserts) {
    TEntJwwElementLists lists;
    TEntJwwSunpo& dim = ListBuilder(lists).Dimension(BaseOn(3, 1), 0, 0, 100, 0, "stored", 2);
    dim.Text.SizeX = dim.Text.SizeY = 10;
    // The expected value for the line from (0, 0) to (100, 0) in group 3, whose scale is 30, under
    // a matrix that doubles. The offset is left at 0 here, because moving a line does not change
    // its length.
    const std::string doubled = FormatDimensionValue(2, 0, 0, 0, 100, 0, 30, 1, 0, 0, 2, 0, 0, 2);
    // If the worked-out value happened to read "stored", the rows below could not tell the two
    // cases apart.
    ASSERT_NE(doubled, "stored");
    struct Case {
        uint16_t flags;
        TJwwDrawTransform at;
        std::string shown;
    };
    const Case cases[] = {
        {2, Placement(100, 50, 1, 0), "stored"}, // moved only: the stored text
        {2, Placement(100, 50, 2, 0), doubled},  // scaled: worked out again
        {0, Placement(100, 50, 2, 0), "stored"}, // scaled, but the value does not follow the line
    };
    for (const Case& c : cases) {
        // In a dimension the PenWidth of the text holds flags, not a width. The value 2 lets the
        // text follow the length of the line.
        dim.Text.Base.PenWidth = c.flags;
        canvas.Clear();
        drawer_.DrawDimensionTransformed(canvas, false, false, kKeep, dim, c.at);
        EXPECT_EQ(Written(canvas), c.shown) << c.flags << " " << c.at.A;
        const TCanvasCall* line = canvas.Nth(TCanvasCallKind::LineTo, 0);
        ASSERT_NE(line, nullptr);
        // The line starts at the origin of the definition, which lands on the insert point (100,
        // 50) at either scale, hence the same pixel (100, 950) in each row.
        EXPECT_EQ(line->Points[0], (TPixelPoint{100, 950}));
    }
}

} // namespace
