// The saves a JWS symbol and a clipboard document share through the JWW family: the body rules for
// the version asked for, the definitions the tree reaches, texts, failed saves and round trips. Each
// runs once per document.
#include "support/FamilySaveFixture.h"
#include "support/JwwFamilyDocs.h"
#include "support/JwwModelBuilder.h"
#include "support/JwwModelCompare.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace karvo;
using namespace karvo::test;

namespace {

// Builds small models in memory, saves them in a chosen version, loads the file again and checks
// what came back, once for each type in JwwFamilyDocs. A test usually calls Start, fills doc_
// through ListBuilder and AddDefinition, then calls Save and ReadBack in that order, because
// ReadBack reads the last save into back_. The traits type supplies what differs between
// documents, such as the extension, the header size and the framing of a body. The last test goes
// the other way: it starts from hand-built file bytes and follows them through two loads and two
// saves.
template <typename Traits> class FamilyWriteTest : public FamilySaveTest<Traits> {};
TYPED_TEST_SUITE(FamilyWriteTest, JwwFamilyDocs, FamilyDocName);

TYPED_TEST(FamilyWriteTest, LongTextsReadBackUnchanged) {
    ListBuilder top(this->Start(420));
    // Each length gets its own letter, so swapped texts would show as well as cut ones: 255 % 7 =
    // 3 gives 'd', 300 % 7 = 6 gives 'g' and 512 % 7 = 1 gives 'b'.
    for (size_t n : {255u, 300u, 512u})
        top.Text(BaseOn(0, 0), 0, 0, 1, 0, std::string(n, static_cast<char>('a' + n % 7)));
    this->Save(420);
    auto& back = this->ReadBack();
    ASSERT_EQ(back.TextCount, 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back.Texts[i].Text, this->doc_.Texts[i].Text) << i;
}

TYPED_TEST(FamilyWriteTest, AnSxfDimensionBelow420BecomesItsLineTextAndSixObjects) {
    // The closing 2 is the SXF mode, which the save at 420 below reads back. The reference points
    // into the model's own list, so the assignments that follow change what gets saved.
    TEntJwwSunpo& dim = ListBuilder(this->Start(420)).Dimension(BaseOn(0, 0), 0, 0, 10, 0, "10", 0, 2);
    dim.AuxLine1 = TEntJwwSen{BaseOn(0, 0), 0, 1, 0, 2};
    dim.AuxLine2 = TEntJwwSen{BaseOn(0, 0), 10, 1, 10, 2};
    // Both points start as not temporary, so the 1 read back for Points[2] and Points[3] must come
    // from the save and not from the model.
    dim.Point3.Temporary = 0;
    dim.Point4.Temporary = 0;
    for (int32_t version : {230, 351}) {
        const std::string bytes = this->Save(version);
        // The body starts right after the document's own header, and its first byte holds the low
        // part of the count. Seven is the dimension itself, its two auxiliary lines and its four
        // points.
        EXPECT_EQ(bytes[TypeParam::HeadSize], 7) << "the object count, " << version;
        auto& back = this->ReadBack();
        EXPECT_EQ(back.Version, version);
        EXPECT_EQ(back.ObjectCount, 7);
        EXPECT_EQ(back.DimensionCount, 1);
        EXPECT_EQ(back.Dimensions[0].SxfMode, 0);
        ASSERT_EQ(back.LineCount, 2);
        EXPECT_EQ(back.Lines[0].Base.PenWidth, 0) << "the short base below 351";
        EXPECT_EQ(back.Lines[1].StartX, 10);
        ASSERT_EQ(back.PointCount, 4);
        EXPECT_EQ(back.Points[2].Temporary, 1);
        EXPECT_EQ(back.Points[3].Temporary, 1);
        // The same back_ takes the next read, so it is emptied before the next version.
        this->back_.Clear();
    }

    // At 420 it stays one object with its parts.
    this->Save(420);
    EXPECT_EQ(this->ReadBack().ObjectCount, 1);
    EXPECT_EQ(this->back_.Dimensions[0].SxfMode, 2);
}

TYPED_TEST(FamilyWriteTest, OnlyReferencedDefinitionsAreWrittenAndRenumbered) {
    ListBuilder top(this->Start(420));
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 20);
    // Number 99 stays in the list although nothing defines it: the insert is still written and
    // must come back as a second tree entry.
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 99); // no such definition
    AddDefinition(this->doc_, 10, "unused");
    ListBuilder(AddDefinition(this->doc_, 20, "used")).Line(BaseOn(0, 0), 0, 0, 1, 1);
    this->Save(420);
    EXPECT_EQ(TypeParam::ReferencedDefs(this->doc_), 1);
    // The mapping stays readable on the saved model. Definition 20 is the first one written and
    // becomes 0, the unwritten 10 keeps its number, and the unknown 99 maps to 1, the count of
    // written definitions. That is one past the last valid number, so it cannot match a definition
    // in the file.
    EXPECT_EQ(this->doc_.MapBlockNumber(20), 0);
    EXPECT_EQ(this->doc_.MapBlockNumber(10), 10);
    EXPECT_EQ(this->doc_.MapBlockNumber(99), 1);
    auto& back = this->ReadBack();
    ASSERT_EQ(back.BlockDefCount, 1);
    EXPECT_EQ(back.BlockDefs[0].Name, "used");
    EXPECT_EQ(back.BlockDefs[0].Number, 0);
    ASSERT_EQ(back.BlockTreeCount, 2);
    EXPECT_EQ(back.BlockTree[0].DefIndex, 0);
    EXPECT_EQ(back.BlockTree[1].DefIndex, -1) << "a missing definition stays missing";
    EXPECT_EQ(back.BlockInserts[1].DefNumber, 1) << "the count of written definitions";
}

