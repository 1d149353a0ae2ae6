// The conversion of a JWC drawing into a JWW drawing: every header item, the layer tables, pens,
// line types, SXF tables and text kinds, the elements moved to the paper's centre, the errors that
// stop it, and the drawing written by the JWW writer and read back.
#include "legacy/jwtrans.h"

#include "jww/jwwunit.h"
#include "support/JwTransFixture.h"
#include "support/JwcModelBuilder.h"
#include "support/JwwFixture.h"
#include "support/JwwModelCompare.h"

#include <gtest/gtest.h>

#include <limits>

using namespace karvo;
using namespace karvo::test;
using namespace std::string_literals;

namespace {

// Converts one richly filled JWC drawing into a JWW drawing and checks the result item by item.
// FillDrawing plants values that are easy to tell apart in the numbered header blocks, styles,
// groups and layers; the fixture calls it once and a test then alters single fields.
// ConvertJwcToJww reads jwc_ and writes jww_, with ColorSet and FontName of trans_ as further
// input. The sheet is A4, so coordinates shift by 148.5 and 105. Later tests write the drawing and
// read it back, or damage one header value at a time and expect a refusal.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) {
    // Red is the lowest byte and blue the highest of the three: Rgb(0, 255, 255) is 65280 +
    // 16711680 = 16776960.
    return r + 256 * g + 65536 * b;
}

// A JWC drawing on A4 whose header blocks hold a recognisable value wherever the JWW header takes one.
void FillDrawing(TJwcData& jwc) {
    PrepareDrawing(jwc);
    TEntJwcHeader& h = jwc.Header;
    // Title and comment are 32 bytes each, one padded with NULs and the other with blanks. The s
    // suffix makes the literal a std::string, so the NULs can be appended.
    h.Title = "title"s + std::string(27, '\0');
    h.Comment = "memo" + std::string(28, ' ');
    h.PaperCode() = 4;
    // The number of the current text style; style 2 below supplies the current text size, spacing
    // and pen of the JWW header.
    h.Block2[5].Int = 2;
    h.Block2[6].Int = 6;
    h.Block2[7].Int = 1;
    h.Block2[8].Int = 2;
    h.Block2[10].Int = 37;
    h.Block2[18].Int = 3600;
    h.Block2[25].Real = 2.5f;
    // Measured from the sheet's corner here. The JWW header counts from the centre, so 200 becomes
    // 51.5 and the 150 below becomes 45.
    h.Block2[26].Real = 3.5f;
    h.Block2[27].Real = 200;
    h.Block2[28].Real = 150;
    h.Block2[29].Real = 1.5f;
    h.Block3[0].Real = -0.5f;
    h.Block3[1].Real = 120;
    h.Block3[2].Real = -1;
    h.Block3[3].Real = 0.05f;
    // This and the next two values become digits of one number: 1, 2, 3 give 321000000, the last
    // one weighing 100000000.
    h.Block3[4].Int = 1;
    h.Block3[5].Int = 2;
    h.Block3[6].Int = 3;
    h.Block3[7].Int = 5;
    h.Block3[8].Int = 4;
    h.Block3[9].Int = 3;
    // A quarter is exact in a float, so these values can be compared with == after widening to
    // double.
    for (size_t i = 10; i <= 15; ++i)
        h.Block3[i].Real = static_cast<float>(i) + 0.25f;
    h.Block3[16].Int = 42;
    // Gives 1 to 6, the first six of the ten numbers in Reals18; the other four stay 0.
    for (size_t i = 19; i <= 24; ++i)
        h.Block3[i].Real = static_cast<float>(i - 18);
    // These two change places on the way: Block4[19] comes first in Reals14a and Block4[17]
    // second.
    h.Block4[17].Real = 8.5f;
    h.Block4[19].Real = 7.25f;
    // Sizes are tenths of a millimetre. The colour k % 8 reaches 7 at style 7 and 0 at style 8,
    // the two colours that get a special pen.
    for (size_t k = 1; k <= 10; ++k)
        jwc.TextStyles[k] = {static_cast<int32_t>(k % 8), static_cast<int32_t>(10 * k),
                             static_cast<int32_t>(20 * k), static_cast<int32_t>(k)};

    // Group 2 is the write group; the others show every state and protection.
    const std::array<uint8_t, 6> groupEdit{0x07, 0x03, 0x01, 0x05, 0x00, 0x00};
    const std::array<uint8_t, 6> groupShow{1, 1, 1, 1, 1, 0};
    for (size_t g = 0; g < 16; ++g) {
        TEntJwcLayerGroup& group = jwc.LayerGroups[g];
        group.Scale = static_cast<float>(g + 1);
        group.EditFlags = g < groupEdit.size() ? groupEdit[g] : 1;
        group.ShowFlags = g < groupShow.size() ? groupShow[g] : 1;
        // Only the low four bits name the layer, so 0x13 comes out as write layer 3.
        group.WriteLayer = 0x13;
        group.Name = "G" + std::to_string(g);
    }
    for (size_t l = 0; l < 256; ++l)
        jwc.Layers[l].Name = "L" + std::to_string(l);
    // Layers lie in one list of 256, sixteen to a group, so layer 3 of group 2 is entry 35. These
    // entries are set after the naming loop, which would otherwise overwrite "shown" and "hidden".
    const size_t write = 2 * 16;
    jwc.Layers[write + 3].EditFlags = 0x01;
    jwc.Layers[write + 4].EditFlags = 0x07;
    jwc.Layers[write + 5] = {0x02, 1, "shown"};
    jwc.Layers[write + 6] = {0x00, 0, "hidden"};

    // The diagonal of the A4 sheet; centred, it runs from -148.5, -105 to 148.5, 105.
    jwc.Lines = {LineOf(0, 0, 297, 210)};
    jwc.Texts = {TextOf(0.1f, 0, 10, 0, "^@BM%temp%pic.bmp,10,20")};
    // Exactly the paper's centre, so it must land on 0, 0.
    jwc.Points.push_back(TEntJwcTen{148.5f, 105, 0, 1, 0, 0});
    jwc.Header.VirtualPointCount() = 1;
    jwc.VirtualPoints[1] = TEntJwcTen{297, 0, 0, 0, 0, 0};
}

