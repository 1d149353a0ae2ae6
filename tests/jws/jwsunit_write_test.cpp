// Saving JWS symbols: the header and the version stored, the body rules of the JWW family as a
// symbol applies them, the block definitions the tree reaches, and round trips.
#include "jws/jwsunit.h"

#include "support/JwsFixture.h"
#include "support/JwwModelBuilder.h"
#include "support/JwwModelCompare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace karvo;
using namespace karvo::test;
using namespace std::string_literals;

namespace {

uint32_t U32At(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

class JwsWriteTest : public ::testing::Test {
protected:
    TJwsData& Symbol(int32_t version = 600) {
        doc_.Magic = "JwsData";
        doc_.Version = version;
        GiveLayerGroups(doc_);
        return doc_;
    }
    // Saves at `version` and returns the bytes written.
    std::string Save(int32_t version) {
        Finish(doc_);
        EXPECT_TRUE(doc_.SaveToFile(path_, version));
        return ReadTestFile(path_);
    }
    TJwsData& ReadBack() {
        EXPECT_TRUE(back_.LoadFromFile(path_));
        return back_;
    }

    JwwTestFolder folder_;
    std::string path_ = folder_.File("out.jws");
    TJwsData doc_;
    TJwsData back_;
};

} // namespace

TEST_F(JwsWriteTest, TheHeaderHoldsTheStoredVersionAndTheModelsValues) {
    Symbol().BasePoint = {3.5, -2};
    doc_.LayerGroups[7].Scale = 20;
    doc_.HeaderInts = {1, 2, 3, 4, 5, 6};
    doc_.HeaderReals[9] = 9.25;
    struct Case {
        int32_t requested;
        uint32_t stored;
        size_t baseBytes;
    };
    for (const Case c : {Case{0, 230, 13}, Case{100, 230, 13}, Case{230, 230, 13}, Case{250, 250, 13},
                         Case{300, 351, 15}, Case{420, 420, 15}}) {
        ListBuilder(doc_).Line(BaseOn(0, 0), 0, 0, 1, 1);
        const std::string bytes = Save(c.requested);
        doc_.ClearElementLists();
        ASSERT_GE(bytes.size(), TJwsData::HeaderSize) << c.requested;
        EXPECT_EQ(bytes.substr(0, 7), "JwsData");
        EXPECT_EQ(bytes.substr(7, 193), std::string(193, '.'));
        EXPECT_EQ(U32At(bytes, 200), c.stored) << c.requested;
        // count, declaration (2 + 2 + 2 + 8 bytes), base, four doubles, definition count
        EXPECT_EQ(bytes.size(), TJwsData::HeaderSize + 2 + 14 + c.baseBytes + 32 + 2) << c.requested;
        TJwsData& back = ReadBack();
        EXPECT_EQ(back.Version, static_cast<int32_t>(c.stored));
        EXPECT_EQ(back.BasePoint.X, 3.5);
        EXPECT_EQ(back.BasePoint.Y, -2);
        EXPECT_EQ(back.LayerGroups[7].Scale, 20);
        EXPECT_EQ(back.HeaderInts, doc_.HeaderInts);
        EXPECT_EQ(back.HeaderReals, doc_.HeaderReals);
        EXPECT_EQ(doc_.Version, 600) << "a save leaves the model's version";
    }
}

TEST_F(JwsWriteTest, AnEmptyDocumentIsWrittenWithTheSignatureAndScalesOfOne) {
    const std::string bytes = Save(420);
    ASSERT_EQ(bytes.size(), TJwsData::HeaderSize + 4);
    EXPECT_EQ(bytes.substr(0, 7), "JwsData");
    TJwsData& back = ReadBack();
    for (const TEntJwwLayerGroup& g : back.LayerGroups)
        EXPECT_EQ(g.Scale, 1.0);
}

TEST_F(JwsWriteTest, TwoLinesAtVersion420Make566Bytes) {
    ListBuilder top(Symbol(420));
    top.Line(BaseOn(0, 0), 0, 0, 1, 1);
    top.Line(BaseOn(0, 0), 1, 1, 2, 2);
    EXPECT_EQ(Save(420).size(), 566u);
}

TEST_F(JwsWriteTest, AnSxfDimensionBelow420BecomesItsLineTextAndSixObjects) {
    TEntJwwSunpo& dim = ListBuilder(Symbol(420)).Dimension(BaseOn(0, 0), 0, 0, 10, 0, "10", 0, 2);
    dim.AuxLine1 = TEntJwwSen{BaseOn(0, 0), 0, 1, 0, 2};
    dim.AuxLine2 = TEntJwwSen{BaseOn(0, 0), 10, 1, 10, 2};
    dim.Point3.Temporary = 0;
    dim.Point4.Temporary = 0;
    const std::string bytes = Save(351);
    EXPECT_EQ(bytes[TJwsData::HeaderSize], 7); // the object count
    TJwsData& back = ReadBack();
    EXPECT_EQ(back.ObjectCount, 7);
    EXPECT_EQ(back.DimensionCount, 1);
    EXPECT_EQ(back.Dimensions[0].SxfMode, 0);
    ASSERT_EQ(back.LineCount, 2);
    EXPECT_EQ(back.Lines[1].StartX, 10);
    ASSERT_EQ(back.PointCount, 4);
    EXPECT_EQ(back.Points[2].Temporary, 1);
    EXPECT_EQ(back.Points[3].Temporary, 1);

    // At 420 it stays one object with its parts.
    Save(420);
    EXPECT_EQ(ReadBack().ObjectCount, 1);
    EXPECT_EQ(back_.Dimensions[0].SxfMode, 2);
}

TEST_F(JwsWriteTest, OnlyTheDefinitionsTheTreeReachesAreWrittenAndRenumbered) {
    ListBuilder top(Symbol());
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 20);
    AddDefinition(doc_, 10, "unused");
    AddDefinition(doc_, 20, "second");
    AddDefinition(doc_, 30, "third");
    ListBuilder(doc_.BlockDefs[1]).Insert(BaseOn(0, 0), 5, 0, 1, 1, 0, 30);
    ListBuilder(doc_.BlockDefs[2]).Line(BaseOn(0, 0), 0, 0, 1, 1);
    Save(600);
    EXPECT_EQ(doc_.ReferencedDefCount, 2);
    TJwsData& back = ReadBack();
    ASSERT_EQ(back.BlockDefCount, 2);
    EXPECT_EQ(back.BlockDefs[0].Name, "second");
    EXPECT_EQ(back.BlockDefs[0].Number, 0);
    EXPECT_EQ(back.BlockDefs[1].Number, 1);
    EXPECT_EQ(back.BlockInserts[0].DefNumber, 0);
    EXPECT_EQ(back.BlockDefs[0].BlockInserts[0].DefNumber, 1);
    EXPECT_EQ(back.BlockTreeCount, 2);
}

