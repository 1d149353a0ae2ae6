// Reading ".1" clipboard files: the layout test, the head, the version from the first declaration,
// damaged and hostile files, the limited read. The drawings of tests/data framed as clipboard files
// are read in tests/jww/JwwFamily_read_test.
#include "clipfile/jclfunit.h"

#include "foundation/UnitGval.h"
#include "jww/BlockTree.h"
#include "support/ClipFixture.h"
#include "support/FamilyReadFixture.h"
#include "support/JwwModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace karvo;
using namespace karvo::test;
using namespace std::string_literals;

namespace {

// Assembles clipboard files byte by byte, a head followed by an object list and a definition list,
// and checks what the layout test accepts and what a load leaves in the document. Most tests write
// through a body builder whose version decides the record layout, then pass the bytes to Load of
// the fixture, which fills doc_. Damaged files are made by cutting or patching good bytes. A
// failed load is still inspected, since the document keeps what was read before the failure.
FixtureText TextOf(std::string text) {
    FixtureText t;
    t.X2 = 10;
    t.Text = std::move(text);
    return t;
}

// The pen width is not zero, so a test can see whether the version's records carry it: version 230
// reads back 0, version 351 reads back 25.
FixtureBase PlainBase() {
    FixtureBase b;
    b.PenWidth = 25;
    return b;
}

// Changes the first match only. A missing pattern fails the test but returns the bytes unchanged,
// so the caller needs no check of its own.
std::string ReplaceOnce(std::string bytes, const std::string& from, const std::string& to) {
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

class ClipReadTest : public FamilyReadTest<ClipDoc> {
protected:
    using FamilyReadTest::Load;
    // An overload declared here hides those of the base class, so the using line above is needed
    // for the call with bytes to compile. The default limit of -1 reads the whole file.
    bool Load(const JwwBodyBuilder& body, int32_t limit = -1) {
        return Load(ClipFileBytes(ClipHeadOf(), body.Data()), limit);
    }
};

struct LayoutCase {
    const char* name;
    std::string bytes;
    bool valid;
};

// Varies one scale out of sixteen, and not the first, so a layout test that looked only at the
// start of the scales would miss the bad value.
std::string HeadWith(double scaleOfGroup5, double baseX = 0) {
    FixtureBasePointHead h = ClipHeadOf(baseX);
    h.GroupScales[5] = scaleOfGroup5;
    return FixtureBasePointHeadBytes(h);
}

// The object count, then a class tag and a schema number.
std::string FirstTag(uint16_t schema) {
    // The schema is stored low byte first: 420 is 0x01A4 and gives A4 01. The s suffix keeps the
    // zero byte inside the literal, which a plain C string would end at.
    return "\x01\x00\xFF\xFF"s + static_cast<char>(schema & 0xFF) + static_cast<char>(schema >> 8);
}

// The head takes 144 bytes, the base point and sixteen scales of 8 bytes each, and FirstTag adds
// 6. Cutting to 147 ends inside the tag. The 148 bytes with two zero counts are a complete but
// empty file, refused because no class declaration follows.
std::vector<LayoutCase> LayoutCases() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string good = HeadWith(1);
    // Schemas 220 to 700 are accepted, both ends included. A count of FFFF announces a 32-bit
    // count, here 65536, which moves the schema four bytes further; the cut variant ends just
    // before it. An infinite scale passes, while zero, negative and NaN scales do not.
    return {
        {"Bytes147", (good + FirstTag(420)).substr(0, 147), false},
        {"Bytes148WithTwoZeroCounts", good + "\0\0\0\0"s, false},
        {"Schema220", good + FirstTag(220), true},
        {"Schema219", good + FirstTag(219), false},
        {"Schema700", good + FirstTag(700), true},
        {"Schema701", good + FirstTag(701), false},
        {"Schema420WithBodyBytes", good + FirstTag(420) + "\x08\x00"s + "CDataSen", true},
        {"ScaleZero", HeadWith(0) + FirstTag(420), false},
        {"ScaleNegative", HeadWith(-1) + FirstTag(420), false},
        {"ScaleNaN", HeadWith(nan) + FirstTag(420), false},
        {"ScaleInfinite", HeadWith(std::numeric_limits<double>::infinity()) + FirstTag(420), true},
        {"BasePointNaN", HeadWith(1, nan) + FirstTag(420), true},
        {"Count32BitsAbove65535", good + "\xFF\xFF\x00\x00\x01\x00\xFF\xFF\xA4\x01"s, true},
        {"Count32BitsCutBeforeSchema", good + "\xFF\xFF\x00\x00\x01\x00\xFF\xFF"s, false},
        {"SchemaAbove32767", good + FirstTag(0x8100), false},
    };
}

class ClipLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

TEST_P(ClipLayoutTest, AcceptsOnlyTheClipboardLayout) {
    JwwTestFolder folder;
    WriteTestFile(folder.File("a.1"), GetParam().bytes);
    // The test is static and works on the path alone, so no document is made or changed.
    EXPECT_EQ(TJcfData::IsValidFile(folder.File("a.1")), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Files, ClipLayoutTest, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipLayout, OnlyRegularFilesThatExist) {
    JwwTestFolder folder;
    EXPECT_FALSE(TJcfData::IsValidFile(folder.File("missing.1")));
    // The folder exists and can be named, but it is not a regular file.
    EXPECT_FALSE(TJcfData::IsValidFile(folder.Path()));
}

TEST_F(ClipReadTest, TheHeadGivesTheBasePointAndTheGroupScales) {
    JwwBodyBuilder body(600);
    body.Count(1).Line(PlainBase(), 1, 2, 3, 4).Count(0);
    // A path left by an earlier drawing. The load must clear it, or the clipboard document would
    // seem to belong to that drawing's folder.
    CurrentFilePath = "/some/drawing.jww";
    LeaveEarlierDrawingsValues();
    ASSERT_TRUE(Load(ClipFileBytes(MarkedHead(), body.Data())));
    EXPECT_EQ(doc_.Version, 600);
    ExpectMarkedHeadRead();
    EXPECT_EQ(doc_.ObjectCount, 1);
    EXPECT_EQ(doc_.Lines[0].EndY, 4);
    EXPECT_EQ(doc_.Lines[0].Base.PenWidth, 25);
    EXPECT_EQ(CurrentFilePath, "") << "a clipboard file names no drawing folder";
}

TEST_F(ClipReadTest, TheFirstDeclarationSetsTheVersionForTheWholeFile) {
    // Version 351 records, the dimension declared with schema 420: read as 420 the dimension would
    // take SXF parts that are not there.
    JwwBodyBuilder body(351);
    body.Count(2).Line(PlainBase(), 1, 2, 3, 4).Dimension(PlainBase(), TextOf("10")).Count(0);
    // Swaps the schema 351 (5F 01) for 420 (A4 01) in front of the class name. The 0B 00 is the
    // length of the name, 11, and makes the pattern match the declaration itself. Both strings are
    // equally long, so nothing after them moves.
    const std::string patched =
        ReplaceOnce(body.Data(), "\x5F\x01\x0B\x00"s + "CDataSunpou", "\xA4\x01\x0B\x00"s + "CDataSunpou");
    ASSERT_TRUE(Load(ClipFileBytes(ClipHeadOf(), patched)));
    EXPECT_EQ(doc_.Version, 351);
    ASSERT_EQ(doc_.DimensionCount, 1);
    EXPECT_EQ(doc_.Dimensions[0].SxfMode, 0);
    EXPECT_EQ(doc_.Dimensions[0].Text.Text, "10");
}

TEST_F(ClipReadTest, TheVersionPicksTheBaseSizeAndTheSxfParts) {
    struct Case {
        int32_t version;
        uint16_t penWidth;
        uint16_t sxfMode;
    };
    // Three layouts: 230 has neither pen width nor SXF mode, 351 has the pen width only, 420 and
    // 700 have both. The same doc_ is loaded each time, so each load also has to replace the
    // drawing before it.
    for (const Case c : {Case{230, 0, 0}, Case{351, 25, 0}, Case{420, 25, 3}, Case{700, 25, 3}}) {
        JwwBodyBuilder body(c.version);
        body.Count(2).Line(PlainBase(), 1, 2, 3, 4).Dimension(PlainBase(), TextOf("10"), 3).Count(0);
        ASSERT_TRUE(Load(body)) << c.version;
        EXPECT_EQ(doc_.Version, c.version);
        ASSERT_EQ(doc_.DimensionCount, 1);
        EXPECT_EQ(doc_.Lines[0].Base.PenWidth, c.penWidth) << c.version;
        EXPECT_EQ(doc_.Dimensions[0].SxfMode, c.sxfMode) << c.version;
    }
}

TEST_F(ClipReadTest, BytesAfterTheDefinitionsAreIgnored) {
    JwwBodyBuilder body(420);
    // The definition count of 0 ends the reading, so whatever follows is neither parsed nor
    // treated as damage.
    body.Count(1).Line(PlainBase(), 1, 2, 3, 4).Count(0).Raw("trailing clipboard memory"s + '\0');
    ASSERT_TRUE(Load(body));
    EXPECT_EQ(doc_.LineCount, 1);
}

TEST_F(ClipReadTest, TextsAreKeptWholeInBothStringForms) {
    // Longer than a one-byte length can express, so the text needs the longer length form in the
    // file.
    const std::string long300(300, 'x');
    for (bool unicode : {false, true}) {
        JwwBodyBuilder body(700, unicode);
        body.Count(3).Text(TextOf(long300)).Text(TextOf("A\r\nB")).Text(TextOf("^@BM%temp%pic.jpg,10"));
        body.Count(0);
        ASSERT_TRUE(Load(body)) << unicode;
        ASSERT_EQ(doc_.TextCount, 3);
        EXPECT_EQ(doc_.Texts[0].Text, long300);
        // The line break is dropped on reading, while the image text below keeps its %temp% as
        // written.
        EXPECT_EQ(doc_.Texts[1].Text, "AB");
        EXPECT_EQ(doc_.Texts[2].Text, "^@BM%temp%pic.jpg,10");
        EXPECT_FALSE(doc_.CharactersReplaced);
    }
}

TEST_F(ClipReadTest, AFileCutInsideTheThirdOfFiveTextsKeepsTwo) {
    JwwBodyBuilder body(420);
    body.Count(5);
    for (int i = 0; i < 5; ++i)
        body.Text(TextOf("text " + std::to_string(i)));
    body.Count(0);
    const std::string bytes = ClipFileBytes(ClipHeadOf(), body.Data());
    // ObjectEnds()[1] is where the second text ends within the body. Adding the head and 20 bytes
    // puts the cut inside the third record, so two texts are complete.
    EXPECT_FALSE(Load(bytes.substr(0, TJcfData::HeadSize + body.ObjectEnds()[1] + 20)));
    EXPECT_EQ(doc_.TextCount, 2);
    EXPECT_EQ(doc_.Texts[1].Text, "text 1");
    EXPECT_EQ(doc_.Version, 420) << "taken from the reader also after a failed read";
    // The count stated in the file, not the number of objects that were read.
    EXPECT_EQ(doc_.ObjectCount, 5);
}

TEST_F(ClipReadTest, AHeadCutShortHasAllSixteenGroups) {
    // Forty bytes hold the base point (16) and three scales (24), so groups 0 to 2 have their
    // values and the others stay at 0. No declaration was reached, so the version is 0.
    EXPECT_FALSE(Load(FixtureBasePointHeadBytes(ClipHeadOf(5, 6, 2)).substr(0, 40)));
    EXPECT_EQ(doc_.Version, 0);
    EXPECT_EQ(doc_.BasePoint.Y, 6);
    ASSERT_EQ(doc_.LayerGroups.size(), 16u);
    EXPECT_EQ(doc_.LayerGroups[2].Scale, 2);
    EXPECT_EQ(doc_.LayerGroups[3].Scale, 0); // not read
}

TEST_F(ClipReadTest, AFileThatCannotBeReadGivesAnEmptyDocument) {
    EXPECT_FALSE(doc_.LoadFromFile(folder_.File("missing.1")));
    // Unlike a head cut short, which still gives sixteen groups, a file that cannot be opened
    // leaves no groups at all.
    EXPECT_TRUE(doc_.LayerGroups.empty());
    EXPECT_EQ(doc_.Version, 0);
}

class ClipLimitedReadTest : public ClipReadTest {
protected:
    // Three lines and an insert at the top, then a definition of two lines.
    static JwwBodyBuilder Body() {
        JwwBodyBuilder body(420);
        // The insert comes before the lines, so each cap above zero used here reads it and a tree
        // entry exists even when its definition was not reached.
        body.Count(4).Block(PlainBase(), 0, 0, 1, 1, 0, 1);
        for (int i = 0; i < 3; ++i)
            body.Line(PlainBase(), i, 0, i, 1);
        body.Count(1).Definition(PlainBase(), 1, 0, 0, "b", 2);
        // Different end points, (5, 5) and (6, 6), show which of the two lines was read.
        body.Line(PlainBase(), 0, 0, 5, 5).Line(PlainBase(), 0, 0, 6, 6);
        return body;
    }
};

TEST_F(ClipLimitedReadTest, CapZeroReadsTheHeadAlone) {
    ASSERT_TRUE(Load(Body(), 0));
    EXPECT_EQ(doc_.LayerGroups.size(), 16u);
    EXPECT_EQ(doc_.LineCount, 0);
    EXPECT_EQ(doc_.BlockInsertCount, 0);
    EXPECT_EQ(doc_.BlockDefCount, 0);
    // The count comes from the file and is set although no object was read.
    EXPECT_EQ(doc_.ObjectCount, 4);
}

TEST_F(ClipLimitedReadTest, ExactlyTheCapOfTopLevelObjectsLeavesTheDefinitionsUnread) {
    // The cap is used up by the four top-level objects. Stopping at a cap is a success, not an
    // error.
    ASSERT_TRUE(Load(Body(), 4));
    EXPECT_EQ(doc_.LineCount, 3);
    EXPECT_EQ(doc_.BlockDefCount, 0);
    ASSERT_EQ(doc_.BlockTreeCount, 1);
    // The insert keeps its tree entry, and -1 marks that its definition is not there.
    EXPECT_EQ(doc_.BlockTree[0].DefIndex, -1);
}

TEST_F(ClipLimitedReadTest, ACapInsideADefinitionKeepsWhatItRead) {
    // Four top-level objects and the definition's first line make five, so the definition itself
    // does not use up the cap. It stays in the list with one line instead of the two it declares.
    ASSERT_TRUE(Load(Body(), 5));
    ASSERT_EQ(doc_.BlockDefCount, 1);
    EXPECT_EQ(doc_.BlockDefs[0].LineCount, 1);
    EXPECT_EQ(doc_.BlockDefs[0].Lines[0].EndX, 5);
    EXPECT_EQ(doc_.BlockTree[0].DefIndex, 0);
    // A cap above everything gives the whole read.
    ASSERT_TRUE(Load(Body(), 100));
    EXPECT_EQ(doc_.BlockDefs[0].LineCount, 2);
}

TEST_F(ClipReadTest, ADefinitionThatInsertsItselfCutsTheTree) {
    JwwBodyBuilder body(420);
    body.Count(1).Block(PlainBase(), 0, 0, 1, 1, 0, 1);
    body.Count(1).Definition(PlainBase(), 1, 0, 0, "loop", 2).Line(PlainBase(), 0, 0, 1, 1);
    body.Block(PlainBase(), 1, 0, 1, 1, 0, 1);
    EXPECT_FALSE(Load(body));
    EXPECT_TRUE(doc_.BlockTreeCut);
    // Each level adds one entry for the same insert, so the tree is a single chain, cut once it
    // passes the greatest depth.
    EXPECT_EQ(doc_.BlockTreeCount, kBlockTreeMaxDepth + 1);
    EXPECT_EQ(doc_.ReferencedBlockDefCount, 1);
}

TEST_F(ClipReadTest, AHugeDefinitionCountInASmallFileAllocatesNothingLarge) {
    JwwBodyBuilder body(420);
    // Takes the place of the definition count: FFFF announces a 32-bit count and the next four
    // bytes give 0x7FFFFFFF, over two thousand million definitions. Only 64 bytes follow, so
    // memory must be taken by what the file can hold and not by the count.
    body.Count(1).Line(PlainBase(), 0, 0, 1, 1).Raw("\xFF\xFF\xFF\xFF\xFF\x7F"s + std::string(64, '\0'));
    Load(body); // two empty definitions fit the bytes left
    EXPECT_LE(doc_.BlockDefs.size(), 3u);
    EXPECT_EQ(doc_.LineCount, 1);
}
