// The copies of the converter: a JWW drawing into a clipboard or JWS model, a JWS symbol into a
// clipboard model; the head each target gets, the lists carried unchanged, the image references of
// texts, and round trips through the clipboard and JWS writers.
#include "legacy/jwtrans.h"

#include "clipfile/jclfunit.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "support/CaseName.h"
#include "support/JwTransFixture.h"
#include "support/JwwFixture.h"
#include "support/JwwModelBuilder.h"
#include "support/JwwModelCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace karvo;
using namespace karvo::test;

namespace {

// A dimension's SXF points as a file gives them: of line type 1 their scale is not stored and reads as 0.
void AsRead(TEntJwwSunpo& dim) {
    // Looping over pointers changes the four points inside dim itself. With a scale left in them,
    // a model read back from a file would differ from its source.
    for (TEntJwwTen* p : {&dim.Point1, &dim.Point2, &dim.Point3, &dim.Point4})
        p->Scale = 0;
}

// A drawing with a block definition placing another one, each holding every element kind, and a
// 255-byte text. The definitions are numbered as Jw_cad numbers them, from 0 in file order.
template <typename Doc> void FillNestedBlocks(Doc& doc) {
    GiveLayerGroups(doc);
    // Scales run from 1 for group 0 to 16 for group 15, so a swapped or dropped group shows up.
    for (size_t g = 0; g < doc.LayerGroups.size(); ++g)
        doc.LayerGroups[g].Scale = 1.0 + static_cast<double>(g);
    // The inner definition is filled completely before the outer one is added. Neither inner nor
    // innerList is used after that, so they need not stay valid when the list of definitions
    // grows.
    TEntJwwBlockDef& inner = AddDefinition(doc, 0, "inner");
    ListBuilder innerList(inner);
    innerList.Line(BaseOn(1, 2), 0, 0, 5, 5);
    // The one text in this model that the copy changes: it loses "%temp%", and the tests make the
    // same edit in their source before comparing.
    innerList.Text(BaseOn(1, 2), 0, 0, 4, 0, "^@BM%temp%inner.bmp,10,10");
    innerList.Solid(BaseOn(1, 2, 1, 10), {0, 0, 1, 0, 1, 1, 0, 1}, 0x123456);
    TEntJwwBlockDef& outer = AddDefinition(doc, 1, "outer");
    ListBuilder outerList(outer);
    outerList.Arc(BaseOn(3, 4), 1, 1, 2, 0.5, 1.5, 0.1, 0.5, 0);
    // The last argument is the number of the definition placed, here the inner one, which makes
    // the nesting two deep.
    outerList.Insert(BaseOn(3, 4), 10, 10, 2, 2, 0.25, 0);
    // This text starts with the same prefix but belongs to a dimension, so it must arrive
    // unchanged.
    AsRead(outerList.Dimension(BaseOn(3, 4), 0, 0, 10, 0, "^@BM%temp%dim", 0, 1));

    ListBuilder top(doc);
    // The curve attribute is set on the stored line through the returned reference, as the builder
    // call has no argument for it.
    top.Line(BaseOn(0, 1, 2, 3), -1, -2, 3, 4).Base.CurveAttr = 7;
    top.Point(BaseOn(0, 1, 100, 5), 2, 3, 1, 4, 0.5, 2);
    top.Text(BaseOn(2, 0), 0, 0, 10, 0, std::string(255, 'a'));
    // Places the outer definition and with it the inner one; the next insert places the inner one
    // directly, turned and with a negative Y scale.
    top.Insert(BaseOn(0, 0), 100, 200, 1, 1, 0, 1);
    top.Insert(BaseOn(0, 0), -50, 0, 1, -1, 1, 0);
    AsRead(top.Dimension(BaseOn(5, 5), 0, 0, 20, 0, "20"));
    // Finish comes after the last element and definition, so that it sees the complete model.
    Finish(doc);
}

using CopyTest = JwTransTest;

} // namespace

