// Saving JWW drawings: the checks of every element base, versions below 351 and 420, write modes,
// block numbers, the header rules, and what a failed save leaves.
#include "jww/jwwunit.h"

#include "platform/Cp932.h"
#include "support/CaseName.h"
#include "support/JwwFixture.h"
#include "support/JwwModelCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// CurveAttr and Flags get fixed non-zero values; the parameters are the fields whose written value
// the rows below compare. Layer, group and width default to 0, which comes out as 0 again, so a
// row names them only when it tests them.
TEntJwwBase MakeBase(uint8_t lineType, uint16_t pen, uint16_t layer = 0, uint16_t group = 0,
                     uint16_t width = 0) {
    TEntJwwBase b;
    b.CurveAttr = 11;
    b.LineType = lineType;
    b.PenColor = pen;
    b.Layer = layer;
    b.LayerGroup = group;
    b.PenWidth = width;
    b.Flags = 3;
    return b;
}

// The base as it stands in the written bytes, not as a loader would hand it back. width starts at
// -1 and keeps that value below version 351, where the base has no pen width field; the other
// fields are overwritten.
struct WrittenBase {
    size_t size = 0;
    int lineType = 0, pen = 0, width = -1, layer = 0, group = 0;
};

// Writes one base alone, without a header or an element around it, and decodes the raw bytes by
// hand, so no correction made while loading can hide what was written. The kind is a separate
// argument because the same line type or colour is judged differently for, say, a line and a
// solid. The order of the reads is the layout of the format and must change together with it.
WrittenBase WriteBase(const TJwwData& doc, int32_t version, const TEntJwwBase& base, int32_t kind) {
    StringSink sink;
    JwwArchiveWriter out(sink);
    doc.WriteEntityBase(out, version, base, kind);
    out.Flush();
    const std::string& s = sink.Bytes();
    JwwArchiveReader in(s);
    WrittenBase w;
    // The size comes from the whole output because the reads below stop early. From version 351 on
    // they take 13 bytes (4 + 1 + 2 + 2 + 2 + 2), before that 11, so the last two bytes are
    // covered by the size check alone.
    w.size = s.size();
    in.ReadI32();
    w.lineType = in.ReadU8();
    w.pen = in.ReadU16();
    if (version >= 351) w.width = in.ReadU16();
    w.layer = in.ReadU16();
    w.group = in.ReadU16();
    return w;
}

// A document with one element list, read from fixture bytes.
class JwwWriteTest : public ::testing::Test {
protected:
    // A line type or colour that the writer rejects can fall back to these values. 2 and 7 differ
    // from the usual 1 and 1, so a row can tell the default from a fixed 1: line type 50 below 420
    // comes out as 2, but line type 0 of a text as 1.
    void SetUp() override {
        DefaultJwwLineType = 2;
        DefaultJwwColor = 7;
    }
    // The defaults and the image name map live outside the fixture object and would carry over
    // into the next test of the same process if they were not put back.
    void TearDown() override {
        DefaultJwwLineType = 1;
        DefaultJwwColor = 1;
        WriteMode(0);
        ImageNameMap.clear();
        ImageNameCount = 0;
    }
    void WriteMode(int32_t mode) { doc_.SetWriteMode(mode); }
    // The version goes only into the header here. The body must have been built for the same
    // version, because the two are simply joined into one file. Each call overwrites in.jww and
    // loads into the same doc_, which lets a test call this in a loop.
    bool LoadFixture(int32_t version, const std::string& body) {
        FixtureHeader h;
        h.Version = version;
        WriteTestFile(folder_.File("in.jww"), FixtureHeaderBytes(h) + body);
        return doc_.LoadFromFile(folder_.File("in.jww"));
    }
    // Saves the document, reads it back into `back`.
    bool SaveAndReload(int32_t version, TJwwData& back) {
        const std::string path = folder_.File("out.jww");
        // A failed save returns before the load, so an out.jww from an earlier call in the same
        // test cannot be taken for the new result.
        if (!doc_.SaveToFile(path, version)) return false;
        return back.LoadFromFile(path);
    }

    JwwTestFolder folder_;
    TJwwData doc_;
};

FixtureText TextWith(std::string text) {
    FixtureText t;
    t.Text = std::move(text);
    return t;
}

} // namespace