class JwcToJwwTest : public JwTransTest {
protected:
    JwcToJwwTest() { FillDrawing(jwc_); }
};

} // namespace

TEST_F(JwcToJwwTest, TheHeaderItemsComeFromTheBlocksOrAreTheDefaultsOfANewDrawing) {
    ASSERT_TRUE(trans_.ConvertJwcToJww());
    const TEntJwwHeader& h = jww_.Header;
    EXPECT_EQ(h.Magic, "JwwData.");
    EXPECT_EQ(h.Version, 420);
    EXPECT_EQ(h.Memo, jwc_.Header.Title + "\r\n" + jwc_.Header.Comment);
    // 32 bytes of title, two for the line break and 32 of comment.
    EXPECT_EQ(h.Memo.size(), 66u) << "the title's NUL bytes stay";
    EXPECT_EQ(h.PaperSize, 4);
    EXPECT_EQ(h.WriteLayerGroup, 2);
    // Several small JWC settings are packed as decimal digits into each of these numbers; the 6 of
    // Block2[6], for one, is the millions digit of the first.
    EXPECT_EQ(h.Values8, (std::array<int32_t, 5>{6543211, 999995, 1000, 321000000, 4000}));
    EXPECT_EQ(h.LineWidthMode, 100);
    EXPECT_EQ(h.PrintOriginX, 0);
    EXPECT_EQ(h.PrintOriginY, 0);
    EXPECT_EQ(h.PrintMagnification, 1);
    EXPECT_EQ(h.PrintSettings, 0);
    EXPECT_EQ(h.PrintValue, 1);
    EXPECT_EQ(h.PrintReals, (std::array<double, 5>{5, 2.5, 3.5, 200 - 148.5, 150 - 105}));
    EXPECT_EQ(h.Reals14a, (std::array<double, 2>{7.25, 8.5}));
    EXPECT_EQ(h.Value14, 0);
    EXPECT_EQ(h.Real14b, 0);
    EXPECT_EQ(h.Reals15, (std::array<double, 2>{0, 50}));
    EXPECT_EQ(h.ViewValue, 0);
    EXPECT_EQ(h.ViewReals, (std::array<double, 6>{1, 0, 0, 1, 0, 0}));
    for (const TEntJwwJumpView& jump : h.JumpViews) {
        EXPECT_EQ(jump.Magnification, 1);
        EXPECT_EQ(jump.CenterX, 0);
        EXPECT_EQ(jump.Value, -1);
    }
    EXPECT_EQ(h.JumpExtras[1].Value, 0);
    EXPECT_EQ(h.Reals18, (std::array<double, 10>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
    EXPECT_EQ(h.Real18b, 0);
    EXPECT_EQ(h.Values21, (std::array<int32_t, 10>{}));
    EXPECT_EQ(h.ResolutionUnits, 0);
    EXPECT_EQ(h.ResolutionTens, 0);
    EXPECT_EQ(h.EditTime, 3600);
    EXPECT_EQ(h.Values22, (std::array<int32_t, 4>{}));
    EXPECT_EQ(h.Reals22, (std::array<double, 5>{}));
    EXPECT_EQ(h.Reals23, (std::array<double, 4>{}));
    EXPECT_EQ(h.Values24, (std::array<int32_t, 2>{}));
    // The current style 2: pen 2, 2 x 4 mm, 0.2 mm apart.
    EXPECT_EQ(h.Reals30a, (std::array<double, 3>{2, 4, 0.2}));
    EXPECT_EQ(h.Values30a, (std::array<int32_t, 2>{2, 2}));
    EXPECT_EQ(h.Reals30b, (std::array<double, 2>{0, 42}));
    EXPECT_EQ(h.Value30b, 0);
    EXPECT_EQ(h.Reals30c, (std::array<double, 6>{10.25, 11.25, 12.25, 13.25, 14.25, 15.25}));
    // One line, one text, one point and one virtual point.
    EXPECT_EQ(h.ObjectCount, 4);
}

TEST_F(JwcToJwwTest, LayerGroupsAndLayersTakeStatesProtectionsScalesAndNames) {
    ASSERT_TRUE(trans_.ConvertJwcToJww());
    ASSERT_EQ(jww_.LayerGroups.size(), 16u);
    ASSERT_EQ(jww_.Layers.size(), 256u);
    struct Case {
        int32_t group, state, protect;
    };
    // Bit 0x01 makes a shown group editable, state 2. Bit 0x02 protects it, and 0x04 raises the
    // protection from 1 to 2 but does nothing alone, as group 3 with 0x05 shows. Group 4 is shown
    // without 0x01 and gets 1, group 5 is hidden and gets 0, and the write group gets 3.
    for (const Case& c :
         {Case{0, 2, 2}, Case{1, 2, 1}, Case{2, 3, 0}, Case{3, 2, 0}, Case{4, 1, 0}, Case{5, 0, 0}}) {
        EXPECT_EQ(jww_.LayerGroups[c.group].State, c.state) << c.group;
        EXPECT_EQ(jww_.LayerGroups[c.group].Protect, c.protect) << c.group;
    }
    const TEntJwwLayerGroup& g2 = jww_.LayerGroups[2];
    EXPECT_EQ(g2.WriteLayer, 3);
    EXPECT_EQ(g2.Scale, 3);
    EXPECT_EQ(g2.Name, "G2");
    struct LayerCase {
        int32_t layer, state, protect;
    };
    // The same rules within the write group: layer 3 is the write layer, 0x07 gives 2 with
    // protection 2, 0x02 without 0x01 gives 1 with protection 1, and a hidden layer gives 0.
    for (const LayerCase& c :
         {LayerCase{3, 3, 0}, LayerCase{4, 2, 2}, LayerCase{5, 1, 1}, LayerCase{6, 0, 0}})
        EXPECT_EQ(std::pair(jww_.Layers[32 + c.layer].State, jww_.Layers[32 + c.layer].Protect),
                  std::pair(c.state, c.protect))
            << c.layer;
    EXPECT_EQ(jww_.Layers[32 + 5].Name, "shown");
    EXPECT_EQ(jww_.Layers[255].Name, "L255");
}

TEST_F(JwcToJwwTest, PensFollowTheBackgroundAndTheFixedTablesAreComplete) {
    // Set 1 has a black background and set 0 a white one. The screen pens follow it, while the
    // printer colour of pen 0 stays white in both.
    for (int32_t set : {0, 1}) {
        trans_.ColorSet = set;
        ASSERT_TRUE(trans_.ConvertJwcToJww());
        ASSERT_EQ(jww_.PenSettings.size(), 10u);
        EXPECT_EQ(jww_.PenSettings[0].ScreenColor, set == 1 ? Rgb(0, 0, 0) : Rgb(255, 255, 255)) << set;
        EXPECT_EQ(jww_.PenSettings[0].PrinterColor, Rgb(255, 255, 255)) << set;
        EXPECT_EQ(jww_.PenSettings[1].ScreenColor, set == 1 ? Rgb(0, 255, 255) : Rgb(0, 192, 192)) << set;
        EXPECT_EQ(jww_.PenSettings[8].ScreenColor, set == 1 ? Rgb(160, 0, 0) : Rgb(255, 0, 128)) << set;
    }
    const TEntJwwPen& pen6 = jww_.PenSettings[6];
    EXPECT_EQ(pen6.ScreenWidth, 2);
    EXPECT_EQ(pen6.PrinterWidth, 6);
    EXPECT_EQ(pen6.PrinterPointRadius, 0.5);
    ASSERT_EQ(jww_.LineTypeSettings.size(), 8u);
    // The pattern is a 32-bit mask kept in a signed field; with its top bit set it is a negative
    // number, hence the cast.
    EXPECT_EQ(jww_.LineTypeSettings[0],
              (std::array<int32_t, 4>{static_cast<int32_t>(0x99999999u), 4, 1, 10}));
    ASSERT_EQ(jww_.RandomLineSettings.size(), 5u);
    EXPECT_EQ(jww_.RandomLineSettings[4],
              (std::array<int32_t, 5>{static_cast<int32_t>(0xCCB2B32Au), 2, 7, 2, 25}));
    ASSERT_EQ(jww_.DoubleLineSettings.size(), 4u);
    EXPECT_EQ(jww_.DoubleLineSettings[3],
              (std::array<int32_t, 4>{static_cast<int32_t>(0xFFFE7FFFu), 32, 4, 40}));

    // Entries 0 to 256: the predefined colours are 1 to 16, and from 17 on the names are empty.
    ASSERT_EQ(jww_.SxfColors.size(), 257u);
    EXPECT_EQ(jww_.SxfColors[9].Name, "deeppink");
    EXPECT_EQ(jww_.SxfColors[9].ScreenColor, Rgb(192, 0, 128));
    EXPECT_EQ(jww_.SxfColors[9].PrinterColor, Rgb(192, 0, 128));
    EXPECT_EQ(jww_.SxfColors[9].ScreenWidth, 18);
    EXPECT_EQ(jww_.SxfColors[17].Name, "");
    EXPECT_EQ(jww_.SxfColors[17].PointRadius, 0.18);
    ASSERT_EQ(jww_.SxfLineTypes.size(), 33u);
    const TEntJwwLineTypeExNo& type12 = jww_.SxfLineTypes[12];
    EXPECT_EQ(type12.Name, "dashed double-dotted ") << "with its trailing blank";
    EXPECT_EQ(type12.Pattern, static_cast<int32_t>(0xFF8421FFu));
    EXPECT_EQ(type12.PatternValues, (std::array<int32_t, 3>{32, 1, 11}));
    EXPECT_EQ(type12.SegmentCount, 6);
    // Only the first six of the ten lengths are in use, matching SegmentCount; the remaining four
    // are zero.
    EXPECT_EQ(type12.Segments, (std::array<double, 10>{6, 1.5, 0.25, 1.5, 0.25, 1.5}));
    EXPECT_EQ(jww_.SxfLineTypes[20].PatternValues, (std::array<int32_t, 3>{32, 1, 10}));
    EXPECT_EQ(jww_.SxfLineTypes[0].Pattern, 0);

    ASSERT_EQ(jww_.TextKinds.size(), 10u);
    // Text kinds start at 0 and styles at 1, so kind 6 is style 7: 70, 140 and 7 tenths.
    EXPECT_EQ(jww_.TextKinds[6].Width, 7);
    EXPECT_EQ(jww_.TextKinds[6].Height, 14);
    EXPECT_EQ(jww_.TextKinds[6].Spacing, 0.7);
    EXPECT_EQ(jww_.TextKinds[6].Color, 9) << "style colour 7 is the auxiliary pen";
    EXPECT_EQ(jww_.TextKinds[7].Color, 1) << "style colour 0";
}

TEST_F(JwcToJwwTest, ElementsMoveToThePapersCentreRoundedToTwelveDecimals) {
    ASSERT_TRUE(trans_.ConvertJwcToJww());
    ASSERT_EQ(jww_.LineCount, 1);
    const TEntJwwSen& line = jww_.Lines[0];
    EXPECT_EQ(line.StartX, -148.5);
    EXPECT_EQ(line.StartY, -105);
    EXPECT_EQ(line.EndX, 148.5);
    EXPECT_EQ(line.EndY, 105);
    ASSERT_EQ(jww_.TextCount, 1);
    // 0.1f widened to double is about 0.1000000015, and less 148.5 that would still show at twelve
    // decimals. The coordinate therefore has to be brought to 0.1 before the shift, and the second
    // rounding removes the error of the subtraction.
    EXPECT_EQ(jww_.Texts[0].StartX, -148.4) << "0.1 - 148.5 rounded once more";
    EXPECT_EQ(jww_.Texts[0].Text, "^@BMpic.bmp,10,20");
    ASSERT_EQ(jww_.PointCount, 2);
    EXPECT_EQ(jww_.Points[0].X, 0);
    EXPECT_EQ(jww_.Points[0].Y, 0);
    EXPECT_EQ(jww_.Points[1].X, 148.5);
    EXPECT_EQ(jww_.Points[1].Temporary, 1);
    EXPECT_EQ(jww_.OrderList.size(), 4u);
}

TEST_F(JwcToJwwTest, FontsAndTextsKeepTheirFirst255BytesWithoutHalfACharacter) {
    const std::string pair = "\x82\xa0"; // a two-byte character
    // The three lengths meet the limit differently: 300 single bytes are cut to 255; 254 and a
    // pair would be split at 255, so the whole pair goes; 253 and a pair fill 255 exactly, and
    // only the b is lost.
    jwc_.Texts = {TextOf(0, 0, 10, 0, std::string(300, 'a')),
                  TextOf(0, 0, 10, 0, std::string(254, 'a') + pair),
                  TextOf(0, 0, 10, 0, std::string(253, 'a') + pair + "b")};
    trans_.FontName = std::string(254, 'f') + pair;
    ASSERT_TRUE(trans_.ConvertJwcToJww());
    ASSERT_EQ(jww_.TextCount, 3);
    EXPECT_EQ(jww_.Texts[0].Text, std::string(255, 'a'));
    EXPECT_EQ(jww_.Texts[1].Text, std::string(254, 'a')) << "the lead byte at 255 goes with its pair";
    EXPECT_EQ(jww_.Texts[2].Text, std::string(253, 'a') + pair);
    EXPECT_EQ(jww_.Texts[0].FontName, std::string(254, 'f'));
}

TEST_F(JwcToJwwTest, TheDrawingWrittenAndReadBackKeepsItsHeaderAndElements) {
    ASSERT_TRUE(trans_.ConvertJwcToJww());
    TJwwData back;
    // From here on back is compared with jww_, not with fixed numbers; the conversion's values are
    // checked in the tests above.
    ASSERT_TRUE(SavedAndReadBack(jww_, jww_.Header.Version, "out.jww", back));
    const TEntJwwHeader& a = jww_.Header;
    const TEntJwwHeader& b = back.Header;
    EXPECT_EQ(b.Magic, a.Magic);
    EXPECT_EQ(b.Version, 420);
    EXPECT_EQ(b.Memo, a.Memo);
    EXPECT_EQ(b.PaperSize, a.PaperSize);
    EXPECT_EQ(b.WriteLayerGroup, a.WriteLayerGroup);
    EXPECT_EQ(b.Values8, a.Values8);
    EXPECT_EQ(b.LineWidthMode, a.LineWidthMode);
    EXPECT_EQ(b.PrintValue, a.PrintValue);
    EXPECT_EQ(b.PrintReals, a.PrintReals);
    EXPECT_EQ(b.Reals14a, a.Reals14a);
    EXPECT_EQ(b.Reals15, a.Reals15);
    EXPECT_EQ(b.ViewReals, a.ViewReals);
    EXPECT_EQ(b.JumpViews[7].Value, a.JumpViews[7].Value);
    EXPECT_EQ(b.Reals18, a.Reals18);
    EXPECT_EQ(b.EditTime, a.EditTime);
    EXPECT_EQ(b.Reals30a, a.Reals30a);
    EXPECT_EQ(b.Values30a, a.Values30a);
    EXPECT_EQ(b.Reals30b, a.Reals30b);
    EXPECT_EQ(b.Reals30c, a.Reals30c);
    for (size_t g = 0; g < 16; ++g) {
        EXPECT_EQ(back.LayerGroups[g].State, jww_.LayerGroups[g].State) << g;
        EXPECT_EQ(back.LayerGroups[g].Protect, jww_.LayerGroups[g].Protect) << g;
        EXPECT_EQ(back.LayerGroups[g].Scale, jww_.LayerGroups[g].Scale) << g;
        EXPECT_EQ(back.LayerGroups[g].Name, jww_.LayerGroups[g].Name) << g;
    }
    for (size_t l = 0; l < 256; ++l)
        EXPECT_EQ(std::tuple(back.Layers[l].State, back.Layers[l].Protect, back.Layers[l].Name),
                  std::tuple(jww_.Layers[l].State, jww_.Layers[l].Protect, jww_.Layers[l].Name))
            << l;
    for (size_t p = 0; p < 10; ++p) {
        EXPECT_EQ(back.PenSettings[p].ScreenColor, jww_.PenSettings[p].ScreenColor) << p;
        EXPECT_EQ(back.PenSettings[p].PrinterWidth, jww_.PenSettings[p].PrinterWidth) << p;
        EXPECT_EQ(back.PenSettings[p].PrinterPointRadius, jww_.PenSettings[p].PrinterPointRadius) << p;
    }
    EXPECT_EQ(back.LineTypeSettings, jww_.LineTypeSettings);
    EXPECT_EQ(back.RandomLineSettings, jww_.RandomLineSettings);
    EXPECT_EQ(back.DoubleLineSettings, jww_.DoubleLineSettings);
    for (size_t k = 0; k < 10; ++k)
        EXPECT_EQ(back.TextKinds[k].Width, jww_.TextKinds[k].Width) << k;
    // The predefined SXF tables as they are; the writer names the unnamed records.
    for (size_t i = 1; i <= 16; ++i) {
        // Entry 0 is left out of this loop because its line type pattern of 0 does not come back
        // as 0, as checked below.
        EXPECT_EQ(back.SxfColors[i].Name, jww_.SxfColors[i].Name) << i;
        EXPECT_EQ(back.SxfColors[i].ScreenColor, jww_.SxfColors[i].ScreenColor) << i;
        EXPECT_EQ(back.SxfLineTypes[i].Name, jww_.SxfLineTypes[i].Name) << i;
        EXPECT_EQ(back.SxfLineTypes[i].Pattern, jww_.SxfLineTypes[i].Pattern) << i;
        EXPECT_EQ(back.SxfLineTypes[i].Segments, jww_.SxfLineTypes[i].Segments) << i;
    }
    // The converted record had an empty name, so this one was made up by the writer from the
    // record's number.
    EXPECT_EQ(back.SxfColors[17].Name, "Color_17");
    EXPECT_EQ(back.SxfLineTypes[0].Pattern, -1) << "a dash pattern of 0 is written as -1";
    EXPECT_EQ(back.SxfLineTypes[20].Name, "LType_20");
    jww_.Texts[0].Text = "^@BMpic.bmp,10,20";
    EXPECT_TRUE(SameElementLists(back, jww_));
}

TEST_F(JwcToJwwTest, AMissingCurrentStyleOrAValueBeyondThirtyTwoBitsStopsIt) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*damage)(TEntJwcHeader&);
    };
    for (const Case& c : {
             // 12 and -1 lie outside the style table, so there is no current style to take sizes
             // from.
             Case{"style 12", [](TEntJwcHeader& h) { h.Block2[5].Int = 12; }},
             Case{"style -1", [](TEntJwcHeader& h) { h.Block2[5].Int = -1; }},
             Case{"item 8", [](TEntJwcHeader& h) { h.Block2[6].Int = 3000; }},
             Case{"item 8 below", [](TEntJwcHeader& h) { h.Block2[7].Int = -300000000; }},
             Case{"item 9 huge", [](TEntJwcHeader& h) { h.Block3[0].Real = -1e30f; }},
             Case{"item 9 no number",
                  [](TEntJwcHeader& h) { h.Block3[1].Real = std::numeric_limits<float>::quiet_NaN(); }},
             Case{"item 10 no number",
                  [](TEntJwcHeader& h) { h.Block3[3].Real = std::numeric_limits<float>::quiet_NaN(); }},
             Case{"item 11", [](TEntJwcHeader& h) { h.Block3[6].Int = 30; }},
         }) {
        // Refilled for each case, so that the damage of the case before does not cause the
        // refusal.
        FillDrawing(jwc_);
        c.damage(jwc_.Header);
        EXPECT_FALSE(trans_.ConvertJwcToJww()) << c.what;
        EXPECT_TRUE(trans_.Tokens.empty()) << c.what;
    }
    FillDrawing(jwc_);
    jwc_.Header.Block3[1].Real = 1e30f; // kept at 999
    EXPECT_TRUE(trans_.ConvertJwcToJww());
    // The same number as for the 120 that FillDrawing sets: an oversized value is limited here and
    // does not stop the conversion.
    EXPECT_EQ(jww_.Header.Values8[1], 999995);
}

TEST_F(JwcToJwwTest, ABlankCommentLeavesTheTitleAloneInTheMemo) {
    // NULs, blanks and other white space each count as no comment. The line break is then left out
    // too, and the memo is just the 32-byte title.
    for (const std::string& comment : {std::string(32, '\0'), std::string(32, ' '), "\t\r\n"s}) {
        jwc_.Header.Comment = comment;
        ASSERT_TRUE(trans_.ConvertJwcToJww());
        EXPECT_EQ(jww_.Header.Memo, jwc_.Header.Title);
    }
}