TEST_F(CopyTest, AnEmptyDrawingGivesAnEmptyClipboardModelWithItsGroupScales) {
    GiveLayerGroups(jww_);
    jww_.LayerGroups[3].Scale = 50;
    jww_.LayerGroups[3].Name = "group name";
    jww_.LayerGroups[3].State = 3;
    // The target is version 420 whatever the source says: 600 here, 230 and 351 in later tests.
    jww_.Header.Version = 600;
    // what the clipboard model held before is gone
    clip_.BasePoint = {5, 6};
    ListBuilder(clip_).Line(BaseOn(0, 0), 0, 0, 1, 1);
    // Set by hand, since Finish is not called for the old contents of the clipboard model.
    clip_.ObjectCount = 1;

    ASSERT_TRUE(trans_.CopyJwwToClip());
    EXPECT_EQ(clip_.Version, 420);
    EXPECT_EQ(clip_.BasePoint.X, 0);
    EXPECT_EQ(clip_.BasePoint.Y, 0);
    ASSERT_EQ(clip_.LayerGroups.size(), 16u);
    EXPECT_EQ(clip_.LayerGroups[3].Scale, 50);
    EXPECT_EQ(clip_.LayerGroups[3].Name, "") << "only the scales are carried";
    EXPECT_EQ(clip_.LayerGroups[3].State, 0);
    EXPECT_EQ(clip_.LayerGroups[0].Scale, 1);
    EXPECT_EQ(clip_.ObjectCount, 0);
    EXPECT_TRUE(clip_.OrderList.empty());
    EXPECT_EQ(clip_.LineCount, 0);
    EXPECT_TRUE(clip_.Lines.empty());
    EXPECT_EQ(clip_.BlockDefCount, 0);
    EXPECT_EQ(clip_.BlockTreeCount, 0);
}

TEST_F(CopyTest, AnOldDrawingIsWrittenAsVersion420) {
    GiveLayerGroups(jww_);
    jww_.Header.Version = 230;
    ListBuilder(jww_).Line(BaseOn(0, 0), 0, 0, 1, 1);
    Finish(jww_);
    ASSERT_TRUE(trans_.CopyJwwToClip());
    TJcfData back;
    ASSERT_TRUE(SavedAndReadBack(clip_, clip_.Version, "current.1", back));
    EXPECT_EQ(back.Version, 420);
    EXPECT_EQ(jww_.Header.Version, 230) << "the source stays as it was";
}

// The copy is saved, read back and compared with the source drawing itself, so a loss in the copy,
// the writer or the reader fails the test.
TEST_F(CopyTest, NestedBlocksOfADrawingReadBackFromTheClipboardFileAsTheyWere) {
    FillNestedBlocks(jww_);
    ASSERT_TRUE(trans_.CopyJwwToClip());
    EXPECT_EQ(clip_.BlockTreeCount, jww_.BlockTreeCount) << "the tree is copied, not rebuilt";
    EXPECT_EQ(clip_.ReferencedBlockDefCount, jww_.ReferencedBlockDefCount);
    EXPECT_EQ(clip_.Texts[0].Text.size(), 255u) << "a 255-byte text arrives whole";

    TJcfData back;
    ASSERT_TRUE(SavedAndReadBack(clip_, clip_.Version, "current.1", back));
    // The only change on the way: the image text inside the inner definition.
    jww_.BlockDefs[0].Texts[0].Text = "^@BMinner.bmp,10,10";
    EXPECT_TRUE(SameElementLists(back, jww_));
    EXPECT_TRUE(SameBlockDefs(back.BlockDefs, jww_.BlockDefs));
    ASSERT_EQ(back.BlockTreeCount, jww_.BlockTreeCount);
    // Order counts here: entry i of the tree must name the same definition and parent and have the
    // same placement as in the source.
    for (int32_t i = 0; i < back.BlockTreeCount; ++i) {
        EXPECT_EQ(back.BlockTree[i].DefNumber, jww_.BlockTree[i].DefNumber) << i;
        EXPECT_EQ(back.BlockTree[i].Parent, jww_.BlockTree[i].Parent) << i;
        EXPECT_EQ(back.BlockTree[i].OriginX, jww_.BlockTree[i].OriginX) << i;
        EXPECT_EQ(back.BlockTree[i].MatrixB, jww_.BlockTree[i].MatrixB) << i;
    }
    for (size_t g = 0; g < 16; ++g)
        EXPECT_EQ(back.LayerGroups[g].Scale, 1.0 + static_cast<double>(g)) << g;
}

