// Reading JWW drawings: signature, header of every version, the object list and the block
// definitions, the limited read, bound images, and damaged or hostile files.
#include "jww/jwwunit.h"

#include "platform/Cp932.h"
#include "support/JwwFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// One document is loaded again and again within a test, so these tests also show that each load
// starts from a clean state. path_ is kept for comparison with CurrentFilePath.
class JwwReadTest : public ::testing::Test {
protected:
    // Writes header + body to a file and loads it.
    bool Load(const FixtureHeader& header, const std::string& body, int32_t limit = -1) {
        path_ = folder_.File("drawing.jww");
        WriteTestFile(path_, FixtureHeaderBytes(header) + body);
        // A negative limit stands for the full read; 0 and above go to the limited one.
        return limit < 0 ? doc_.LoadFromFile(path_) : doc_.LoadFromFileLimited(path_, limit);
    }
    static FixtureHeader Header(int32_t version) {
        FixtureHeader h;
        h.Version = version;
        return h;
    }

    JwwTestFolder folder_;
    std::string path_;
    TJwwData doc_;
};

// Pen width, curve attribute and flags get fixed values other than 0, so that a field that was
// skipped or read from the wrong offset shows up in the tests that check for 25, 7 and 0x10.
FixtureBase BaseOn(uint16_t group, uint16_t layer, uint8_t lineType = 1, uint16_t pen = 1) {
    FixtureBase b;
    b.LayerGroup = group;
    b.Layer = layer;
    b.LineType = lineType;
    b.PenColor = pen;
    b.PenWidth = 25;
    b.CurveAttr = 7;
    b.Flags = 0x10;
    return b;
}

// The end point at X 30 and the base with line type 2 and pen colour 3 differ from the usual
// defaults, which makes a text read at a shifted position easy to notice.
FixtureText TextOf(std::string text) {
    FixtureText t;
    t.Base = BaseOn(0, 1, 2, 3);
    t.X1 = 1;
    t.Y1 = 2;
    t.X2 = 30;
    t.Y2 = 2;
    t.Text = std::move(text);
    return t;
}

} // namespace

TEST(JwwSignature, OnlyTheExactMagicCounts) {
    JwwTestFolder folder;
    struct Case {
        std::string bytes;
        bool jww;
        bool qdx;
    };
    // All eight bytes have to match, case and final dot included. "JwwData." with nothing behind
    // it passes, "JwwData" is one byte short, and the QDX form is accepted with DATA in capitals
    // only.
    const Case cases[] = {
        {"JwwData.\x01\x02", true, false}, {"JwwData.", true, false},   {"jwwData.xx", false, false},
        {"JwwData,xx", false, false},      {"QdxDATA.xx", false, true}, {"QdxData.xx", false, false},
        {"JwwData", false, false},         {"", false, false},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File("f.jww");
        WriteTestFile(path, c.bytes);
        EXPECT_EQ(TJwwData::IsValidFile(path), c.jww) << c.bytes;
        EXPECT_EQ(TJwwData::IsQdxFile(path), c.qdx) << c.bytes;
    }
    EXPECT_FALSE(TJwwData::IsValidFile(folder.File("missing.jww")));
    // A folder is a path that exists but cannot be read as a drawing; the answer must be a plain
    // false.
    EXPECT_FALSE(TJwwData::IsValidFile(folder.Path()));
}

TEST(JwwModel, ClearKeepsTheDocumentedDefaults) {
    TJwwData doc;
    // The fields are set to other values first, so that the checks show Clear restoring the
    // defaults and not merely leaving a new object as it was.
    doc.Header.PrintMagnification = 3;
    doc.Header.JumpViews[7].Magnification = 5;
    doc.LineCount = 4;
    doc.Lines.resize(4);
    doc.WriteMode = 9;
    // Clear is more than filling with zeros: magnifications go back to 1, the values of the jump
    // views to -1, and single entries of PrintReals and ViewReals to 1 while PrintReals[3] is 0.
    doc.Clear();
    EXPECT_EQ(doc.Header.PrintMagnification, 1.0);
    for (const TEntJwwJumpView& jump : doc.Header.JumpViews) {
        EXPECT_EQ(jump.Magnification, 1.0);
        EXPECT_EQ(jump.Value, -1);
    }
    EXPECT_EQ(doc.Header.PrintReals[0], 1.0);
    EXPECT_EQ(doc.Header.PrintReals[2], 1.0);
    EXPECT_EQ(doc.Header.PrintReals[3], 0.0);
    EXPECT_EQ(doc.Header.ViewReals[0], 1.0);
    EXPECT_EQ(doc.Header.ViewReals[3], 1.0);
    EXPECT_EQ(doc.LineCount, 0);
    EXPECT_TRUE(doc.Lines.empty());
    EXPECT_EQ(doc.WriteMode, 0);
    EXPECT_TRUE(doc.PenSettings.empty()); // the header tables exist only after a header was read
}

