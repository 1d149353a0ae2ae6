// Reading JWS symbols: signature, header, the body of every version, the limited read, the block
// tree, damaged and hostile files. The drawings of tests/data framed as symbols are read in
// tests/jww/JwwFamily_read_test.
#include "jws/jwsunit.h"

#include "foundation/UnitGval.h"
#include "jww/BlockTree.h"
#include "support/FamilyReadFixture.h"
#include "support/JwsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace karvo;
using namespace karvo::test;
using namespace std::string_literals;

namespace {

FixtureBase BaseOn(uint16_t group, uint16_t layer, uint8_t lineType = 1, uint16_t pen = 1) {
    FixtureBase b;
    b.LayerGroup = group;
    b.Layer = layer;
    b.LineType = lineType;
    b.PenColor = pen;
    // A pen width other than 0 shows whether a version stores the field: a version without it
    // reads back 0.
    b.PenWidth = 25;
    return b;
}

FixtureText TextOf(std::string text) {
    FixtureText t;
    t.X2 = 10;
    t.Text = std::move(text);
    return t;
}

class JwsReadTest : public FamilyReadTest<JwsDoc> {
protected:
    using FamilyReadTest::Load;
    // Declaring this overload alone would hide the Load functions of the base class, so the using
    // line above is needed for the tests that pass raw bytes.
    bool Load(const FixtureJwsHeader& header, const std::string& body, int32_t limit = -1) {
        return Load(FixtureJwsHeaderBytes(header) + body, limit);
    }
};

} // namespace

TEST(JwsSignature, OnlyTheSevenBytesCount) {
    JwwTestFolder folder;
    // Seven matching bytes are enough, even when the file ends there, and the comparison minds the
    // case. Six bytes are too few.
    const std::pair<std::string, bool> cases[] = {
        {"JwsData", true}, {"JwsData.\x01", true}, {"JwsDatX", false}, {"jwsData", false},
        {"JwsDat", false}, {"JwwData.", false},    {"", false},
    };
    for (const auto& [bytes, valid] : cases) {
        WriteTestFile(folder.File("s.jws"), bytes);
        EXPECT_EQ(TJwsData::IsValidFile(folder.File("s.jws")), valid) << bytes;
    }
    EXPECT_FALSE(TJwsData::IsValidFile(folder.File("missing.jws")));
    EXPECT_FALSE(TJwsData::IsValidFile(folder.Path()));
}

TEST_F(JwsReadTest, AHeaderAloneIsCutShortButKeepsItsValues) {
    FixtureJwsHeader h = JwsHeaderOf(600, 12.5, -3);
    h.Head = MarkedHead();
    h.Ints = {1, 2, 3, 4, 5, 6};
    h.Reals[9] = 77;
    LeaveEarlierDrawingsValues();
    // The load fails because the element lists are missing, yet the header values read before that
    // stay in the document.
    EXPECT_FALSE(Load(FixtureJwsHeaderBytes(h)));
    EXPECT_EQ(doc_.Magic, "JwsData");
    EXPECT_EQ(doc_.Version, 600);
    ExpectMarkedHeadRead();
    EXPECT_EQ(doc_.HeaderInts[5], 6);
    EXPECT_EQ(doc_.HeaderReals[9], 77);
    EXPECT_TRUE(doc_.OrderList.empty());
    EXPECT_EQ(doc_.ObjectCount, 0);
    // The global path is set even when the load fails; a missing file sets it too.
    EXPECT_EQ(CurrentFilePath, path_);
}

TEST_F(JwsReadTest, AHeaderCutShortHasAllSixteenGroups) {
    // The version is at byte 200, the base point at 204 and the sixteen scales start at 220. With
    // 230 bytes the first scale is whole and the second is cut after two bytes, so only group 0
    // has its value.
    EXPECT_FALSE(Load(FixtureJwsHeaderBytes(JwsHeaderOf(420, 5, 6)).substr(0, 230)));
    EXPECT_EQ(doc_.Version, 420);
    EXPECT_EQ(doc_.BasePoint.Y, 6);
    ASSERT_EQ(doc_.LayerGroups.size(), 16u);
    EXPECT_EQ(doc_.LayerGroups[0].Scale, 1);
    EXPECT_EQ(doc_.LayerGroups[1].Scale, 0); // not read
}

