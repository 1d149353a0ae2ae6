// Saving ".1" clipboard files: the head, the version carried by the declarations, the body rules of
// the JWW family as a clipboard file applies them, and round trips.
#include "clipfile/jclfunit.h"

#include "support/ClipFixture.h"
#include "support/JwwModelBuilder.h"
#include "support/JwwModelCompare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace karvo;
using namespace karvo::test;
using namespace std::string_literals;

namespace {

class ClipWriteTest : public ::testing::Test {
protected:
    TJcfData& Clip(int32_t version = 420) {
        doc_.Version = version;
        GiveLayerGroups(doc_);
        return doc_;
    }
    std::string Save(int32_t version) {
        Finish(doc_);
        EXPECT_TRUE(doc_.SaveToFile(path_, version));
        return ReadTestFile(path_);
    }
    TJcfData& ReadBack() {
        EXPECT_TRUE(back_.LoadFromFile(path_));
        return back_;
    }

    JwwTestFolder folder_;
    std::string path_ = folder_.File("out.1");
    TJcfData doc_;
    TJcfData back_;
};

} // namespace

TEST_F(ClipWriteTest, TheRequestedVersionIsTheSchemaOfTheFirstDeclaration) {
    Clip(420).BasePoint = {3.5, -2};
    doc_.LayerGroups[7].Scale = 20;
    ListBuilder(doc_).Line(BaseOn(0, 0), 0, 0, 1, 1);
    struct Case {
        int32_t requested;
        std::string schema;
    };
    for (const Case& c : {Case{220, "\xE6\x00"s}, Case{230, "\xE6\x00"s}, Case{231, "\xE7\x00"s},
                          Case{300, "\x5F\x01"s}, Case{420, "\xA4\x01"s}}) {
        const std::string bytes = Save(c.requested);
        // the object count, then the declaration's tag and schema
        ASSERT_GT(bytes.size(), TJcfData::HeadSize + 6);
        EXPECT_EQ(bytes.substr(TJcfData::HeadSize + 4, 2), c.schema) << c.requested;
        TJcfData& back = ReadBack();
        EXPECT_EQ(back.Version, BasePointSaveVersion(c.requested));
        EXPECT_EQ(back.BasePoint.X, 3.5);
        EXPECT_EQ(back.BasePoint.Y, -2);
        EXPECT_EQ(back.LayerGroups[7].Scale, 20);
        EXPECT_EQ(doc_.Version, 420) << "a save leaves the model's version";
    }
}

TEST_F(ClipWriteTest, AnEmptyDocumentIs148BytesWithScalesOfOne) {
    doc_.Clear();
    const std::string bytes = Save(420);
    ASSERT_EQ(bytes.size(), 148u);
    double scale = 0;
    std::memcpy(&scale, bytes.data() + 16 + 8 * 15, 8);
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(bytes.substr(144), "\0\0\0\0"s);
    EXPECT_FALSE(TJcfData::IsValidFile(path_)) << "the layout test refuses a file without objects";
}

TEST_F(ClipWriteTest, LongTextsReadBackUnchanged) {
    ListBuilder top(Clip());
    for (size_t n : {255u, 300u, 512u})
        top.Text(BaseOn(0, 0), 0, 0, 1, 0, std::string(n, static_cast<char>('a' + n % 7)));
    Save(420);
    TJcfData& back = ReadBack();
    ASSERT_EQ(back.TextCount, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back.Texts[static_cast<size_t>(i)].Text, doc_.Texts[static_cast<size_t>(i)].Text) << i;
}

TEST_F(ClipWriteTest, AnSxfDimensionSavedAs230BecomesSixMoreObjects) {
    TEntJwwSunpo& dim = ListBuilder(Clip(420)).Dimension(BaseOn(0, 0), 0, 0, 10, 0, "10", 0, 2);
    dim.AuxLine1 = TEntJwwSen{BaseOn(0, 0), 0, 1, 0, 2};
    dim.AuxLine2 = TEntJwwSen{BaseOn(0, 0), 10, 1, 10, 2};
    Save(230);
    TJcfData& back = ReadBack();
    EXPECT_EQ(back.Version, 230);
    EXPECT_EQ(back.ObjectCount, 7);
    EXPECT_EQ(back.DimensionCount, 1);
    EXPECT_EQ(back.Dimensions[0].SxfMode, 0);
    EXPECT_EQ(back.LineCount, 2);
    EXPECT_EQ(back.PointCount, 4);
    EXPECT_EQ(back.Lines[0].Base.PenWidth, 0) << "the short base below 351";
}