TEST_F(JwsWriteTest, AnInsertOfAMissingDefinitionReadsBackWithoutOne) {
    ListBuilder top(Symbol());
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 99);
    ListBuilder(AddDefinition(doc_, 1, "there")).Line(BaseOn(0, 0), 0, 0, 1, 1);
    Save(600);
    TJwsData& back = ReadBack();
    ASSERT_EQ(back.BlockTreeCount, 2);
    EXPECT_EQ(back.BlockTree[0].DefIndex, 0);
    EXPECT_EQ(back.BlockTree[1].DefIndex, -1);
    EXPECT_EQ(back.BlockInserts[1].DefNumber, 1); // the count of written definitions
}

TEST_F(JwsWriteTest, TextsLoseCaretMAndTheTemporaryFolderOfImages) {
    ListBuilder top(Symbol());
    struct Case {
        std::string text;
        std::string stored;
    };
    const Case cases[] = {
        {"A^mB", "AB"},
        {"^m", " "},
        {"", ""},
        {"^@BM%temp%x,1", "^@BMx,1"},
        {"^@BMc:\\%temp%x,1", "^@BMc:\\%temp%x,1"},
    };
    for (const Case& c : cases)
        top.Text(BaseOn(0, 0), 0, 0, 1, 0, c.text);
    top.Dimension(BaseOn(0, 0), 0, 0, 1, 0, "^@BM%temp%x");
    Save(600);
    TJwsData& back = ReadBack();
    ASSERT_EQ(back.TextCount, static_cast<int32_t>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(back.Texts[i].Text, cases[i].stored) << cases[i].text;
    EXPECT_EQ(back.Dimensions[0].Text.Text, "^@BM%temp%x");
    EXPECT_EQ(doc_.Texts[3].Text, "^@BM%temp%x,1") << "the model keeps its texts";
}

TEST_F(JwsWriteTest, AttributesAreCheckedForTheTargetVersion) {
    ListBuilder top(Symbol(600));
    TEntJwwBase sxf = BaseOn(20, 16, 33, 112);
    sxf.PenWidth = 30001;
    top.Line(sxf, 0, 0, 1, 1);
    top.Point(BaseOn(0, 0, 5), 0, 0);
    top.Text(BaseOn(0, 0, 0), 0, 0, 1, 0, "t").TextType = 5;
    Save(351);
    TJwsData& back = ReadBack();
    EXPECT_EQ(back.Lines[0].Base.LineType, 3);
    EXPECT_EQ(back.Lines[0].Base.PenColor, 3);
    EXPECT_EQ(back.Lines[0].Base.Layer, 0);
    EXPECT_EQ(back.Lines[0].Base.LayerGroup, 0);
    EXPECT_EQ(back.Lines[0].Base.PenWidth, 0);
    EXPECT_EQ(back.Points[0].Base.LineType, 1);
    // The text's own line-type byte is checked, not its text type.
    EXPECT_EQ(back.Texts[0].Base.LineType, 1);
    EXPECT_EQ(back.Texts[0].TextType, 5);
    Save(420);
    EXPECT_EQ(ReadBack().Lines[0].Base.LineType, 33);
    EXPECT_EQ(back_.Lines[0].Base.PenColor, 112);
}

TEST_F(JwsWriteTest, AFailedSaveCreatesNothingAndKeepsTheTarget) {
    ListBuilder(Symbol()).Line(BaseOn(0, 0), 0, 0, 1, 1);
    Finish(doc_);
    EXPECT_FALSE(doc_.SaveToFile(folder_.File("missing/out.jws"), 600));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("missing")));
    // A target that is a folder cannot be replaced: the folder stays.
    std::filesystem::create_directory(folder_.File("dir.jws"));
    EXPECT_FALSE(doc_.SaveToFile(folder_.File("dir.jws"), 600));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.File("dir.jws")));
}