TEST_F(JwsReadTest, AFileThatCannotBeReadGivesAnEmptyDocument) {
    EXPECT_FALSE(doc_.LoadFromFile(folder_.File("missing.jws")));
    EXPECT_EQ(CurrentFilePath, folder_.File("missing.jws"));
    // A file that cannot be opened leaves no groups at all, unlike a header cut short, which still
    // gives sixteen.
    EXPECT_TRUE(doc_.LayerGroups.empty());
    EXPECT_TRUE(doc_.Magic.empty());
}

TEST_F(JwsReadTest, TwoEmptyListsMakeAnEmptySymbol) {
    // The four bytes are two 16-bit counts of 0, for the elements and for the definitions. Without
    // the s suffix the literal would end at its first zero byte.
    ASSERT_TRUE(Load(JwsHeaderOf(600, 4, 5), "\0\0\0\0"s));
    EXPECT_EQ(doc_.ObjectCount, 0);
    EXPECT_EQ(doc_.BlockDefCount, 0);
    doc_.CalcExtents();
    EXPECT_EQ(DrawingExtents.MinX, 4);
    EXPECT_EQ(DrawingExtents.MaxY, 5);
}

TEST_F(JwsReadTest, TheVersionPicksTheBaseSizeAndTheSxfParts) {
    struct Case {
        int32_t version;
        uint16_t penWidth;
        uint16_t sxfMode;
    };
    // Version 300 has neither the pen width nor the SXF parts, 351 has the pen width only, and 420
    // has both. Version 100 reads like 300.
    for (const Case c : {Case{300, 0, 0}, Case{351, 25, 0}, Case{420, 25, 3}, Case{100, 0, 0}}) {
        JwwBodyBuilder body(c.version);
        body.Count(2).Line(BaseOn(1, 2), 1, 2, 3, 4).Dimension(BaseOn(3, 4), TextOf("10"), 3).Count(0);
        ASSERT_TRUE(Load(JwsHeaderOf(c.version), body.Data())) << c.version;
        ASSERT_EQ(doc_.LineCount, 1);
        ASSERT_EQ(doc_.DimensionCount, 1);
        EXPECT_EQ(doc_.Lines[0].Base.PenWidth, c.penWidth) << c.version;
        // The coordinates come after the base, so a base read two bytes too long or too short
        // would spoil this value.
        EXPECT_EQ(doc_.Lines[0].EndY, 4) << c.version;
        EXPECT_EQ(doc_.Dimensions[0].Base.PenWidth, c.penWidth) << c.version;
        EXPECT_EQ(doc_.Dimensions[0].SxfMode, c.sxfMode) << c.version;
        EXPECT_EQ(doc_.Dimensions[0].AuxLine2.EndY, c.version >= 420 ? 2 : 0) << c.version;
        EXPECT_EQ(doc_.Dimensions[0].Text.Text, "10");
    }
}

TEST_F(JwsReadTest, TextsAreKeptWholeWithoutControlCharacters) {
    const std::string long300(300, 'x');
    JwwBodyBuilder body(600);
    // The three texts cover a length above 255, a line break that is dropped without a blank in
    // its place, and a %temp% that stays as written instead of being replaced by a folder.
    body.Count(3).Text(TextOf(long300)).Text(TextOf("A\r\nB")).Text(TextOf("^@BM%temp%pic.jpg,10")).Count(0);
    ASSERT_TRUE(Load(JwsHeaderOf(600), body.Data()));
    ASSERT_EQ(doc_.TextCount, 3);
    EXPECT_EQ(doc_.Texts[0].Text, long300);
    EXPECT_EQ(doc_.Texts[1].Text, "AB");
    EXPECT_EQ(doc_.Texts[2].Text, "^@BM%temp%pic.jpg,10");
}

TEST_F(JwsReadTest, ANegativeTimeSkipsEightBytesAndBecomesThePosition) {
    JwwBodyBuilder body(600);
    body.Count(1).Block(BaseOn(0, 0), 0, 0, 1, 1, 0, 3);
    body.Count(3);
    body.Definition(BaseOn(0, 0), 1, 0, 11, "one", 0);
    body.Definition(BaseOn(0, 0), 2, 0, 12, "two", 0);
    // The last argument adds the eight bytes that follow a negative time. If the reader did not
    // skip them, the name and the line after them would be read from the wrong place.
    body.Definition(BaseOn(0, 0), 3, 0, -5, "three", 1, true).Line(BaseOn(0, 0), 0, 0, 1, 1);
    ASSERT_TRUE(Load(JwsHeaderOf(600), body.Data()));
    ASSERT_EQ(doc_.BlockDefCount, 3);
    EXPECT_EQ(doc_.BlockDefs[1].Time, 12);
    // The stored -5 is replaced by 3, as this is the third definition, counted from 1.
    EXPECT_EQ(doc_.BlockDefs[2].Time, 3);
    EXPECT_EQ(doc_.BlockDefs[2].Name, "three");
    EXPECT_EQ(doc_.BlockDefs[2].LineCount, 1);
}