TEST_F(JwwWriteTest, EveryBasePassesTheChecksOfTheTarget) {
    struct Case {
        const char* name;
        int32_t kind, version;
        TEntJwwBase base;
        int lineType, pen, layer, group, width;
    };
    // Limits are tested from both sides: line type 33 with colour 112 becomes 3 and 3 at 351 but
    // stays at 420, and layer 16, group 20 and width 30001 become 0 while 15, 15 and 30000 pass.
    // The kind matters too: colour 10 is kept for a solid (6) but turns into the default 7 for a
    // line (1). Inserts (7) and definition heads (8) keep line type and colour, yet their layer
    // and group are still checked, so layer 40 and group 99 become 0.
    const Case cases[] = {
        {"SXF line type and colour below 420", 1, 351, MakeBase(33, 112), 3, 3, 0, 0, 0},
        {"SXF line type and colour at 420", 1, 420, MakeBase(33, 112), 33, 112, 0, 0, 0},
        {"arc line type 44 below 420", 2, 300, MakeBase(44, 101), 17, 2, 0, 0, -1},
        {"user line type below 420", 1, 351, MakeBase(50, 117), 2, 7, 0, 0, 0},
        {"user line type at 420", 1, 420, MakeBase(50, 356), 50, 356, 0, 0, 0},
        {"line type 10 at every version", 1, 700, MakeBase(10, 1), 2, 1, 0, 0, 0},
        {"text kind 0", 4, 600, MakeBase(0, 2), 1, 2, 0, 0, 0},
        {"point line type 5", 3, 600, MakeBase(5, 2), 1, 2, 0, 0, 0},
        {"point line type 100", 3, 600, MakeBase(100, 2), 100, 2, 0, 0, 0},
        {"solid colour 10", 6, 351, MakeBase(1, 10), 1, 10, 0, 0, 0},
        {"line colour 10", 1, 600, MakeBase(1, 10), 1, 7, 0, 0, 0},
        {"SXF colour of a solid below 420", 6, 351, MakeBase(101, 116), 101, 2, 0, 0, 0},
        {"layer 16, group 20, width 30001", 1, 600, MakeBase(1, 1, 16, 20, 30001), 1, 1, 0, 0, 0},
        {"layer 15, group 15, width 30000", 1, 600, MakeBase(1, 1, 15, 15, 30000), 1, 1, 15, 15, 30000},
        {"inserts keep line type and colour", 7, 351, MakeBase(0x41, 500, 40, 2), 0x41, 500, 0, 2, 0},
        {"definition heads keep them too", 8, 300, MakeBase(0, 0, 3, 99), 0, 0, 3, 0, -1},
    };
    for (const Case& c : cases) {
        const WrittenBase w = WriteBase(doc_, c.version, c.base, c.kind);
        // The difference of two bytes is the 16-bit pen width, which the base holds from version
        // 351 on.
        EXPECT_EQ(w.size, c.version >= 351 ? 15u : 13u) << c.name;
        EXPECT_EQ(w.lineType, c.lineType) << c.name;
        EXPECT_EQ(w.pen, c.pen) << c.name;
        EXPECT_EQ(w.layer, c.layer) << c.name;
        EXPECT_EQ(w.group, c.group) << c.name;
        if (c.version >= 351) {
            EXPECT_EQ(w.width, c.width) << c.name;
        }
    }
}