TEST_F(ClipWriteTest, OnlyReferencedDefinitionsAreWrittenAndRenumbered) {
    ListBuilder top(Clip());
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 20);
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 99); // no such definition
    AddDefinition(doc_, 10, "unused");
    ListBuilder(AddDefinition(doc_, 20, "used")).Line(BaseOn(0, 0), 0, 0, 1, 1);
    Save(420);
    EXPECT_EQ(doc_.ReferencedBlockDefCount, 1);
    EXPECT_EQ(doc_.MapBlockNumber(20), 0);
    EXPECT_EQ(doc_.MapBlockNumber(10), 10);
    EXPECT_EQ(doc_.MapBlockNumber(99), 1);
    TJcfData& back = ReadBack();
    ASSERT_EQ(back.BlockDefCount, 1);
    EXPECT_EQ(back.BlockDefs[0].Name, "used");
    EXPECT_EQ(back.BlockDefs[0].Number, 0);
    ASSERT_EQ(back.BlockTreeCount, 2);
    EXPECT_EQ(back.BlockTree[0].DefIndex, 0);
    EXPECT_EQ(back.BlockTree[1].DefIndex, -1) << "a missing definition stays missing";
}

TEST_F(ClipWriteTest, ImageTextsLoseTheTemporaryFolderOnlyInTexts) {
    ListBuilder top(Clip());
    top.Text(BaseOn(0, 0), 0, 0, 1, 0, "^@BM%temp%x.bmp,1");
    top.Dimension(BaseOn(0, 0), 0, 0, 1, 0, "^@BM%temp%x");
    Save(420);
    TJcfData& back = ReadBack();
    EXPECT_EQ(back.Texts[0].Text, "^@BMx.bmp,1");
    EXPECT_EQ(back.Dimensions[0].Text.Text, "^@BM%temp%x");
}

TEST_F(ClipWriteTest, AFailedSaveLeavesNothingAndKeepsTheTarget) {
    ListBuilder(Clip()).Line(BaseOn(0, 0), 0, 0, 1, 1);
    Finish(doc_);
    EXPECT_FALSE(doc_.SaveToFile(folder_.File("missing/out.1"), 420));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("missing")));
    // A target that is a folder cannot be replaced: the folder stays.
    std::filesystem::create_directory(folder_.File("dir.1"));
    EXPECT_FALSE(doc_.SaveToFile(folder_.File("dir.1"), 420));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.File("dir.1")));
}

TEST(ClipRoundTrip, OurOwnOutputSavedAgainIsByteIdentical) {
    for (int32_t version : {230, 351, 420, 700}) {
        JwwBodyBuilder body(version);
        FixtureText text;
        text.X2 = 20;
        text.Text = std::string(300, 'y');
        FixtureBase b;
        b.PenWidth = version >= 351 ? 35 : 0;
        b.LayerGroup = 4;
        const double corners[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        body.Count(5)
            .Line(b, 1, 2, 3, 4)
            .Arc(b, 0, 0, 5, 0.5, 1, 0, 0.5, 0)
            .Text(text)
            .Solid(b, corners)
            .Block(b, 10, 10, 2, 2, 0.25, 0);
        body.Count(1).Definition(b, 0, 1, 2, "def", 2).Line(b, 0, 0, 5, 5).Text(text);
        JwwTestFolder folder;
        WriteTestFile(folder.File("a.1"), ClipFileBytes(ClipHeadOf(7, 8, 50), body.Data()));
        TJcfData first;
        ASSERT_TRUE(first.LoadFromFile(folder.File("a.1"))) << version;
        ASSERT_TRUE(first.SaveToFile(folder.File("b.1"), first.Version));
        TJcfData second;
        ASSERT_TRUE(second.LoadFromFile(folder.File("b.1")));
        EXPECT_TRUE(SameElementLists(first, second)) << version;
        EXPECT_TRUE(SameBlockDefs(first.BlockDefs, second.BlockDefs)) << version;
        ASSERT_TRUE(second.SaveToFile(folder.File("c.1"), second.Version));
        EXPECT_EQ(ReadTestFile(folder.File("c.1")), ReadTestFile(folder.File("b.1"))) << version;
        EXPECT_EQ(ReadTestFile(folder.File("b.1")), ReadTestFile(folder.File("a.1"))) << version;
    }
}