// The rows of the header that exist only from a version on: a line right after the header reads
// correctly only when every row before it had the right length.
TEST_F(JwwReadTest, HeaderRowsFollowTheVersion) {
    // The list has versions on both sides of each step that is checked below: 220 and 223 for the
    // edit time, 230 and 231 for the jump views, 231 and 300 for Reals15, 300 and 351 for the pen
    // width, 351 and 420 for the SXF names.
    for (int32_t version : {220, 223, 224, 225, 229, 230, 231, 300, 351, 420, 600, 700}) {
        FixtureHeader h = Header(version);
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the published text drops the seconds
        // and pads the minutes, giving "1 : 02".
        h.EditTime = 3725;
        // The number is split into its decimal digits: 23 gives 2 tens and 3 units.
        h.Resolution = 23;
        // Only the first line break splits the memo, so the second published line still holds the
        // break between B and C.
        h.Memo = "A\r\nB\r\nC";
        h.PrintMagnification = 2.5;
        JwwBodyBuilder body(version);
        body.Count(1).Line(BaseOn(2, 3), 1, 2, 3, 4).Count(0);
        // From version 700 on the bound images follow the definitions. Without their count the
        // file would end too early and the load would return false.
        if (version >= 700) body.ImageCount(0);
        ASSERT_TRUE(Load(h, body.Data())) << version;
        ASSERT_EQ(doc_.LineCount, 1) << version;
        const TEntJwwSen& line = doc_.Lines[0];
        EXPECT_EQ(line.EndY, 4.0) << version;
        EXPECT_EQ(line.Base.LayerGroup, 2) << version;
        // Bases have the pen width from version 351 on.
        EXPECT_EQ(line.Base.PenWidth, version >= 351 ? 25 : 0) << version;
        EXPECT_EQ(doc_.Header.EditTime, version >= 223 ? 3725 : 0) << version;
        EXPECT_EQ(EditTimeText, version >= 223 ? "1 : 02" : "0 : 00") << version;
        // Jump views 5 to 8 are stored from version 231 on.
        EXPECT_EQ(doc_.Header.JumpViews[3].Magnification, 2.0) << version;
        EXPECT_EQ(doc_.Header.JumpViews[4].Magnification, version >= 231 ? 2.0 : 1.0) << version;
        EXPECT_EQ(doc_.Header.JumpViews[4].Value, version >= 231 ? 4 : -1) << version;
        EXPECT_EQ(doc_.Header.Reals15[0], version >= 300 ? 5.0 : 0.0) << version;
        EXPECT_EQ(doc_.SxfColors[3].Name, version >= 420 ? "Color_3" : "") << version;
        EXPECT_EQ(doc_.Header.ResolutionTens, 2);
        EXPECT_EQ(doc_.Header.ResolutionUnits, 3);
        EXPECT_EQ(MemoLine1, "A");
        EXPECT_EQ(MemoLine2, "B\r\nC");
        EXPECT_EQ(PrintMagnification, 2.5);
        EXPECT_EQ(CurrentFilePath, path_);
    }
}

TEST_F(JwwReadTest, PublishedValuesOfTheHeader) {
    FixtureHeader h = Header(600);
    // 59 seconds are less than a minute and are rounded down, not up.
    h.EditTime = 59;
    h.Memo = "";
    ASSERT_TRUE(Load(h, JwwBodyBuilder(600).Count(0).Count(0).Data()));
    EXPECT_EQ(EditTimeText, "0 : 00");
    EXPECT_EQ(MemoLine1, "");
    EXPECT_EQ(MemoLine2, "");
    // A memo without a line break goes into the first line as a whole, and the second one has to
    // be empty.
    h.Memo = "one line";
    ASSERT_TRUE(Load(h, JwwBodyBuilder(600).Count(0).Count(0).Data()));
    EXPECT_EQ(MemoLine1, "one line");
    EXPECT_EQ(MemoLine2, "");
}