TEST(JwsRoundTrip, AFixtureSymbolReadsBackTheSameAndSavesToTheSameBytes) {
    for (int32_t version : {300, 351, 420, 600}) {
        JwwBodyBuilder body(version);
        FixtureText text;
        text.X2 = 20;
        text.Text = std::string(300, 'y');
        FixtureBase b;
        b.PenWidth = version >= 351 ? 35 : 0;
        b.LayerGroup = 4;
        FixturePoint point;
        point.Base.LineType = 100;
        point.Code = 3;
        point.Scale = 2;
        const double corners[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        FixtureBase own = b;
        own.PenColor = 10;
        body.Count(7)
            .Line(b, 1, 2, 3, 4)
            .Arc(b, 0, 0, 5, 0.5, 1, 0, 0.5, 0)
            .Point(point)
            .Text(text)
            .Dimension(b, text, version >= 420 ? 1 : 0)
            .Solid(own, corners, 0x123456)
            .Block(b, 10, 10, 2, 2, 0.25, 0);
        body.Count(1).Definition(b, 0, 1, 2, "def", 2).Line(b, 0, 0, 5, 5).Text(text);
        JwwTestFolder folder;
        WriteTestFile(folder.File("a.jws"), FixtureJwsHeaderBytes(JwsHeaderOf(version, 7, 8)) + body.Data());
        TJwsData first;
        ASSERT_TRUE(first.LoadFromFile(folder.File("a.jws"))) << version;
        ASSERT_TRUE(first.SaveToFile(folder.File("b.jws"), version));
        TJwsData second;
        ASSERT_TRUE(second.LoadFromFile(folder.File("b.jws")));
        EXPECT_TRUE(SameElementLists(first, second)) << version;
        EXPECT_TRUE(SameBlockDefs(first.BlockDefs, second.BlockDefs)) << version;
        ASSERT_TRUE(second.SaveToFile(folder.File("c.jws"), version));
        EXPECT_EQ(ReadTestFile(folder.File("c.jws")), ReadTestFile(folder.File("b.jws"))) << version;
        // The fixture was written as the format has it: the first save gives its bytes again (300 is
        // stored as 351).
        if (version != 300) {
            EXPECT_EQ(ReadTestFile(folder.File("b.jws")), ReadTestFile(folder.File("a.jws"))) << version;
        }
    }
}
