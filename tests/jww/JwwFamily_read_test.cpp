// Reading a JWS symbol and a clipboard document alike: the drawings of tests/data framed as either
// read as the JWW reader reads their bodies.
#include "support/CaseName.h"
#include "support/JwwFamilyDocs.h"

#include <gtest/gtest.h>

#include <string>

using namespace karvo;
using namespace karvo::test;

namespace {

struct FramedCase {
    FamilyDoc doc;
    std::string sample;
};

// A JWS header states version 600: a symbol frames the drawings of 600 alone, whose bodies end with
// their definitions. A clipboard file takes its version from the body and ignores the bound images
// of version 700 after the definitions.
const FramedCase kFramedCases[] = {
    {FamilyDoc::Jws, "Test1.jww"},    {FamilyDoc::Jws, "Test2.jww"},       {FamilyDoc::Jws, "Test4.jww"},
    {FamilyDoc::Clip, "2blocks.jww"}, {FamilyDoc::Clip, "copy-block.jww"}, {FamilyDoc::Clip, "Test1.jww"},
    {FamilyDoc::Clip, "Test2.jww"},   {FamilyDoc::Clip, "Test4.jww"},
};

void PrintTo(const FramedCase& c, std::ostream* os) {
    *os << NameOf(c.doc) << " " << c.sample;
}

class FamilyFramedSampleTest : public ::testing::TestWithParam<FramedCase> {};

TEST_P(FamilyFramedSampleTest, ReadsAsTheDrawing) {
    WithFamilyDoc(GetParam().doc, [&]<typename Traits>() {
        const std::string jwwPath = std::string(KARVO_TEST_DATA) + "/" + GetParam().sample;
        JwwTestFolder folder;
        const std::string path = folder.File(std::string("framed") + Traits::Extension);
        WriteTestFile(path, Traits::FramedDrawing(jwwPath, 1, 2));
        ASSERT_TRUE(Traits::Doc::IsValidFile(path));
        TJwwData jww;
        ASSERT_TRUE(jww.LoadFromFile(jwwPath));
        typename Traits::Doc doc;
        ASSERT_TRUE(doc.LoadFromFile(path));
        EXPECT_EQ(doc.Version, jww.Header.Version);
        EXPECT_EQ(doc.BasePoint.X, 1);
        EXPECT_EQ(doc.BasePoint.Y, 2);
        EXPECT_EQ(doc.ObjectCount, jww.Header.ObjectCount);
        EXPECT_EQ(doc.LineCount, jww.LineCount);
        EXPECT_EQ(doc.ArcCount, jww.ArcCount);
        EXPECT_EQ(doc.PointCount, jww.PointCount);
        EXPECT_EQ(doc.DimensionCount, jww.DimensionCount);
        EXPECT_EQ(doc.SolidCount, jww.SolidCount);
        EXPECT_EQ(doc.BlockInsertCount, jww.BlockInsertCount);
        ASSERT_EQ(doc.TextCount, jww.TextCount);
        for (size_t i = 0; i < doc.Texts.size(); ++i)
            EXPECT_EQ(doc.Texts[i].Text, jww.Texts[i].Text) << i;
        EXPECT_EQ(doc.BlockDefCount, jww.BlockDefCount);
        EXPECT_EQ(Traits::ReferencedDefs(doc), jww.ReferencedBlockDefCount);
        ASSERT_EQ(doc.BlockTreeCount, jww.BlockTreeCount);
        for (size_t i = 0; i < doc.BlockTree.size(); ++i) {
            const TEntJwwBlockTree& a = doc.BlockTree[i];
            const TEntJwwBlockTree& b = jww.BlockTree[i];
            EXPECT_EQ(a.Name, b.Name) << i;
            EXPECT_EQ(a.OriginX, b.OriginX) << i;
            EXPECT_EQ(a.MatrixB, b.MatrixB) << i;
            EXPECT_EQ(a.Depth, b.Depth) << i;
        }
        // The coordinate text is the drawing's, byte for byte.
        for (int32_t tabs : {0, 1}) {
            ASSERT_TRUE(jww.ExportCoordText(tabs, folder.File("jww.txt")));
            ASSERT_TRUE(doc.ExportCoordText(tabs, folder.File("doc.txt")));
            EXPECT_EQ(ReadTestFile(folder.File("doc.txt")), ReadTestFile(folder.File("jww.txt"))) << tabs;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Samples, FamilyFramedSampleTest, ::testing::ValuesIn(kFramedCases),
                         NamedBy([](const FramedCase& c) { return Words(NameOf(c.doc), c.sample); }));

} // namespace