TEST_F(CopyTest, NestedBlocksOfASymbolReadBackFromTheClipboardFileWithItsBasePoint) {
    FillNestedBlocks(jws_);
    jws_.Version = 351;
    // A symbol's own base point is carried over as it stands, while a drawing copied to the
    // clipboard gets 0, 0.
    jws_.BasePoint = {12.5, -7};
    ASSERT_TRUE(trans_.CopyJwsToClip());
    EXPECT_EQ(clip_.Version, 420);
    EXPECT_EQ(clip_.BasePoint.X, 12.5);
    EXPECT_EQ(clip_.BasePoint.Y, -7);

    TJcfData back;
    ASSERT_TRUE(SavedAndReadBack(clip_, clip_.Version, "current.1", back));
    // Index 0 is the inner definition, as it was added first.
    jws_.BlockDefs[0].Texts[0].Text = "^@BMinner.bmp,10,10";
    EXPECT_TRUE(SameElementLists(back, jws_));
    EXPECT_TRUE(SameBlockDefs(back.BlockDefs, jws_.BlockDefs));
    EXPECT_EQ(back.BasePoint.X, 12.5);
    EXPECT_EQ(back.BlockTreeCount, jws_.BlockTreeCount);
}

// The stored extents become the last four header reals, but the base point stays at the origin.
// The conversion from JWC differs here: it takes the centre of the extents. The nines put into the
// target beforehand must all be gone.
TEST_F(CopyTest, ADrawingBecomesASymbolWithItsStoredExtents) {
    FillNestedBlocks(jww_);
    jww_.DocExtents = {-10, -20, 30, 40};
    jws_.HeaderInts.fill(9);
    jws_.HeaderReals.fill(9);
    ASSERT_TRUE(trans_.CopyJwwToJws());
    EXPECT_EQ(jws_.Magic, "JwsData");
    EXPECT_EQ(jws_.Version, 420);
    EXPECT_EQ(jws_.BasePoint.X, 0);
    EXPECT_EQ(jws_.BasePoint.Y, 0);
    for (int32_t v : jws_.HeaderInts)
        EXPECT_EQ(v, 0);
    const std::array<double, 10> reals{0, 0, 0, 0, 0, 0, -10, -20, 30, 40};
    EXPECT_EQ(jws_.HeaderReals, reals);
    EXPECT_EQ(jws_.ReferencedDefCount, jww_.ReferencedBlockDefCount);
    EXPECT_EQ(jws_.LayerGroups[15].Scale, 16);

    TJwsData back;
    ASSERT_TRUE(SavedAndReadBack(jws_, jws_.Version, "out.jws", back));
    jww_.BlockDefs[0].Texts[0].Text = "^@BMinner.bmp,10,10";
    EXPECT_TRUE(SameElementLists(back, jww_));
    EXPECT_TRUE(SameBlockDefs(back.BlockDefs, jww_.BlockDefs));
    EXPECT_EQ(back.HeaderReals, reals);
}

namespace {

// name serves as the gtest case name, so it must consist of letters, digits and underscores;
// copied is the text expected in the target.
struct ImageTextCase {
    const char* name;
    std::string text;
    std::string copied;
};

class ImageReferenceTest : public CopyTest, public ::testing::WithParamInterface<ImageTextCase> {};

} // namespace