// Whether a point stores code, angle and scale depends on its line type. The solid stands behind
// the point in the same list, so a point that wrote more fields than its line type calls for would
// shift the bytes and spoil the solid as well.
TEST_F(JwwWriteTest, PointExtrasAndSolidColourFollowTheStoredElement) {
    FixturePoint point;
    point.Base.LineType = 5; // written as 1, and without code, angle and scale
    point.Code = 9;
    const double corners[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    FixtureBase solid;
    // With colour 10 the solid brings its own RGB value, here 0xABCDEF. The same 10 on a line
    // would be replaced by the default colour.
    solid.PenColor = 10;
    JwwBodyBuilder body(600);
    body.Count(2).Point(point).Solid(solid, corners, 0xABCDEF).Count(0);
    ASSERT_TRUE(LoadFixture(600, body.Data()));
    doc_.Points[0].Code = 9; // held, but not stored for line type 5
    TJwwData back;
    ASSERT_TRUE(SaveAndReload(351, back));
    EXPECT_EQ(back.Points[0].Base.LineType, 1);
    EXPECT_EQ(back.Points[0].Code, 0);
    EXPECT_EQ(back.Solids[0].Base.PenColor, 10);
    EXPECT_EQ(back.Solids[0].Color, 0xABCDEFu);
    EXPECT_EQ(back.Solids[0].Y4, 8);
    EXPECT_EQ(doc_.Points[0].Base.LineType, 5); // the document keeps its values
}

// WriteBody leaves out the file header, so the offsets below count from the element count at 0.
// The tags follow the MFC archive scheme: the first object of a class writes the class name, later
// ones only a two-byte reference. Classes and objects draw their indexes from one shared sequence,
// which is why the arc class gets 3 and not 2.
TEST_F(JwwWriteTest, ClassIndexesOfTheWrittenFile) {
    JwwBodyBuilder body(600);
    body.Count(3).Line({}, 0, 0, 1, 1).Arc({}, 0, 0, 1, 0, 1, 0, 1, 0).Line({}, 1, 1, 2, 2).Count(0);
    ASSERT_TRUE(LoadFixture(600, body.Data()));
    StringSink sink;
    JwwArchiveWriter out(sink);
    doc_.WriteBody(out, 600);
    out.Flush();
    const std::string& s = sink.Bytes();
    // count 3; line: new class "CDataSen" (index 1), the line takes 2; arc: new class (3), arc 4;
    // the second line refers to class 1.
    EXPECT_EQ(s.substr(0, 2), std::string("\x03\x00", 2));
    // FF FF announces a new class, 58 02 is its schema number 600 in little-endian order, equal to
    // the target version, and 08 00 is the length of the name that follows.
    EXPECT_EQ(s.substr(2, 6), std::string("\xFF\xFF\x58\x02\x08\x00", 6));
    EXPECT_EQ(s.substr(8, 8), "CDataSen");
    // The count (2), the class tag (6) and the name (8) make 16 bytes. A line takes 47 more, 15
    // for its base and 32 for four doubles, so the arc's tag starts at 63.
    const size_t arcTag = 16 + 47;
    EXPECT_EQ(s.substr(arcTag, 2), std::string("\xFF\xFF", 2));
    // The arc adds 6 bytes of tag, 9 of class name and 75 of data: 15 for the base, seven doubles
    // and a 32-bit flag. The second line therefore starts at 63 + 90 = 153.
    const size_t secondLine = arcTag + 6 + 9 + 75;
    // Read as a little-endian word this is 0x8001: the high bit marks a reference to a known class
    // and the rest is its index, 1.
    EXPECT_EQ(s.substr(secondLine, 2), std::string("\x01\x80", 2));
    // the definition list is empty; nothing follows below 700
    EXPECT_EQ(s.size(), secondLine + 2 + 47 + 2);
}

// When saved below 420, a dimension in SXF mode is split into the dimension, two lines and four
// points, which follow it directly in the order list. The second dimension is not in that mode and
// stays single. That gives 7 + 1 = 8 objects, and the object count in the header must grow from 2
// to 8 with them, since a reader relies on it.
TEST_F(JwwWriteTest, SxfDimensionsBelow420BecomeLinesAndPoints) {
    JwwBodyBuilder body(420);
    body.Count(2).Dimension({}, TextWith("100"), 1).Dimension({}, TextWith("200"), 0).Count(0);
    ASSERT_TRUE(LoadFixture(420, body.Data()));
    // Different flags on points 1 and 2 show that each carries its own value into the file, unlike
    // points 3 and 4, whose flag is set by the writer.
    doc_.Dimensions[0].Point1.Temporary = 0;
    doc_.Dimensions[0].Point2.Temporary = 1;
    TJwwData back;
    ASSERT_TRUE(SaveAndReload(351, back));
    EXPECT_EQ(back.Header.ObjectCount, 2 + 6);
    EXPECT_EQ(back.DimensionCount, 2);
    EXPECT_EQ(back.LineCount, 2);
    EXPECT_EQ(back.PointCount, 4);
    const int32_t kinds[8] = {5, 1, 1, 3, 3, 3, 3, 5};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(back.OrderList[i].Kind, kinds[i]) << i;
    EXPECT_EQ(back.Lines[1].StartX, 1); // auxiliary line 2
    EXPECT_EQ(back.Points[0].Temporary, 0);
    EXPECT_EQ(back.Points[1].Temporary, 1);
    EXPECT_EQ(back.Points[2].Temporary, 1); // points 3 and 4 are written as temporary points
    EXPECT_EQ(back.Points[3].Temporary, 1);
    EXPECT_EQ(back.Points[3].X, 3);
    EXPECT_EQ(back.Dimensions[0].SxfMode, 0);
    // The split exists only in the written file. The model still holds its SXF part, so the save
    // at 420 below can write it in full.
    EXPECT_EQ(doc_.Dimensions[0].SxfMode, 1);
    // At 420 every dimension keeps its SXF part.
    TJwwData same;
    ASSERT_TRUE(SaveAndReload(420, same));
    EXPECT_EQ(same.Header.ObjectCount, 2);
    EXPECT_TRUE(SameElementLists(doc_, same));
}

// Each text is saved both as a drawing element and inside a definition, because both have to be
// rewritten alike. The same string in a dimension is the counter-check and must come back
// untouched in every mode.
TEST_F(JwwWriteTest, WriteModesRewriteImageTexts) {
    struct Case {
        int32_t mode;
        std::string text, written;
    };
    const std::string kanjiFolder = "C:\\図面\\"_sjis; // "面" ends in 0x5C
    // Mode 1 cuts everything up to the last backslash, and mode 8 removes %temp% only in this
    // exact lower-case spelling. Mode 11 puts the ImageNameMap entry in place of %temp% and the
    // name, whereas mode 9 leaves the bare name.
    const Case cases[] = {
        {0, "^@BM%temp%a.bmp,1,2", "^@BM%temp%a.bmp,1,2"},
        {1, "^@BMC:\\img\\sub\\a.bmp,10,20,0,0,0,0", "^@BMa.bmp,10,20,0,0,0,0"},
        {1, "^@BM" + kanjiFolder + "b.bmp,1", "^@BMb.bmp,1"},
        {1, "^@BMC:\\img\\a.bmp", "^@BMC:\\img\\a.bmp"}, // without "," unchanged
        {1, "plain text, not an image", "plain text, not an image"},
        {8, "^@BM%temp%a.bmp,1,2", "^@BMa.bmp,1,2"},
        {8, "^@BM%TEMP%a.bmp,1,2", "^@BM%TEMP%a.bmp,1,2"},
        {11, "^@BM%temp%A.BMP,5", "^@BMrel/a.bmp,5"},
        {11, "^@BMd:\\other.png,5", "^@BMd:\\other.png,5"}, // no entry: the path stays
        {9, "^@BM%temp%c.png,7", "^@BMc.png,7"},
    };
    // The keys differ only in case. The text names A.BMP, which is exactly the second key, yet the
    // expected result is rel/a.bmp: the lookup ignores case and the first match wins.
    ImageNameMap = {{"a.bmp", "rel/a.bmp"}, {"A.BMP", "not the first"}};
    ImageNameCount = 2;
    for (const Case& c : cases) {
        JwwBodyBuilder body(600);
        // The insert refers to definition 0. Without it the definition would count as unreferenced
        // and be left out of the file, and BlockDefs[0] below would not exist.
        body.Count(2).Text(TextWith(c.text)).Block({}, 0, 0, 1, 1, 0, 0);
        body.Count(1).Definition({}, 0, 0, 0, "d", 1).Text(TextWith(c.text));
        ASSERT_TRUE(LoadFixture(600, body.Data()));
        // Adding an element by hand takes four steps that must agree: the list, its count, an
        // order list entry with the element's index, and the object count of the header, which
        // goes from the loaded 2 to 3.
        TEntJwwSunpo dim;
        dim.Text.Text = c.text;
        doc_.Dimensions.push_back(dim);
        doc_.DimensionCount = 1;
        doc_.OrderList.push_back({JwwKindDimension, 0});
        doc_.Header.ObjectCount = 3;
        WriteMode(c.mode);
        TJwwData back;
        ASSERT_TRUE(SaveAndReload(600, back));
        EXPECT_EQ(back.Texts[0].Text, c.written) << c.mode << " " << c.text;
        EXPECT_EQ(back.BlockDefs[0].Texts[0].Text, c.written) << c.mode << " " << c.text;
        EXPECT_EQ(back.Dimensions[0].Text.Text, c.text) << "dimension texts keep their path";
    }
}

TEST_F(JwwWriteTest, TextsPassStripCaretMAndReferenceStrings) {
    JwwBodyBuilder body(600);
    body.Count(2).Text(TextWith("%%A")).Dimension({}, TextWith("%%A"), 0).Count(0);
    ASSERT_TRUE(LoadFixture(600, body.Data()));
    // Both ^m marks are removed and the rest is joined as it stands, which gives "MS Gothic".
    doc_.Texts[0].FontName = "^mMS^m Gothic";
    RefStrings = {{"%%A", "value"}};
    RefStringCount = 1;
    RefStringsEnabled = 1;
    TJwwData back;
    // The result is kept in a variable so that the global reference strings are reset before
    // ASSERT_TRUE can leave the test; TearDown does not reset them.
    const bool saved = SaveAndReload(600, back);
    RefStringsEnabled = 0;
    RefStrings.clear();
    RefStringCount = 0;
    ASSERT_TRUE(saved);
    EXPECT_EQ(back.Texts[0].Text, "value");
    EXPECT_EQ(back.Dimensions[0].Text.Text, "value");
    EXPECT_EQ(back.Texts[0].FontName, "MS Gothic");
    EXPECT_EQ(doc_.Texts[0].Text, "%%A");
}

// A definition is referenced if an insert reaches it, directly or through another definition. Here
// 30 is used by the drawing and 20 by 30, while nothing uses 10. The referenced ones are numbered
// from 0 in their stored order, so 20 becomes 0 and 30 becomes 1, and every insert has to be
// written with the mapped number. The dangling 99 becomes 2, the count of written definitions, so
// that it cannot hit one of them by accident.
TEST_F(JwwWriteTest, OnlyReferencedDefinitionsAreWrittenUnderNewNumbers) {
    FixtureBase base;
    JwwBodyBuilder body(600);
    body.Count(2).Block(base, 0, 0, 1, 1, 0, 30).Block(base, 5, 5, 1, 1, 0, 99).Count(3);
    body.Definition(base, 10, 0, 0, "unused", 0);
    body.Definition(base, 20, 0, 0, "nested", 0);
    body.Definition(base, 30, 0, 0, "top", 1).Block(base, 1, 1, 1, 1, 0, 20);
    ASSERT_TRUE(LoadFixture(600, body.Data()));
    EXPECT_FALSE(doc_.BlockDefs[0].ReferencedInTree);
    EXPECT_EQ(doc_.MapBlockNumber(30), 1);
    EXPECT_EQ(doc_.MapBlockNumber(20), 0);
    EXPECT_EQ(doc_.MapBlockNumber(10), 10); // not referenced: its own number
    EXPECT_EQ(doc_.MapBlockNumber(99), 2);  // no definition: a number none of the written ones has
    TJwwData back;
    ASSERT_TRUE(SaveAndReload(600, back));
    ASSERT_EQ(back.BlockDefCount, 2);
    EXPECT_EQ(back.BlockDefs[0].Name, "nested");
    EXPECT_EQ(back.BlockDefs[0].Number, 0);
    EXPECT_EQ(back.BlockDefs[1].Number, 1);
    EXPECT_EQ(back.BlockInserts[0].DefNumber, 1);
    EXPECT_EQ(back.BlockDefs[1].BlockInserts[0].DefNumber, 0);
    // The insert without a definition still has none, and the tree is as before the save.
    EXPECT_EQ(back.BlockInserts[1].DefNumber, 2);
    ASSERT_EQ(back.BlockTreeCount, 3);
    // The two inserts of the drawing come before the nested one in the tree. Entry 1 is thus the
    // insert without a definition, marked by index -1, and entry 2 is the insert of "nested"
    // inside "top".
    EXPECT_EQ(back.BlockTree[1].DefIndex, -1);
    EXPECT_EQ(back.BlockTree[2].Name, "nested");
}

TEST_F(JwwWriteTest, DefinitionsWithoutInsertsAreDropped) {
    JwwBodyBuilder body(600);
    // The drawing has no elements at all, so nothing can refer to definition 1, although the
    // definition itself holds a line. It is missing only from the file; the document in memory
    // keeps it.
    body.Count(0).Count(1).Definition({}, 1, 0, 0, "alone", 1).Line({}, 0, 0, 1, 1);
    ASSERT_TRUE(LoadFixture(600, body.Data()));
    TJwwData back;
    ASSERT_TRUE(SaveAndReload(600, back));
    EXPECT_EQ(back.BlockDefCount, 0);
    EXPECT_EQ(doc_.BlockDefCount, 1);
}

// One document is saved at 600 and at 420 to show which header values depend on the target. At 420
// the line width mode -450 is written as -101, and of the resolution 23 only the units digit 3
// remains.
TEST_F(JwwWriteTest, HeaderRulesOfTheTargetVersion) {
    FixtureHeader h;
    h.Version = 600;
    h.LineWidthMode = -450;
    h.Resolution = 23;
    h.LayerNames = {"^m^m", "", "^mwall"};
    WriteTestFile(folder_.File("in.jww"),
                  FixtureHeaderBytes(h) + JwwBodyBuilder(600).Count(0).Count(0).Data());
    ASSERT_TRUE(doc_.LoadFromFile(folder_.File("in.jww")));
    doc_.PenSettings[3].ScreenWidth = 40;
    doc_.PenSettings[4].PrinterPointRadius = 0.01;
    doc_.PenSettings[5].ScreenColor = 0x1000000;
    TJwwData back;
    ASSERT_TRUE(SaveAndReload(600, back));
    EXPECT_EQ(back.Header.LineWidthMode, -450);
    EXPECT_EQ(back.Header.ResolutionTens, 2);
    EXPECT_EQ(back.Header.ResolutionUnits, 3);
    // Stripping ^m from "^m^m" leaves nothing, and a name emptied in this way is written as one
    // space. A name that was empty from the start stays empty.
    EXPECT_EQ(back.Layers[0].Name, " ");
    EXPECT_EQ(back.Layers[1].Name, "");
    EXPECT_EQ(back.Layers[2].Name, "wall");
    // Pen values out of range are corrected on writing: a screen width of 40 becomes 16, a point
    // radius of 0.01 becomes 0.1, and the colour 0x1000000, one more than 24 bits can hold,
    // becomes 0.
    EXPECT_EQ(back.PenSettings[3].ScreenWidth, 16);
    EXPECT_EQ(back.PenSettings[4].PrinterPointRadius, 0.1);
    EXPECT_EQ(back.PenSettings[5].ScreenColor, 0);
    EXPECT_EQ(back.PenSettings[0].PrinterColor, 0xFFFFFF);
    ASSERT_TRUE(SaveAndReload(420, back));
    EXPECT_EQ(back.Header.LineWidthMode, -101);
    EXPECT_EQ(back.Header.ResolutionUnits, 3);
    EXPECT_EQ(back.Header.ResolutionTens, 0);
    // A resolution value of 3 is written as 13 at 600: a tens digit of 0 counts as 1.
    doc_.Header.ResolutionTens = 0;
    ASSERT_TRUE(SaveAndReload(600, back));
    EXPECT_EQ(back.Header.ResolutionTens, 1);
    EXPECT_EQ(back.Header.ResolutionUnits, 3);
}

// The source version 351 brings no SXF tables, so a save at 420 has to produce complete ones.
// Names are built from the table index, as in Color_256 and LType_5.
TEST_F(JwwWriteTest, SxfTablesWrittenFromZeros) {
    ASSERT_TRUE(LoadFixture(351, JwwBodyBuilder(351).Count(0).Count(0).Data()));
    TJwwData back;
    ASSERT_TRUE(SaveAndReload(420, back));
    EXPECT_EQ(back.SxfColors[0].Name, "Color_0");
    EXPECT_EQ(back.SxfColors[256].Name, "Color_256");
    EXPECT_EQ(back.SxfLineTypes[5].Pattern, -1);
    EXPECT_EQ(back.SxfLineTypes[5].Name, "LType_5");
    EXPECT_EQ(back.SxfLineTypes[16].SegmentCount, 0);
    // Entry 17 gets a pattern and two segments, whereas entry 16 just before it has none. The
    // pattern is compared as unsigned because its top bit is set.
    const TEntJwwLineTypeExNo& user = back.SxfLineTypes[17];
    EXPECT_EQ(static_cast<uint32_t>(user.Pattern), 0xC3C3C3C3u);
    EXPECT_EQ(user.PatternValues[1], 1);
    EXPECT_EQ(user.Name, "LType_17");
    EXPECT_EQ(user.SegmentCount, 2);
    EXPECT_EQ(user.Segments[1], 1.0);
    EXPECT_EQ(user.Segments[2], 0.0);
    // User-defined colours print in their screen colour.
    doc_.Header.Version = 420;
    ASSERT_TRUE(SaveAndReload(420, back));
    // Entries 10 and 20 receive the same printer colour, but only entry 20 is written with its
    // screen colour 0x112233 instead. The changes are made in `back`, so it is saved directly
    // rather than through SaveAndReload, which saves doc_.
    back.SxfColors[20].ScreenColor = 0x112233;
    back.SxfColors[20].PrinterColor = 0x445566;
    back.SxfColors[10].PrinterColor = 0x445566;
    TJwwData again;
    ASSERT_TRUE(back.SaveToFile(folder_.File("again.jww"), 420));
    ASSERT_TRUE(again.LoadFromFile(folder_.File("again.jww")));
    EXPECT_EQ(again.SxfColors[20].PrinterColor, 0x112233);
    EXPECT_EQ(again.SxfColors[10].PrinterColor, 0x445566);
}

TEST_F(JwwWriteTest, SavingSetsTheMagicAndChangesNothingElse) {
    JwwBodyBuilder body(600);
    body.Count(1).Line({}, 0, 0, 1, 1).Count(0);
    ASSERT_TRUE(LoadFixture(600, body.Data()));
    // Any other magic is replaced in the document itself, not just in the file. The target version
    // 351, in contrast, is used only for the file, and the header in memory stays at 600.
    doc_.Header.Magic = "QdxDATA.";
    ASSERT_TRUE(doc_.SaveToFile(folder_.File("m.jww"), 351));
    EXPECT_EQ(doc_.Header.Magic, "JwwData.");
    EXPECT_EQ(doc_.Header.Version, 600);
    EXPECT_TRUE(TJwwData::IsValidFile(folder_.File("m.jww")));
}

TEST_F(JwwWriteTest, AFailedSaveLeavesTheOldFile) {
    ASSERT_TRUE(LoadFixture(700, JwwBodyBuilder(700).Count(0).Count(0).ImageCount(0).Data()));
    // A target in a folder that does not exist: false, and nothing is left behind.
    EXPECT_FALSE(doc_.SaveToFile(folder_.File("no/such/folder/x.jww"), 600));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("no")));

    // A bound image too large for the format fails the save while it is being written.
    JwwTestFolder temp;
    const std::string savedTemp = TempFolder;
    TempFolder = temp.Path();
    {
        // resize_file needs an existing file, hence the empty write first. 3ull << 30 is
        // 3221225472 bytes, more than a signed 32-bit length can express (2147483647), and the
        // unsigned long long literal keeps the shift itself from overflowing an int.
        std::filesystem::path huge = temp.File("huge.gz");
        WriteTestFile(huge.string(), "");
        std::filesystem::resize_file(huge, 3ull << 30); // sparse
    }
    BoundImages = {{"huge.gz", 1, 0}};
    BoundImageCount = 1;
    // The text names the image without its .gz ending. It is needed because only images still
    // named by a text are written; without it the oversized file would be passed over.
    TEntJwwMoji text;
    text.Text = "^@BM%temp%huge,1,1";
    doc_.Texts.push_back(text);
    doc_.TextCount = 1;
    doc_.OrderList.push_back({JwwKindText, 0});
    doc_.Header.ObjectCount = 1;
    const std::string target = folder_.File("old.jww");
    WriteTestFile(target, "the old content");
    // The result is stored first, so that TempFolder and the bound images are reset before
    // anything is checked.
    const bool saved = doc_.SaveToFile(target, 700);
    TempFolder = savedTemp;
    ClearBoundImages();
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadTestFile(target), "the old content");
    // The huge image lies in the separate folder `temp`, so it does not enter this count.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2); // in.jww and old.jww: no temporary file remains
}