TEST_F(JwsReadTest, AFileCutInsideTheSeventhOfTenLinesKeepsSix) {
    JwwBodyBuilder body(600);
    body.Count(10);
    for (int i = 0; i < 10; ++i)
        body.Line(BaseOn(0, 0), i, 0, i, 1);
    body.Count(0);
    // Index 5 is the end of the sixth line, so ten bytes further lies inside the seventh.
    const size_t cut = body.ObjectEnds()[5] + 10;
    EXPECT_FALSE(Load(JwsHeaderOf(600), body.Data().substr(0, cut)));
    EXPECT_EQ(doc_.LineCount, 6);
    // The line that was only partly read is not left in the list.
    EXPECT_EQ(doc_.Lines.size(), 6u);
    // Ten order entries can exist in the bytes left, so all ten are kept; the last four stay empty.
    ASSERT_EQ(doc_.OrderList.size(), 10u);
    EXPECT_EQ(doc_.OrderList[5].Kind, JwwKindLine);
    for (size_t i = 6; i < 10; ++i)
        EXPECT_EQ(doc_.OrderList[i].Kind, JwwKindNone) << i;
}

TEST_F(JwsReadTest, TheLimitedReadCountsEveryTagAndSkipsTheDefinitionsWhenItEndsInTheMainList) {
    JwwBodyBuilder body(600);
    body.Count(5).Block(BaseOn(0, 0), 0, 0, 1, 1, 0, 1);
    for (int i = 0; i < 4; ++i)
        body.Line(BaseOn(0, 0), i, 0, i, 1);
    body.Count(1).Definition(BaseOn(0, 0), 1, 0, 0, "b", 1).Line(BaseOn(0, 0), 0, 0, 5, 5);
    // The limit of 3 is used up by the insert and the first two lines.
    ASSERT_TRUE(Load(JwsHeaderOf(600), body.Data(), 3));
    EXPECT_EQ(doc_.BlockInsertCount, 1);
    EXPECT_EQ(doc_.LineCount, 2);
    EXPECT_EQ(doc_.BlockDefCount, 0);
    ASSERT_EQ(doc_.BlockTreeCount, 1);
    // The insert still gets its tree entry, but with -1 as its definition, because the definitions
    // were never read.
    EXPECT_EQ(doc_.BlockTree[0].DefIndex, -1);

    // A cap above the count gives what the whole read gives.
    ASSERT_TRUE(Load(JwsHeaderOf(600), body.Data(), 100));
    TJwsData whole;
    ASSERT_TRUE(whole.LoadFromFile(path_));
    EXPECT_EQ(doc_.LineCount, whole.LineCount);
    EXPECT_EQ(doc_.BlockDefCount, 1);
    EXPECT_EQ(doc_.BlockDefs[0].LineCount, 1);
    EXPECT_EQ(doc_.BlockTree[0].DefIndex, 0);
}

TEST_F(JwsReadTest, ATagOfIndexZeroBeforeAnyDeclarationReadsNothing) {
    // 0x8000 names class index 0, which no declaration has: the next two bytes are the next tag.
    JwwBodyBuilder body(600);
    // The bytes are the tag 0x8000 in little-endian order. The empty tag does not use up the count
    // of 1, or the line after it would not be read as an element.
    body.Count(1).Raw("\x00\x80"s).Line(BaseOn(0, 0), 1, 1, 2, 2).Count(0);
    ASSERT_TRUE(Load(JwsHeaderOf(600), body.Data()));
    EXPECT_EQ(doc_.LineCount, 1);
    EXPECT_EQ(doc_.BlockInsertCount, 0);
}