// At the top level and inside a definition alike; a dimension's text never changes.
TEST_P(ImageReferenceTest, OnlyTheExactTemporaryFolderPrefixIsDropped) {
    const ImageTextCase& c = GetParam();
    GiveLayerGroups(jww_);
    // The definition has number 1 but is the first in the list, so it is placed by 1 further down
    // and looked up at BlockDefs[0].
    TEntJwwBlockDef& def = AddDefinition(jww_, 1);
    ListBuilder(def).Text(BaseOn(0, 0), 0, 0, 1, 0, c.text);
    // A second builder on the same definition adds to what the first one put there.
    ListBuilder(def).Dimension(BaseOn(0, 0), 0, 0, 1, 0, c.text);
    ListBuilder top(jww_);
    top.Text(BaseOn(0, 0), 0, 0, 1, 0, c.text);
    top.Dimension(BaseOn(0, 0), 0, 0, 1, 0, c.text);
    top.Insert(BaseOn(0, 0), 0, 0, 1, 1, 0, 1);
    Finish(jww_);

    ASSERT_TRUE(trans_.CopyJwwToClip());
    EXPECT_EQ(clip_.Texts[0].Text, c.copied);
    EXPECT_EQ(clip_.BlockDefs[0].Texts[0].Text, c.copied);
    EXPECT_EQ(clip_.Dimensions[0].Text.Text, c.text);
    EXPECT_EQ(clip_.BlockDefs[0].Dimensions[0].Text.Text, c.text);
    // The second copy starts from the same source and needs the prefix to be still there, which
    // the last check confirms.
    ASSERT_TRUE(trans_.CopyJwwToJws());
    EXPECT_EQ(jws_.Texts[0].Text, c.copied);
    EXPECT_EQ(jww_.Texts[0].Text, c.text) << "the source stays as it was";
}

// The prefix is the ten bytes "^@BM%temp%"; the first four stay and the other six go. It must
// stand at the very start, in lower case and complete: "^@BM%temp" is one byte short and is left
// alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, ImageReferenceTest,
    ::testing::Values(ImageTextCase{"TempFolder", "^@BM%temp%pic.bmp,10,20", "^@BMpic.bmp,10,20"},
                      ImageTextCase{"TempFolderOnly", "^@BM%temp%", "^@BM"},
                      ImageTextCase{"UpperCase", "^@BM%TEMP%pic.bmp", "^@BM%TEMP%pic.bmp"},
                      ImageTextCase{"PlainImage", "^@BMpic.bmp,1,1", "^@BMpic.bmp,1,1"},
                      ImageTextCase{"NotAtTheStart", "x^@BM%temp%pic.bmp", "x^@BM%temp%pic.bmp"},
                      ImageTextCase{"CutShort", "^@BM%temp", "^@BM%temp"}),
    [](const ::testing::TestParamInfo<ImageTextCase>& info) { return std::string(info.param.name); });

namespace {

class SampleCopyTest : public CopyTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

// Drawings written by Jw_cad, blocks included, arrive in the clipboard file element by element.
TEST_P(SampleCopyTest, ADrawingReadsBackFromTheClipboardFileAsItWasRead) {
    // KARVO_TEST_DATA is the folder of the sample drawings, set by the build.
    ASSERT_TRUE(jww_.LoadFromFile(std::string(KARVO_TEST_DATA) + "/" + GetParam()));
    ASSERT_TRUE(trans_.CopyJwwToClip());
    TJcfData back;
    ASSERT_TRUE(SavedAndReadBack(clip_, clip_.Version, "current.1", back));
    // No text is adjusted before this comparison. A new sample with a text starting with the
    // temporary folder prefix would fail here unless its source were edited as in the nested
    // tests.
    EXPECT_TRUE(SameElementLists(back, jww_));
    EXPECT_TRUE(SameBlockDefs(back.BlockDefs, jww_.BlockDefs));
    EXPECT_EQ(back.BlockTreeCount, jww_.BlockTreeCount);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleCopyTest,
                         ::testing::Values("Test1.jww", "2blocks.jww", "copy-block.jww", "template.jww"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The file names contain dots and hyphens, which gtest does not allow
                             // in a case name.
                             return CaseName(info.param);
                         });

TEST_F(CopyTest, AMissingDocumentIsAFailure) {
    // A converter that was given no documents: each copy must return false and not reach for a
    // missing model.
    TJwTrans bare;
    EXPECT_FALSE(bare.CopyJwwToClip());
    EXPECT_FALSE(bare.CopyJwsToClip());
    EXPECT_FALSE(bare.CopyJwwToJws());
}