TEST_F(JwwWriteTest, BoundImagesStillNamedAreWrittenAgain) {
    JwwTestFolder temp;
    const std::string savedTemp = TempFolder;
    TempFolder = temp.Path();
    JwwBodyBuilder body(700);
    // Two of the four images are named by texts, one in the drawing and one inside a definition.
    // That definition has no insert, yet its text still keeps inner.png.gz in the file. No text
    // names dropped.gz or gone.gz.
    body.Count(1).Text(TextWith("^@BM%temp%Kept.bmp,1,1")).Count(1).Definition({}, 0, 0, 0, "d", 1);
    body.Text(TextWith("^@BM%temp%inner.png,1,1"));
    body.ImageCount(4).Image("kept.bmp.gz", "K").Image("inner.png.gz", "I").Image("dropped.gz", "D");
    body.Image("gone.gz", "G");
    ASSERT_TRUE(LoadFixture(700, body.Data()));
    std::filesystem::remove(temp.File("gone.gz"));
    TJwwData back;
    ASSERT_TRUE(doc_.SaveToFile(folder_.File("out.jww"), 700));
    // Loading unpacks the images into TempFolder. With this file removed first, the "K" read below
    // can only come from out.jww and not from the earlier load.
    std::filesystem::remove(temp.File("kept.bmp.gz"));
    ASSERT_TRUE(back.LoadFromFile(folder_.File("out.jww")));
    ASSERT_EQ(BoundImageCount, 2);
    EXPECT_EQ(BoundImages[0].Name, "kept.bmp.gz"); // matched without regard to case
    EXPECT_EQ(BoundImages[1].Name, "inner.png.gz");
    EXPECT_EQ(ReadTestFile(temp.File("kept.bmp.gz")), "K");
    // Below 700 they are not written.
    ASSERT_TRUE(doc_.SaveToFile(folder_.File("600.jww"), 600));
    ASSERT_TRUE(back.LoadFromFile(folder_.File("600.jww")));
    TempFolder = savedTemp;
    ClearBoundImages();
}