TEST_F(JwsReadTest, ADefinitionThatInsertsItselfCutsTheTreeButStaysDrawable) {
    JwwBodyBuilder body(600);
    body.Count(1).Block(BaseOn(0, 0), 0, 0, 1, 1, 0, 1);
    body.Count(1).Definition(BaseOn(0, 0), 1, 0, 0, "loop", 2).Line(BaseOn(0, 0), 0, 0, 1, 1);
    body.Block(BaseOn(0, 0), 1, 0, 1, 1, 0, 1);
    EXPECT_FALSE(Load(JwsHeaderOf(600), body.Data()));
    EXPECT_TRUE(doc_.BlockTreeCut);
    // The tree is cut by depth, and the entries made up to there remain usable.
    EXPECT_EQ(doc_.BlockTreeCount, kBlockTreeMaxDepth + 1);
    EXPECT_EQ(doc_.ReferencedDefCount, 1);
    doc_.CalcExtents();
    // Each level moves the block by 1, so the line of entry i ends at i + 1. The last entry is
    // kBlockTreeMaxDepth, which gives this bound.
    EXPECT_EQ(DrawingExtents.MaxX, kBlockTreeMaxDepth + 1);
}

TEST_F(JwsReadTest, AHugeCountInASmallFileAllocatesNothingLarge) {
    // FFFF announces a 32-bit count, which here has all its bits set. The second file uses
    // 7FFFFFFF, the largest positive signed count.
    std::string bytes = FixtureJwsHeaderBytes(JwsHeaderOf(600)) + "\xFF\xFF\xFF\xFF\xFF\xFF"s;
    bytes.resize(500, '\0');
    EXPECT_FALSE(Load(bytes));
    EXPECT_FALSE(
        Load(FixtureJwsHeaderBytes(JwsHeaderOf(600)) + "\xFF\xFF\xFF\xFF\xFF\x7F"s + std::string(42, '\0')));
    // After the count 42 bytes are left, and an element needs at least a two-byte tag, so no more
    // than 21 entries can exist whatever the count says.
    EXPECT_LE(doc_.OrderList.size(), 21u);
}

TEST_F(JwsReadTest, TheBlockTreeComposesTheInsertTransform) {
    JwwBodyBuilder body(600);
    body.Count(1).Block(BaseOn(2, 3), 5, 7, 2, 3, std::numbers::pi / 2, 1);
    body.Count(1).Definition(BaseOn(0, 0), 1, 0, 0, "b", 1).Line(BaseOn(0, 0), 0, 0, 1, 1);
    ASSERT_TRUE(Load(JwsHeaderOf(600), body.Data()));
    ASSERT_EQ(doc_.BlockTreeCount, 1);
    const TEntJwwBlockTree& e = doc_.BlockTree[0];
    EXPECT_EQ(e.OriginX, 5);
    EXPECT_EQ(e.OriginY, 7);
    // A and C hold the x scale times cosine and sine, B and D the y scale times minus sine and
    // cosine. The cosine of the quarter turn is not snapped to 0, so a tiny rest stays in A and D.
    // The point (1, 1) lands at about (5 - 3, 7 + 2) = (2, 9).
    EXPECT_EQ(e.MatrixA, 1.2246467991473532e-16);
    EXPECT_EQ(e.MatrixB, -3);
    EXPECT_EQ(e.MatrixC, 2);
    EXPECT_NEAR(e.MatrixD, 1.837e-16, 1e-19);
    EXPECT_EQ(e.Base.LayerGroup, 2);
    EXPECT_EQ(e.Name, "b");
}

TEST_F(JwsReadTest, OfTwoDefinitionsWithOneNumberTheFirstIsLinked) {
    JwwBodyBuilder body(600);
    body.Count(1).Block(BaseOn(0, 0), 0, 0, 1, 1, 0, 4);
    body.Count(2);
    body.Definition(BaseOn(0, 0), 4, 0, 0, "first", 0);
    body.Definition(BaseOn(0, 0), 4, 0, 0, "second", 0);
    ASSERT_TRUE(Load(JwsHeaderOf(600), body.Data()));
    EXPECT_EQ(doc_.BlockTree[0].DefIndex, 0);
    EXPECT_TRUE(doc_.BlockDefs[0].ReferencedInTree);
    EXPECT_EQ(doc_.BlockDefs[0].NewNumber, 0);
    EXPECT_FALSE(doc_.BlockDefs[1].ReferencedInTree);
    // The second definition is unreachable by its number 4, so it gets -1, while referenced
    // definitions are numbered from 0.
    EXPECT_EQ(doc_.BlockDefs[1].NewNumber, -1);
    EXPECT_EQ(doc_.ReferencedDefCount, 1);
}