TYPED_TEST(FamilyWriteTest, OnlyTheDefinitionsTheTreeReachesAreWrittenAndRenumbered) {
    ListBuilder top(this->Start(600));
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 20);
    AddDefinition(this->doc_, 10, "unused");
    AddDefinition(this->doc_, 20, "second");
    AddDefinition(this->doc_, 30, "third");
    // Definition 30 is reached only through this insert inside definition 20, so the save has to
    // follow inserts into definitions and not just read the top list. The definitions are
    // addressed by index once all three have been added.
    ListBuilder(this->doc_.BlockDefs[1]).Insert(BaseOn(0, 0), 5, 0, 1, 1, 0, 30);
    ListBuilder(this->doc_.BlockDefs[2]).Line(BaseOn(0, 0), 0, 0, 1, 1);
    this->Save(600);
    EXPECT_EQ(TypeParam::ReferencedDefs(this->doc_), 2);
    auto& back = this->ReadBack();
    ASSERT_EQ(back.BlockDefCount, 2);
    EXPECT_EQ(back.BlockDefs[0].Name, "second");
    EXPECT_EQ(back.BlockDefs[0].Number, 0);
    EXPECT_EQ(back.BlockDefs[1].Number, 1);
    // Numbers are rewritten at both levels: the top insert goes from 20 to 0 and the nested one
    // from 30 to 1, in step with the definitions' own new numbers. The tree has two entries, one
    // for each insert.
    EXPECT_EQ(back.BlockInserts[0].DefNumber, 0);
    EXPECT_EQ(back.BlockDefs[0].BlockInserts[0].DefNumber, 1);
    EXPECT_EQ(back.BlockTreeCount, 2);
}

TYPED_TEST(FamilyWriteTest, AnInsertOfAMissingDefinitionReadsBackWithoutOne) {
    ListBuilder top(this->Start(600));
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 99);
    // The only definition moves from number 1 to 0, while the insert of 99 is written as 1, the
    // number just given up. The DefIndex of -1 below shows that it does not bind to the definition
    // that used to carry it.
    ListBuilder(AddDefinition(this->doc_, 1, "there")).Line(BaseOn(0, 0), 0, 0, 1, 1);
    this->Save(600);
    auto& back = this->ReadBack();
    ASSERT_EQ(back.BlockTreeCount, 2);
    EXPECT_EQ(back.BlockTree[0].DefIndex, 0);
    EXPECT_EQ(back.BlockTree[1].DefIndex, -1);
    EXPECT_EQ(back.BlockInserts[1].DefNumber, 1); // the count of written definitions
}