// The same layer and group limits as in the table of bases, but taken through a whole load and
// save: 40 and 17 both lie above 15, and each becomes 0.
TEST_F(JwwWriteTest, LayerGroupsBeyondTheTableAreWrittenAsGroup0) {
    FixtureBase odd;
    odd.LayerGroup = 40;
    odd.Layer = 17;
    JwwBodyBuilder body(600);
    body.Count(1).Line(odd, 0, 0, 1, 1).Count(0);
    ASSERT_TRUE(LoadFixture(600, body.Data()));
    TJwwData back;
    ASSERT_TRUE(SaveAndReload(600, back));
    EXPECT_EQ(back.Lines[0].Base.LayerGroup, 0);
    EXPECT_EQ(back.Lines[0].Base.Layer, 0);
}

// ---- The real drawings ----

class JwwSampleTest : public ::testing::TestWithParam<const char*> {};

// The source file is compared with the first save only as a model, not byte by byte. Bytes are
// compared between the first and the second save, which shows that writing what was just read
// changes nothing more.
TEST_P(JwwSampleTest, LoadsCompletelyAndSurvivesItsOwnVersion) {
    JwwTestFolder folder;
    const std::string source = std::string(KARVO_TEST_DATA) + "/" + GetParam();
    TJwwData doc;
    ASSERT_TRUE(doc.LoadFromFile(source));
    EXPECT_GE(doc.Header.Version, 600);
    EXPECT_GT(doc.Header.ObjectCount, 0);
    // Equal sums mean that every object announced by the header has ended up in one of the element
    // lists, so none was skipped or read twice.
    EXPECT_EQ(doc.ElementCountSum(), doc.Header.ObjectCount);
    EXPECT_FALSE(doc.CharactersReplaced);
    ASSERT_GT(doc.TextCount, 0);
    EXPECT_EQ(doc.Texts[0].FontName, "ＭＳ ゴシック"_sjis);

    const std::string first = folder.File("first.jww");
    ASSERT_TRUE(doc.SaveToFile(first, doc.Header.Version));
    TJwwData back;
    ASSERT_TRUE(back.LoadFromFile(first));
    EXPECT_EQ(back.Header.Version, doc.Header.Version);
    EXPECT_EQ(back.Header.Memo, doc.Header.Memo);
    EXPECT_TRUE(SameElementLists(doc, back));
    EXPECT_TRUE(SameBlockDefs(doc.BlockDefs, back.BlockDefs));
    EXPECT_EQ(back.BlockTreeCount, doc.BlockTreeCount);
    for (size_t i = 0; i < doc.Layers.size(); ++i)
        EXPECT_EQ(back.Layers[i].Name, doc.Layers[i].Name);

    const std::string second = folder.File("second.jww");
    ASSERT_TRUE(back.SaveToFile(second, back.Header.Version));
    EXPECT_EQ(ReadTestFile(first), ReadTestFile(second));
}