TEST_F(JwwReadTest, VersionsBelow220AreRefusedBeforeAnythingIsSet) {
    EditTimeText = "untouched";
    ASSERT_FALSE(Load(Header(219), JwwBodyBuilder(219).Count(1).Line(BaseOn(0, 0), 0, 0, 1, 1).Data()));
    EXPECT_EQ(EditTimeText, "untouched");
    // The path and the version are already stored when the load refuses the file, so a caller can
    // still tell the user which version it was. The published edit time and the element lists are
    // not touched.
    EXPECT_EQ(CurrentFilePath, path_);
    EXPECT_EQ(doc_.LineCount, 0);
    EXPECT_EQ(doc_.Header.Version, 219);
}

TEST_F(JwwReadTest, AMissingFileGivesAnEmptyDocument) {
    EXPECT_FALSE(doc_.LoadFromFile(folder_.File("none.jww")));
    // The path asked for is published even though nothing could be opened; the header and the
    // other published values read like those of an empty drawing.
    EXPECT_EQ(CurrentFilePath, folder_.File("none.jww"));
    EXPECT_EQ(doc_.Header.ObjectCount, 0);
    EXPECT_EQ(EditTimeText, "0 : 00");
    EXPECT_EQ(PrintMagnification, 1.0);
}

TEST_F(JwwReadTest, EveryElementKind) {
    // From version 420 on a dimension also stores its SXF mode, auxiliary lines and points, which
    // are checked below.
    const int32_t v = 420;
    FixturePoint marked;
    marked.Base = BaseOn(1, 1, 100, 2);
    marked.X = 5;
    marked.Y = 6;
    marked.Code = 4;
    marked.Angle = 0.5;
    marked.Scale = 2;
    FixturePoint plain;
    plain.Base = BaseOn(1, 1, 1, 2);
    plain.Temporary = 1;
    const double corners[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    JwwBodyBuilder body(v);
    body.Count(9)
        .Line(BaseOn(0, 0), 1, 2, 3, 4)
        .Arc(BaseOn(0, 1, 2, 5), 10, 20, 5, 0.1, 1.2, 0.3, 0.5, 1)
        .Point(marked)
        .Point(plain)
        .Text(TextOf("hello"))
        .Dimension(BaseOn(3, 4), TextOf("1,000"), 1)
        .Solid(BaseOn(0, 2, 1, 10), corners, 0x123456)
        .Solid(BaseOn(0, 2, 1, 3), corners, 0x999999)
        .Block(BaseOn(0, 3, 0x40), 7, 8, 2, 3, 0.25, 42)
        .Count(0);
    ASSERT_TRUE(Load(Header(v), body.Data()));
    EXPECT_EQ(doc_.Header.ObjectCount, 9);
    ASSERT_EQ(doc_.OrderList.size(), 9u);
    // The order list keeps the sequence of the file across all kinds, while the index counts
    // within the list of one kind. The fourth object is the second point, so it gets kind 3 and
    // index 1.
    const int32_t kinds[9] = {1, 2, 3, 3, 4, 5, 6, 6, 7};
    const int32_t indexes[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(doc_.OrderList[i].Kind, kinds[i]);
        EXPECT_EQ(doc_.OrderList[i].Index, indexes[i]);
    }
    const TEntJwwEnko& arc = doc_.Arcs[0];
    EXPECT_EQ(arc.Base.LineType, 2);
    EXPECT_EQ(arc.Base.PenColor, 5);
    EXPECT_EQ(arc.Base.CurveAttr, 7);
    EXPECT_EQ(arc.Base.Flags, 0x10);
    EXPECT_EQ(arc.Radius, 5);
    EXPECT_EQ(arc.Flatness, 0.5);
    EXPECT_EQ(arc.FullCircle, 1);
    // Code, angle and scale are stored for line type 100 only; others hold 0, 0 and scale 1.
    EXPECT_EQ(doc_.Points[0].Code, 4);
    EXPECT_EQ(doc_.Points[0].Scale, 2);
    EXPECT_EQ(doc_.Points[1].Code, 0);
    EXPECT_EQ(doc_.Points[1].Scale, 1.0);
    EXPECT_EQ(doc_.Points[1].Temporary, 1);
    EXPECT_EQ(doc_.Texts[0].Text, "hello");
    EXPECT_EQ(doc_.Texts[0].FontName, "MS Gothic");
    EXPECT_EQ(doc_.Texts[0].EndX, 30);
    const TEntJwwSunpo& dim = doc_.Dimensions[0];
    EXPECT_EQ(dim.SxfMode, 1);
    EXPECT_EQ(dim.Text.Text, "1,000");
    EXPECT_EQ(dim.Line.EndX, 10);
    EXPECT_EQ(dim.AuxLine2.StartX, 1);
    EXPECT_EQ(dim.Point4.X, 3);
    // A point inside a dimension has scale 0, unlike a plain point of the main list, whose scale
    // is 1.
    EXPECT_EQ(dim.Point4.Scale, 0.0);
    // The solid's own colour is stored for pen colour 10 only.
    EXPECT_EQ(doc_.Solids[0].Color, 0x123456u);
    // For pen colour 3 the 0x999999 does not come back: the colour stays 0, and the corners read
    // after it show that no bytes were consumed for it.
    EXPECT_EQ(doc_.Solids[1].Color, 0u);
    EXPECT_EQ(doc_.Solids[1].Y3, 1);
    const TEntJwwBlock& block = doc_.BlockInserts[0];
    EXPECT_EQ(block.DefNumber, 42);
    EXPECT_EQ(block.ScaleY, 3);
    EXPECT_EQ(block.Base.LineType, 0x40);
    // No definition 42: one tree entry without a definition.
    ASSERT_EQ(doc_.BlockTreeCount, 1);
    EXPECT_EQ(doc_.BlockTree[0].DefIndex, -1);
}

TEST_F(JwwReadTest, DimensionsBeforeVersion420GetTheirBase) {
    JwwBodyBuilder body(351);
    body.Count(1).Dimension(BaseOn(5, 6, 3, 7), TextOf("10")).Count(0);
    ASSERT_TRUE(Load(Header(351), body.Data()));
    const TEntJwwSunpo& dim = doc_.Dimensions[0];
    // Version 351 has no SXF part in the file, so the loader makes up the missing lines and
    // points. They take layer group 5 and layer 6 from the dimension, but not its line type 3, and
    // their coordinates and scales stay 0.
    EXPECT_EQ(dim.SxfMode, 0);
    EXPECT_EQ(dim.AuxLine1.Base.LayerGroup, 5);
    EXPECT_EQ(dim.AuxLine1.EndX, 0);
    EXPECT_EQ(dim.Point3.Base.LineType, 0);
    EXPECT_EQ(dim.Point3.Base.Layer, 6);
    EXPECT_EQ(dim.Point3.Scale, 0.0);
}

TEST_F(JwwReadTest, LongTextsKeepTheirFirst255Bytes) {
    const std::string kanji = "図"_sjis;
    std::string twoByte = "ab";
    // After "ab" each character starts at an even offset, so one of them covers the bytes 254 and
    // 255. A cut at 255 would keep its first half, and the loader goes back to 254.
    while (twoByte.size() < 300)
        twoByte += kanji; // 255 falls inside a character
    JwwBodyBuilder body(600);
    body.Count(2).Text(TextOf(std::string(300, 'x'))).Text(TextOf(twoByte)).Count(0);
    ASSERT_TRUE(Load(Header(600), body.Data()));
    EXPECT_EQ(doc_.Texts[0].Text, std::string(300, 'x').substr(0, 255));
    EXPECT_EQ(doc_.Texts[1].Text, twoByte.substr(0, 254)); // a half character is not kept
}

TEST_F(JwwReadTest, ClassIndexesAndUnknownClasses) {
    // An unknown class reads nothing: the bytes after its declaration are the next tag. Its
    // declaration still takes an index, so the line class gets 2 and its second object refers to it.
    JwwBodyBuilder body(600);
    // The count of 3 covers the two lines and the arc. The unknown class and the stray tag use up
    // none of it; if they did, the last elements would be missing.
    body.Count(3).UnknownClass("CDataFoo").Line(BaseOn(0, 0), 1, 1, 2, 2);
    body.Raw(std::string("\x7F\x00", 2)); // a stray tag naming no class (index 0x7F - 0x8000)
    body.Line(BaseOn(0, 0), 3, 3, 4, 4).Arc(BaseOn(0, 0), 0, 0, 1, 0, 1, 0, 1, 0).Count(0);
    ASSERT_TRUE(Load(Header(600), body.Data()));
    EXPECT_EQ(doc_.LineCount, 2);
    EXPECT_EQ(doc_.ArcCount, 1);
    EXPECT_EQ(doc_.Lines[1].StartX, 3);
}

TEST_F(JwwReadTest, LongClassReferences) {
    // After 0x7FFF objects a new class gets an index that only the 32-bit reference can hold.
    const int lines = 0x7FFF + 5;
    JwwBodyBuilder body(600);
    body.Count(lines + 2);
    for (int i = 0; i < lines; ++i)
        body.Line(BaseOn(0, 0), i, 0, i, 1);
    // Two arcs are needed: the first one declares the class by name, and only the second refers
    // back to it by its index.
    body.Arc(BaseOn(0, 0), 1, 1, 1, 0, 1, 0, 1, 0).Arc(BaseOn(0, 0), 2, 2, 2, 0, 1, 0, 1, 0).Count(0);
    ASSERT_TRUE(Load(Header(600), body.Data()));
    EXPECT_EQ(doc_.LineCount, lines);
    ASSERT_EQ(doc_.ArcCount, 2);
    EXPECT_EQ(doc_.Arcs[1].Radius, 2);
}

TEST_F(JwwReadTest, BlockDefinitions) {
    FixturePoint point;
    point.Base = BaseOn(0, 0);
    JwwBodyBuilder body(600);
    // The insert names its definition by number, not by position: number 5 is found at index 0 of
    // the definitions.
    body.Count(1).Block(BaseOn(0, 0), 0, 0, 1, 1, 0, 5).Count(2);
    body.Definition(BaseOn(1, 2), 5, 1, -1, "first", 2, true).Line(BaseOn(0, 0), 0, 0, 1, 1).Point(point);
    body.Definition(BaseOn(1, 3), 6, 0, 1234, "second", 1).Text(TextOf("in block"));
    ASSERT_TRUE(Load(Header(600), body.Data()));
    ASSERT_EQ(doc_.BlockDefCount, 2);
    EXPECT_EQ(doc_.Header.HeaderBlockDefCount, 2);
    const TEntJwwBlockDef& first = doc_.BlockDefs[0];
    EXPECT_EQ(first.Name, "first");
    EXPECT_EQ(first.Number, 5);
    EXPECT_EQ(first.Referenced, 1);
    EXPECT_EQ(first.Time, 1); // a negative third value: 8 bytes skipped, the position taken
    EXPECT_EQ(first.Base.Layer, 2);
    EXPECT_EQ(first.ObjectCount, 2);
    EXPECT_EQ(first.LineCount, 1);
    EXPECT_EQ(first.Points[0].Scale, 0.0); // points inside definitions have scale 0
    EXPECT_EQ(doc_.BlockDefs[1].Time, 1234);
    EXPECT_EQ(doc_.BlockDefs[1].Texts[0].Text, "in block");
    EXPECT_EQ(doc_.BlockTree[0].Name, "first");
    // This flag is worked out from the block tree after loading, whereas Referenced is the value
    // stored in the file. Nothing inserts number 6, so the second definition stays out of the tree
    // and out of the count.
    EXPECT_TRUE(first.ReferencedInTree);
    EXPECT_FALSE(doc_.BlockDefs[1].ReferencedInTree);
    EXPECT_EQ(doc_.ReferencedBlockDefCount, 1);
}

TEST_F(JwwReadTest, LimitedReadKeepsTheStoredCount) {
    JwwBodyBuilder body(600);
    body.Count(50);
    for (int i = 0; i < 50; ++i)
        body.Line(BaseOn(0, 0), i, 0, i, 1);
    body.Count(1).Definition(BaseOn(0, 0), 1, 0, 0, "def", 1).Line(BaseOn(0, 0), 0, 0, 1, 1);
    ASSERT_TRUE(Load(Header(600), body.Data(), 10));
    EXPECT_EQ(doc_.LineCount, 10);
    EXPECT_EQ(doc_.Header.ObjectCount, 50);
    // The 40 objects that were not read keep their places as entries of kind 0, so the list is as
    // long as ObjectCount. Code that walks it after a limited read has to pass over them.
    ASSERT_EQ(doc_.OrderList.size(), 50u);
    EXPECT_EQ(std::count_if(doc_.OrderList.begin(), doc_.OrderList.end(),
                            [](const TEntJwwOrderItem& item) { return item.Kind == 0; }),
              40);
    // The ten lines used up the budget, so the definitions are not reached at all.
    EXPECT_EQ(doc_.BlockDefCount, 0);

    // A budget left after the main list reaches into the definitions.
    ASSERT_TRUE(Load(Header(600), body.Data(), 51));
    EXPECT_EQ(doc_.LineCount, 50);
    ASSERT_EQ(doc_.BlockDefCount, 1);
    EXPECT_EQ(doc_.BlockDefs[0].LineCount, 1);
}

TEST_F(JwwReadTest, UnicodeStringsAreShiftJis) {
    FixtureHeader h = Header(700);
    h.Unicode = true;
    h.Memo = "memo";
    h.LayerNames = {"wall", "door"};
    JwwBodyBuilder body(700, true);
    body.Count(1).Text(TextOf("text")).Count(1).Definition(BaseOn(0, 0), 0, 0, 0, "block", 0).ImageCount(0);
    // The header strings, the SXF names, the texts and the block names all go through the same
    // conversion. These can all be expressed in Shift-JIS, so CharactersReplaced must stay false.
    ASSERT_TRUE(Load(h, body.Data()));
    EXPECT_EQ(doc_.Header.Memo, "memo");
    EXPECT_EQ(doc_.Layers[1].Name, "door");
    EXPECT_EQ(doc_.SxfLineTypes[32].Name, "LType_32");
    EXPECT_EQ(doc_.Texts[0].Text, "text");
    EXPECT_EQ(doc_.BlockDefs[0].Name, "block");
    EXPECT_FALSE(doc_.CharactersReplaced);

    JwwBodyBuilder lossy(700);
    lossy.Count(1); // a text whose string has no Shift-JIS form
    lossy.Raw(FixtureUnicodeTextObject(u"Font", u"caf\u00E9 \u56F3")).Count(0).ImageCount(0);
    ASSERT_TRUE(Load(Header(700), lossy.Data()));
    // The é has no Shift-JIS form and becomes a question mark, while the kanji after it survives
    // as two bytes. The flag is the sign that saving this drawing would not give back the original
    // string.
    EXPECT_EQ(doc_.Texts[0].Text, std::string("caf? ") + "図"_sjis);
    EXPECT_TRUE(doc_.CharactersReplaced);
}

TEST_F(JwwReadTest, BoundImagesGoIntoTheTemporaryFolder) {
    JwwTestFolder temp;
    const std::string savedTemp = TempFolder;
    // Bound images are written while the drawing loads, so the folder has to be switched before
    // Load.
    TempFolder = temp.Path();
    JwwBodyBuilder body(700);
    body.Count(1).Text(TextOf("^@BM%temp%a.bmp,10,10,0,0,0,0")).Count(0);
    body.ImageCount(4)
        .Image("a.bmp.gz", "packed bytes")
        .Image("", "")
        .Image("../evil.gz", "no")
        .Image("b.gz", "b");
    ASSERT_TRUE(Load(Header(700), body.Data()));
    TempFolder = savedTemp;
    // All four entries are listed, including the empty name and the one with a folder part; being
    // in the list does not mean that a file was written.
    ASSERT_EQ(BoundImageCount, 4);
    EXPECT_EQ(BoundImages[0].Name, "a.bmp.gz");
    EXPECT_EQ(BoundImages[0].Size, 12);
    // The bytes are stored just as they are in the drawing, still packed, under the name ending in
    // .gz.
    EXPECT_EQ(ReadTestFile(temp.File("a.bmp.gz")), "packed bytes");
    EXPECT_EQ(ReadTestFile(temp.File("b.gz")), "b");
    // A name with a folder part is listed but never joined to the folder.
    EXPECT_EQ(BoundImages[2].Name, "../evil.gz");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() + "../evil.gz"));
    // The list is global and outlives the fixture, so it is emptied here for the next test.
    ClearBoundImages();
}