TYPED_TEST(FamilyWriteTest, TextsLoseCaretMAndTheTemporaryFolderOfImages) {
    ListBuilder top(this->Start(600));
    struct Case {
        std::string text;
        std::string stored;
    };
    // "^m" is cut out wherever it stands, and a text left with nothing by that becomes one space,
    // while a text that was empty from the start stays empty. "%temp%" goes only when it directly
    // follows "^@BM", so the last case keeps it behind "c:\".
    const Case cases[] = {
        {"A^mB", "AB"},
        {"^m", " "},
        {"", ""},
        {"^@BM%temp%x,1", "^@BMx,1"},
        {"^@BM%temp%x.bmp,1", "^@BMx.bmp,1"},
        {"^@BMc:\\%temp%x,1", "^@BMc:\\%temp%x,1"},
    };
    for (const Case& c : cases)
        top.Text(BaseOn(0, 0), 0, 0, 1, 0, c.text);
    top.Dimension(BaseOn(0, 0), 0, 0, 1, 0, "^@BM%temp%x");
    this->Save(600);
    auto& back = this->ReadBack();
    // An assertion and not an expectation, since the loop below indexes back.Texts by the number
    // of cases.
    ASSERT_EQ(back.TextCount, static_cast<int32_t>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(back.Texts[i].Text, cases[i].stored) << cases[i].text;
    EXPECT_EQ(back.Dimensions[0].Text.Text, "^@BM%temp%x") << "only texts lose it";
    EXPECT_EQ(this->doc_.Texts[3].Text, "^@BM%temp%x,1") << "the model keeps its texts";
}

TYPED_TEST(FamilyWriteTest, AttributesAreCheckedForTheTargetVersion) {
    ListBuilder top(this->Start(600));
    // 20 and 16 both lie outside the range 0 to 15 of groups and layers, so both come back as 0.
    // Line type 33 and pen colour 112 are kept at 420 but replaced at 351, which is why the same
    // model is saved twice.
    TEntJwwBase sxf = BaseOn(20, 16, 33, 112);
    sxf.PenWidth = 30001;
    top.Line(sxf, 0, 0, 1, 1);
    top.Point(BaseOn(0, 0, 5), 0, 0);
    top.Text(BaseOn(0, 0, 0), 0, 0, 1, 0, "t").TextType = 5;
    this->Save(351);
    auto& back = this->ReadBack();
    EXPECT_EQ(back.Lines[0].Base.LineType, 3);
    EXPECT_EQ(back.Lines[0].Base.PenColor, 3);
    EXPECT_EQ(back.Lines[0].Base.Layer, 0);
    EXPECT_EQ(back.Lines[0].Base.LayerGroup, 0);
    EXPECT_EQ(back.Lines[0].Base.PenWidth, 0);
    EXPECT_EQ(back.Points[0].Base.LineType, 1);
    // The text's own line-type byte is checked, not its text type.
    EXPECT_EQ(back.Texts[0].Base.LineType, 1);
    EXPECT_EQ(back.Texts[0].TextType, 5);
    this->Save(420);
    EXPECT_EQ(this->ReadBack().Lines[0].Base.LineType, 33);
    EXPECT_EQ(this->back_.Lines[0].Base.PenColor, 112);
}

TYPED_TEST(FamilyWriteTest, AFailedSaveCreatesNothingAndKeepsTheTarget) {
    ListBuilder(this->Start(600)).Line(BaseOn(0, 0), 0, 0, 1, 1);
    Finish(this->doc_);
    const std::string name = std::string("out") + TypeParam::Extension;
    // The parent folder does not exist. The save must report failure and must not create the
    // folder on the way.
    EXPECT_FALSE(this->doc_.SaveToFile(this->folder_.File("missing/" + name), 600));
    EXPECT_FALSE(std::filesystem::exists(this->folder_.File("missing")));
    // A target that is a folder cannot be replaced: the folder stays.
    const std::string folder = this->folder_.File(std::string("dir") + TypeParam::Extension);
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(this->doc_.SaveToFile(folder, 600));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TYPED_TEST(FamilyWriteTest, AFixtureReadsBackTheSameAndSavesToTheSameBytes) {
    for (int32_t version : {230, 300, 351, 420, 600, 700}) {
        JwwBodyBuilder body(version);
        FixtureText text;
        text.X2 = 20;
        text.Text = std::string(300, 'y');
        FixtureBase b;
        // The short base of versions below 351 has no pen width, so the fixture sets one only
        // where it can survive the round trip.
        b.PenWidth = version >= 351 ? 35 : 0;
        b.LayerGroup = 4;
        FixturePoint point;
        point.Base.LineType = 100;
        point.Code = 3;
        point.Scale = 2;
        const double corners[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        FixtureBase own = b;
        own.PenColor = 10;
        // The count must equal the number of elements chained after it: line, arc, point, text,
        // dimension, solid and block insert. The dimension carries an SXF mode only from 420 on,
        // because below that such a dimension is saved as separate objects.
        body.Count(7)
            .Line(b, 1, 2, 3, 4)
            .Arc(b, 0, 0, 5, 0.5, 1, 0, 0.5, 0)
            .Point(point)
            .Text(text)
            .Dimension(b, text, version >= 420 ? 1 : 0)
            .Solid(own, corners, 0x123456)
            .Block(b, 10, 10, 2, 2, 0.25, 0);
        // One definition follows the element list. Its closing 2 is the number of elements it
        // holds, the line and the text.
        body.Count(1).Definition(b, 0, 1, 2, "def", 2).Line(b, 0, 0, 5, 5).Text(text);
        JwwTestFolder folder;
        const auto file = [&](const char* stem) {
            return folder.File(stem + std::string(TypeParam::Extension));
        };
        WriteTestFile(file("a"), TypeParam::FileBytes(ClipHeadOf(7, 8, 50), body.Data(), version));
        typename TypeParam::Doc first;
        ASSERT_TRUE(first.LoadFromFile(file("a"))) << version;
        // The second file is saved in the version the first load reported, so the loop value
        // itself plays no part in this save.
        ASSERT_TRUE(first.SaveToFile(file("b"), first.Version));
        typename TypeParam::Doc second;
        ASSERT_TRUE(second.LoadFromFile(file("b")));
        EXPECT_TRUE(SameElementLists(first, second)) << version;
        EXPECT_TRUE(SameBlockDefs(first.BlockDefs, second.BlockDefs)) << version;
        ASSERT_TRUE(second.SaveToFile(file("c"), second.Version));
        // This holds for version 300 too: the first save has already settled on the stored
        // version, so saving its result again must change nothing.
        EXPECT_EQ(ReadTestFile(file("c")), ReadTestFile(file("b"))) << version;
        // The fixture was written as the format has it: the first save gives its bytes again, but for
        // a version stored as another (300 as 351).
        if (BasePointSaveVersion(version) == version) {
            EXPECT_EQ(ReadTestFile(file("b")), ReadTestFile(file("a"))) << version;
        }
    }
}

} // namespace