// A drawing added here must lie in the KARVO_TEST_DATA folder and meet the fixed checks above:
// version 600 or later, at least one object, and a first text in the expected font.
INSTANTIATE_TEST_SUITE_P(Samples, JwwSampleTest,
                         ::testing::Values("Test1.jww", "Test2.jww", "Test4.jww", "2blocks.jww",
                                           "copy-block.jww", "template.jww"),
                         NamedBy([](const char* name) { return name; }));

TEST(JwwSamples, PlausibleContent) {
    TJwwData doc;
    ASSERT_TRUE(doc.LoadFromFile(std::string(KARVO_TEST_DATA) + "/Test1.jww"));
    EXPECT_EQ(doc.LineCount, 1642);
    EXPECT_EQ(MemoLine1, "日影図　ＴＥＳＴ用データ"_sjis);
    EXPECT_EQ(doc.Layers[0].Name, "　敷地"_sjis);
    // Loading into the same object must replace everything from Test1.jww; the counts below are
    // those of the second drawing alone.
    ASSERT_TRUE(doc.LoadFromFile(std::string(KARVO_TEST_DATA) + "/2blocks.jww"));
    ASSERT_EQ(doc.BlockDefCount, 2);
    EXPECT_EQ(doc.BlockDefs[1].Name, "2circles@@SfigorgFlag@@4");
    EXPECT_EQ(doc.BlockTreeCount, 2);
    EXPECT_EQ(doc.ReferencedBlockDefCount, 2);
    EXPECT_EQ(doc.Texts[0].Text, "Printer_Orientation = 0");
}