TEST_F(JwwReadTest, LayerGroupsBeyondTheTableLoad) {
    JwwBodyBuilder body(600);
    // Group 40 and layer 300 lie outside the layer table. Loading neither refuses nor clamps them,
    // so code that looks up a layer by these values has to check the range first.
    body.Count(2).Line(BaseOn(40, 300), 0, 0, 1, 1).Block(BaseOn(40, 20), 0, 0, 1, 1, 0, 0).Count(0);
    ASSERT_TRUE(Load(Header(600), body.Data()));
    EXPECT_EQ(doc_.Lines[0].Base.LayerGroup, 40); // the stored values stay
    EXPECT_EQ(doc_.Lines[0].Base.Layer, 300);
}

// ---- Damaged and hostile files ----

namespace {

// A drawing with every kind, nested definitions and bound images; the boundaries are the offsets
// (from the start of the file) after each count, object, definition head and image.
struct DamagedDrawing {
    std::string bytes;
    std::vector<size_t> boundaries;
    // Kept apart from the boundaries because counts, definition heads and images also end a record
    // but add no element.
    std::vector<size_t> objectEnds;
    size_t headerSize = 0;
};

DamagedDrawing MakeDrawing() {
    const int32_t v = 700;
    FixturePoint point;
    point.Base = BaseOn(0, 0, 100);
    const double corners[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    JwwBodyBuilder body(v);
    // Seven elements in the main list and three inside the definitions make ten. The insert of
    // definition 1 leads to the one of definition 2 within it, which gives a block tree of two
    // entries.
    body.Count(7)
        .Line(BaseOn(0, 0), 1, 2, 3, 4)
        .Arc(BaseOn(0, 0), 0, 0, 1, 0, 1, 0, 1, 0)
        .Point(point)
        .Text(TextOf("text"))
        .Dimension(BaseOn(0, 0), TextOf("dim"), 1)
        .Solid(BaseOn(0, 0, 1, 10), corners, 1)
        .Block(BaseOn(0, 0), 0, 0, 1, 1, 0, 1)
        .Count(2)
        .Definition(BaseOn(0, 0), 1, 0, 0, "one", 2)
        .Line(BaseOn(0, 0), 0, 0, 1, 1)
        .Block(BaseOn(0, 0), 0, 0, 1, 1, 0, 2)
        .Definition(BaseOn(0, 0), 2, 0, 0, "two", 1)
        .Text(TextOf("nested"))
        .ImageCount(1)
        .Image("i.gz", "image");
    FixtureHeader h;
    h.Version = v;
    const std::string header = FixtureHeaderBytes(h);
    DamagedDrawing d;
    d.headerSize = header.size();
    d.bytes = header + body.Data();
    // The builder counts from the start of the body, so the header length is added to get offsets
    // in the file.
    for (size_t b : body.Boundaries())
        d.boundaries.push_back(header.size() + b);
    for (size_t b : body.ObjectEnds())
        d.objectEnds.push_back(header.size() + b);
    return d;
}

// The elements inside definitions are counted as well, because a cut may fall there too; a
// definition itself counts for nothing.
size_t Elements(const TJwwData& doc) {
    size_t n = static_cast<size_t>(doc.ElementCountSum());
    for (const TEntJwwBlockDef& def : doc.BlockDefs)
        n += static_cast<size_t>(def.ElementCountSum());
    return n;
}

} // namespace

TEST_F(JwwReadTest, TruncatedFilesKeepEverythingBeforeTheDamage) {
    const DamagedDrawing d = MakeDrawing();
    path_ = folder_.File("cut.jww");
    WriteTestFile(path_, d.bytes);
    ASSERT_TRUE(doc_.LoadFromFile(path_));
    // The uncut file comes first: if the loader and the fixture did not agree on the number of
    // elements here, the comparisons for the cut files would prove nothing.
    ASSERT_EQ(Elements(doc_), d.objectEnds.size());
    // Cut inside the header, at every record boundary and one byte into the next record.
    std::vector<size_t> cuts = {0, 7, 12, d.headerSize / 2, d.headerSize, d.headerSize + 1};
    for (size_t b : d.boundaries) {
        cuts.push_back(b);
        cuts.push_back(b + 1);
    }
    for (size_t cut : cuts) {
        // The last boundary is the end of the file, so that cut and the one a byte beyond it would
        // leave the drawing whole, and it would load.
        if (cut >= d.bytes.size()) continue;
        WriteTestFile(path_, d.bytes.substr(0, cut));
        // False does not mean an empty document: what was read before the damage stays available
        // to the caller.
        EXPECT_FALSE(doc_.LoadFromFile(path_)) << cut;
        // Every element whose record ended before the cut is kept, and nothing else.
        const auto complete =
            std::count_if(d.objectEnds.begin(), d.objectEnds.end(), [&](size_t e) { return e <= cut; });
        EXPECT_EQ(Elements(doc_), static_cast<size_t>(complete)) << cut;
        // ObjectCount is brought down to what is really there, so that the order list and the
        // count stay equal even when the file announced more.
        EXPECT_EQ(doc_.OrderList.size(), static_cast<size_t>(doc_.Header.ObjectCount)) << cut;
        EXPECT_EQ(static_cast<size_t>(doc_.TextCount), doc_.Texts.size()) << cut;
        for (const TEntJwwOrderItem& item : doc_.OrderList) {
            // An object that broke off halfway must not leave an entry in the order list that
            // points behind the last text.
            if (item.Kind == JwwKindText) {
                EXPECT_LT(item.Index, doc_.TextCount) << cut;
            }
        }
        EXPECT_LE(doc_.BlockTreeCount, 2) << cut;
    }
}

TEST_F(JwwReadTest, HostileCountsAndLengths) {
    struct Case {
        const char* name;
        std::string body;
        bool result;
        int32_t lines;      // lines kept in the main list
        int32_t maxObjects; // ObjectCount at most
    };
    auto lines = [](JwwBodyBuilder& b, int n) {
        for (int i = 0; i < n; ++i)
            b.Line(BaseOn(0, 0), i, 0, i, 1);
    };
    std::vector<Case> cases;
    {
        JwwBodyBuilder b(700);
        // 0xFFFF in place of the 16-bit count says that a 32-bit count follows, here -1. The load
        // fails before any object is read, so not even the two valid lines are kept.
        b.Out().U16(0xFFFF).U32(0xFFFFFFFF); // a negative 32-bit count
        lines(b, 2);
        cases.push_back({"negative main count", b.Count(0).ImageCount(0).Data(), false, 0, 0});
    }
    {
        JwwBodyBuilder b(700);
        // The count is believed only as long as objects follow. Both lines are kept, and
        // ObjectCount must end near the real number instead of at two billion.
        b.Out().U16(0xFFFF).U32(0x7FFFFFFF);
        lines(b, 2);
        cases.push_back({"huge main count", b.Count(0).ImageCount(0).Data(), false, 2, 60});
    }
    {
        JwwBodyBuilder b(700);
        // 0xFFFE is the largest count that fits the short form, because 0xFFFF is the mark for the
        // long one.
        b.Count(0xFFFE);
        lines(b, 3);
        cases.push_back({"0xFFFE objects announced", b.Count(0).ImageCount(0).Data(), false, 3, 90});
    }
    {
        JwwBodyBuilder b(700);
        b.Count(1);
        lines(b, 1);
        // The main list was complete before the bad count came, so its line stays although the
        // load returns false.
        b.Out().U16(0xFFFF).U32(0xFFFFFFFF);
        cases.push_back({"negative definition count", b.ImageCount(0).Data(), false, 1, 1});
    }
    {
        JwwBodyBuilder b(700);
        b.Count(1);
        lines(b, 1);
        // Both the number of definitions and the number of elements inside the first one are far
        // beyond the data; at most one definition may come out of it.
        b.Count(0xFFFFFFF0u).Definition(BaseOn(0, 0), 1, 0, 0, "d", 0xFFFFFFF0u);
        lines(b, 1);
        cases.push_back({"huge definition and nested counts", b.ImageCount(0).Data(), false, 1, 1});
    }
    {
        JwwBodyBuilder b(700);
        b.Count(2);
        lines(b, 1);
        // The record declares a new class and gives its name a length of 65,535 bytes, while eight
        // letters are all that follows.
        b.Out().U16(0xFFFF).U16(700).U16(0xFFFF).Bytes("CDataSen"); // class name past the end
        cases.push_back({"class name length past the end", b.Data(), false, 1, 2});
    }
    {
        FixtureText t = TextOf("x");
        JwwBodyBuilder b(700);
        b.Count(2);
        lines(b, 1);
        // A builder of its own declares the text class in full, so the record can be put behind
        // the line as raw bytes without a reference to an earlier class.
        std::string text = JwwBodyBuilder(700).Text(t).Data();
        // The record ends with the length byte 1 and the letter x. Both give way to the long form
        // of a length, which reaches far past the end of the data.
        text.replace(text.size() - 2, 2, std::string("\xFF\xFF\xFF", 3)); // text length 0xFFFF
        b.Raw(text).Count(0).ImageCount(0);
        cases.push_back({"text length past the end", b.Data(), false, 1, 2});
    }
    {
        JwwBodyBuilder b(700);
        b.Count(1);
        lines(b, 1);
        // The one case that loads: a negative number of images is taken as none, whereas a
        // negative number of objects or definitions is damage.
        cases.push_back({"negative image count", b.Count(0).ImageCount(-5).Data(), true, 1, 1});
    }
    {
        JwwBodyBuilder b(700);
        b.Count(1);
        lines(b, 1);
        // A negative size, unlike a negative count, makes the load fail, as there is no telling
        // where the next record would start.
        b.Count(0).ImageCount(1).Out().CString("a.gz").I32(-1);
        cases.push_back({"negative image size", b.Data(), false, 1, 1});
    }
    {
        JwwBodyBuilder b(700);
        b.Count(1);
        lines(b, 1);
        // The image claims 1000 bytes but five follow.
        b.Count(0).ImageCount(1).Out().CString("a.gz").I32(1000).Bytes("short");
        cases.push_back({"image size past the end", b.Data(), false, 1, 1});
    }
    for (const Case& c : cases) {
        // The cases share one document, so a line left over from the case before would be caught
        // by the next check.
        EXPECT_EQ(Load(Header(700), c.body), c.result) << c.name;
        EXPECT_EQ(doc_.LineCount, c.lines) << c.name;
        EXPECT_LE(doc_.Header.ObjectCount, c.maxObjects) << c.name;
        EXPECT_EQ(doc_.OrderList.size(), static_cast<size_t>(doc_.Header.ObjectCount)) << c.name;
        EXPECT_LE(doc_.BlockDefs.size(), 1u) << c.name;
    }
    ClearBoundImages();
}