// Every element kind, definitions and (from 700) bound images, in each format version: saved in
// its own version and read back it is the same model, and a second save gives the same bytes.
TEST(JwwRoundTrip, EveryKindInEveryFormat) {
    // The versions lie on both sides of the format changes at 351, 420 and 700, so each layout is
    // written and read at least once.
    for (int32_t version : {230, 300, 351, 420, 600, 700}) {
        JwwTestFolder folder;
        FixtureBase base;
        base.LineType = 2;
        base.PenColor = 3;
        base.PenWidth = 50;
        FixturePoint point;
        point.Base = base;
        // Line type 100 makes the point store its code, angle and scale, which line type 5, for
        // example, would not.
        point.Base.LineType = 100;
        point.Code = 2;
        point.Angle = 0.25;
        point.Scale = 1.5;
        FixtureBase solidBase = base;
        solidBase.PenColor = 10;
        const double corners[8] = {0, 0.5, 1, 0, 1, 1, -0.125, 1};
        FixtureText text;
        text.Base = base;
        text.Text = "文字"_sjis;
        JwwBodyBuilder body(version);
        // The count must equal the number of elements chained after it: line, arc, point, text,
        // dimension, solid and insert make 7. The definition below likewise announces the 2
        // elements that follow it.
        body.Count(7).Line(base, 1, 2, 3, 4).Arc(base, 1, 1, 2, 0.5, 1, 0.1, 0.7, 0).Point(point).Text(text);
        body.Dimension(base, text, 1)
            .Solid(solidBase, corners, 0x00FF00)
            .Block(base, 3, 4, 2, 2, 0.5, 0); // number 0: renumbering keeps it
        body.Count(1).Definition(base, 0, 2, -1, "名前"_sjis, 2, true).Point(point).Text(text);
        // The image count ends the body only from 700 on; in an older format it would be surplus
        // data.
        if (version >= 700) body.ImageCount(0);
        FixtureHeader h;
        h.Version = version;
        h.Memo = "line 1\r\nline 2";
        WriteTestFile(folder.File("in.jww"), FixtureHeaderBytes(h) + body.Data());
        TJwwData doc;
        ASSERT_TRUE(doc.LoadFromFile(folder.File("in.jww"))) << version;
        ASSERT_TRUE(doc.SaveToFile(folder.File("a.jww"), version)) << version;
        TJwwData back;
        ASSERT_TRUE(back.LoadFromFile(folder.File("a.jww"))) << version;
        // The comparison is between two loaded models and not with the fixture values, because an
        // older format cannot hold all of them. The pen width 50, for instance, has no field below
        // 351.
        EXPECT_TRUE(SameElementLists(doc, back)) << version;
        EXPECT_TRUE(SameBlockDefs(doc.BlockDefs, back.BlockDefs)) << version;
        EXPECT_EQ(back.Header.Memo, doc.Header.Memo) << version;
        ASSERT_TRUE(back.SaveToFile(folder.File("b.jww"), version)) << version;
        EXPECT_EQ(ReadTestFile(folder.File("a.jww")), ReadTestFile(folder.File("b.jww"))) << version;
    }
}
